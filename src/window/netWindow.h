#pragma once

#include "framework/PushButton.h"
#include "framework/QuitMenuItem.h"
#include "framework/StaticText.h"
#include "framework/Window.h"
#include "shell/DefaultView.h"

namespace routerip {

class netWindow;

// The single-instance accessor: the window that the framework holds for the
// class, made on first use, with a reference for the caller. It shares its
// name with the class, so the class is written `class netWindow` where a
// type is meant.
fw::Ref<class netWindow> netWindow();

// The window as start-up's default view: the page fetch's classes and the
// window's own, and the accessor that creates the window.
DefaultView netWindowAsDefaultView();

// The address window: a caption, the value label and a Quit button.
class netWindow : public fw::Window {
public:
    static const fw::ClassInfo& StaticClass();
    const fw::ClassInfo& Class() const override { return StaticClass(); }

    // Set-up event handlers.
    void Layout();
    void CreateControls();
    // Makes the three controls and binds the button; its record is marked Hidden.
    void CreateControls0();
    // Shows the router's public address in routerIPField.
    void Event_Open();

    void QuitButton_Action(fw::Ref<fw::PushButton> button);

    // Controls and menu entries, looked up by name on every call.
    fw::Ref<fw::StaticText> StaticText5();
    fw::Ref<fw::StaticText> routerIPField();
    fw::Ref<fw::PushButton> QuitButton();
    fw::Ref<fw::MenuItem> EditMenu();
    fw::Ref<fw::MenuItem> EditClear();
    fw::Ref<fw::MenuItem> EditPaste();
    fw::Ref<fw::MenuItem> EditCopy();
    fw::Ref<fw::MenuItem> EditCut();
    fw::Ref<fw::MenuItem> UntitledMenu0();
    fw::Ref<fw::MenuItem> EditUndo();
    fw::Ref<fw::MenuItem> FileMenu();
    fw::Ref<fw::QuitMenuItem> FileQuit();
    fw::Ref<fw::MenuItem> UntitledMenu1();
};

} // namespace routerip
