#pragma once

#include "ClassInfo.h"

#include <cstdint>

namespace routerip::fw {

class MenuBar;

class Application : public Object {
public:
    static const ClassInfo& StaticClass();
    const ClassInfo& Class() const override { return StaticClass(); }

    // On this platform every window shows the bar it carries; the
    // application's bar is the model that the windows are given.
    const Ref<fw::MenuBar>& MenuBar() const { return menuBar_; }
    void SetMenuBar(Ref<fw::MenuBar> menuBar);

    // Handles the pending events once; with a time in milliseconds, for at most that long.
    void DoEvents(std::int32_t milliseconds = -1);

private:
    Ref<fw::MenuBar> menuBar_;
};

// The setter of Application.MenuBar; the middle argument is always 0.
void AppMenuBarSetter(Application& application, int index, Ref<MenuBar> menuBar);

// Makes the object the application object; the framework holds it until the
// run time stops.
void RuntimeRegisterAppObject(Ref<Application> application);
Ref<Application> ApplicationObject();
void ReleaseApplicationObject();

} // namespace routerip::fw
