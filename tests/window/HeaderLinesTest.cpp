#include "window/HeaderLines.h"

#include <gtest/gtest.h>

#include <optional>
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
        // Opened by a bare CR: every line ends at CR, whatever LFs follow.
        {"a\rb\r\nc", {"a", "b", "\nc"}},
        {"a\rb\nc\rd", {"a", "b\nc", "d"}},
        {"a\r\r\nb", {"a", "", "\nb"}},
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

// The fetch finds where a header block ends in the answer and hands the
// block alone to the header store: read again, the block must split into the
// lines of the answer before its empty line, or the two would read different
// headers.
TEST(HeaderLines, ABlockCutAtItsEndSplitsAsTheAnswerDid)
{
    int blocks = 0;
    for (const std::string& text : RandomTexts()) {
        const std::optional<HeaderLines::BlockEnd> end = HeaderLines().FindBlockEnd(text);
        if (!end)
            continue;
        ++blocks;
        HeaderLines answer;
        std::vector<std::string> before;
        for (std::optional<HeaderLines::Line> line; (line = answer.Next(text, false)) && line->next <= end->bodyStart;)
            before.push_back(text.substr(line->begin, line->end - line->begin));
        // The last of them is the empty line that closes the block.
        ASSERT_FALSE(before.empty());
        EXPECT_EQ(before.back(), "") << testing::PrintToString(text);
        before.pop_back();
        EXPECT_EQ(LinesOf(std::string_view(text).substr(0, end->blockBytes)), before) << testing::PrintToString(text);
    }
    EXPECT_GT(blocks, 500) << "too few texts held a block end to show anything";
}

} // namespace
} // namespace routerip
