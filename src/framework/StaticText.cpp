/*
 * Registers StaticText as a subclass of Label, with Make<StaticText> as its factory.
 */
#include "StaticText.h"

#include "ClassRegistry.h"

namespace routerip::fw {

const ClassInfo& StaticText::StaticClass()
{
    static const ClassInfo info{.name = "StaticText", .base = &Label::StaticClass(), .factory = &Make<StaticText>};
    return MakeKnown(info);
}

} // namespace routerip::fw
