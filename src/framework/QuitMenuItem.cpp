/*
 * Registers QuitMenuItem under MenuItem and routes its action to QuitMenuAction, which asks the
 * run time to quit with code 0 and returns true.
 */
#include "QuitMenuItem.h"

#include "ClassRegistry.h"
#include "Runtime.h"

namespace routerip::fw {

const ClassInfo& QuitMenuItem::StaticClass()
{
    static const ClassInfo info{.name = "QuitMenuItem", .base = &MenuItem::StaticClass(), .factory = &Make<QuitMenuItem>};
    return MakeKnown(info);
}

bool QuitMenuItem::Event_Action()
{
    return QuitMenuAction(*this);
}

bool QuitMenuAction(MenuItem&)
{
    Quit(0);
    return true;
}

} // namespace routerip::fw
