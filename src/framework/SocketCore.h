#pragma once

#include "ClassInfo.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace routerip::fw {

// A client connection driven by polling: nothing happens behind the owner's
// back. Connect only starts the work; each Poll runs what has completed and
// raises the events on the calling thread.
class SocketCore : public Object {
public:
    // Codes of the socket's own for failures that carry no system error number;
    // every other LastErrorCode is the system's errno value.
    static constexpr std::int32_t kHostNotFound = 1001;
    static constexpr std::int32_t kConnectionClosed = 1002;
    static constexpr std::int32_t kInvalidPort = 1003;

    struct Endpoint {
        std::string address; // numeric IPv4 or IPv6 text
        std::uint16_t port = 0;
    };
    // Replaces the host lookup for the whole process: the endpoint to reach
    // for a host and port, or nothing when the name does not resolve.
    using Resolver = std::function<std::optional<Endpoint>(std::string_view host, std::uint16_t port)>;

    SocketCore();
    ~SocketCore() override;

    static const ClassInfo& StaticClass();
    const ClassInfo& Class() const override { return StaticClass(); }

    // Returns the override that was installed before; an empty one restores the
    // system's lookup. Install it only while no Connect runs on another thread.
    static Resolver SetResolverOverride(Resolver resolver);

    const std::string& Address() const { return address_; }
    void SetAddress(std::string address) { address_ = std::move(address); }
    std::int32_t Port() const { return port_; }
    void SetPort(std::int32_t port) { port_ = port; }

    // Ends any earlier connection, then starts resolving and connecting. The
    // outcome is raised by a later Poll, never by Connect itself.
    void Connect();
    // Ends the connection and drops what is still to be sent; harmless when
    // nothing is connected. Raises no event.
    void Close();
    // Discards the unread and the unsent bytes.
    void Purge();
    // Runs what has completed and raises its events here. When nothing is
    // ready it waits up to kPollWaitMilliseconds for activity, so a loop of Poll sleeps.
    // It takes at most kReadBytes from the connection, so that the owner sees
    // each arrival before more is read.
    void Poll();

    bool IsConnected() const;
    std::int32_t LastErrorCode() const;

    static constexpr int kPollWaitMilliseconds = 10;
    static constexpr std::size_t kReadBytes = 64 * 1024;

protected:
    // The events; a subclass fills them. Raised only from Poll.
    virtual void Event_Connected() {}
    virtual void Event_DataAvailable() {}
    // The host could not be resolved or reached, or an established connection
    // ended; LastErrorCode tells which.
    virtual void Event_Error() {}
    // Everything written so far has gone out.
    virtual void Event_SendComplete() {}

    // The byte stream, for the stream socket built on this class.
    void QueueForSending(std::string_view bytes);
    const std::string& Unread() const;
    std::string Consume(std::size_t count);

private:
    struct Engine;

    void Deliver();

    std::string address_;
    std::int32_t port_ = 0;
    std::unique_ptr<Engine> engine_;
};

} // namespace routerip::fw
