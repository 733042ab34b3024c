#pragma once

#include <cstdint>

namespace routerip::test {

// A port on 127.0.0.1 that refuses connections: it is bound, so no other
// test can take it, but nothing listens on it.
class ClosedPort {
public:
    ClosedPort();
    ~ClosedPort();
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;

    std::uint16_t Port() const { return port_; }

private:
    int socket_ = -1;
    std::uint16_t port_ = 0;
};

} // namespace routerip::test
