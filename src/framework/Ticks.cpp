/*
 * Counts steady-clock time in sixtieths of a second.
 */
#include "Ticks.h"

#include <chrono>
#include <ratio>

namespace routerip::fw {

std::int64_t Ticks()
{
    using TickDuration = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;
    // duration_cast truncates, so 1.99 seconds gives 119 ticks.
    return std::chrono::duration_cast<TickDuration>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace routerip::fw
