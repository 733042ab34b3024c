#pragma once

#include "ClassInfo.h"
#include "Global.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace routerip::fw {

// The run time's knowledge of classes: which records are known, by name and
// in the order in which they became known.
namespace Introspection {

struct ClassRefMap {
    std::map<const ClassInfo*, std::size_t> order;
};
using ClassNameMap = std::map<std::string, const ClassInfo*, std::less<>>;
// Stays empty: this platform describes no array classes.
struct ArrayMap {};

inline constinit Global<ArrayMap> mArrayMap{"Introspection.ArrayInfo.mArrayMap"};
inline constinit Global<ClassNameMap> sClassFQNToRefMap{"Introspection.ClassInfo.sClassFQNToRefMap"};
inline constinit Global<ClassRefMap> sClassRefMap{"Introspection.ClassInfo.sClassRefMap"};

} // namespace Introspection

// Makes the record known, once; a second call leaves everything as it was.
const ClassInfo& MakeKnown(const ClassInfo& record);
bool IsKnown(const ClassInfo& record);
const ClassInfo* FindClass(std::string_view qualifiedName);
// Known records in the order in which they became known.
std::vector<const ClassInfo*> KnownClasses();

// A new, not yet constructed instance with one reference for the caller; nil
// for a class that cannot be instantiated.
Ref<Object> RuntimeNewObject(const ClassInfo& record);

// The object itself when it is of the class or a subclass; nil passes through.
// An object of another class raises IllegalCastException.
Ref<Object> RuntimeCheckCast(const Ref<Object>& object, const ClassInfo& record);

template <class T>
Ref<T> CheckCast(const Ref<Object>& object)
{
    return std::static_pointer_cast<T>(RuntimeCheckCast(object, T::StaticClass()));
}

template <class T>
Ref<T> NewObject()
{
    return std::static_pointer_cast<T>(RuntimeNewObject(T::StaticClass()));
}

} // namespace routerip::fw
