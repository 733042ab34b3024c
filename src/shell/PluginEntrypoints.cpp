/*
 * Binds the two credential functions to plug-in entries looked up by their signature text, and
 * calls them through a two-slot table: EncodeBase64 at 0 and MD5 at 1.
 */
#include "PluginEntrypoints.h"

#include "framework/Exceptions.h"

#include <span>

namespace routerip {

namespace {

std::span<fw::PluginEntry> gEntrypoints;

template <class Function>
Function EntryAt(std::size_t index, const char* name)
{
    // Before InitPluginEntrypoints runs, the span is empty, so every call raises here instead of
    // reading an unfilled slot.
    if (index >= gEntrypoints.size() || !gEntrypoints[index])
        throw fw::NilObjectException(std::string(name) + " is not available");
    return reinterpret_cast<Function>(gEntrypoints[index]);
}

} // namespace

void InitPluginEntrypoints()
{
    gEntrypoints = fw::RuntimeAllocatePluginEntrypointsTable(2);
    gEntrypoints[0] = fw::RuntimeLookupPluginEntrypoint("EncodeBase64(data As String, lineWrap As Integer = 76) As String");
    gEntrypoints[1] = fw::RuntimeLookupPluginEntrypoint("MD5(data As String) As String");
}

std::string EncodeBase64(const std::string& data, std::int32_t lineWrap)
{
    return EntryAt<fw::EncodeBase64Entry>(0, "EncodeBase64")(data, lineWrap);
}

std::string MD5(const std::string& data)
{
    return EntryAt<fw::MD5Entry>(1, "MD5")(data);
}

} // namespace routerip
