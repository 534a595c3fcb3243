#pragma once

#include <hiredis/hiredis.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Store.h"
#include "StoreHealth.h"
#include "SubmitQueue.h"

namespace quorvane::server {

// Scores in Redis: a sorted set of negated earnings by device identifier and a hash of names, updated
// and ranked by a Lua script (redis-score.lua), so that any number of services can share one Redis. A
// few connections each send the scores that arrive together in one script call (up to BATCH of them),
// and keep sending while earlier calls are answered. The top of the ranking comes from a copy all
// answers share, refreshed at most every TOP_REFRESH while scores come, and at once by any call with a
// score that lands in it (the script lists the top then). A score is answered when Redis has run its
// call; how durable that is, is Redis's own setting.
class RedisStore : public Store {
  public:
    // Connections that send scores. With one, scores run in the order submitted.
    static constexpr unsigned CONNECTIONS = 4;
    // The longest a shared top list is kept while scores come.
    static constexpr std::chrono::milliseconds TOP_REFRESH{100};
    // The most scores one script call carries; more would keep Redis from other clients for longer.
    static constexpr size_t BATCH = 64;

    // "HOST:PORT" or "unix:PATH". Connects once to check the address, load the script and read the
    // top; throws std::runtime_error on failure.
    RedisStore(const std::string& address, size_t topCount, unsigned connections = CONNECTIONS);
    ~RedisStore() override;

    void Submit(Score score, Done done) override { queue_.Push(std::move(score), std::move(done)); }
    uint64_t PlayerCount() override { return players_.load(); }
    StoreStatus Status() override;
    void Close() override;

    // The keys the script works on.
    static constexpr const char* SCORES_KEY = "quorvane:leaderboard:scores";
    static constexpr const char* NAMES_KEY = "quorvane:leaderboard:names";

  private:
    using Pending = SubmitQueue::Pending;
    // Scores sent in one script call, answered together.
    using Batch = std::vector<Pending>;
    using Clock = std::chrono::steady_clock;

    // Opens a connection with the timeouts set; with `loadScript`, also makes sure Redis has the script.
    redisContext* Open(bool loadScript, std::string& error) const;
    void AppendScript(redisContext* context, const Batch& batch) const;
    // Answers every score of `batch` from the script's reply.
    void AnswerBatch(Batch& batch, const redisReply* reply);
    // Reads the standings of `size` scores; on an answer it cannot read, every result fails with the reason.
    std::vector<SubmitResult> Parse(const redisReply* reply, size_t size);
    // Reads a listed top (pairs of device and negated earnings, and the names) into a shared list.
    static bool ParseTop(const redisReply* listed, const redisReply* names, TopList& out);
    void SendLoop();
    // Keeps the shared top, the player count and whether Redis answers up to date.
    void WatchLoop();
    bool Refresh(redisContext* context, std::string& error);
    // On the sending thread's `context`: on failure they close it, set `error` and return false.
    bool Flush(redisContext*& context, std::string& error);
    bool Receive(redisContext*& context, std::deque<Batch>& sent, std::string& error);
    static bool Fail(redisContext*& context, std::string& error, const std::string& why);
    void Retry(redisContext*& context, std::deque<Batch>& lost, const std::string& error);
    void Refuse(Batch& batch, const std::string& error);
    // Answers a score; `byRedis` tells a failure Redis answered (a script error) from a lost connection.
    void Answer(Pending& p, SubmitResult result, bool byRedis);
    TopList SharedTop();

    std::string host_;
    int port_ = 0;
    std::string socketPath_;
    size_t topCount_;
    // Set once by the constructor.
    std::string sha_;

    std::mutex topMutex_;
    TopList top_;
    // Counts the lists scores brought; a refresh that saw another arrive while it was on its way is
    // dropped, as it may be the older.
    uint64_t topGeneration_ = 0;
    // Whether a score was answered since the top was last read.
    std::atomic<bool> topWanted_{false};
    std::atomic<uint64_t> players_{0};

    // Whether Redis ran the last script it was sent, and whether the last attempt to reach it worked.
    StoreHealth scripts_;
    StoreHealth reach_;
    // Scores sent to Redis and not yet answered.
    std::atomic<uint64_t> inFlight_{0};

    SubmitQueue queue_;
    std::vector<std::thread> senders_;
    std::thread watcher_;
};

}  // namespace quorvane::server
