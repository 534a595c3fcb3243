#pragma once

#include <hiredis/hiredis.h>

#include <deque>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Store.h"
#include "SubmitQueue.h"

namespace quorvane::server {

// Scores in Redis: a sorted set of negated earnings by device identifier and a hash of names, updated,
// ranked and listed by one Lua script per score (redis-score.lua), so that any number of services can
// share one Redis. Scores that arrive together are sent down one connection as a pipeline, in order.
// A score is answered when Redis has run its script; how durable that is, is Redis's own setting.
class RedisStore : public Store {
  public:
    // "HOST:PORT" or "unix:PATH". Connects once to check the address and load the script; throws
    // std::runtime_error on failure.
    RedisStore(const std::string& address, size_t topCount);
    ~RedisStore() override;

    void Submit(Score score, Done done) override { queue_.Push(std::move(score), std::move(done)); }
    uint64_t PlayerCount() override;
    void Close() override;

    // The keys the script works on.
    static constexpr const char* SCORES_KEY = "quorvane:leaderboard:scores";
    static constexpr const char* NAMES_KEY = "quorvane:leaderboard:names";

  private:
    using Pending = SubmitQueue::Pending;

    // Opens a connection with the timeouts set, without loading the script.
    redisContext* Open(std::string& error) const;
    redisContext* Connect(std::string& error);
    void AppendScript(redisContext* context, const Score& score);
    SubmitResult Parse(const redisReply* reply);
    void SendLoop();
    // Write and read on the sending thread's connection; on failure they close it, set `error` and
    // return false.
    bool Flush(std::string& error);
    bool Receive(std::deque<Pending>& sent, std::string& error);
    bool Fail(std::string& error, const std::string& why);
    void Retry(std::deque<Pending>& lost, const std::string& error);

    std::string host_;
    int port_ = 0;
    std::string socketPath_;
    size_t topCount_;
    std::string sha_;
    // Used by the sending thread only.
    redisContext* context_ = nullptr;
    // The last top list answered, shared with the next answers while Redis lists the same players.
    TopList lastTop_;

    SubmitQueue queue_;
    std::thread sender_;
};

}  // namespace quorvane::server
