/*
 * Keeps one process-wide hook in a function-local static and passes each hit to it when one is
 * installed.
 */
#include "Probe.h"

#include <string>
#include <utility>

namespace routerip::fw {

Probe::Hook& Probe::Current()
{
    static Hook hook;
    return hook;
}

Probe::Hook Probe::Install(Hook hook)
{
    // The swapped-out hook is returned so a test can put it back afterwards.
    return std::exchange(Current(), std::move(hook));
}

void Probe::Hit(std::string_view point)
{
    if (const Hook& hook = Current())
        hook(point);
}

void Probe::Hit(std::string_view point, std::string_view detail)
{
    if (const Hook& hook = Current())
        hook(std::string(point).append(detail));
}

} // namespace routerip::fw
