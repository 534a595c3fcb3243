#pragma once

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
    // Whether `name` may be shown: 1 to 32 characters of UTF-8, none of them a control character.
    static bool IsValidName(std::string_view name);
    // [A-Za-z0-9_-]{8,64}
    static bool IsValidDevice(std::string_view device);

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
    // A failing store fails every score: one line a second says so, with the count. Shared with the
    // store's callbacks, which may run after the service is gone.
    std::shared_ptr<ThrottledLog> storeLog_ = std::make_shared<ThrottledLog>("the store failed");
};

}  // namespace quorvane::server
