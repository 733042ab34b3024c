/*
 * Implements the window's named lookups. Controls are found by name among the window's controls,
 * and menu entries by name anywhere in its menu bar. Each is cast to its expected type on every
 * call, and nothing is cached.
 */
#include "netWindow.h"

#include "framework/ClassRegistry.h"

namespace routerip {

namespace {

template <class C>
fw::Ref<C> MenuEntry(const class netWindow& window, const std::string& name)
{
    // NotNil names the menu bar if the window has none. Lookup searches the whole menu tree, so
    // entries nested in a menu, like EditCopy, are found.
    return fw::CheckCast<C>(fw::NotNil(window.MenuBar(), "the window's menu bar").Lookup(name));
}

} // namespace

fw::Ref<fw::StaticText> netWindow::StaticText5()
{
    // The name must match the one CreateControls0 gave AddControl.
    return fw::CheckCast<fw::StaticText>(ControlByName("StaticText5"));
}

fw::Ref<fw::StaticText> netWindow::routerIPField()
{
    return fw::CheckCast<fw::StaticText>(ControlByName("routerIPField"));
}

fw::Ref<fw::PushButton> netWindow::QuitButton()
{
    return fw::CheckCast<fw::PushButton>(ControlByName("QuitButton"));
}

fw::Ref<fw::MenuItem> netWindow::EditMenu()
{
    return MenuEntry<fw::MenuItem>(*this, "EditMenu");
}

fw::Ref<fw::MenuItem> netWindow::EditClear()
{
    return MenuEntry<fw::MenuItem>(*this, "EditClear");
}

fw::Ref<fw::MenuItem> netWindow::EditPaste()
{
    return MenuEntry<fw::MenuItem>(*this, "EditPaste");
}

fw::Ref<fw::MenuItem> netWindow::EditCopy()
{
    return MenuEntry<fw::MenuItem>(*this, "EditCopy");
}

fw::Ref<fw::MenuItem> netWindow::EditCut()
{
    return MenuEntry<fw::MenuItem>(*this, "EditCut");
}

fw::Ref<fw::MenuItem> netWindow::UntitledMenu0()
{
    return MenuEntry<fw::MenuItem>(*this, "UntitledMenu0");
}

fw::Ref<fw::MenuItem> netWindow::EditUndo()
{
    return MenuEntry<fw::MenuItem>(*this, "EditUndo");
}

fw::Ref<fw::MenuItem> netWindow::FileMenu()
{
    return MenuEntry<fw::MenuItem>(*this, "FileMenu");
}

fw::Ref<fw::QuitMenuItem> netWindow::FileQuit()
{
    // The one entry cast to QuitMenuItem; every other menu entry here is a plain MenuItem.
    return MenuEntry<fw::QuitMenuItem>(*this, "FileQuit");
}

fw::Ref<fw::MenuItem> netWindow::UntitledMenu1()
{
    return MenuEntry<fw::MenuItem>(*this, "UntitledMenu1");
}

} // namespace routerip
