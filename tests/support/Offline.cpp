// Linked into the test programs that open the whole window, whose lookup
// names the real service: there no host name resolves unless a test aims it
// at a loopback server, so no test ever reaches past this machine.

#include "support/ScopedResolver.h"

#include <gtest/gtest.h>

#include <memory>

namespace routerip::test {
namespace {

class Offline : public testing::Environment {
public:
    void SetUp() override { resolver_ = std::make_unique<ScopedResolver>(); }
    void TearDown() override { resolver_.reset(); }

private:
    std::unique_ptr<ScopedResolver> resolver_;
};

[[maybe_unused]] testing::Environment* const kOffline = testing::AddGlobalTestEnvironment(new Offline);

} // namespace
} // namespace routerip::test
