#pragma once

// Placeholder until the window lands.
#include "framework/ClassInfo.h"

namespace routerip {

class netWindow;
fw::Ref<class netWindow> netWindow();

class netWindow : public fw::Object {
public:
    static const fw::ClassInfo& StaticClass();
    const fw::ClassInfo& Class() const override { return StaticClass(); }
};

} // namespace routerip
