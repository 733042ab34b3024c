/*
 * Exercises the reflection layer through a test class whose ClassInfo record lists its methods.
 * The tests check that these records report parameter and result class names and invoke methods
 * from an array of object references. They also check that records are registered once and found
 * by name, that objects are built only through a factory, and that casts are allowed only along
 * class ancestry. Delegates built from a method record are then checked for strong and weak hold
 * on their target, for plain routines, and for event binding, where the stub given to
 * RuntimeAddEventHandler turns the sender into the delegate's arguments.
 */
#include "framework/ClassRegistry.h"
#include "framework/Delegate.h"

#include <gtest/gtest.h>

namespace routerip::fw {
namespace {

// A class of the test's own, made known the way every class is.
class Counter : public Object {
public:
    // The record is a function-local static handed to MakeKnown, so every call returns the same
    // address; RecordsAreMadeKnownOnce compares those addresses.
    static const ClassInfo& StaticClass()
    {
        static const ClassInfo info{
            .name = "Tests.Counter",
            .base = &Object::StaticClass(),
            .attributes = {kPublic},
            .members = {MethodRecord<&Counter::Bump>("Bump"), MethodRecord<&Counter::Self>("Self", {kPublic, kHidden})},
            .factory = &Make<Counter>,
        };
        return MakeKnown(info);
    }
    const ClassInfo& Class() const override { return StaticClass(); }

    // A non-null argument adds 10 and a null one adds 1, so count shows which kind of argument
    // reached the method.
    void Bump(Ref<Counter> by) { count += by ? 10 : 1; }
    // Returns the object's own shared owner, so a reflected call's result can be compared with the
    // test's reference.
    Ref<Counter> Self() { return std::static_pointer_cast<Counter>(shared_from_this()); }

