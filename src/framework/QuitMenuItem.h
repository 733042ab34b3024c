#pragma once

#include "MenuItem.h"

namespace routerip::fw {

// The entry that quits the application by itself.
class QuitMenuItem : public MenuItem {
public:
    static const ClassInfo& StaticClass();
    const ClassInfo& Class() const override { return StaticClass(); }

    bool Event_Action() override;
    bool Enabled() const override { return true; }
};

// The framework's quit action: asks the application to quit with code 0.
bool QuitMenuAction(MenuItem& item);

} // namespace routerip::fw
