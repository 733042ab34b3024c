#pragma once

#include "ClassInfo.h"

#include <memory>
#include <span>
#include <string>

namespace routerip::fw {

// How a delegate holds its target: kind 0 keeps the target alive, kind 1 does
// not, so that a control's binding never keeps its window alive.
enum class DelegateKind { Strong = 0, Weak = 1 };

class Delegate : public Object {
public:
    using Routine = void (*)();

    Delegate(Routine routine, std::string signature);
    Delegate(const MemberInfo& method, const Ref<Object>& target, std::string signature, DelegateKind kind);

    static const ClassInfo& StaticClass();
    const ClassInfo& Class() const override { return StaticClass(); }

    // Calls the routine, or the method on the target. Raises NilObjectException
    // when a weakly held target has gone.
    Ref<Object> Invoke(std::span<const Ref<Object>> arguments = {}) const;

    // The code address of a routine delegate; nil for a method delegate.
    Routine Entry() const { return routine_; }
    const std::string& Signature() const { return signature_; }
    DelegateKind Kind() const { return kind_; }

private:
    Routine routine_ = nullptr;
    const MemberInfo* method_ = nullptr;
    Ref<Object> strongTarget_;
    std::weak_ptr<Object> weakTarget_;
    std::string signature_;
    DelegateKind kind_ = DelegateKind::Strong;
};

// A delegate for a routine without parameters or result and without target.
Ref<Delegate> RuntimeCreateDelegate(Delegate::Routine routine, std::string signature);
// A delegate for a method of the target's class.
Ref<Delegate> RuntimeCreateDelegate(const MemberInfo& method, const Ref<Object>& target,
                                    std::string signature, DelegateKind kind);

// From now on, when the object raises the event, the delegate is called
// through the stub; the object holds the delegate.
void RuntimeAddEventHandler(Object& object, int event, EventStub stub, Ref<Delegate> delegate);

} // namespace routerip::fw
