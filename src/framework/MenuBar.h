#pragma once

#include "MenuItem.h"

class QMenuBar;

namespace routerip::fw {

// A menu bar: its entries are the menus.
class MenuBar : public MenuItem {
public:
    static const ClassInfo& StaticClass();
    const ClassInfo& Class() const override { return StaticClass(); }

    // Shows the bar's menus in a window's Qt menu bar.
    void Populate(QMenuBar& bar);
};

} // namespace routerip::fw
