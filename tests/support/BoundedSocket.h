#pragma once

#include "window/HTTPSocket.h"

#include <chrono>

namespace routerip::test {

// An HTTP socket whose wait without a time limit has shorter bounds, so that
// a test need not wait a minute for them.
class BoundedSocket : public HTTPSocket {
public:
    BoundedSocket(std::chrono::milliseconds idle, std::chrono::milliseconds total)
    {
        SetUnlimitedWaitBounds(idle, total);
    }
};

} // namespace routerip::test
