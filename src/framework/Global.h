#pragma once

#include "Probe.h"

#include <memory>
#include <string>
#include <utility>

namespace routerip::fw {

// A process-wide reference with a name, released once at shutdown. Constant
// initialised, so it is usable from any other static's initialisation.
template <class T>
class Global {
public:
    explicit constexpr Global(const char* name) : name_(name) {}
    Global(const Global&) = delete;
    Global& operator=(const Global&) = delete;

    const std::shared_ptr<T>& Get() const { return value_; }
    void Set(std::shared_ptr<T> value) { value_ = std::move(value); }
    explicit operator bool() const { return value_ != nullptr; }
    T* operator->() const { return value_.get(); }
    T& operator*() const { return *value_; }

    // Empties the slot first, then lets the object go, so that whatever the
    // object's destructor does already sees the slot as nil.
    void Release()
    {
        Probe::Hit("Release ", name_);
        std::shared_ptr<T> old = std::exchange(value_, nullptr);
        old.reset();
    }

    const char* Name() const { return name_; }

private:
    const char* name_;
    std::shared_ptr<T> value_;
};

} // namespace routerip::fw
