/*
 * Tests SetProperties, which reads a byte list of entries and applies them to a Label. Each entry
 * is a property name, one space, then a value whose size follows the named property's type: text
 * is a four-byte big-endian count and that many bytes, integers are four big-endian bytes,
 * booleans are one byte and colours are three. Names match regardless of case. A malformed list
 * must raise an exception naming the bad entry and leave the label untouched.
 */
#include "framework/ClassRegistry.h"
#include "framework/Label.h"
#include "framework/PropertyList.h"

#include <gtest/gtest.h>

#include <string>

namespace routerip::fw {
namespace {

using namespace std::string_literals;

class PropertyListTest : public testing::Test {
protected:
    Ref<Label> label = NewObject<Label>();
};

TEST_F(PropertyListTest, ValuesAreReadByTheTypeOfTheNamedPropertyNotUpToASpace)
{
    // Width's value is four space bytes, read as 0x20202020, and Text's value holds spaces; both
    // show that a value ends at its typed size, not at the next space.
    const std::string list = "Text "s + "\0\0\0\x05"s + "a b c" + "Width " + "\x20\x20\x20\x20"s + "Visible " + "\0"s +
                             "Index " + "\x80\0\0\0"s + "TextColor " + "\x01\x02\x03"s;
    SetProperties(label, list);
    EXPECT_EQ(label->Text(), "a b c");
    EXPECT_EQ(label->Width(), 0x20202020);
    EXPECT_FALSE(label->Visible());
    // A leading 0x80 sets the sign bit, so the four bytes read big-endian give INT32_MIN.
    EXPECT_EQ(label->Index(), INT32_MIN);
    EXPECT_EQ(label->TextColor(), (Color{1, 2, 3}));
}

TEST_F(PropertyListTest, NamesMatchWithoutRegardToCase)
{
    SetProperties(label, "tEXT "s + "\0\0\0\x02"s + "ok");
    EXPECT_EQ(label->Text(), "ok");
}

struct BadList {
    const char* why;
    std::string list;
    const char* named; // the entry that the message must name
    // True when the name is not a property at all; such lists expect KeyNotFoundException, all
    // others UnsupportedFormatException.
    bool undeclared;
    friend void PrintTo(const BadList& bad, std::ostream* out) { *out << bad.why; }
};

class BadListTest : public PropertyListTest, public testing::WithParamInterface<BadList> {};

TEST_P(BadListTest, RaisesNamingTheEntryAndChangesNothing)
{
    const BadList& bad = GetParam();
    // A valid Text entry comes first, so a label whose text is still empty afterwards proves
    // nothing was set before the bad entry was found.
    const std::string before = "Text "s + "\0\0\0\x06"s + "before";
    try {
        SetProperties(label, before + bad.list);
        FAIL() << "no exception for " << bad.why;
    } catch (const RuntimeException& e) {
        EXPECT_EQ(e.ClassName(), bad.undeclared ? "KeyNotFoundException" : "UnsupportedFormatException");
        EXPECT_NE(std::string(e.what()).find(bad.named), std::string::npos) << e.what();
    }
    // The list is read whole before anything is set.
    EXPECT_EQ(label->Text(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Lists, BadListTest,
    testing::Values(BadList{"undeclared name", "Colour "s + "\0\0\0"s, "Colour", true},
                    BadList{"name without its space", "Width", "Width", false},
                    BadList{"integer cut short", "Width "s + "\0\0"s, "Width", false},
                    BadList{"boolean missing", "Visible ", "Visible", false},
                    BadList{"colour cut short", "TextColor "s + "\xFF\xFF"s, "TextColor", false},
                    BadList{"text count past the end", "HelpTag "s + "\0\0\0\x05"s + "abc", "HelpTag", false},
                    BadList{"text count cut short", "HelpTag "s + "\0\0"s, "HelpTag", false}));

TEST_F(PropertyListTest, NilObjectRaises)
{
    // A nil target raises even when the list is empty.
    EXPECT_THROW(SetProperties(nullptr, ""), NilObjectException);
}

} // namespace
} // namespace routerip::fw
