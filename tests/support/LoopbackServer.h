#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <condition_variable>
#include <string>
#include <thread>
#include <vector>

namespace routerip::test {

// A TCP server on 127.0.0.1 at a free port, serving from threads of its own.
// It records every byte it receives and plays the same script on each
// connection it accepts. Stopping it (the destructor) ends every connection.
class LoopbackServer {
public:
    // What the server does on a connection, step by step. A script that does
    // not end with Close keeps the connection open, silent, until the client
    // leaves or the server stops.
    class Script {
    public:
        // Reads until the request head has ended with a blank line, or the
        // client has stopped sending.
        Script& AwaitRequest();
        Script& Send(std::string bytes);
        // Sends the bytes again and again until the client leaves or the
        // server stops; no step after it runs.
        Script& SendEndlessly(std::string bytes);
        Script& Pause(std::chrono::milliseconds duration);
        // Ends the server's side and waits for the client to leave, so that
        // the client sees an orderly end after every byte sent.
        Script& Close();
        // Ends the connection abortively: the client sees it reset.
        Script& Reset();

        // The usual exchange: read the request, answer, close.
        static Script Respond(std::string response);
        // Accepts and never answers nor closes.
        static Script Silent();

    private:
        friend class LoopbackServer;
        enum class Kind { AwaitRequest, Send, SendEndlessly, Pause, Close, Reset };
        struct Step {
            Kind kind;
            std::string bytes;
            std::chrono::milliseconds duration{};
        };
        std::vector<Step> steps_;
    };

    explicit LoopbackServer(Script script);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::uint16_t Port() const { return port_; }
    // Connections accepted so far.
    std::size_t Connections() const;
    // The bytes received on each connection, in the order of acceptance.
    std::vector<std::string> ReceivedPerConnection() const;
    // The bytes of every connection, one after the other.
    std::string Received() const;
    // The bytes that the kernel has taken from the server to send, on every
    // connection.
    std::size_t BytesSent() const { return sent_.load(); }
    // True once at least count bytes have arrived in all; false at the bound.
    bool WaitForBytes(std::size_t count, std::chrono::milliseconds bound) const;

private:
    void Accept();
    void Serve(int connection, std::size_t index);
    // Waits for input, or room to send, until the deadline or a stop; records
    // what arrives. Returns false once the client has gone or the server stops.
    bool Exchange(int connection, std::size_t index, bool wantToSend,
                  std::chrono::steady_clock::time_point deadline, bool& clientDone);
    bool Stopping() const { return stopping_.load(); }
    // Sends every byte unless the client leaves or the server stops first.
    bool SendAll(int connection, std::size_t index, const std::string& bytes, bool& clientDone);

    Script script_;
    int listener_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> sent_{0};

    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    std::vector<std::string> received_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

} // namespace routerip::test
