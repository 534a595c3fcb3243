#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quorvane::server {

// One score sent by a player.
struct Score {
    std::string device;
    std::string name;
    double earned = 0.0;
};

// One listed player.
struct RankedEntry {
    std::string name;
    double earned = 0.0;

    bool operator==(const RankedEntry&) const = default;
};

using TopList = std::shared_ptr<const std::vector<RankedEntry>>;

// What a store answers to a score: the top of the ranking and the player's own entry.
struct Standing {
    // Shared between answers while the top does not change.
    TopList top;
    std::string name;
    double earned = 0.0;
    // 1 + the number of players with strictly higher earnings.
    int64_t ranking = 0;
};

struct SubmitResult {
    bool ok = false;
    Standing standing;
    // Why the store could not take the score; for the log, never for the player.
    std::string error;
    // Refused because an operator removed the device from the ranking: no failure of the store.
    bool barred = false;
};

// What /healthz and /metrics show of a store. Kept up to date by the store's own threads, so that
// reading it never waits on a disk or a connection.
struct StoreStatus {
    // Whether the store can take scores now; `problem` says why not, in words fit for any reader.
    bool healthy = true;
    std::string problem;
    uint64_t players = 0;
    // Scores the store failed to take since the start.
    uint64_t errors = 0;
    // Scores submitted and not yet answered.
    uint64_t queued = 0;
};

// Where scores are kept. A player's earnings only grow: a lower value keeps the best one, while the name
// is always replaced (unless an operator fixed it). The ranking is by earnings, highest first, equal earnings ordered by device
// identifier (byte order). Implementations may be used from several threads at once.
class Store {
  public:
    using Done = std::function<void(SubmitResult)>;

    virtual ~Store() = default;
    // Takes a score and calls `done` once, on any thread, after the score is stored durably.
    virtual void Submit(Score score, Done done) = 0;
    // How many players are ranked.
    virtual uint64_t PlayerCount() = 0;
    // The store's state as its threads last saw it; cheap, never blocking on I/O.
    virtual StoreStatus Status() { return StoreStatus{true, {}, PlayerCount(), 0, 0}; }
    // Answers every score already submitted and stops taking new ones; called once at shutdown.
    virtual void Close() {}
};

}  // namespace quorvane::server
