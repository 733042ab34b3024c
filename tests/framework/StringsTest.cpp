/*
 * Table-driven checks of the string helpers. InStr gives one-based byte positions, ignores case,
 * and returns 0 when nothing is found or the search text is empty. Left and Right clamp their
 * counts. Val reads a leading number after spaces. SameText and TextHash fold only ASCII letters,
 * and WholeNumber truncates toward zero, saturates at the target type's limits and maps NaN to 0.
 */
#include "framework/Strings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace routerip::fw {
namespace {

struct InStrCase {
    std::int32_t start;
    const char* source;
    const char* find;
    std::int32_t expected;
};

TEST(Strings, InStrFindsTheFirstOccurrenceFromStart)
{
    // Positions are one-based and count bytes: in the last case the two-byte é puts '<' at 6, not
    // 5, and a start of 3 skips the match at 2 and finds the one at 5.
    const InStrCase cases[] = {
        {0, "abcabc", "bc", 2},
        {1, "abcabc", "bc", 2},
        {3, "abcabc", "bc", 5},
        {0, "abcabc", "x", 0},
        {0, "abc", "", 0},
        {0, "", "a", 0},
        {7, "abcabc", "a", 0},
        {0, "<P CLASS=\"ipaddress\">", "<p class=\"ipaddress\">", 1},
        {0, "caf\xC3\xA9</p>", "</p>", 6},
    };
    for (const InStrCase& c : cases)
        EXPECT_EQ(InStr(c.start, c.source, c.find), c.expected) << c.source << " / " << c.find << " from " << c.start;
}

TEST(Strings, LeftAndRightClampTheirCount)
{
    EXPECT_EQ(Left("address", 3), "add");
    EXPECT_EQ(Right("address", 3), "ess");
    EXPECT_EQ(Left("address", 0), "");
    EXPECT_EQ(Right("address", 0), "");
    EXPECT_EQ(Left("address", -1), "");
    EXPECT_EQ(Right("address", 99), "address");
    // Len counts bytes including an embedded NUL, which is why the string is built with an
    // explicit length.
    EXPECT_EQ(Len(std::string("a\0b", 3)), 3);
}

TEST(Strings, ValReadsTheLeadingNumber)
{
    EXPECT_EQ(Val("8080"), 8080);
    EXPECT_EQ(Val(" 200 OK"), 200);
    EXPECT_EQ(Val(""), 0);
    EXPECT_EQ(Val("x1"), 0);
}

TEST(Strings, SameTextFoldsOnlyASCIILetters)
{
    EXPECT_TRUE(SameText("Content-Length", "content-LENGTH"));
    EXPECT_TRUE(SameText("", ""));
    EXPECT_FALSE(SameText("Content-Length", "Content-Length "));
    EXPECT_FALSE(SameText("a", "b"));
    EXPECT_FALSE(SameText("[", "{")); // 32 apart, but no letters
    // Bytes above 127 are not folded, even though these two differ by 32.
    EXPECT_FALSE(SameText("\xC4", "\xE4"));
    EXPECT_TRUE(SameText(std::string("a\0B", 3), std::string("A\0b", 3)));
}

TEST(Strings, TextHashIsTheSameForTextsSameTextMatches)
{
    EXPECT_EQ(TextHash("Content-Length"), TextHash("CONTENT-length"));
    EXPECT_EQ(TextHash(""), TextHash(""));
    // Texts of every length up to two words, so that each tail is folded.
    std::string text;
    for (char c = 'a'; c < 'a' + 17; ++c) {
        text += c;
        std::string upper = text;
        for (char& u : upper)
            u = static_cast<char>(u - 'a' + 'A');
        EXPECT_EQ(TextHash(text), TextHash(upper)) << text;
        // A trailing NUL byte must change the hash, so a text and its NUL-extended form differ at
        // every length tried.
        EXPECT_NE(TextHash(text), TextHash(text + std::string(1, '\0'))) << text;
    }
}

TEST(Strings, WholeNumberCutsTowardZeroWithinTheRange)
{
    EXPECT_EQ(WholeNumber<std::int32_t>(8080.9), 8080);
    EXPECT_EQ(WholeNumber<std::int32_t>(-2.7), -2);
    EXPECT_EQ(WholeNumber<std::int32_t>(1e20), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(WholeNumber<std::int32_t>(-1e20), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(WholeNumber<std::int32_t>(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(WholeNumber<std::int64_t>(1e30), std::numeric_limits<std::int64_t>::max());
    // 4294967296 needs more than 32 bits, so the 64-bit form must keep it exactly while dropping
    // the .5.
    EXPECT_EQ(WholeNumber<std::int64_t>(4294967296.5), 4294967296);
}

} // namespace
} // namespace routerip::fw
