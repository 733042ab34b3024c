#pragma once

#include "Exceptions.h"
#include "Object.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace routerip::fw {

struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Color&) const = default;
};

enum class PropertyType { Integer, Boolean, Color, String };
using PropertyValue = std::variant<std::int32_t, bool, Color, std::string>;

struct Attribute {
    std::string name;
    std::optional<std::string> value; // "Hidden" carries none
    bool operator==(const Attribute&) const = default;
};

// Calls a method on an object; the result is nil for a method without one.
using Invoker = std::function<Ref<Object>(Object& self, std::span<const Ref<Object>> arguments)>;

class ClassInfo;
// Parameter and result classes are looked up when asked for, so that a record
// may name its own class without building itself recursively.
using ClassLookup = const ClassInfo& (*)();

struct MemberInfo {
    std::string name;
    std::vector<ClassLookup> parameterClasses;
    ClassLookup resultClass = nullptr; // nil for none
    std::vector<Attribute> attributes;
    Invoker invoke;

    // Class names of the parameters, in order, and of the result (empty for none).
    std::vector<std::string> Parameters() const;
    std::string Result() const;
};

struct PropertyInfo {
    std::string name;
    PropertyType type;
    std::function<void(Object&, const PropertyValue&)> set;
};

struct EventHandlerInfo {
    std::string event;
    std::string method; // a member of the class that fills the event
};

// A class as the run time knows it. Records are built once, as function-local
// statics, and never change afterwards.
class ClassInfo {
public:
    std::string name{}; // qualified where the class lives in a module: "MenuBar1.MenuBar1"
    const ClassInfo* base = nullptr;
    std::vector<Attribute> attributes{};
    std::vector<PropertyInfo> properties{}; // own properties
    std::vector<MemberInfo> members{};      // own methods, in declared order
    std::vector<EventHandlerInfo> eventHandlers{};
    Ref<Object> (*factory)() = nullptr; // nil for classes that cannot be instantiated

    bool IsA(const ClassInfo& other) const;
    // Property names match without regard to case; inherited ones are found too.
    const PropertyInfo* FindProperty(std::string_view propertyName) const;
    const MemberInfo* FindMethod(std::string_view methodName) const;
    // The method that fills an event, in this class or the nearest base.
    const MemberInfo* FindEventHandler(std::string_view event) const;
};

inline const Attribute kPublic{"__Scope", "Public"};
inline const Attribute kHidden{"Hidden", std::nullopt};

// The class of a parameter or result type: a Ref<T> names T's class.
template <class T>
constexpr ClassLookup LookupOf()
{
    using Plain = std::remove_cvref_t<T>;
    if constexpr (std::is_void_v<Plain>)
        return nullptr;
    else
        return &Plain::element_type::StaticClass;
}

namespace detail {

template <class Method>
struct MethodTraits;

template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...)> {
    using Class = C;
    using Result = R;
    using Arguments = std::tuple<A...>;
};

template <class Argument>
auto ArgumentAs(const Ref<Object>& argument)
{
    using Target = typename std::remove_cvref_t<Argument>::element_type;
    auto typed = std::dynamic_pointer_cast<Target>(argument);
    if (argument && !typed)
        throw IllegalCastException("argument is not a " + Target::StaticClass().name);
    return typed;
}

template <auto Method, class... A, std::size_t... I>
Ref<Object> Call(Object& self, std::span<const Ref<Object>> arguments, std::index_sequence<I...>)
{
    using Traits = MethodTraits<decltype(Method)>;
    auto& target = dynamic_cast<typename Traits::Class&>(self);
    if constexpr (std::is_void_v<typename Traits::Result>) {
        (target.*Method)(ArgumentAs<A>(arguments[I])...);
        return nullptr;
    } else {
        return (target.*Method)(ArgumentAs<A>(arguments[I])...);
    }
}

template <auto Method, class... A>
Invoker MakeInvoker(std::tuple<A...>*)
{
    return [](Object& self, std::span<const Ref<Object>> arguments) -> Ref<Object> {
        if (arguments.size() != sizeof...(A))
            throw RuntimeException("wrong number of arguments");
        return Call<Method, A...>(self, arguments, std::index_sequence_for<A...>{});
    };
}

template <class... A>
std::vector<ClassLookup> ParameterClasses(std::tuple<A...>*)
{
    return {LookupOf<A>()...};
}

template <class Setter>
struct SetterTraits;

template <class C, class V>
struct SetterTraits<void (C::*)(V)> {
    using Class = C;
    using Value = std::remove_cvref_t<V>;
};

template <class V>
constexpr PropertyType TypeOf()
{
    if constexpr (std::is_same_v<V, bool>)
        return PropertyType::Boolean;
    else if constexpr (std::is_same_v<V, std::int32_t>)
        return PropertyType::Integer;
    else if constexpr (std::is_same_v<V, Color>)
        return PropertyType::Color;
    else {
        static_assert(std::is_same_v<V, std::string>, "unsupported property type");
        return PropertyType::String;
    }
}

} // namespace detail

// A member record for a method taking and returning object references.
template <auto Method>
MemberInfo MethodRecord(std::string name, std::vector<Attribute> attributes = {kPublic})
{
    using Traits = detail::MethodTraits<decltype(Method)>;
    using Arguments = typename Traits::Arguments;
    return MemberInfo{
        std::move(name),
        detail::ParameterClasses(static_cast<Arguments*>(nullptr)),
        LookupOf<typename Traits::Result>(),
        std::move(attributes),
        detail::MakeInvoker<Method>(static_cast<Arguments*>(nullptr)),
    };
}

// A property record whose value type is that of the setter's parameter.
template <auto Setter>
PropertyInfo PropertyRecord(std::string name)
{
    using Traits = detail::SetterTraits<decltype(Setter)>;
    using Value = typename Traits::Value;
    return PropertyInfo{
        std::move(name),
        detail::TypeOf<Value>(),
        [](Object& object, const PropertyValue& value) {
            (dynamic_cast<typename Traits::Class&>(object).*Setter)(std::get<Value>(value));
        },
    };
}

// Factory for RuntimeNewObject.
template <class T>
Ref<Object> Make()
{
    return std::make_shared<T>();
}

} // namespace routerip::fw
