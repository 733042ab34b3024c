#pragma once

#include "window/HTTPSocket.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace routerip::test {

// What the page-fetch tests share: the name that their resolver aims at the
// loopback server, a page that carries an address, and its response head.
inline constexpr char kHost[] = "address.example";
inline constexpr char kPage[] = "<html><p class=\"ipaddress\">203.0.113.7</p></html>";
inline const std::string kOkHead = "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n";

// Any non-zero code: the system's own numbers are not fixed.
inline constexpr std::int32_t kAnyError = std::numeric_limits<std::int32_t>::min();

inline void ExpectErrorCode(const HTTPSocket& socket, std::int32_t expected)
{
    if (expected == kAnyError)
        EXPECT_NE(socket.ErrorCode(), 0);
    else
        EXPECT_EQ(socket.ErrorCode(), expected);
}

} // namespace routerip::test
