/*
 * Installs a framework probe hook for the recorder's lifetime that appends each hit point's name
 * in order and runs any action registered for that exact name. The destructor puts back the hook
 * it replaced, so recorders nest like scopes.
 */
#include "support/ProbeRecorder.h"

#include "framework/Exceptions.h"

#include <algorithm>

namespace routerip::test {

ProbeRecorder::ProbeRecorder()
{
    previous_ = fw::Probe::Install([this](std::string_view point) {
        // The name is recorded before its action runs, so a point whose action throws still
        // appears in Points.
        points_.emplace_back(point);
        if (auto found = actions_.find(point); found != actions_.end())
            found->second();
    });
}

ProbeRecorder::~ProbeRecorder()
{
    fw::Probe::Install(std::move(previous_));
}

void ProbeRecorder::At(std::string point, std::function<void()> action)
{
    actions_.insert_or_assign(std::move(point), std::move(action));
}

void ProbeRecorder::FailAt(std::string point)
{
    // The message is built before point is moved into At.
    const std::string message = "injected at " + point;
    At(std::move(point), [message] { throw fw::NilObjectException(message); });
}

std::size_t ProbeRecorder::IndexOf(std::string_view point) const
{
    auto found = std::find(points_.begin(), points_.end(), point);
    return found == points_.end() ? npos : static_cast<std::size_t>(found - points_.begin());
}

std::size_t ProbeRecorder::Count(std::string_view point) const
{
    return static_cast<std::size_t>(std::count(points_.begin(), points_.end(), point));
}

} // namespace routerip::test
