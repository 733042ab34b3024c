/*
 * Runs a TCP client on a private asio io_context that only Poll drives, so every completion runs
 * on the thread that calls Poll. Connect either hands an endpoint straight to the Engine or starts
 * a detached getaddrinfo thread that Poll checks later. The Engine tries the endpoints in order,
 * then keeps one read and at most one write in flight. Completions push SocketEvent values onto a
 * queue, and Deliver drains it into the virtual Event_ methods at the end of each Poll. Every
 * handler carries the attempt number it started under, so Shut turns all outstanding completions
 * into no-ops.
 */
#include "SocketCore.h"

#include "ClassRegistry.h"
#include "Probe.h"

#include <asio.hpp>

#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace routerip::fw {

namespace {

using asio::ip::tcp;

enum class SocketEvent { Connected, DataAvailable, Error, SendComplete };

// A host lookup in flight. The lookup thread and the socket share it; the
// socket never waits for the thread and may drop its share at any time, so a
// lookup that hangs holds up neither a wait nor the socket's destruction.
struct Lookup {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::vector<tcp::endpoint> endpoints; // empty when the name did not resolve
};

// AF_UNSPEC with SOCK_STREAM asks for both IPv4 and IPv6 stream addresses, in the system's order.
// The port goes in as decimal text, so each address already carries it.
void RunLookup(const std::shared_ptr<Lookup>& lookup, const std::string& host, std::uint16_t port)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    std::vector<tcp::endpoint> endpoints;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) == 0) {
        for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
            // An address too large for the endpoint's storage is skipped, not truncated.
            if (entry->ai_addrlen > sizeof(sockaddr_storage))
                continue;
            tcp::endpoint endpoint;
            std::memcpy(endpoint.data(), entry->ai_addr, entry->ai_addrlen);
            endpoint.resize(entry->ai_addrlen);
            endpoints.push_back(endpoint);
        }
        // A failed getaddrinfo leaves the list empty, which StartConnect turns into kHostNotFound.
        freeaddrinfo(found);
    }
    // The thread's own shared_ptr keeps the Lookup alive, so publishing is valid even after the
    // socket has dropped its share.
    std::lock_guard lock(lookup->mutex);
    lookup->endpoints = std::move(endpoints);
    lookup->done = true;
    lookup->finished.notify_all();
}

SocketCore::Resolver& ResolverOverride()
{
    static SocketCore::Resolver resolver;
    return resolver;
}

// Returns nothing for host names, so only IPv4 or IPv6 literals skip the lookup.
std::optional<asio::ip::address> NumericAddress(const std::string& text)
{
    asio::error_code error;
    auto address = asio::ip::make_address(text, error);
    if (error)
        return std::nullopt;
    return address;
}

} // namespace

struct SocketCore::Engine {
    // The state goes Idle, then Resolving (only for names), then Connecting, then Connected. Shut
    // returns it to Idle from any state.
    enum class State { Idle, Resolving, Connecting, Connected };

    // Declared first so that it goes last: the socket and every pending
    // completion belong to it.
    asio::io_context io;
    // Keeps Poll's wait a wait even while no operation is pending.
    asio::executor_work_guard<asio::io_context::executor_type> keepWaiting{io.get_executor()};
    tcp::socket socket{io};

    State state = State::Idle;
    // Counts connection attempts; a completion of an earlier one is ignored.
    std::uint64_t attempt = 0;
    // This is set only while Resolving; TakeLookup and Shut clear it.
    std::shared_ptr<Lookup> lookup;
    std::int32_t lastError = 0;

    // unread holds received bytes not yet consumed. unsent holds queued bytes not yet given to a
    // write. Fail and Shut keep unread, so data received before an error can still be read.
    std::string unread;
    std::string unsent;
    std::string sending; // the bytes of the write in flight
    std::array<char, kReadBytes> chunk{};
    bool reading = false; // a read is in flight

    std::deque<SocketEvent> events;

    void Raise(SocketEvent event)
    {
        // One DataAvailable waiting is enough: its handler sees every unread byte.
        if (event == SocketEvent::DataAvailable && std::ranges::find(events, event) != events.end())
            return;
        events.push_back(event);
    }

    void Fail(std::int32_t code)
    {
        // Unsent bytes are dropped on failure, so they are not sent over a later connection.
        Shut();
        unsent.clear();
        lastError = code;
        Raise(SocketEvent::Error);
    }

