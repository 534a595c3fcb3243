#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "Metrics.h"

namespace quorvane::server {

// The open connections by peer address, so that one address cannot hold every descriptor the service
// has. Thread-safe.
class ConnectionTable : public std::enable_shared_from_this<ConnectionTable> {
  public:
    // One counted connection; letting go of it counts the connection closed.
    class Slot {
      public:
        Slot(std::shared_ptr<ConnectionTable> table, std::string address);
        ~Slot();
        Slot(Slot&& other) noexcept = default;
        Slot& operator=(Slot&&) = delete;
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;

      private:
        std::shared_ptr<ConnectionTable> table_;
        std::string address_;
    };

    // At most `perAddress` connections from one address (0: no cap), counted in `metrics`.
    ConnectionTable(uint32_t perAddress, Metrics& metrics);

    // A slot for a new connection from `address`, or nullopt when that address holds its cap already
    // (the newest connection is the one refused).
    std::optional<Slot> Open(const std::string& address);

  private:
    void Close(const std::string& address);

    uint32_t perAddress_;
    Metrics& metrics_;
    std::mutex mutex_;
    std::unordered_map<std::string, uint32_t> open_;
};

}  // namespace quorvane::server
