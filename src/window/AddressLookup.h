#pragma once

#include "framework/Strings.h"

namespace routerip {

class HTTPSocket;

// Whether the page came whole, or the fetch ended before all of it did.
enum class Arrival { Whole, CutShort };

// How the page of the socket's last Get arrived.
Arrival ArrivalOf(const HTTPSocket& socket);

// What the window shows of the service's page: the text between the first
// <p class="ipaddress"> and the first </p> after it; everything after the
// marker when no </p> follows; the whole page when there is no marker. A
// value that runs to the end of a page cut short ends in "…", so that it
// never passes for a whole one; a page of nothing shows nothing.
fw::String CutAddress(fw::String page, Arrival arrival);

} // namespace routerip
