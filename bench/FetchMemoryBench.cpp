// What a fetch takes from the socket and adds to the process's memory when a
// server streams without end, in the body or in the header block.

#include "window/HTTPSocket.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace routerip {
namespace {

constexpr double kMiB = 1024.0 * 1024.0;

// A field of /proc/self/status in KiB, such as "VmRSS" or "VmHWM".
double StatusKiB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0)
            return std::stod(line.substr(field.size() + 1));
    return 0;
}

// Starts the peak of the resident set afresh at the current size.
bool ResetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return clear.good();
}

// Accepts one connection on 127.0.0.1, reads the request, sends the head and
// then the filler until the client leaves.
class EndlessServer {
public:
    EndlessServer(std::string head, std::string filler) : head_(std::move(head)), filler_(std::move(filler))
    {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 1);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~EndlessServer()
    {
        thread_.join();
        close(listener_);
    }

    std::uint16_t Port() const { return port_; }
    double SentMiB() const { return static_cast<double>(sent_.load()) / kMiB; }

private:
    void Serve()
    {
        const int connection = accept(listener_, nullptr, nullptr);
        if (connection < 0)
            return;
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t count = recv(connection, buffer, sizeof buffer, 0);
            if (count <= 0)
                break;
            request.append(buffer, static_cast<std::size_t>(count));
        }
        for (const std::string* bytes = &head_;; bytes = &filler_) {
            const ssize_t count = send(connection, bytes->data(), bytes->size(), MSG_NOSIGNAL);
            if (count <= 0)
                break;
            sent_ += static_cast<std::size_t>(count);
        }
        close(connection);
    }

    std::string head_;
    std::string filler_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<std::size_t> sent_{0};
    std::thread thread_;
};

void Endless(benchmark::State& state, const std::string& head, const std::string& filler)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto server = std::make_unique<EndlessServer>(head, filler);
        auto socket = std::make_shared<HTTPSocket>();
        socket->Constructor();
        const double before = StatusKiB("VmRSS");
        const bool peakReset = ResetPeak();
        state.ResumeTiming();

        const std::string page = socket->Get("http://127.0.0.1:" + std::to_string(server->Port()) + "/", 0);

        state.PauseTiming();
        const double peak = peakReset ? StatusKiB("VmHWM") : 0;
        state.counters["error"] = socket->ErrorCode();
        socket.reset(); // the server ends once the client has gone
        state.counters["page_MiB"] = static_cast<double>(page.size()) / kMiB;
        state.counters["sent_MiB"] = server->SentMiB();
        state.counters["peak_added_MiB"] = (peak - before) / 1024.0;
        server.reset();
        state.ResumeTiming();
    }
}

void EndlessBody(benchmark::State& state)
{
    Endless(state, "HTTP/1.0 200 OK\r\n\r\n", std::string(64 * 1024, 'b'));
}

void EndlessHeaderLines(benchmark::State& state)
{
    Endless(state, "HTTP/1.0 200 OK\r\n", "X-Again: and again\r\n");
}

// One fetch each: freed memory that the allocator keeps would hide a later one's peak.
BENCHMARK(EndlessBody)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(EndlessHeaderLines)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace routerip
