#pragma once

#include "framework/Global.h"
#include "framework/MenuBar.h"

namespace routerip {

class MenuBar1;

// The single-instance accessor: the one bar, made on first use, with a
// reference for the caller. It shares its name with the class, so the class
// is written `class MenuBar1` where a type is meant.
fw::Ref<class MenuBar1> MenuBar1();

void ModuleFinalizer();

// The one menu bar, shared by the application and its window.
class MenuBar1 : public fw::MenuBar {
public:
    static const fw::ClassInfo& StaticClass();
    const fw::ClassInfo& Class() const override { return StaticClass(); }

    // Builds the File menu, then the Edit menu.
    void Constructor() override;
    void Untitled1();
    void Untitled2();

private:
    friend fw::Ref<class MenuBar1> routerip::MenuBar1();
    friend void routerip::ModuleFinalizer();

    // Published only once the constructor has returned; released at shutdown.
    static constinit fw::Global<class MenuBar1> implicitInstance;
};

} // namespace routerip
