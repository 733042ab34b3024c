/*
 * Keeps at most one delegate binding per event number and hands a raised event to that delegate
 * through the stored stub.
 */
#include "Object.h"

#include "ClassRegistry.h"
#include "Delegate.h"

namespace routerip::fw {

Object::~Object() = default;

const ClassInfo& Object::StaticClass()
{
    static const ClassInfo info{.name = "Object"};
    return MakeKnown(info);
}

void Object::AddEventHandler(int event, EventStub stub, Ref<Delegate> delegate)
{
    // Binding an event again replaces its earlier stub and delegate.
    eventBindings_.insert_or_assign(event, Binding{stub, std::move(delegate)});
}

bool Object::RaiseEvent(int event)
{
    auto found = eventBindings_.find(event);
    if (found == eventBindings_.end())
        return false;
    // Keep the binding alive even if the handler rebinds the event.
    Binding binding = found->second;
    binding.stub(*binding.delegate, *this);
    return true;
}

} // namespace routerip::fw
