#include "support/ClosedPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace routerip::test {

ClosedPort::ClosedPort()
{
    socket_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Port 0 lets the kernel choose, and getsockname reads the choice back. On any failure the
    // socket is closed before throwing.
    if (socket_ < 0 || bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // errno is read before close, which could overwrite it.
        const std::string reason = std::strerror(errno);
        if (socket_ >= 0)
            close(socket_);
        throw std::runtime_error("closed port: " + reason);
    }
    port_ = ntohs(address.sin_port);
}

ClosedPort::~ClosedPort()
{
    close(socket_);
}

} // namespace routerip::test
