#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace routerip::fw {

// A plug-in function's code address. It is called through the pointer type
// that its signature text names.
using PluginEntry = void (*)();

using EncodeBase64Entry = std::string (*)(const std::string& data, std::int32_t lineWrap);
using MD5Entry = std::string (*)(const std::string& data);

// A table of code entries that lives as long as the process.
std::span<PluginEntry> RuntimeAllocatePluginEntrypointsTable(std::size_t count);

// The entry of the plug-in function with exactly this signature text; nil
// when there is none.
PluginEntry RuntimeLookupPluginEntrypoint(std::string_view signature);

} // namespace routerip::fw
