#pragma once

#include <cstdint>

namespace routerip::fw {

inline constexpr std::int64_t kTicksPerSecond = 60;

// The tick counter: 60 a second from a steady clock, so that waits measured in
// ticks are unaffected by changes of the wall clock. Only differences mean anything.
std::int64_t Ticks();

} // namespace routerip::fw
