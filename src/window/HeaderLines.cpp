/*
 * Splits a growing text into header lines across calls, keeping where the last call stopped so
 * that each line is judged only once its end is in. The first line end seen fixes whether LF or CR
 * ends lines from then on. A CR at the text's end waits for a possible LF unless the text is
 * whole. FindBlockEnd walks the lines to the first empty one after the start.
 */
#include "HeaderLines.h"

namespace routerip {

std::optional<HeaderLines::Line> HeaderLines::Next(std::string_view text, bool whole)
{
    if (done_)
        return std::nullopt;
    if (lineEnd_ == 0) {
        const std::size_t at = text.find_first_of("\r\n", scanned_);
        if (at == std::string_view::npos) {
            scanned_ = text.size();
        } else if (text[at] == '\n' || (at + 1 < text.size() && text[at + 1] == '\n')) {
            lineEnd_ = '\n';
            scanned_ = at;
        } else if (at + 1 < text.size() || whole) {
            lineEnd_ = '\r';
            scanned_ = at;
        } else {
            // An LF may still follow this CR.
            scanned_ = at;
            return std::nullopt;
        }
    }
    if (lineEnd_ != 0) {
        const std::size_t at = text.find(lineEnd_, scanned_);
        if (at != std::string_view::npos) {
            std::size_t end = at;
            std::size_t next = at + 1;
            if (lineEnd_ == '\n') {
                if (at > begin_ && text[at - 1] == '\r')
                    end = at - 1;
            } else if (next < text.size()) {
                if (text[next] == '\n')
                    ++next;
            } else if (!whole) {
                // An LF may still follow this CR.
                scanned_ = at;
                return std::nullopt;
            }
            const Line line{begin_, end, next};
            begin_ = scanned_ = next;
            return line;
        }
        scanned_ = text.size();
    }
    if (!whole)
        return std::nullopt;
    done_ = true;
    return Line{begin_, text.size(), text.size()};
}

std::optional<HeaderLines::BlockEnd> HeaderLines::FindBlockEnd(std::string_view text, bool whole)
{
    while (const std::optional<Line> line = Next(text, whole)) {
        // A whole text's last bytes after its last line end close nothing.
        const bool ended = line->next > line->end;
        if (line->Empty() && ended && line->begin > 0)
            return BlockEnd{lastEnd_, line->next};
        lastEnd_ = line->end;
    }
    return std::nullopt;
}

std::string_view HeaderLines::FirstLine(std::string_view text)
{
    // With whole true, a fresh scanner always yields a line, so the dereference holds even for an
    // empty text.
    const Line line = *HeaderLines().Next(text, true);
    return text.substr(0, line.end);
}

} // namespace routerip
