#pragma once

namespace routerip {

// The address-report service's root page, over plain HTTP: its paragraph of
// class "ipaddress" holds the address under which the request reached it.
inline constexpr char kServiceURL[] = "http://www.ipaddress.com";

} // namespace routerip
