#include "netWindow.h"

#include "framework/ClassRegistry.h"
#include "framework/Probe.h"

namespace routerip {

const fw::ClassInfo& netWindow::StaticClass()
{
    static const fw::ClassInfo info{.name = "netWindow.netWindow", .base = &fw::Object::StaticClass()};
    return fw::MakeKnown(info);
}

fw::Ref<class netWindow> netWindow()
{
    fw::Probe::Hit("GetImplicitWindow");
    return nullptr;
}

} // namespace routerip
