/*
 * Answers questions about class records: the class names of a method's parameters and result,
 * whether one class derives from another, and which property, method or event handler a class has.
 * Each search looks at the class's own list first, then at each base in turn up to the root.
 */
#include "ClassInfo.h"

#include "Strings.h"

namespace routerip::fw {

std::vector<std::string> MemberInfo::Parameters() const
{
    std::vector<std::string> names;
    for (ClassLookup lookup : parameterClasses)
        names.push_back(lookup().name);
    return names;
}

std::string MemberInfo::Result() const
{
    // A nil result lookup stands for a method that returns nothing, shown as an empty name.
    return resultClass ? resultClass().name : std::string();
}

bool ClassInfo::IsA(const ClassInfo& other) const
{
    for (const ClassInfo* c = this; c; c = c->base)
        if (c == &other)
            return true;
    return false;
}

const PropertyInfo* ClassInfo::FindProperty(std::string_view propertyName) const
{
    for (const ClassInfo* c = this; c; c = c->base)
        for (const PropertyInfo& property : c->properties)
            if (SameText(property.name, propertyName))
                return &property;
    return nullptr;
}

const MemberInfo* ClassInfo::FindMethod(std::string_view methodName) const
{
    // Method names must match exactly, unlike property names.
    for (const ClassInfo* c = this; c; c = c->base)
        for (const MemberInfo& member : c->members)
            if (member.name == methodName)
                return &member;
    return nullptr;
}

const MemberInfo* ClassInfo::FindEventHandler(std::string_view event) const
{
    for (const ClassInfo* c = this; c; c = c->base)
        for (const EventHandlerInfo& handler : c->eventHandlers)
            if (handler.event == event)
                return c->FindMethod(handler.method);
    return nullptr;
}

} // namespace routerip::fw
