/*
 * Registers App with the class registry as a subclass of Application, made by the generic factory.
 */
#include "App.h"

#include "framework/ClassRegistry.h"

namespace routerip {

const fw::ClassInfo& App::StaticClass()
{
    static const fw::ClassInfo info{
        .name = "App",
        .base = &fw::Application::StaticClass(),
        .factory = &fw::Make<App>,
    };
    return fw::MakeKnown(info);
}

} // namespace routerip
