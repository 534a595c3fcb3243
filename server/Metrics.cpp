/*
 * Keeps the service's counters and writes them out as Prometheus text. The counting methods bump
 * atomics as events happen; Render later reads those atomics, adds the figures of the StoreStatus
 * it is handed, and ends with RenderConnections, which also asks the system for descriptor
 * numbers. Updates and reads are relaxed and take no lock, so a render running beside updates
 * reads each counter at a moment of its own and is not one snapshot of them all.
 */
#include "Metrics.h"

#include <dirent.h>
#include <sys/resource.h>

#include <cstdio>

namespace quorvane::server {

// STATUSES ends in 0, which both stops the search and marks the slot for statuses not in the list:
// 404 counts at index 3, while 418 runs on to the 0 at index 12. That 0 must stay last, or an
// unlisted status would run past the array.
void Metrics::CountStatus(unsigned status) {
    size_t i = 0;
    while (STATUSES[i] != status && STATUSES[i] != 0) {
        ++i;
    }
    statuses_[i].fetch_add(1, std::memory_order_relaxed);
}

void Metrics::ObserveLatency(std::chrono::nanoseconds elapsed) {
    const double seconds = std::chrono::duration<double>(elapsed).count();
    size_t i = 0;
    // A time equal to a bound belongs to that bound's bucket, as the "le" label means. For
    // example, 3 ms passes 0.0005, 0.001 and 0.0025 and stops at 0.005, index 3; anything over 2.5
    // s lands in the extra slot after the last bound.
    while (i < BUCKETS.size() && seconds > BUCKETS[i]) {
        ++i;
    }
    buckets_[i].fetch_add(1, std::memory_order_relaxed);
    latencyCount_.fetch_add(1, std::memory_order_relaxed);
    latencySumNanos_.fetch_add(static_cast<uint64_t>(elapsed.count()), std::memory_order_relaxed);
}

std::string Metrics::Render(const StoreStatus& store) const {
    std::string out;
    char line[160];
    out += "# HELP quorvane_leaderboard_requests_total Answers sent, by HTTP status.\n";
    out += "# TYPE quorvane_leaderboard_requests_total counter\n";
    for (size_t i = 0; i < STATUSES.size(); ++i) {
        const uint64_t n = statuses_[i].load(std::memory_order_relaxed);
        if (STATUSES[i] == 0) {
            std::snprintf(line, sizeof line, "quorvane_leaderboard_requests_total{status=\"other\"} %llu\n",
                          static_cast<unsigned long long>(n));
        } else {
            std::snprintf(line, sizeof line, "quorvane_leaderboard_requests_total{status=\"%u\"} %llu\n",
                          STATUSES[i], static_cast<unsigned long long>(n));
        }
        out += line;
    }
    out += "# HELP quorvane_leaderboard_request_seconds Time from a score request read to its answer.\n";
    out += "# TYPE quorvane_leaderboard_request_seconds histogram\n";
    uint64_t cumulative = 0;
    for (size_t i = 0; i <= BUCKETS.size(); ++i) {
        // An observation is counted in a single bucket, but Prometheus expects a bucket to include
        // the ones below it, so the running sum is built here: stored counts of 2, 1, 0 come out
        // as 2, 3, 3.
        cumulative += buckets_[i].load(std::memory_order_relaxed);
        if (i < BUCKETS.size()) {
            std::snprintf(line, sizeof line, "quorvane_leaderboard_request_seconds_bucket{le=\"%g\"} %llu\n",
                          BUCKETS[i], static_cast<unsigned long long>(cumulative));
        } else {
            std::snprintf(line, sizeof line,
                          "quorvane_leaderboard_request_seconds_bucket{le=\"+Inf\"} %llu\n",
                          static_cast<unsigned long long>(cumulative));
        }
        out += line;
    }
    // The sum is kept in whole nanoseconds so that it can be added to as an atomic integer;
    // 1500000 is printed as 0.001500000.
    std::snprintf(line, sizeof line, "quorvane_leaderboard_request_seconds_sum %.9f\n",
                  static_cast<double>(latencySumNanos_.load(std::memory_order_relaxed)) / 1e9);
    out += line;
    std::snprintf(line, sizeof line, "quorvane_leaderboard_request_seconds_count %llu\n",
                  static_cast<unsigned long long>(latencyCount_.load(std::memory_order_relaxed)));
    out += line;
    // What the store keeps up to date; the HTTP layer's own figures (connections, descriptors) follow.
    const auto gauge = [&](const char* name, const char* type, const char* help, uint64_t value) {
        out += std::string("# HELP ") + name + " " + help + "\n# TYPE " + name + " " + type + "\n";
        std::snprintf(line, sizeof line, "%s %llu\n", name, static_cast<unsigned long long>(value));
        out += line;
    };
    gauge("quorvane_leaderboard_players", "gauge", "Players ranked.", store.players);
    gauge("quorvane_leaderboard_store_up", "gauge", "1 while the store can take scores, 0 otherwise.",
          store.healthy ? 1 : 0);
    gauge("quorvane_leaderboard_store_errors_total", "counter", "Scores the store failed to take.", store.errors);
    gauge("quorvane_leaderboard_store_queued", "gauge", "Scores submitted to the store and not yet answered.",
          store.queued);
    RenderConnections(out);
    return out;
}

namespace {

// The descriptors this process holds, -1 when it cannot tell.
long DescriptorsInUse() {
    DIR* folder = opendir("/proc/self/fd");
    if (folder == nullptr) {
        return -1;
    }
    long count = 0;
    while (const dirent* entry = readdir(folder)) {
        // Skips "." and "..", which leaves one entry per descriptor. With 0, 1 and 2 open, the
        // listing itself holds a fourth, so the count is 4 and the result 3.
        count += entry->d_name[0] != '.';
    }
    closedir(folder);
    // Not counting the one the listing itself held.
    return count - 1;
}

// The value is signed, unlike that of the gauge helper in Render, so that -1 can be written for a
// descriptor count that cannot be told or a limit that is not set.
void AppendSample(std::string& out, const std::string& name, const char* type, const char* help,
                  long long value) {
    out += "# HELP " + name + " " + help + "\n# TYPE " + name + " " + type + "\n" + name + " " +
           std::to_string(value) + "\n";
}

}  // namespace

void Metrics::RenderConnections(std::string& out) const {
    AppendSample(out, "quorvane_leaderboard_connections_open", "gauge", "Connections open now.",
                 connectionsOpen_.load(std::memory_order_relaxed));
    AppendSample(out, "quorvane_leaderboard_connections_refused_total", "counter",
                 "Connections closed at once: their address held its cap of connections.",
                 static_cast<long long>(connectionsRefused_.load(std::memory_order_relaxed)));
    AppendSample(out, "quorvane_leaderboard_accept_pauses_total", "counter",
                 "Pauses in accepting connections for want of descriptors.",
                 static_cast<long long>(acceptPauses_.load(std::memory_order_relaxed)));
    AppendSample(out, "quorvane_leaderboard_descriptors_open", "gauge", "File descriptors the process holds.",
                 DescriptorsInUse());
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    // RLIM_INFINITY is a marker and not a count, so an unlimited process shows -1.
    AppendSample(out, "quorvane_leaderboard_descriptors_limit", "gauge", "The process's descriptor limit.",
                 limit.rlim_cur == RLIM_INFINITY ? -1 : static_cast<long long>(limit.rlim_cur));
    AppendSample(out, "quorvane_leaderboard_names_refused_total", "counter",
                 "Scores refused for the player's name (control, invisible or only blank characters, too long).",
                 static_cast<long long>(namesRefused_.load(std::memory_order_relaxed)));
}

}  // namespace quorvane::server
