#pragma once

#include "framework/SocketCore.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace routerip::test {

// Stands in for the host lookup while it lives: the names it was given reach
// 127.0.0.1 at a port of the test's choosing, whatever port was asked for;
// every other name does not resolve. It records each lookup.
class ScopedResolver {
public:
    struct Lookup {
        std::string host;
        std::uint16_t port = 0;
        bool operator==(const Lookup&) const = default;
    };

    ScopedResolver();
    ScopedResolver(const std::string& host, std::uint16_t port);
    ~ScopedResolver();
    ScopedResolver(const ScopedResolver&) = delete;
    ScopedResolver& operator=(const ScopedResolver&) = delete;

    void Add(const std::string& host, std::uint16_t port);
    std::vector<Lookup> Lookups() const;

private:
    struct Table {
        std::mutex mutex;
        std::map<std::string, std::uint16_t> ports;
        std::vector<Lookup> lookups;
    };
    std::shared_ptr<Table> table_ = std::make_shared<Table>();
    fw::SocketCore::Resolver previous_;
};

} // namespace routerip::test
