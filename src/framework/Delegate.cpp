/*
 * Builds delegates that call either a plain routine or a method record on a target, holding that
 * target strongly or weakly by kind. It also lets an object take a delegate for an event. Invoke
 * prefers the routine; otherwise it passes the arguments to the method's invoker, which checks
 * their count and classes.
 */
#include "Delegate.h"

#include "ClassRegistry.h"
#include "Probe.h"

namespace routerip::fw {

Delegate::Delegate(Routine routine, std::string signature)
    : routine_(routine), signature_(std::move(signature))
{
}

Delegate::Delegate(const MemberInfo& method, const Ref<Object>& target, std::string signature, DelegateKind kind)
    : method_(&method), signature_(std::move(signature)), kind_(kind)
{
    // Only the field that matches the kind is set. Invoke reads the field the kind names.
    if (kind == DelegateKind::Weak)
        weakTarget_ = target;
    else
        strongTarget_ = target;
}

const ClassInfo& Delegate::StaticClass()
{
    static const ClassInfo info{.name = "Delegate", .base = &Object::StaticClass()};
    return MakeKnown(info);
}

Ref<Object> Delegate::Invoke(std::span<const Ref<Object>> arguments) const
{
    if (routine_) {
        // A routine delegate ignores any arguments and returns nil.
        routine_();
        return nullptr;
    }
    // A weak target that has been destroyed locks to nil and raises NilObjectException. A strong
    // delegate made with a nil target raises it too.
    Ref<Object> target = kind_ == DelegateKind::Weak ? weakTarget_.lock() : strongTarget_;
    if (!target)
        throw NilObjectException("the target of " + method_->name + " has gone");
    return method_->invoke(*target, arguments);
}

Ref<Delegate> RuntimeCreateDelegate(Delegate::Routine routine, std::string signature)
{
    Probe::Hit("RuntimeCreateDelegate");
    return std::make_shared<Delegate>(routine, std::move(signature));
}

Ref<Delegate> RuntimeCreateDelegate(const MemberInfo& method, const Ref<Object>& target,
                                    std::string signature, DelegateKind kind)
{
    Probe::Hit("RuntimeCreateDelegate");
    return std::make_shared<Delegate>(method, target, std::move(signature), kind);
}

void RuntimeAddEventHandler(Object& object, int event, EventStub stub, Ref<Delegate> delegate)
{
    Probe::Hit("RuntimeAddEventHandler");
    object.AddEventHandler(event, stub, std::move(delegate));
}

} // namespace routerip::fw
