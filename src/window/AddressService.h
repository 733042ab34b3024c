#pragma once

namespace routerip {

// The address-report service's root page, over plain HTTP: the whole page is
// the public IPv4 address under which the request reached it, as plain text.
inline constexpr char kServiceURL[] = "http://api.ipify.org";

} // namespace routerip
