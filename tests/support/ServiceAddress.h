#pragma once

#include <cstdint>
#include <string>

namespace routerip::test {

// Where the program's one service URL sends its request, read from the
// constant itself so that tests follow any change of host, port or path.
struct ServiceAddress {
    std::string host;
    std::uint16_t port = 80;
    std::string hostHeader; // the host, with the port when the URL names one
    std::string target;     // the request line's path and query
};

ServiceAddress Service();
ServiceAddress ServiceAt(const char* url);

// The request that the program sends to the service.
std::string ServiceRequest();

} // namespace routerip::test
