// A stand-in for the address-report service, for the end-to-end test: it
// listens on 127.0.0.1, appends every request it receives to a file, and
// answers each with the bytes of a response file, once a hold file (if one is
// named) exists. It serves until it is terminated.
//
//   scripted_http_server PORT RECORD_FILE RESPONSE_FILE READY_FILE [HOLD_FILE]

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

namespace {

std::string ReadFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Exists(const char* path)
{
    return access(path, F_OK) == 0;
}

// Reads the request up to its blank line, or until the client stops sending.
std::string ReadRequest(int client)
{
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd ready{client, POLLIN, 0};
        if (poll(&ready, 1, 10000) <= 0)
            break;
        const ssize_t got = read(client, buffer, sizeof buffer);
        if (got <= 0)
            break;
        request.append(buffer, static_cast<std::size_t>(got));
    }
    return request;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s PORT RECORD_FILE RESPONSE_FILE READY_FILE [HOLD_FILE]\n", argv[0]);
        return 2;
    }
    const int port = std::atoi(argv[1]);
    const char* recordPath = argv[2];
    const std::string response = ReadFile(argv[3]);
    const char* readyPath = argv[4];
    const char* holdPath = argc > 5 ? argv[5] : nullptr;

    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 8) != 0) {
        std::perror("scripted_http_server: listen");
        return 1;
    }
    std::ofstream(readyPath) << "listening\n";

    for (;;) {
        const int client = accept(listener, nullptr, nullptr);
        if (client < 0)
            continue;
        const std::string request = ReadRequest(client);
        std::ofstream(recordPath, std::ios::binary | std::ios::app) << request;
        // A stalled service: the client waits, with the connection open.
        for (int waited = 0; holdPath && !Exists(holdPath) && waited < 120000; waited += 20)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (std::size_t sent = 0; sent < response.size();) {
            const ssize_t put = write(client, response.data() + sent, response.size() - sent);
            if (put <= 0)
                break;
            sent += static_cast<std::size_t>(put);
        }
        close(client);
    }
}
