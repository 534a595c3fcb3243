#include "RedisStore.h"

#include "RedisScript.h"

#include <charconv>
#include <cstring>
#include <stdexcept>

namespace quorvane::server {

namespace {

constexpr const char* SCRIPT = REDIS_SCORE_SCRIPT;

const timeval TIMEOUT{5, 0};

bool ParseDouble(const redisReply* reply, double& out) {
    if (reply == nullptr || reply->type != REDIS_REPLY_STRING) {
        return false;
    }
    const char* end = reply->str + reply->len;
    // Redis writes scores as "inf" and "-inf" when they are infinite; earnings never are.
    return std::from_chars(reply->str, end, out).ptr == end;
}

std::string ReplyText(const redisReply* reply) {
    return reply != nullptr && reply->str != nullptr ? std::string(reply->str, reply->len) : std::string();
}

}  // namespace

RedisStore::RedisStore(const std::string& address, size_t topCount) : topCount_(topCount) {
    if (address.rfind("unix:", 0) == 0) {
        socketPath_ = address.substr(5);
    } else {
        const size_t colon = address.rfind(':');
        int port = 0;
        const char* end = address.data() + address.size();
        if (colon == std::string::npos || colon == 0 ||
            std::from_chars(address.data() + colon + 1, end, port).ptr != end || port <= 0 || port > 65535) {
            throw std::runtime_error("a Redis address is HOST:PORT or unix:PATH, not " + address);
        }
        host_ = address.substr(0, colon);
        if (host_.size() > 2 && host_.front() == '[' && host_.back() == ']') {
            host_ = host_.substr(1, host_.size() - 2);
        }
        port_ = port;
    }
    std::string error;
    redisContext* context = Connect(error);
    if (context == nullptr) {
        throw std::runtime_error(error);
    }
    Release(context, true);
}

RedisStore::~RedisStore() {
    for (redisContext* context : idle_) {
        redisFree(context);
    }
}

redisContext* RedisStore::Connect(std::string& error) {
    redisContext* context = socketPath_.empty() ? redisConnectWithTimeout(host_.c_str(), port_, TIMEOUT)
                                                : redisConnectUnixWithTimeout(socketPath_.c_str(), TIMEOUT);
    if (context == nullptr || context->err != 0) {
        error = "cannot reach Redis: " + std::string(context != nullptr ? context->errstr : "out of memory");
        redisFree(context);
        return nullptr;
    }
    redisSetTimeout(context, TIMEOUT);
    auto* reply = static_cast<redisReply*>(redisCommand(context, "SCRIPT LOAD %s", SCRIPT));
    if (reply == nullptr || reply->type != REDIS_REPLY_STRING) {
        error = "Redis did not load the script: " + (reply != nullptr ? ReplyText(reply) : context->errstr);
        freeReplyObject(reply);
        redisFree(context);
        return nullptr;
    }
    {
        std::lock_guard lock(mutex_);
        sha_ = ReplyText(reply);
    }
    freeReplyObject(reply);
    return context;
}

redisContext* RedisStore::Acquire(std::string& error) {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            redisContext* context = idle_.back();
            idle_.pop_back();
            return context;
        }
    }
    return Connect(error);
}

void RedisStore::Release(redisContext* context, bool healthy) {
    if (!healthy) {
        redisFree(context);
        return;
    }
    std::lock_guard lock(mutex_);
    idle_.push_back(context);
}

redisReply* RedisStore::RunScript(redisContext* context, const Score& score, std::string& error) {
    char negated[32];
    const auto negatedEnd = std::to_chars(negated, negated + sizeof negated, -score.earned).ptr;
    const std::string count = std::to_string(topCount_);
    std::string sha;
    {
        std::lock_guard lock(mutex_);
        sha = sha_;
    }
    const char* argv[] = {"EVALSHA",  sha.c_str(),       "2",
                          SCORES_KEY, NAMES_KEY,         score.device.data(),
                          negated,    score.name.data(), count.c_str()};
    const size_t lengths[] = {7,
                              sha.size(),
                              1,
                              std::strlen(SCORES_KEY),
                              std::strlen(NAMES_KEY),
                              score.device.size(),
                              static_cast<size_t>(negatedEnd - negated),
                              score.name.size(),
                              count.size()};
    auto* reply = static_cast<redisReply*>(redisCommandArgv(context, 9, argv, lengths));
    if (reply == nullptr) {
        error = std::string("Redis connection failed: ") + context->errstr;
    }
    return reply;
}

void RedisStore::Submit(Score score, Done done) {
    SubmitResult result;
    std::string error;
    redisContext* context = Acquire(error);
    if (context == nullptr) {
        done(SubmitResult{false, {}, error});
        return;
    }
    redisReply* reply = RunScript(context, score, error);
    if (reply != nullptr && reply->type == REDIS_REPLY_ERROR &&
        std::strncmp(reply->str, "NOSCRIPT", 8) == 0) {
        // Redis restarted or its scripts were flushed: load the script again on a new connection.
        freeReplyObject(reply);
        redisFree(context);
        context = Connect(error);
        reply = context != nullptr ? RunScript(context, score, error) : nullptr;
    }
    if (reply == nullptr) {
        if (context != nullptr) {
            Release(context, false);
        }
        done(SubmitResult{false, {}, error});
        return;
    }
    bool ok = reply->type == REDIS_REPLY_ARRAY && reply->elements == 4 &&
              reply->element[1]->type == REDIS_REPLY_INTEGER &&
              reply->element[2]->type == REDIS_REPLY_ARRAY && reply->element[3]->type == REDIS_REPLY_ARRAY &&
              reply->element[2]->elements == 2 * reply->element[3]->elements;
    double negatedBest = 0.0;
    ok = ok && ParseDouble(reply->element[0], negatedBest);
    if (ok) {
        result.standing.name = score.name;
        result.standing.earned = -negatedBest + 0.0;
        result.standing.ranking = reply->element[1]->integer + 1;
        auto top = std::make_shared<std::vector<RankedEntry>>();
        const redisReply* listed = reply->element[2];
        const redisReply* names = reply->element[3];
        top->reserve(names->elements);
        for (size_t i = 0; ok && i < names->elements; ++i) {
            double negatedEarned = 0.0;
            ok = ParseDouble(listed->element[2 * i + 1], negatedEarned);
            top->push_back(RankedEntry{ReplyText(names->element[i]), -negatedEarned + 0.0});
        }
        result.standing.top = std::move(top);
    }
    if (!ok) {
        error =
            reply->type == REDIS_REPLY_ERROR ? "Redis: " + ReplyText(reply) : "Redis answered unexpectedly";
    }
    freeReplyObject(reply);
    Release(context, true);
    result.ok = ok;
    result.error = error;
    done(std::move(result));
}

uint64_t RedisStore::PlayerCount() {
    std::string error;
    redisContext* context = Acquire(error);
    if (context == nullptr) {
        return 0;
    }
    auto* reply = static_cast<redisReply*>(redisCommand(context, "ZCARD %s", SCORES_KEY));
    const bool healthy = reply != nullptr;
    const uint64_t count =
        healthy && reply->type == REDIS_REPLY_INTEGER ? static_cast<uint64_t>(reply->integer) : 0;
    freeReplyObject(reply);
    Release(context, healthy);
    return count;
}

}  // namespace quorvane::server
