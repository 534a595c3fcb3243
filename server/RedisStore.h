#pragma once

#include <hiredis/hiredis.h>

#include <mutex>
#include <string>
#include <vector>

#include "Store.h"

namespace quorvane::server {

// Scores in Redis: a sorted set of negated earnings by device identifier and a hash of names, updated,
// ranked and listed by one Lua script per score, so that any number of services can share one Redis.
// Scores are answered when Redis has run the script; how durable that is, is Redis's own setting.
class RedisStore : public Store {
  public:
    // "HOST:PORT" or "unix:PATH". Connects once to check the address and load the script; throws
    // std::runtime_error on failure.
    RedisStore(const std::string& address, size_t topCount);
    ~RedisStore() override;

    void Submit(Score score, Done done) override;
    uint64_t PlayerCount() override;

    // The keys the script (redis-score.lua) works on.
    static constexpr const char* SCORES_KEY = "quorvane:leaderboard:scores";
    static constexpr const char* NAMES_KEY = "quorvane:leaderboard:names";

  private:
    redisContext* Connect(std::string& error);
    redisContext* Acquire(std::string& error);
    void Release(redisContext* context, bool healthy);
    // Runs the script for `score`; nullptr with `error` set when the connection failed.
    redisReply* RunScript(redisContext* context, const Score& score, std::string& error);

    std::string host_;
    int port_ = 0;
    std::string socketPath_;
    size_t topCount_;
    std::string sha_;
    std::mutex mutex_;
    std::vector<redisContext*> idle_;
};

}  // namespace quorvane::server
