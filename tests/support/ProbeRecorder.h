#pragma once

#include "framework/Probe.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace routerip::test {

// Records every framework call that passes a probe point, in order, and runs
// an action where a test asks for one (to fail a call, or to act at a moment).
class ProbeRecorder {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    ProbeRecorder();
    ~ProbeRecorder();
    ProbeRecorder(const ProbeRecorder&) = delete;
    ProbeRecorder& operator=(const ProbeRecorder&) = delete;

    // Runs the action each time a point of exactly this name is hit.
    void At(std::string point, std::function<void()> action);
    // Makes the call at this point raise NilObjectException.
    void FailAt(std::string point);

    const std::vector<std::string>& Points() const { return points_; }
    // Position of the first hit of the point; npos when it was not hit.
    std::size_t IndexOf(std::string_view point) const;
    bool Saw(std::string_view point) const { return IndexOf(point) != npos; }
    std::size_t Count(std::string_view point) const;

private:
    std::vector<std::string> points_;
    std::map<std::string, std::function<void()>, std::less<>> actions_;
    fw::Probe::Hook previous_;
};

} // namespace routerip::test
