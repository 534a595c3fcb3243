/*
 * Counts open connections per address through the lifetime of Slot objects: Open adds one and
 * hands out a Slot, whose destructor calls Close. Each Slot shares ownership of the table, so the
 * table must already be held by a shared_ptr when Open is called.
 */
#include "ConnectionTable.h"

namespace quorvane::server {

ConnectionTable::Slot::Slot(std::shared_ptr<ConnectionTable> table, std::string address)
    : table_(std::move(table)), address_(std::move(address)) {}

ConnectionTable::Slot::~Slot() {
    // A slot moved from has no table left and counts nothing.
    if (table_) {
        table_->Close(address_);
    }
}

ConnectionTable::ConnectionTable(uint32_t perAddress, Metrics& metrics)
    : perAddress_(perAddress), metrics_(metrics) {}

std::optional<ConnectionTable::Slot> ConnectionTable::Open(const std::string& address) {
    {
        std::lock_guard lock(mutex_);
        // Creates the entry at 0 for a new address. A refusal needs a count of at least 1, so it
        // leaves no empty entry behind.
        uint32_t& count = open_[address];
        if (perAddress_ != 0 && count >= perAddress_) {
            metrics_.CountConnectionRefused();
            return std::nullopt;
        }
        ++count;
    }
    metrics_.CountConnectionOpened();
    return Slot(shared_from_this(), address);
}

void ConnectionTable::Close(const std::string& address) {
    {
        std::lock_guard lock(mutex_);
        auto it = open_.find(address);
        // Erasing at zero keeps the map from growing with every address ever seen.
        if (it != open_.end() && --it->second == 0) {
            open_.erase(it);
        }
    }
    metrics_.CountConnectionClosed();
}

}  // namespace quorvane::server
