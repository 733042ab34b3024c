#pragma once

#include <functional>
#include <string_view>

namespace routerip::fw {

// A seam at each framework operation: tests watch the order in which the
// system calls the framework, and make a chosen call fail. Without a hook
// installed a hit only tests for one; a point named in two parts is joined
// only when there is a hook to see it.
class Probe {
public:
    using Hook = std::function<void(std::string_view point)>;

    // Returns the hook that was installed before.
    static Hook Install(Hook hook);
    static void Hit(std::string_view point);
    static void Hit(std::string_view point, std::string_view detail);

private:
    static Hook& Current();
};

} // namespace routerip::fw