    // Ends the attempt. Every operation below is a single one whose handler
    // first checks the attempt, so a closed connection's late completions
    // never reach a later connection on the same socket.
    void Shut()
    {
        // Each handler compares the attempt it captured with this counter, so the increment
        // invalidates every pending completion.
        ++attempt;
        lookup.reset();
        asio::error_code ignored;
        // Closing cancels the pending operations; their aborted completions still run but stop at
        // the attempt check.
        socket.close(ignored);
        state = State::Idle;
        sending.clear();
        reading = false;
    }

    void StartConnect(std::vector<tcp::endpoint> endpoints)
    {
        if (endpoints.empty()) {
            Fail(kHostNotFound);
            return;
        }
        state = State::Connecting;
        // The list is shared so that each retry's handler carries the whole list forward.
        TryEndpoint(std::make_shared<std::vector<tcp::endpoint>>(std::move(endpoints)), 0);
    }

    void TryEndpoint(std::shared_ptr<std::vector<tcp::endpoint>> endpoints, std::size_t index)
    {
        // The index is always valid here. StartConnect rejects an empty list, and a retry happens
        // only when index + 1 is below the size.
        const tcp::endpoint endpoint = (*endpoints)[index];
        socket.async_connect(endpoint, [this, current = attempt, endpoints = std::move(endpoints),
                                        index](const asio::error_code& error) mutable {
            if (current != attempt)
                return;
            if (error) {
                if (index + 1 < endpoints->size()) {
                    asio::error_code ignored;
                    // A closed socket is reopened by async_connect with the next endpoint's
                    // protocol, so an IPv4 try can follow an IPv6 one.
                    socket.close(ignored);
                    TryEndpoint(std::move(endpoints), index + 1);
                    return;
                }
                // Only the last endpoint's error is reported.
                Fail(error.value());
                return;
            }
            state = State::Connected;
            Raise(SocketEvent::Connected);
            StartReading();
            // Bytes queued before the connection was up go out now.
            StartSending();
        });
    }

    // One read; the next starts only in the next Poll.
    void StartReading()
    {
        reading = true;
        socket.async_read_some(asio::buffer(chunk), [this, current = attempt](const asio::error_code& error,
                                                                             std::size_t count) {
            if (current != attempt)
                return;
            reading = false;
            if (error) {
                // A clean end of stream is reported as kConnectionClosed, not as a system error.
                Fail(error == asio::error::eof ? kConnectionClosed : error.value());
                return;
            }
            unread.append(chunk.data(), count);
            Raise(SocketEvent::DataAvailable);
        });
    }

    void StartSending()
    {
        // Only one write is in flight at a time. Bytes queued before connecting, or during a
        // write, wait in unsent.
        if (state != State::Connected || !sending.empty() || unsent.empty())
            return;
        // All of unsent moves into the write at once, so later QueueForSending calls collect a
        // fresh batch.
        sending = std::exchange(unsent, {});
        SendRest();
    }

    void SendRest()
    {
        socket.async_write_some(asio::buffer(sending), [this, current = attempt](const asio::error_code& error,
                                                                               std::size_t count) {
            if (current != attempt)
                return;
            if (error) {
                Fail(error.value());
                return;
            }
            // A partial write drops the prefix that went out and writes the rest. For example, if
            // 4 of 10 bytes are written, the remaining 6 are written next.
            sending.erase(0, count);
            if (!sending.empty())
                SendRest();
            else if (!unsent.empty())
                StartSending();
            else
                Raise(SocketEvent::SendComplete);
        });
    }

    // Takes the result of a finished lookup; true when it had finished.
    bool TakeLookup(std::chrono::milliseconds wait)
    {
        std::vector<tcp::endpoint> endpoints;
        {
            std::unique_lock lock(lookup->mutex);
            // On timeout the lookup stays in place for the next Poll to check again.
            if (!lookup->finished.wait_for(lock, wait, [&] { return lookup->done; }))
                return false;
            endpoints = std::move(lookup->endpoints);
        }
        // Only the socket's share is dropped; the thread may still hold its own.
        lookup.reset();
        StartConnect(std::move(endpoints));
        return true;
    }
};

SocketCore::SocketCore() : engine_(std::make_unique<Engine>()) {}

SocketCore::~SocketCore() = default;

const ClassInfo& SocketCore::StaticClass()
{
    static const ClassInfo info{.name = "SocketCore", .base = &Object::StaticClass()};
    return MakeKnown(info);
}

SocketCore::Resolver SocketCore::SetResolverOverride(Resolver resolver)
{
    return std::exchange(ResolverOverride(), std::move(resolver));
}

