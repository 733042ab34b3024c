/*
 * Checks the stored property lists of the window and its three controls by reading each one
 * through the framework's reader, against the class record it belongs to. A parameterised case
 * fixes each list's byte length and entry count, so a list that is cut short or gains an entry
 * fails. The value tests build a name-to-value map from the entries that were read and check
 * chosen values. They also search the raw bytes for the encoded form of a few entries.
 */
#include "framework/ClassRegistry.h"
#include "framework/PropertyList.h"
#include "framework/PushButton.h"
#include "framework/StaticText.h"
#include "framework/Window.h"
#include "window/PropertyLists.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace routerip {
namespace {

using namespace std::string_literals;

// One list to check: its display name, its bytes, the function that returns the class record the
// list is read against, and the expected byte length and entry count.
struct ListCase {
    const char* name;
    std::string_view list;
    const fw::ClassInfo& (*classOf)();
    std::size_t bytes;
    std::size_t entries;
    // gtest calls this hook to print a case, so failure messages show the case name instead of the
    // struct's raw bytes.
    friend void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }
};

class PropertyListsTest : public testing::TestWithParam<ListCase> {};

TEST_P(PropertyListsTest, EachListReadsToItsExactEnd)
{
    const ListCase& c = GetParam();
    EXPECT_EQ(c.list.size(), c.bytes);
    // Reading raises for any entry that would run past the end.
    EXPECT_EQ(fw::ReadPropertyList(c.classOf(), c.list).size(), c.entries);
}

// The last argument names each generated test after its case, for example
// Lists/PropertyListsTest.EachListReadsToItsExactEnd/Window.
INSTANTIATE_TEST_SUITE_P(
    Lists, PropertyListsTest,
    testing::Values(ListCase{"Window", PropertyLists::kWindow, &fw::Window::StaticClass, 288, 21},
                    ListCase{"StaticText5", PropertyLists::kStaticText5, &fw::StaticText::StaticClass, 352, 28},
                    ListCase{"routerIPField", PropertyLists::kRouterIPField, &fw::StaticText::StaticClass, 343, 28},
                    ListCase{"QuitButton", PropertyLists::kQuitButton, &fw::PushButton::StaticClass, 290, 25}),
    [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// Entry values by the name stored in the list.
std::map<std::string, fw::PropertyValue> Values(const fw::ClassInfo& record, std::string_view list)
{
    std::map<std::string, fw::PropertyValue> values;
    // emplace keeps the first entry when a name occurs twice, so the value tests would never see a
    // later duplicate.
    for (const fw::PropertyEntry& entry : fw::ReadPropertyList(record, list))
        values.emplace(entry.name, entry.value);
    return values;
}

TEST(PropertyListsValues, TheWindowsListReadsAsWritten)
{
    auto values = Values(fw::Window::StaticClass(), PropertyLists::kWindow);
    EXPECT_EQ(std::get<std::string>(values.at("Title")), "Get Router IP Address");
    EXPECT_EQ(std::get<std::int32_t>(values.at("MaxWidth")), 32000);
    EXPECT_EQ(std::get<std::int32_t>(values.at("MaxHeight")), 32000);
    EXPECT_EQ(std::get<fw::Color>(values.at("BackColor")), (fw::Color{0xFF, 0xFF, 0xFF}));
    // Stored as "MacProcID", it sets the class's MacProcId.
    const auto entries = fw::ReadPropertyList(fw::Window::StaticClass(), PropertyLists::kWindow);
    EXPECT_EQ(entries.back().name, "MacProcID");
    EXPECT_EQ(entries.back().property->name, "MacProcId");
    // The bytes as the list format gives them for Width 311.
    EXPECT_NE(PropertyLists::kWindow.find("Width "s + "\x00\x00\x01\x37"s), std::string_view::npos);
}

TEST(PropertyListsValues, ControlsAreOutsideAnyControlArray)
{
    for (auto [record, list] : {std::pair{&fw::StaticText::StaticClass, PropertyLists::kStaticText5},
                                std::pair{&fw::StaticText::StaticClass, PropertyLists::kRouterIPField},
                                std::pair{&fw::PushButton::StaticClass, PropertyLists::kQuitButton}}) {
        auto values = Values(record(), list);
        // -2147483648 is the smallest 32-bit value, which these lists hold as the Index of a
        // control that is not in a control array.
        EXPECT_EQ(std::get<std::int32_t>(values.at("Index")), -2147483648LL);
    }
    EXPECT_NE(PropertyLists::kQuitButton.find("Caption "s + "\x00\x00\x00\x04"s + "Quit"),
              std::string_view::npos);
}

TEST(PropertyListsValues, EmptyTextsAreACountOfZeroFollowedByTheNextName)
{
    EXPECT_NE(PropertyLists::kStaticText5.find("DataField "s + "\0\0\0\0"s + "DataSource "), std::string_view::npos);
}

} // namespace
} // namespace routerip
