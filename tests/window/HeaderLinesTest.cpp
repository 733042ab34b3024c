#include "window/HeaderLines.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace routerip {
namespace {

// Every line of a whole text, as text.
std::vector<std::string> LinesOf(std::string_view text)
{
    std::vector<std::string> lines;
    HeaderLines reader;
    while (const std::optional<HeaderLines::Line> line = reader.Next(text, true))
        lines.emplace_back(text.substr(line->begin, line->end - line->begin));
    return lines;
}

TEST(HeaderLines, TheFirstLineEndDecidesForEveryLine)
{
    using Lines = std::vector<std::string>;
    struct {
        const char* text;
        Lines lines;
    } const cases[] = {
        {"a\r\nb\r\nc", {"a", "b", "c"}},
        {"a\nb\nc", {"a", "b", "c"}},
        {"a\rb\rc", {"a", "b", "c"}},
        // Opened by LF or CR LF: each line ends at its own LF, and only a CR
        // right before it belongs to the line end.
        {"a\nb\r\nc", {"a", "b", "c"}},
        {"a\r\nb\nc", {"a", "b", "c"}},
        {"a\nb\rc\r\r\nd", {"a", "b\rc\r", "d"}},
        // Opened by a bare CR: every line ends at CR, an LF right after it
        // belonging to the line end; any other LF is a byte of its line.
        {"a\rb\r\nc", {"a", "b", "c"}},
        {"a\rb\nc\rd", {"a", "b\nc", "d"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\rb\r\n\r\nc", {"a", "b", "", "c"}},
        {"a\rb\r\n\nc", {"a", "b", "\nc"}},
        {"a\rb\r\n", {"a", "b", ""}},
        // A whole text's last bytes are its last line, an empty one included.
        {"a\r", {"a", ""}},
        {"a\r\n", {"a", ""}},
        {"abc", {"abc"}},
        {"", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinesOf(c.text), c.lines) << testing::PrintToString(c.text);
}

TEST(HeaderLines, FirstLineStopsAtItsOwnLineEnd)
{
    struct {
        const char* text;
        const char* line;
    } const cases[] = {
        {"HTTP/1.0 200 OK\r\nA: 1", "HTTP/1.0 200 OK"},
        {"HTTP/1.0 200 OK\nA: 1\r\n", "HTTP/1.0 200 OK"},
        {"HTTP/1.0 200 OK\rA: 1\r", "HTTP/1.0 200 OK"},
        // A bare CR decides, whatever line ends come after it.
        {"HTTP/1.0 200 OK\rA: 1\n", "HTTP/1.0 200 OK"},
        {"HTTP/1.0 200 OK\rContent-Length: 13\r\nServer: t", "HTTP/1.0 200 OK"},
        {"HTTP/1.0 200 OK\r", "HTTP/1.0 200 OK"},
        {"HTTP/1.0 200 OK", "HTTP/1.0 200 OK"},
        {"\r\nA: 1", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HeaderLines::FirstLine(c.text), c.line) << testing::PrintToString(c.text);
}

// Texts of the bytes that decide how lines end, and a few others.
std::vector<std::string> RandomTexts()
{
    std::mt19937 random(20261212);
    std::uniform_int_distribution<std::size_t> length(0, 40);
    std::uniform_int_distribution<std::size_t> pick(0, 5);
    constexpr char kBytes[] = "ab: \r\n";
    std::vector<std::string> texts(5000);
    for (std::string& text : texts) {
        text.resize(length(random));
        for (char& byte : text)
            byte = kBytes[pick(random)];
    }
    return texts;
}

TEST(HeaderLines, AnyArrivalGivesTheLinesOfTheWholeText)
{
    using Lines = std::vector<HeaderLines::Line>;
    // The lines that a reader gives for the text so far, then those that
    // the end of the text adds.
    auto drain = [](HeaderLines& reader, std::string_view text, bool whole, Lines& into) {
        while (const std::optional<HeaderLines::Line> line = reader.Next(text, whole))
            into.push_back(*line);
    };
    for (const std::string& text : RandomTexts()) {
        HeaderLines atOnce;
        Lines expected;
        drain(atOnce, text, false, expected);
        drain(atOnce, text, true, expected);
        HeaderLines wholeAtOnce;
        Lines whole;
        drain(wholeAtOnce, text, true, whole);
        EXPECT_TRUE(whole == expected) << testing::PrintToString(text);

        // One byte more at every call: the text as it arrives at its slowest.
        HeaderLines growing;
        Lines lines;
        for (std::size_t size = 0; size <= text.size(); ++size)
            drain(growing, std::string_view(text).substr(0, size), false, lines);
        drain(growing, text, true, lines);

        EXPECT_TRUE(lines == expected) << testing::PrintToString(text);
    }
}

// Where a search that is handed the answer as it arrives finds the block's
// end: the block, the body after it, and whether the end was found only once
// the connection ended. Arrivals come as `sizes` say, then the connection ends.
struct Found {
    std::string block;
    std::string body;
    bool onlyAtTheEnd = false;
    bool operator==(const Found&) const = default;
};

void PrintTo(const Found& found, std::ostream* out)
{
    *out << testing::PrintToString(found.block) << " | " << testing::PrintToString(found.body)
         << (found.onlyAtTheEnd ? " at the end" : "");
}

std::optional<Found> Search(std::string_view text, const std::vector<std::size_t>& sizes)
{
    HeaderLines reader;
    auto found = [&](const HeaderLines::BlockEnd& end, bool atTheEnd) {
        return Found{std::string(text.substr(0, end.blockBytes)), std::string(text.substr(end.bodyStart)), atTheEnd};
    };
    for (const std::size_t size : sizes) {
        if (const std::optional<HeaderLines::BlockEnd> end = reader.FindBlockEnd(text.substr(0, size), false))
            return found(*end, false);
    }
    if (const std::optional<HeaderLines::BlockEnd> end = reader.FindBlockEnd(text, true))
        return found(*end, true);
    return std::nullopt;
}

// Every way the answer may arrive: all at once, in two arrivals split at any
// byte, and one byte at a time.
std::vector<std::vector<std::size_t>> Arrivals(std::size_t size)
{
    std::vector<std::vector<std::size_t>> arrivals{{size}};
    std::vector<std::size_t> bytewise;
    for (std::size_t at = 0; at <= size; ++at) {
        arrivals.push_back({at, size});
        bytewise.push_back(at);
    }
    arrivals.push_back(bytewise);
    return arrivals;
}

TEST(HeaderLines, ABlockOpenedByABareCREndsAtItsEmptyLineWhateverLFsFollowItsCRs)
{
    struct {
        const char* text;
        std::optional<Found> found;
    } const cases[] = {
        {"HTTP/1.0 200 OK\rX: a\r\nContent-Length: 11\r\r203.0.11",
         Found{"HTTP/1.0 200 OK\rX: a\r\nContent-Length: 11", "203.0.11"}},
        {"HTTP/1.0 200 OK\rA: 1\r\n\r\nbody", Found{"HTTP/1.0 200 OK\rA: 1", "body"}},
        {"HTTP/1.0 200 OK\rA: 1\r\r\nbody", Found{"HTTP/1.0 200 OK\rA: 1", "body"}},
        {"HTTP/1.0 200 OK\rA: 1\r\rbody", Found{"HTTP/1.0 200 OK\rA: 1", "body"}},
        {"HTTP/1.0 200 OK\rA: 1\r\n\r\n\nbody", Found{"HTTP/1.0 200 OK\rA: 1", "\nbody"}},
        // A CR that ends the answer is a bare one once the connection ends.
        {"HTTP/1.0 200 OK\rContent-Length: 0\r\r", Found{"HTTP/1.0 200 OK\rContent-Length: 0", "", true}},
        {"HTTP/1.0 200 OK\rA: 1\r\n\r", Found{"HTTP/1.0 200 OK\rA: 1", "", true}},
        // No empty line, or one that no line end closes.
        {"HTTP/1.0 200 OK\rA: 1\r\nbody\n\nrest", std::nullopt},
        {"HTTP/1.0 200 OK\rA: 1\r", std::nullopt},
        {"HTTP/1.0 200 OK\rA: 1\r\n", std::nullopt},
        // In a block of LF lines a CR alone ends nothing, the last byte too.
        {"HTTP/1.0 200 OK\r\nA: 1\r\n\r", std::nullopt},
        {"HTTP/1.0 200 OK\r\nA: 1\n\r\n", Found{"HTTP/1.0 200 OK\r\nA: 1", ""}},
    };
    for (const auto& c : cases) {
        const std::string_view text = c.text;
        for (const std::vector<std::size_t>& sizes : Arrivals(text.size()))
            EXPECT_EQ(Search(text, sizes), c.found) << testing::PrintToString(c.text) << " arriving as "
                                                    << testing::PrintToString(sizes);
    }
}

TEST(HeaderLines, AnyArrivalFindsTheBlockEndOfTheWholeAnswer)
{
    for (const std::string& text : RandomTexts()) {
        const std::optional<Found> atOnce = Search(text, {text.size()});
        for (const std::vector<std::size_t>& sizes : Arrivals(text.size()))
            EXPECT_EQ(Search(text, sizes), atOnce) << testing::PrintToString(text) << " arriving as "
                                                   << testing::PrintToString(sizes);
    }
}

// The fetch finds where a header block ends in the answer and hands the
// block alone to the header store: read again, the block must split into the
// lines of the answer before its empty line, or the two would read different
// headers.
TEST(HeaderLines, ABlockCutAtItsEndSplitsAsTheAnswerDid)
{
    int blocks = 0;
    // The block's end found as the bytes arrive, or once the connection has ended.
    auto check = [&blocks](std::string_view text, bool whole) {
        const std::optional<HeaderLines::BlockEnd> end = HeaderLines().FindBlockEnd(text, whole);
        if (!end)
            return;
        ++blocks;
        HeaderLines answer;
        std::vector<std::string> before;
        for (std::optional<HeaderLines::Line> line; (line = answer.Next(text, whole)) && line->begin < end->bodyStart;)
            before.emplace_back(text.substr(line->begin, line->end - line->begin));
        // The last of them is the empty line that closes the block.
        ASSERT_FALSE(before.empty());
        EXPECT_EQ(before.back(), "") << testing::PrintToString(text);
        before.pop_back();
        EXPECT_EQ(LinesOf(text.substr(0, end->blockBytes)), before) << testing::PrintToString(text);
    };
    for (const std::string& text : RandomTexts()) {
        check(text, false);
        check(text, true);
    }
    EXPECT_GT(blocks, 1000) << "too few texts held a block end to show anything";
}

} // namespace
} // namespace routerip
