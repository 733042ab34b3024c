#pragma once

namespace routerip::test {

// The CPU time that the calling thread has used so far, in seconds. A wait
// that spins shows up here even when its wall time looks right; other
// threads, a loopback server's among them, and other processes do not.
double ThreadCpuSeconds();

// The most CPU a wait of this many wall seconds may use on the waiting
// thread: a quarter of it, far above what a blocking wait costs even under
// the sanitizers, and below what a spinning one costs on a loaded machine.
double WaitCpuBudget(double wallSeconds);

} // namespace routerip::test
