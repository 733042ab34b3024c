/*
 * Keeps the run time's registry of class records in two maps. One map goes from a record's address
 * to the position at which it became known; the other goes from its qualified name to the record.
 * MakeKnown fills both, and the lookups only read them. RuntimeNewObject registers a record before
 * instantiating it.
 */
#include "ClassRegistry.h"

#include <algorithm>

namespace routerip::fw {

using namespace Introspection;

const ClassInfo& MakeKnown(const ClassInfo& record)
{
    if (!sClassRefMap)
        sClassRefMap.Set(std::make_shared<ClassRefMap>());
    if (!sClassFQNToRefMap)
        sClassFQNToRefMap.Set(std::make_shared<ClassNameMap>());
    auto& order = sClassRefMap->order;
    // The address decides whether a record is new. The index is the count before insertion, so
    // positions run 0, 1, 2 without gaps. A later record with a name already taken is not put in
    // the name map, because emplace does not overwrite.
    if (order.emplace(&record, order.size()).second)
        sClassFQNToRefMap->emplace(record.name, &record);
    return record;
}

bool IsKnown(const ClassInfo& record)
{
    return sClassRefMap && sClassRefMap->order.contains(&record);
}

const ClassInfo* FindClass(std::string_view qualifiedName)
{
    if (!sClassFQNToRefMap)
        return nullptr;
    auto found = sClassFQNToRefMap->find(qualifiedName);
    return found == sClassFQNToRefMap->end() ? nullptr : found->second;
}

std::vector<const ClassInfo*> KnownClasses()
{
    std::vector<const ClassInfo*> known;
    if (!sClassRefMap)
        return known;
    // The indexes have no gaps, so each slot is filled exactly once.
    known.resize(sClassRefMap->order.size());
    for (const auto& [record, index] : sClassRefMap->order)
        known[index] = record;
    return known;
}

Ref<Object> RuntimeNewObject(const ClassInfo& record)
{
    Probe::Hit("RuntimeNewObject ", record.name);
    MakeKnown(record);
    return record.factory ? record.factory() : nullptr;
}

Ref<Object> RuntimeCheckCast(const Ref<Object>& object, const ClassInfo& record)
{
    // A nil object passes unchecked.
    if (object && !object->Class().IsA(record))
        throw IllegalCastException(object->Class().name + " is not a " + record.name);
    return object;
}

} // namespace routerip::fw
