#pragma once

#include "framework/Strings.h"

namespace routerip {

// What the window shows of the service's page: the text between the first
// <p class="ipaddress"> and the first </p> after it; everything after the
// marker when no </p> follows; the whole page when there is no marker.
fw::String CutAddress(fw::String page);

} // namespace routerip
