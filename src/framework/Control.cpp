/*
 * Describes Control to the run time with three properties, each set through its own setter. It
 * also records, without owning it, the window that takes the control.
 */
#include "Control.h"

#include "ClassRegistry.h"

namespace routerip::fw {

const ClassInfo& Control::StaticClass()
{
    static const ClassInfo info{
        .name = "Control",
        .base = &Object::StaticClass(),
        .properties =
            {
                PropertyRecord<&Control::SetName>("Name"),
                PropertyRecord<&Control::SetIndex>("Index"),
                PropertyRecord<&Control::SetTabPanelIndex>("TabPanelIndex"),
            },
    };
    return MakeKnown(info);
}

void Control::AttachTo(const Ref<fw::Window>& window, QWidget&)
{
    window_ = window;
}

} // namespace routerip::fw
