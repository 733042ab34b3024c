/*
 * Checks the File and Edit bar that MenuBar1 builds: its item tree as found by name, its look once
 * populated into a Qt menu bar, its class record, and calling its methods by name. It also checks
 * that the accessor hands out a single shared instance. The fixture runs ModuleFinalizer after
 * each test, so every test starts with an empty slot and builds the bar afresh.
 */
#include "shell/MenuBar1.h"

#include "framework/ClassRegistry.h"
#include "framework/QuitMenuItem.h"
#include "shell/Startup.h"
#include "support/ProbeRecorder.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace routerip {
namespace {

// Releases the bar's single instance after each test, as shutdown does.
class MenuBar1Test : public testing::Test {
protected:
    // Without this the accessor would hand the next test the instance that this test built.
    void TearDown() override { ModuleFinalizer(); }
};

// One expected item, listed in the order its parent holds it.
struct ExpectedEntry {
    const char* name;
    const char* parent; // nil: the bar itself
    bool quitItem;
    const char* text;
    std::optional<std::string> shortcut; // nullopt: never assigned
};

// Rows under one parent follow that parent's order, which the second loop compares with Item(i).
// Clear has an empty shortcut while the separator has none at all, and the test tells the two
// apart.
const ExpectedEntry kTree[] = {
    {"FileMenu", nullptr, false, "&File", ""},
    {"FileQuit", "FileMenu", true, "Quit", "Cmd+Q"},
    {"EditMenu", nullptr, false, "&Edit", ""},
    {"EditUndo", "EditMenu", false, "&Undo", "Cmd+Z"},
    {"UntitledMenu0", "EditMenu", false, "-", std::nullopt},
    {"EditCut", "EditMenu", false, "Cu&t", "Cmd+X"},
    {"EditCopy", "EditMenu", false, "&Copy", "Cmd+C"},
    {"EditPaste", "EditMenu", false, "&Paste", "Cmd+V"},
    {"EditClear", "EditMenu", false, "Clear", ""},
};

TEST_F(MenuBar1Test, BuildsTheFileAndEditMenus)
{
    fw::Ref<class MenuBar1> bar = MenuBar1();
    std::map<std::string, std::vector<std::string>> children;
    for (const ExpectedEntry& expected : kTree) {
        SCOPED_TRACE(expected.name);
        fw::Ref<fw::MenuItem> item = bar->Lookup(expected.name);
        ASSERT_NE(item, nullptr);
        // Only FileQuit is a QuitMenuItem; classes are compared by the address of their static
        // record.
        EXPECT_EQ(&item->Class(), expected.quitItem ? &fw::QuitMenuItem::StaticClass() : &fw::MenuItem::StaticClass());
        EXPECT_EQ(item->Text(), expected.text);
        EXPECT_EQ(item->KeyboardShortcut(), expected.shortcut);
        EXPECT_TRUE(item->AutoEnable());
        // The empty key stands for the bar, so top-level menus are grouped under it.
        children[expected.parent ? expected.parent : ""].push_back(expected.name);
    }
    for (const auto& [parent, names] : children) {
        // Submenus are found through Child by their Name, as the last check of this test also
        // requires.
        const fw::MenuItem& menu = parent.empty() ? *bar : *bar->Child(parent);
        ASSERT_EQ(menu.Count(), static_cast<std::int32_t>(names.size())) << parent;
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(menu.Item(static_cast<std::int32_t>(i))->Name(), names[i]);
    }
    // There is only one separator, so no second generated name may exist.
    EXPECT_EQ(bar->Lookup("UntitledMenu1"), nullptr);
    EXPECT_EQ(bar->Child("&File"), nullptr) << "menus are found by Name, never by Text";
}

TEST_F(MenuBar1Test, IsShownAsQtMenusWithControlShortcuts)
{
    fw::Ref<class MenuBar1> bar = MenuBar1();
    QMainWindow window;
    bar->Populate(*window.menuBar());
    const QList<QAction*> menus = window.menuBar()->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), "&File");
    EXPECT_EQ(menus[1]->text(), "&Edit");

    const QList<QAction*> file = menus[0]->menu()->actions();
    ASSERT_EQ(file.size(), 1);
    EXPECT_EQ(file[0]->text(), "Quit");
    // Cmd+Q on the item becomes Qt::CTRL plus Key_Q on the populated action.
    EXPECT_EQ(file[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_TRUE(file[0]->isEnabled());

    const QList<QAction*> edit = menus[1]->menu()->actions();
    const std::pair<const char*, QKeySequence> expected[] = {
        {"&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z)}, {"", QKeySequence()},
        {"Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X)},  {"&Copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"&Paste", QKeySequence(Qt::CTRL | Qt::Key_V)}, {"Clear", QKeySequence()},
    };
    ASSERT_EQ(edit.size(), static_cast<qsizetype>(std::size(expected)));
    for (qsizetype i = 0; i < edit.size(); ++i) {
        SCOPED_TRACE(i);
        // Only index 1 is a separator action, and its text is not compared.
        EXPECT_EQ(edit[i]->isSeparator(), i == 1);
        if (!edit[i]->isSeparator()) {
            EXPECT_EQ(edit[i]->text(), expected[i].first);
        }
        EXPECT_EQ(edit[i]->shortcut(), expected[i].second);
        // Every non-separator Edit action must be disabled here, while Quit above stays enabled.
        EXPECT_FALSE(edit[i]->isEnabled() && !edit[i]->isSeparator()) << "nothing editable has focus";
    }
}

TEST_F(MenuBar1Test, RecordListsItsThreeOwnPublicMethods)
{
    const fw::ClassInfo& record = MenuBar1::StaticClass();
    EXPECT_EQ(record.name, "MenuBar1.MenuBar1");
    EXPECT_EQ(record.base, &fw::MenuBar::StaticClass());
    EXPECT_EQ(record.attributes, std::vector<fw::Attribute>{fw::kPublic});
    // Exactly three members, in declaration order, each public, with no parameters and an empty
    // result.
    ASSERT_EQ(record.members.size(), 3u);
    const char* names[] = {"Untitled1", "Untitled2", "Constructor"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(record.members[i].name, names[i]);
        EXPECT_TRUE(record.members[i].Parameters().empty());
        EXPECT_EQ(record.members[i].Result(), "");
        EXPECT_EQ(record.members[i].attributes, std::vector<fw::Attribute>{fw::kPublic});
    }
}

TEST_F(MenuBar1Test, MethodsCanBeCalledByName)
{
    // Built through NewObject rather than the accessor, so it starts empty. Invoking Untitled1 by
    // name leaves one top-level item and makes FileQuit findable.
    auto bar = fw::NewObject<class MenuBar1>();
    MenuBar1::StaticClass().FindMethod("Untitled1")->invoke(*bar, {});
    EXPECT_EQ(bar->Count(), 1);
    EXPECT_NE(bar->Lookup("FileQuit"), nullptr);
}

TEST_F(MenuBar1Test, AccessorHandsOutTheOneInstanceWhileItsSlotKeepsIt)
{
    test::ProbeRecorder probe;
    fw::Ref<class MenuBar1> first = MenuBar1();
    fw::Ref<class MenuBar1> second = MenuBar1();
    EXPECT_EQ(first, second);
    EXPECT_EQ(probe.Count("RuntimeNewObject MenuBar1.MenuBar1"), 1u);
    // Three owners: the accessor's slot, first and second. After both callers reset, the slot
    // still holds the bar, so the weak pointer stays live.
    EXPECT_EQ(first.use_count(), 3) << "the slot and two callers";
    std::weak_ptr<class MenuBar1> watch = first;
    first.reset();
    second.reset();
    EXPECT_FALSE(watch.expired());
}

TEST_F(MenuBar1Test, AConstructorThatRaisesPublishesNothing)
{
    {
        test::ProbeRecorder probe;
        // Failing the first MenuItem constructor must make the accessor throw NilObjectException.
        // A count of 1 shows that building stopped there.
        probe.FailAt("MenuItem.Constructor");
        EXPECT_THROW(MenuBar1(), fw::NilObjectException);
        EXPECT_EQ(probe.Count("MenuItem.Constructor"), 1u) << "the Edit menu is not built after the File menu failed";
    }
    // A fresh probe shows that the next call builds a new object, so the failed attempt left the
    // slot empty. The full bar has two top-level menus.
    test::ProbeRecorder probe;
    fw::Ref<class MenuBar1> bar = MenuBar1();
    EXPECT_TRUE(probe.Saw("RuntimeNewObject MenuBar1.MenuBar1")) << "a later call starts again";
    EXPECT_EQ(bar->Count(), 2);
}

} // namespace
} // namespace routerip
