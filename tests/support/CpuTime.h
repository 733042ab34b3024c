#pragma once

namespace routerip::test {

// The CPU time the process has used so far, user and system, in seconds.
// A wait that spins shows up here even when its wall time looks right.
double ProcessCpuSeconds();

} // namespace routerip::test
