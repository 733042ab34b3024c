#pragma once

#include "framework/Application.h"

namespace routerip {

// The application class: an Application in all but its class.
class App : public fw::Application {
public:
    static const fw::ClassInfo& StaticClass();
    const fw::ClassInfo& Class() const override { return StaticClass(); }
};

} // namespace routerip
