#include "support/ScopedResolver.h"

namespace routerip::test {

ScopedResolver::ScopedResolver()
{
    // The hook holds its own share of the table, so the table lives as long as any copy of the
    // hook. table_ is already set by its member initializer when this body runs.
    previous_ = fw::SocketCore::SetResolverOverride(
        [table = table_](std::string_view host, std::uint16_t port) -> std::optional<fw::SocketCore::Endpoint> {
            std::lock_guard lock(table->mutex);
            table->lookups.push_back({std::string(host), port});
            auto found = table->ports.find(std::string(host));
            if (found == table->ports.end())
                return std::nullopt;
            return fw::SocketCore::Endpoint{"127.0.0.1", found->second};
        });
}

ScopedResolver::ScopedResolver(const std::string& host, std::uint16_t port) : ScopedResolver()
{
    Add(host, port);
}

ScopedResolver::~ScopedResolver()
{
    fw::SocketCore::SetResolverOverride(std::move(previous_));
}

void ScopedResolver::Add(const std::string& host, std::uint16_t port)
{
    std::lock_guard lock(table_->mutex);
    table_->ports.insert_or_assign(host, port);
}

std::vector<ScopedResolver::Lookup> ScopedResolver::Lookups() const
{
    std::lock_guard lock(table_->mutex);
    return table_->lookups;
}

} // namespace routerip::test
