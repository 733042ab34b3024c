#include <cstdlib>

namespace routerip::test {

// Built as libdbus-1.so.3-lookalike.so: a leak here must still be reported,
// though the path of its module holds D-Bus's file name.
[[gnu::noinline]] void* LeakInLookalike()
{
    return std::malloc(64);
}

} // namespace routerip::test
