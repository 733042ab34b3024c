#include "framework/Strings.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(Len(std::string("a\0b", 3)), 3);
}

TEST(Strings, ValReadsTheLeadingNumber)
{
    EXPECT_EQ(Val("8080"), 8080);
    EXPECT_EQ(Val(" 200 OK"), 200);
    EXPECT_EQ(Val(""), 0);
    EXPECT_EQ(Val("x1"), 0);
}

} // namespace
} // namespace routerip::fw
