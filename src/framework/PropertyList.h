#pragma once

#include "ClassInfo.h"

#include <string>
#include <string_view>
#include <vector>

namespace routerip::fw {

// A packed property list holds entries back to back: a name, one space, and
// the value in the type of the class's property of that name (Integer: 4
// bytes big-endian signed; Boolean: 1; Color: 3, red, green, blue; String: a
// 4-byte big-endian count and that many bytes). Nothing else marks an entry.
struct PropertyEntry {
    std::string name; // as stored in the list
    const PropertyInfo* property;
    PropertyValue value;
};

// Reads a whole list against a class. Raises KeyNotFoundException for a name
// that the class does not declare and UnsupportedFormatException for a list
// that ends inside an entry; either names the entry.
std::vector<PropertyEntry> ReadPropertyList(const ClassInfo& record, std::string_view list);

// Sets the object's properties from the list, in list order. The list is read
// whole first, so a list that cannot be read changes nothing.
void SetProperties(const Ref<Object>& object, std::string_view list);

} // namespace routerip::fw
