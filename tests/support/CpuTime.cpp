/*
 * Reads the calling thread's CPU clock and derives the CPU budget for a wait.
 */
#include "support/CpuTime.h"

#include <ctime>

namespace routerip::test {

double ThreadCpuSeconds()
{
    timespec used{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    // For example, 2 s and 500000000 ns give 2.5.
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

double WaitCpuBudget(double wallSeconds)
{
    return wallSeconds / 4;
}

} // namespace routerip::test
