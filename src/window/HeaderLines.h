#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace routerip {

// The lines of a response's header block, by the one rule that every reader
// of the block follows: the block's first line end decides. After a bare CR
// every line ends at CR, an LF right after it belonging to the line end;
// otherwise each line ends at its own LF, a CR just before it belonging to the
// line end. Servers mix CR LF and LF, and two readers that split one block by
// different rules can glue a Content-Length to its neighbour, or hide it, for
// one of them only.
//
// A reader may take a text that is still arriving: each call passes the bytes
// of the call before it with any new ones after them, and no byte is searched
// twice but a CR that ended the text before, which waits for the byte after it.
class HeaderLines {
public:
    struct Line {
        std::size_t begin;
        std::size_t end;  // where its own bytes stop, before its line end
        std::size_t next; // where the line after it begins
        bool Empty() const { return begin == end; }
        bool operator==(const Line&) const = default;
    };

    // The next line, once its line end is in the text; a CR that ends the
    // text so far waits for the byte after it. With `whole` the text is all
    // there is: a CR at its end is a bare one, and the rest after the last
    // line end is a last line.
    std::optional<Line> Next(std::string_view text, bool whole);

    // Where a header block ends in an answer: at the end of the line before
    // the first empty line that follows a line.
    struct BlockEnd {
        std::size_t blockBytes; // before the line end of its last line
        std::size_t bodyStart;  // after its closing empty line
    };
    // Reads on with Next until the block's end is in the text; `whole` as
    // for Next, once the connection has ended.
    std::optional<BlockEnd> FindBlockEnd(std::string_view text, bool whole);

    // The first line of a whole text, without its line end.
    static std::string_view FirstLine(std::string_view text);

private:
    char lineEnd_ = 0;        // '\n' or '\r'; 0 while the first line end is not in
    std::size_t begin_ = 0;   // of the line not yet read
    std::size_t scanned_ = 0; // no line end begins in the line before this
    bool done_ = false;       // a whole text's last line has been read
    std::size_t lastEnd_ = 0; // of the last line that FindBlockEnd read
};

} // namespace routerip
