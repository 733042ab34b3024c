#pragma once

#include "framework/PluginEntrypoints.h"

#include <cstdint>
#include <string>

namespace routerip {

// The plug-in functions for credentials, bound at start-up. Nothing in this
// program calls them: its HTTP client sends no credentials. They go through
// the entry table that start-up fills; an entry that was not found raises
// NilObjectException.
std::string EncodeBase64(const std::string& data, std::int32_t lineWrap = 76);
std::string MD5(const std::string& data);

void InitPluginEntrypoints();

} // namespace routerip
