#pragma once

#include "Label.h"

namespace routerip::fw {

// The label that windows place as static text.
class StaticText : public Label {
public:
    static const ClassInfo& StaticClass();
    const ClassInfo& Class() const override { return StaticClass(); }
};

} // namespace routerip::fw
