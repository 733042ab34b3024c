// For the end-to-end script: where the program's request goes, one field a
// line: host name, port, Host header, request target.

#include "support/ServiceAddress.h"

#include <cstdio>

int main()
{
    const routerip::test::ServiceAddress service = routerip::test::Service();
    std::printf("%s\n%u\n%s\n%s\n", service.host.c_str(), static_cast<unsigned>(service.port),
                service.hostHeader.c_str(), service.target.c_str());
}
