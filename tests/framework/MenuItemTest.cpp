/*
 * Checks how MenuItem and MenuBar build a menu tree and show it in Qt. Shortcuts are rewritten
 * from Cmd to Ctrl, and Child and Lookup search one level or the whole tree by Name. Populate
 * makes Qt menus with separators and shortcuts, and auto-enabled Edit entries follow the focused
 * text field. EditBar is the shared tree: one Edit menu holding a separator, then Copy.
 */
#include "framework/ClassRegistry.h"
#include "framework/MenuBar.h"
#include "framework/QuitMenuItem.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace routerip::fw {
namespace {

// Without a shortcut argument none is set, so KeyboardShortcut is nullopt; an empty string sets an
// empty shortcut.
Ref<MenuItem> Entry(const char* name, const char* text, const char* shortcut = nullptr)
{
    auto item = NewObject<MenuItem>();
    item->SetName(name);
    item->SetText(text);
    // Every entry built here auto-enables, which the focus test relies on.
    item->SetAutoEnable(true);
    if (shortcut)
        item->SetKeyboardShortcut(shortcut);
    return item;
}

// A bar with an Edit menu holding a copy command and a separator.
struct EditBar {
    Ref<MenuBar> bar = NewObject<MenuBar>();
    Ref<MenuItem> menu = Entry("EditMenu", "&Edit", "");
    Ref<MenuItem> copy = Entry("EditCopy", "&Copy", "Cmd+C");
    Ref<MenuItem> separator = Entry("UntitledMenu0", "-");

    EditBar()
    {
        bar->Append(menu);
        // The separator goes in first, so it is action 0 and Copy action 1 in the Qt menu.
        menu->Append(separator);
        menu->Append(copy);
    }
};

TEST(MenuItem, ShortcutsUseTheControlKey)
{
    EXPECT_EQ(PortableShortcut("Cmd+Q"), "Ctrl+Q");
    EXPECT_EQ(PortableShortcut("Cmd+Z"), "Ctrl+Z");
    EXPECT_EQ(PortableShortcut(""), "");
    EXPECT_EQ(Entry("a", "A")->KeyboardShortcut(), std::nullopt);
    EXPECT_EQ(Entry("a", "A", "")->KeyboardShortcut(), "");
}

TEST(MenuItem, ChildSearchesDirectEntriesAndLookupTheWholeTree)
{
    EditBar edit;
    EXPECT_EQ(edit.bar->Child("EditMenu"), edit.menu);
    // Child sees only the bar's direct entries, and Copy sits one level down.
    EXPECT_EQ(edit.bar->Child("EditCopy"), nullptr);
    EXPECT_EQ(edit.bar->Lookup("EditCopy"), edit.copy);
    // Lookup matches an entry's Name, not its Text.
    EXPECT_EQ(edit.bar->Lookup("&Copy"), nullptr);
    EXPECT_EQ(edit.bar->Lookup("UntitledMenu1"), nullptr);
    // Appending a nil entry throws rather than being ignored.
    EXPECT_THROW(edit.bar->Append(nullptr), NilObjectException);
}

TEST(MenuItem, IsShownAsQtMenusWithMnemonicsSeparatorsAndShortcuts)
{
    EditBar edit;
    QMainWindow window;
    edit.bar->Populate(*window.menuBar());
    const QList<QAction*> menus = window.menuBar()->actions();
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0]->text(), "&Edit");
    const QList<QAction*> entries = menus[0]->menu()->actions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_TRUE(entries[0]->isSeparator());
    EXPECT_EQ(entries[1]->text(), "&Copy");
    // Cmd+C has become Ctrl+C.
    EXPECT_EQ(entries[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
}

// The Text "-" only makes the entry a separator: nothing is drawn beside its
// line, and accessibility tools see a separator with no name.
TEST(MenuItem, ASeparatorIsAPlainSeparator)
{
    EditBar edit;
    QMainWindow window;
    edit.bar->Populate(*window.menuBar());
    QMenu* menu = window.menuBar()->actions()[0]->menu();
    QAction* separator = menu->actions()[0];
    EXPECT_TRUE(separator->isSeparator());
    EXPECT_TRUE(separator->text().isEmpty());
    EXPECT_TRUE(separator->iconText().isEmpty());
    EXPECT_EQ(edit.separator->Text(), "-");

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(menu);
    ASSERT_TRUE(accessible);
    ASSERT_EQ(accessible->childCount(), 2);
    EXPECT_EQ(accessible->child(0)->role(), QAccessible::Separator);
    // The separator's "-" must not reach Qt, so it has no accessible name, while Copy's name drops
    // the mnemonic ampersand.
    EXPECT_EQ(accessible->child(0)->text(QAccessible::Name), QString());
    EXPECT_EQ(accessible->child(1)->text(QAccessible::Name), QStringLiteral("Copy"));
}

TEST(MenuItem, EditEntriesAreEnabledOnlyWhileATextFieldHasFocus)
{
    EditBar edit;
    QMainWindow window;
    edit.bar->Populate(*window.menuBar());
    QAction& copy = edit.copy->Action();
    // With no text field focused, Copy starts disabled.
    EXPECT_FALSE(copy.isEnabled());

    auto* field = new QLineEdit(&window);
    window.setCentralWidget(field);
    window.show();
    window.activateWindow();
    // Focus only counts once the window is active, hence the wait before setFocus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    // Enabling may not follow focus at once, so each check polls with qWaitFor.
    EXPECT_TRUE(QTest::qWaitFor([&] { return copy.isEnabled(); }));
    // A read-only field that has lost focus must leave Copy disabled again.
    field->setReadOnly(true);
    field->clearFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !copy.isEnabled(); }));
}

TEST(MenuItem, QuitEntryIsAlwaysEnabled)
{
    auto quit = NewObject<QuitMenuItem>();
    quit->SetAutoEnable(true);
    // A quit entry is enabled even with auto-enable on and no text field at all.
    EXPECT_TRUE(quit->Action().isEnabled());
}

} // namespace
} // namespace routerip::fw
