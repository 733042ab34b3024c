#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace routerip::test {

namespace {

using Clock = std::chrono::steady_clock;

// How long Close waits for the client to leave before it gives up on it.
constexpr std::chrono::seconds kLingerBound{10};

[[noreturn]] void Fail(const char* what)
{
    throw std::runtime_error(std::string("loopback server: ") + what + ": " + std::strerror(errno));
}

// Turns a deadline into poll's milliseconds: max gives -1, which waits forever. Otherwise the time
// left is rounded up and clamped to 0..60000, so 1.2 ms left gives 2. The cap only makes callers
// poll again.
int PollTimeout(Clock::time_point deadline)
{
    if (deadline == Clock::time_point::max())
        return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

// A head ends at a blank line, with either CRLF or bare LF endings.
bool HeadEnded(const std::string& bytes)
{
    return bytes.find("\r\n\r\n") != std::string::npos || bytes.find("\n\n") != std::string::npos;
}

} // namespace

// Each builder appends one step and returns the script, so calls chain.
LoopbackServer::Script& LoopbackServer::Script::AwaitRequest()
{
    steps_.push_back({Kind::AwaitRequest, {}, {}});
    return *this;
}

LoopbackServer::Script& LoopbackServer::Script::Send(std::string bytes)
{
    steps_.push_back({Kind::Send, std::move(bytes), {}});
    return *this;
}

LoopbackServer::Script& LoopbackServer::Script::SendEndlessly(std::string bytes)
{
    steps_.push_back({Kind::SendEndlessly, std::move(bytes), {}});
    return *this;
}

LoopbackServer::Script& LoopbackServer::Script::Reset()
{
    steps_.push_back({Kind::Reset, {}, {}});
    return *this;
}

LoopbackServer::Script& LoopbackServer::Script::Pause(std::chrono::milliseconds duration)
{
    steps_.push_back({Kind::Pause, {}, duration});
    return *this;
}

LoopbackServer::Script& LoopbackServer::Script::Close()
{
    steps_.push_back({Kind::Close, {}, {}});
    return *this;
}

// One request, one response, then a half-close.
LoopbackServer::Script LoopbackServer::Script::Respond(std::string response)
{
    Script script;
    script.AwaitRequest().Send(std::move(response)).Close();
    return script;
}

// No steps, so Serve just reads until the client leaves.
LoopbackServer::Script LoopbackServer::Script::Silent()
{
    return Script{};
}

LoopbackServer::LoopbackServer(Script script) : script_(std::move(script))
{
    int wake[2];
    // Non-blocking, so the single wake write can never block the destructor.
    if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0)
        Fail("pipe");
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];

    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0)
        Fail("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose; getsockname below reads the choice into port_.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        Fail("bind");
    if (listen(listener_, 16) != 0)
        Fail("listen");
    if (getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        Fail("getsockname");
    port_ = ntohs(address.sin_port);
    // Started last, because Accept uses both the listener and the pipe.
    acceptor_ = std::thread([this] { Accept(); });
}

LoopbackServer::~LoopbackServer()
{
    // Set before the write, so any thread that poll wakes sees it and leaves.
    stopping_ = true;
    // Never read: the pipe stays readable and so wakes every thread for good.
    [[maybe_unused]] const auto written = write(wakeWrite_, "x", 1);
    if (acceptor_.joinable())
        acceptor_.join();
    // The acceptor is already joined, so connections_ no longer grows while it is walked.
    for (std::thread& connection : connections_)
        connection.join();
    close(listener_);
    close(wakeRead_);
    close(wakeWrite_);
}

std::size_t LoopbackServer::Connections() const
{
    std::lock_guard lock(mutex_);
    return received_.size();
}

std::vector<std::string> LoopbackServer::ReceivedPerConnection() const
{
    std::lock_guard lock(mutex_);
    return received_;
}

std::string LoopbackServer::Received() const
{
    std::lock_guard lock(mutex_);
    return std::accumulate(received_.begin(), received_.end(), std::string{});
}

// Sums bytes over every connection; returns false if bound expires first.
bool LoopbackServer::WaitForBytes(std::size_t count, std::chrono::milliseconds bound) const
{
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, bound, [&] {
        std::size_t total = 0;
        for (const std::string& bytes : received_)
            total += bytes.size();
        return total >= count;
    });
}