    int count = 0;
};

// Has no factory, so RuntimeNewObject cannot build it, and it is no ancestor of Counter, which
// makes it the rejected class in the cast test.
class Abstract : public Object {
public:
    static const ClassInfo& StaticClass()
    {
        static const ClassInfo info{.name = "Tests.Abstract", .base = &Object::StaticClass()};
        return MakeKnown(info);
    }
    const ClassInfo& Class() const override { return StaticClass(); }
};

TEST(ObjectModel, MemberRecordsDescribeAndInvokeMethods)
{
    const ClassInfo& record = Counter::StaticClass();
    ASSERT_EQ(record.members.size(), 2u);
    EXPECT_EQ(record.members[0].name, "Bump");
    EXPECT_EQ(record.members[0].Parameters(), std::vector<std::string>{"Tests.Counter"});
    EXPECT_EQ(record.members[0].Result(), "");
    EXPECT_EQ(record.members[1].Result(), "Tests.Counter");
    EXPECT_EQ(record.members[1].attributes, (std::vector<Attribute>{kPublic, kHidden}));

    auto counter = NewObject<Counter>();
    // One null argument sends Bump down its add-one branch, so count goes from 0 to 1.
    const Ref<Object> none[] = {nullptr};
    record.FindMethod("Bump")->invoke(*counter, none);
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(record.FindMethod("Self")->invoke(*counter, {}), counter);
    // An empty argument list for a one-parameter method is expected to raise RuntimeException.
    EXPECT_THROW(record.FindMethod("Bump")->invoke(*counter, {}), RuntimeException);
}

TEST(ObjectModel, RecordsAreMadeKnownOnce)
{
    const ClassInfo& first = Counter::StaticClass();
    // A copy of the registry taken after the first registration; a second StaticClass call must
    // leave it equal.
    const auto knownBefore = KnownClasses();
    EXPECT_EQ(&Counter::StaticClass(), &first);
    EXPECT_EQ(KnownClasses(), knownBefore);
    EXPECT_EQ(FindClass("Tests.Counter"), &first);
    EXPECT_EQ(FindClass("Tests.Nothing"), nullptr);
}

TEST(ObjectModel, NewObjectIsNilForAClassWithoutFactory)
{
    EXPECT_EQ(RuntimeNewObject(Abstract::StaticClass()), nullptr);
    EXPECT_NE(RuntimeNewObject(Counter::StaticClass()), nullptr);
}

TEST(ObjectModel, CheckCastPassesSubclassesAndNilAndRejectsOthers)
{
    Ref<Object> counter = NewObject<Counter>();
    EXPECT_EQ(RuntimeCheckCast(counter, Object::StaticClass()), counter);
    EXPECT_EQ(RuntimeCheckCast(counter, Counter::StaticClass()), counter);
    EXPECT_EQ(RuntimeCheckCast(nullptr, Counter::StaticClass()), nullptr);
    EXPECT_THROW(RuntimeCheckCast(counter, Abstract::StaticClass()), IllegalCastException);
}

TEST(ObjectModel, StrongDelegateKeepsItsTargetAlive)
{
    auto counter = NewObject<Counter>();
    // The weak_ptr watches without owning, so after the reset only the delegate can be keeping the
    // object alive.
    std::weak_ptr<Counter> watch = counter;
    auto delegate = RuntimeCreateDelegate(*Counter::StaticClass().FindMethod("Bump"), counter, "( Counter )",
                                          DelegateKind::Strong);
    counter.reset();
    ASSERT_FALSE(watch.expired());
    const Ref<Object> none[] = {nullptr};
    delegate->Invoke(none);
    EXPECT_EQ(watch.lock()->count, 1);
}

TEST(ObjectModel, WeakDelegateRaisesNilObjectOnceItsTargetIsGone)
{
    auto counter = NewObject<Counter>();
    auto delegate = RuntimeCreateDelegate(*Counter::StaticClass().FindMethod("Bump"), counter, "( Counter )",
                                          DelegateKind::Weak);
    {
        // Kept in its own block so this array's reference is dropped before the reset below;
        // otherwise the object would outlive it and the weak delegate would still find its target.
        const Ref<Object> self[] = {counter};
        delegate->Invoke(self);
    }
    EXPECT_EQ(counter->count, 10);
    std::weak_ptr<Counter> watch = counter;
    counter.reset();
    EXPECT_TRUE(watch.expired());
    // The weak delegate no longer finds its target, so the call must raise NilObjectException
    // rather than do nothing.
    EXPECT_THROW(delegate->Invoke(), NilObjectException);
}

int routineCalls = 0;

TEST(ObjectModel, RoutineDelegateExposesItsEntry)
{
    // Unary plus turns the captureless lambda into a plain function pointer; routineCalls is a
    // global because such a lambda cannot capture.
    auto delegate = RuntimeCreateDelegate(+[] { ++routineCalls; }, "(  )");
    EXPECT_EQ(delegate->Signature(), "(  )");
    ASSERT_NE(delegate->Entry(), nullptr);
    delegate->Entry()();
    delegate->Invoke();
    // Calling the raw entry and calling Invoke each run the routine once, giving 2.
    EXPECT_EQ(routineCalls, 2);
}

TEST(ObjectModel, BoundEventsReachTheirDelegateThroughTheStub)
{
    auto sender = NewObject<Counter>();
    auto receiver = NewObject<Counter>();
    // The stub decides what the delegate receives: here the sender itself, so Bump on the receiver
    // gets a non-null argument.
    EventStub stub = [](const Delegate& delegate, Object& from) {
        const Ref<Object> arguments[] = {from.shared_from_this()};
        delegate.Invoke(arguments);
    };
    // Nothing is bound to event 15 yet, so RaiseEvent reports false.
    EXPECT_FALSE(sender->RaiseEvent(15));
    RuntimeAddEventHandler(*sender, 15,
                           stub,
                           RuntimeCreateDelegate(*Counter::StaticClass().FindMethod("Bump"), receiver, "( Counter )",
                                                 DelegateKind::Weak));
    EXPECT_TRUE(sender->RaiseEvent(15));
    // The non-null sender argument gives 10 on the receiver, while the sender stays at 0, so the
    // delegate ran on its own target.
    EXPECT_EQ(receiver->count, 10);
    EXPECT_EQ(sender->count, 0);
}

} // namespace
} // namespace routerip::fw
