#pragma once

#include <map>
#include <memory>
#include <span>

namespace routerip::fw {

class ClassInfo;
class Delegate;
class Object;

// Framework references are shared pointers; an empty one is nil.
template <class T = Object>
using Ref = std::shared_ptr<T>;

// The stub through which an object hands one of its events to the delegate
// bound to it.
using EventStub = void (*)(const Delegate& delegate, Object& sender);

class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    static const ClassInfo& StaticClass();
    virtual const ClassInfo& Class() const { return StaticClass(); }

    // Run-time event binding: the object holds the delegate from now on.
    void AddEventHandler(int event, EventStub stub, Ref<Delegate> delegate);
    // Hands the event to its bound delegate; false when none is bound.
    bool RaiseEvent(int event);

private:
    struct Binding {
        EventStub stub;
        Ref<Delegate> delegate;
    };
    std::map<int, Binding> eventBindings_;
};

} // namespace routerip::fw