void LoopbackServer::Accept()
{
    while (!Stopping()) {
        // Blocks until a client connects or the wake pipe turns readable.
        pollfd watched[2] = {{listener_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        if (poll(watched, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // The pipe never empties, so after a stop this returns at once.
        if (watched[1].revents != 0)
            return;
        const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        // The received_ slot is added before the thread starts, so the index that Serve gets
        // already exists.
        std::lock_guard lock(mutex_);
        received_.emplace_back();
        connections_.emplace_back([this, connection, index = received_.size() - 1] { Serve(connection, index); });
    }
}

// One poll pass on a connection: whatever the client sent is appended to its slot. It returns
// false only on a stop. A timeout or readiness returns true, and clientDone is set once recv sees
// end of stream or a hard error.
bool LoopbackServer::Exchange(int connection, std::size_t index, bool wantToSend, Clock::time_point deadline,
                              bool& clientDone)
{
    pollfd watched[2] = {{wakeRead_, POLLIN, 0}, {connection, 0, 0}};
    // Reads stop once the client is done; POLLOUT is asked for only while bytes wait to go.
    if (!clientDone)
        watched[1].events |= POLLIN;
    if (wantToSend)
        watched[1].events |= POLLOUT;
    if (watched[1].events == 0)
        watched[1].fd = -1; // a client that has left would report a hang-up on every pass
    const int ready = poll(watched, 2, PollTimeout(deadline));
    if (Stopping() || watched[0].revents != 0)
        return false;
    // On a timeout or poll error the caller rechecks its own deadline.
    if (ready <= 0)
        return true;
    if (watched[1].revents & (POLLIN | POLLHUP | POLLERR)) {
        char buffer[64 * 1024];
        // MSG_DONTWAIT keeps a readiness report that yields no data from blocking this thread.
        const ssize_t count = recv(connection, buffer, sizeof buffer, MSG_DONTWAIT);
        if (count > 0) {
            std::lock_guard lock(mutex_);
            received_[index].append(buffer, static_cast<std::size_t>(count));
            arrived_.notify_all();
        } else if (count == 0 || (errno != EAGAIN && errno != EINTR)) {
            clientDone = true;
        }
    }
    return true;
}

// Sends every byte and waits in Exchange for writability on EAGAIN, still reading the client
// meanwhile. It returns false once the client is gone or the server stops.
bool LoopbackServer::SendAll(int connection, std::size_t index, const std::string& bytes, bool& clientDone)
{
    for (std::size_t sent = 0; sent < bytes.size();) {
        // MSG_NOSIGNAL makes a closed peer give EPIPE instead of raising SIGPIPE.
        const ssize_t count = send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count > 0) {
            sent += static_cast<std::size_t>(count);
            sent_ += static_cast<std::size_t>(count);
        } else if (errno != EAGAIN && errno != EINTR) {
            return false; // the client has gone
        } else if (!Exchange(connection, index, true, Clock::time_point::max(), clientDone)) {
            return false;
        }
    }
    return true;
}

// Runs script_ on one connection in order; a failed step or a stop returns from run and skips the
// rest.
void LoopbackServer::Serve(int connection, std::size_t index)
{
    constexpr auto kNever = Clock::time_point::max();
    bool clientDone = false;
    auto headEnded = [&] {
        std::lock_guard lock(mutex_);
        return HeadEnded(received_[index]);
    };
    auto run = [&]() -> void {
        for (const Script::Step& step : script_.steps_) {
            switch (step.kind) {
            case Script::Kind::AwaitRequest:
                // Reads until a blank line ends the head or the client leaves.
                while (!clientDone && !headEnded())
                    if (!Exchange(connection, index, false, kNever, clientDone))
                        return;
                break;
            case Script::Kind::Send:
                if (!SendAll(connection, index, step.bytes, clientDone))
                    return;
                break;
            case Script::Kind::SendEndlessly:
                // Repeats the bytes until stopping or until the client goes; no later step runs.
                while (!Stopping() && SendAll(connection, index, step.bytes, clientDone)) {
                }
                return;
            case Script::Kind::Pause: {
                // Keeps reading during the pause so the client's writes are still taken in.
                const auto deadline = Clock::now() + step.duration;
                while (Clock::now() < deadline)
                    if (!Exchange(connection, index, false, deadline, clientDone))
                        return;
                break;
            }
            case Script::Kind::Close: {
                // The client sees end of stream but may still send; then the server waits up to
                // kLingerBound for it to leave.
                shutdown(connection, SHUT_WR);
                const auto deadline = Clock::now() + kLingerBound;
                while (!clientDone && Clock::now() < deadline)
                    if (!Exchange(connection, index, false, deadline, clientDone))
                        return;
                return;
            }
            case Script::Kind::Reset: {
                // A zero linger makes the close below reset the connection instead of ending it
                // normally.
                const linger abort{.l_onoff = 1, .l_linger = 0};
                setsockopt(connection, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
                return;
            }
            }
        }
        // No Close: hold the connection until the client leaves.
        while (!clientDone)
            if (!Exchange(connection, index, false, kNever, clientDone))
                return;
    };
    // Every way out of run reaches this close.
    run();
    close(connection);
}

} // namespace routerip::test