void SocketCore::Connect()
{
    // TCP is the only kind of socket this platform has.
    Probe::Hit("TCPSocket.Connect");
    Engine& engine = *engine_;
    // Shut first, so the earlier connection's completions are ignored. Unread and unsent bytes
    // survive, and the unsent ones go out once the new connection is up.
    engine.Shut();
    engine.lastError = 0;
    engine.events.clear();
    // An invalid port is not refused here; it becomes an Error event with kInvalidPort on the next
    // Poll.
    if (port_ < 1 || port_ > 65535) {
        engine.Fail(kInvalidPort);
        return;
    }
    const auto port = static_cast<std::uint16_t>(port_);

    // An installed override is used for every host. It must return a numeric address, and its port
    // replaces the one requested.
    if (const Resolver& resolver = ResolverOverride()) {
        std::optional<Endpoint> endpoint = resolver(address_, port);
        std::optional<asio::ip::address> numeric;
        if (endpoint)
            numeric = NumericAddress(endpoint->address);
        if (!numeric) {
            engine.Fail(kHostNotFound);
            return;
        }
        engine.StartConnect({tcp::endpoint(*numeric, endpoint->port)});
        return;
    }
    if (std::optional<asio::ip::address> numeric = NumericAddress(address_)) {
        engine.StartConnect({tcp::endpoint(*numeric, port)});
        return;
    }
    if (address_.empty()) {
        engine.Fail(kHostNotFound);
        return;
    }
    engine.state = Engine::State::Resolving;
    engine.lookup = std::make_shared<Lookup>();
    // The thread gets its own copy of the host and a shared Lookup, so it never touches the
    // socket. A hanging lookup ties up only the thread.
    std::thread([lookup = engine.lookup, host = address_, port] { RunLookup(lookup, host, port); }).detach();
}

void SocketCore::Close()
{
    // Clearing the events means a Connected or Error already queued is never delivered. Unread
    // bytes are kept.
    engine_->Shut();
    engine_->unsent.clear();
    engine_->events.clear();
}

void SocketCore::Purge()
{
    engine_->unread.clear();
    engine_->unsent.clear();
}

void SocketCore::Poll()
{
    Engine& engine = *engine_;
    constexpr std::chrono::milliseconds wait{kPollWaitMilliseconds};
    // Each read completion leaves reading false, so a new read starts only here. The owner
    // therefore sees each chunk before more arrives.
    if (engine.state == Engine::State::Connected && !engine.reading)
        engine.StartReading();
    // The wait happens only when nothing is queued. While resolving, it waits on the lookup;
    // otherwise keepWaiting makes run_one_for block for up to the full wait.
    if (engine.events.empty()) {
        if (engine.state == Engine::State::Resolving)
            engine.TakeLookup(wait);
        else
            engine.io.run_one_for(wait);
    } else if (engine.state == Engine::State::Resolving) {
        // With events already queued, the lookup is only checked, without waiting, so delivery is
        // not delayed.
        engine.TakeLookup(std::chrono::milliseconds{0});
    }
    // This runs every handler that is ready, including one completed during the wait, without
    // blocking.
    engine.io.poll();
    Deliver();
}

void SocketCore::Deliver()
{
    // A handler may drop the last reference that others hold to this socket.
    const Ref<Object> keepAlive = weak_from_this().lock();
    Engine& engine = *engine_;
    while (!engine.events.empty()) {
        const SocketEvent event = engine.events.front();
        engine.events.pop_front();
        switch (event) {
        case SocketEvent::Connected:
            Event_Connected();
            break;
        case SocketEvent::DataAvailable:
            // A DataAvailable is skipped when the unread bytes have already been consumed by the
            // time it comes up.
            if (!engine.unread.empty())
                Event_DataAvailable();
            break;
        case SocketEvent::Error:
            Event_Error();
            break;
        case SocketEvent::SendComplete:
            Event_SendComplete();
            break;
        }
    }
}

bool SocketCore::IsConnected() const
{
    return engine_->state == Engine::State::Connected;
}

std::int32_t SocketCore::LastErrorCode() const
{
    return engine_->lastError;
}

void SocketCore::QueueForSending(std::string_view bytes)
{
    engine_->unsent.append(bytes);
    engine_->StartSending();
}

const std::string& SocketCore::Unread() const
{
    return engine_->unread;
}

std::string SocketCore::Consume(std::size_t count)
{
    std::string& unread = engine_->unread;
    // Asking for at least everything takes the whole buffer. Otherwise, for example, Consume(3) on
    // "abcdef" returns "abc" and leaves "def".
    if (count >= unread.size())
        return std::exchange(unread, {});
    std::string taken = unread.substr(0, count);
    unread.erase(0, count);
    return taken;
}

} // namespace routerip::fw
