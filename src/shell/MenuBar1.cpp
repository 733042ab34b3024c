/*
 * Builds the application's menu bar from two fixed tables of entries. Constructor runs Untitled1
 * for the File menu and Untitled2 for the Edit menu. Build makes each item through the registry,
 * sets its name, text and shortcut, and appends it either to the bar or to a menu found there by
 * name. The free function MenuBar1 makes and constructs one shared bar on first use and returns
 * that same bar afterwards.
 */
#include "MenuBar1.h"

#include "framework/ClassRegistry.h"
#include "framework/QuitMenuItem.h"

namespace routerip {

namespace {

// The File and Edit entries, in the order in which they are built.
struct Entry {
    const fw::ClassInfo& (*classOf)();
    const char* name;
    const char* text;
    const char* shortcut; // nil: never assigned
    const char* menu;     // nil: the bar itself
};

void Build(class MenuBar1& bar, std::span<const Entry> entries)
{
    fw::Ref<fw::MenuItem> item;
    for (const Entry& entry : entries) {
        // The new item is cast to MenuItem. NotNil then names the entry if no item came back
        // before Constructor runs on it.
        item = fw::CheckCast<fw::MenuItem>(fw::RuntimeNewObject(entry.classOf()));
        fw::NotNil(item, entry.name).Constructor();
        item->SetName(entry.name);
        item->SetAutoEnable(true);
        item->SetText(entry.text);
        if (entry.shortcut)
            item->SetKeyboardShortcut(entry.shortcut);
        // An entry that names a menu must come after that menu's own entry, in the same table or
        // an earlier one, since the lookup below needs the menu already on the bar.
        if (!entry.menu) {
            bar.Append(item);
            continue;
        }
        // Looked up by Name for each entry; the menu is never kept.
        fw::NotNil(bar.Child(entry.menu), entry.menu).Append(item);
    }
}

} // namespace

constinit fw::Global<class MenuBar1> MenuBar1::implicitInstance{"MenuBar1._implicitInstance"};

const fw::ClassInfo& MenuBar1::StaticClass()
{
    static const fw::ClassInfo info{
        .name = "MenuBar1.MenuBar1",
        .base = &fw::MenuBar::StaticClass(),
        .attributes = {fw::kPublic},
        .members =
            {
                fw::MethodRecord<&MenuBar1::Untitled1>("Untitled1"),
                fw::MethodRecord<&MenuBar1::Untitled2>("Untitled2"),
                fw::MethodRecord<&MenuBar1::Constructor>("Constructor"),
            },
        .factory = &fw::Make<class MenuBar1>,
    };
    return fw::MakeKnown(info);
}

void MenuBar1::Constructor()
{
    // Untitled1 runs before Untitled2, so File precedes Edit on the bar and in its lookups.
    Untitled1();
    Untitled2();
}

void MenuBar1::Untitled1()
{
    // The tables are static and built once; each call of Build creates fresh items from them.
    static const Entry entries[] = {
        {&fw::MenuItem::StaticClass, "FileMenu", "&File", "", nullptr},
        {&fw::QuitMenuItem::StaticClass, "FileQuit", "Quit", "Cmd+Q", "FileMenu"},
    };
    Build(*this, entries);
}

void MenuBar1::Untitled2()
{
    static const Entry entries[] = {
        {&fw::MenuItem::StaticClass, "EditMenu", "&Edit", "", nullptr},
        {&fw::MenuItem::StaticClass, "EditUndo", "&Undo", "Cmd+Z", "EditMenu"},
        {&fw::MenuItem::StaticClass, "UntitledMenu0", "-", nullptr, "EditMenu"},
        {&fw::MenuItem::StaticClass, "EditCut", "Cu&t", "Cmd+X", "EditMenu"},
        {&fw::MenuItem::StaticClass, "EditCopy", "&Copy", "Cmd+C", "EditMenu"},
        {&fw::MenuItem::StaticClass, "EditPaste", "&Paste", "Cmd+V", "EditMenu"},
        {&fw::MenuItem::StaticClass, "EditClear", "Clear", "", "EditMenu"},
    };
    Build(*this, entries);
}

fw::Ref<class MenuBar1> MenuBar1()
{
    // Constructor runs before Set, so if construction throws nothing is stored and the next call
    // tries again.
    if (!MenuBar1::implicitInstance) {
        auto created = fw::CheckCast<class MenuBar1>(fw::RuntimeNewObject(MenuBar1::StaticClass()));
        created->Constructor();
        MenuBar1::implicitInstance.Set(std::move(created));
    }
    // Later calls return the same bar, whichever window asks for it.
    return MenuBar1::implicitInstance.Get();
}

} // namespace routerip
