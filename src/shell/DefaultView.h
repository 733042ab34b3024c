#pragma once

namespace routerip {

// The window that start-up opens. The shell knows no window of its own: the
// window's side supplies it, and the program installs it before it starts.
struct DefaultView {
    // Makes the window's classes known; the class pass runs it right after
    // the framework's classes.
    void (*makeClassesKnown)() = nullptr;
    // Creates the window; the framework keeps it, the caller keeps nothing.
    void (*open)() = nullptr;
};

void InstallDefaultView(const DefaultView& view);
// What was installed; empty members when nothing was.
const DefaultView& InstalledDefaultView();

} // namespace routerip
