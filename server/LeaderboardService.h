#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Metrics.h"
#include "RateLimiter.h"
#include "Store.h"
#include "ThrottledLog.h"

namespace quorvane::server {

// An answer, before the HTTP layer writes it.
struct HttpAnswer {
    unsigned status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    // When set, makes the body on the connection's own thread, so that the store's thread only ranks.
    std::function<std::string()> makeBody;
};

struct ServiceOptions {
    std::string secret;
    std::string suffix;
    size_t topCount = 50;
    // Scores per device and requests per peer address in a minute; 0 is no limit.
    uint32_t deviceLimit = 6;
    uint32_t addressLimit = 600;
    // Devices not seen for DEVICE_MEMORY that one address may bring in a minute; 0 is no limit. Counted
    // only with a device limit, which is what remembers devices.
    uint32_t newDeviceLimit = 60;

    // The most devices and addresses the limits remember; past that the one seen longest ago goes.
    static constexpr size_t DEVICE_KEYS = 1'000'000;
    static constexpr size_t ADDRESS_KEYS = 250'000;
    // How long a device is remembered after its last score.
    static constexpr std::chrono::minutes DEVICE_MEMORY{10};
};

// The service's requests: PUT /leaderboard/2/{device}/ with a signed score, GET /healthz and
// GET /metrics. Checks everything a request carries before it reaches the store.
class LeaderboardService {
  public:
    LeaderboardService(Store& store, ServiceOptions options, Metrics& metrics);

    // Answers one request by calling `done` once, on this thread or another. `peer` is the client's
    // address.
    void Handle(std::string_view method, std::string_view target, std::string_view body,
                std::string_view peer, std::function<void(HttpAnswer)> done);

    // A JSON error answer: {"error": message}.
    static HttpAnswer Error(unsigned status, std::string_view message);
    // [A-Za-z0-9_-]{8,64}
    static bool IsValidDevice(std::string_view device);
    // The most players an answer may list so that its longest possible form stays within ANSWER_LIMIT.
    static size_t MaxTopCount();
    // The largest answer body the game reads.
    static constexpr size_t ANSWER_LIMIT = 64 * 1024;

    Metrics& metrics() { return metrics_; }

  private:
    void HandleScore(std::string_view device, std::string_view body, std::string_view peer,
                     const std::function<void(HttpAnswer)>& done);
    static std::string Answer(const Standing& standing);

    Store& store_;
    ServiceOptions options_;
    Metrics& metrics_;
    RateLimiter devices_;
    RateLimiter addresses_;
    RateLimiter newDevices_;
    // A failing store fails every score: one line a second says so, with the count. Shared with the
    // store's callbacks, which may run after the service is gone.
    std::shared_ptr<ThrottledLog> storeLog_ = std::make_shared<ThrottledLog>("the store failed");
};

}  // namespace quorvane::server
