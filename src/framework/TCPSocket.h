#pragma once

#include "SocketCore.h"
#include "Strings.h"

namespace routerip::fw {

// A TCP client connection: the byte stream over SocketCore's connection.
// Received bytes wait in a buffer until they are read; written ones are sent
// in order as the connection allows.
class TCPSocket : public SocketCore {
public:
    static const ClassInfo& StaticClass();
    const ClassInfo& Class() const override { return StaticClass(); }

    // Queues the bytes for sending; they go out once the connection is up.
    void Write(const String& text);
    // Every unread byte, consuming none.
    String Lookahead() const;
    // Consumes and returns up to count unread bytes.
    String Read(std::int32_t count);
    String ReadAll();
};

} // namespace routerip::fw
