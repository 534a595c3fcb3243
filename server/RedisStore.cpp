#include "RedisStore.h"

#include "RedisScript.h"

#include <charconv>
#include <cstring>
#include <iterator>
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
    context_ = Connect(error);
    if (context_ == nullptr) {
        throw std::runtime_error(error);
    }
    sender_ = std::thread([this] { SendLoop(); });
}

RedisStore::~RedisStore() {
    Close();
    redisFree(context_);
}

redisContext* RedisStore::Open(std::string& error) const {
    redisContext* context = socketPath_.empty() ? redisConnectWithTimeout(host_.c_str(), port_, TIMEOUT)
                                                : redisConnectUnixWithTimeout(socketPath_.c_str(), TIMEOUT);
    if (context == nullptr || context->err != 0) {
        error = "cannot reach Redis: " + std::string(context != nullptr ? context->errstr : "out of memory");
        redisFree(context);
        return nullptr;
    }
    redisSetTimeout(context, TIMEOUT);
    return context;
}

redisContext* RedisStore::Connect(std::string& error) {
    redisContext* context = Open(error);
    if (context == nullptr) {
        return nullptr;
    }
    auto* reply = static_cast<redisReply*>(redisCommand(context, "SCRIPT LOAD %s", SCRIPT));
    if (reply == nullptr || reply->type != REDIS_REPLY_STRING) {
        error = "Redis did not load the script: " + (reply != nullptr ? ReplyText(reply) : context->errstr);
        freeReplyObject(reply);
        redisFree(context);
        return nullptr;
    }
    sha_ = ReplyText(reply);
    freeReplyObject(reply);
    return context;
}

void RedisStore::AppendScript(redisContext* context, const Score& score) {
    char negated[32];
    const auto negatedEnd = std::to_chars(negated, negated + sizeof negated, -score.earned).ptr;
    const std::string count = std::to_string(topCount_);
    const char* argv[] = {"EVALSHA",  sha_.c_str(),      "2",
                          SCORES_KEY, NAMES_KEY,         score.device.data(),
                          negated,    score.name.data(), count.c_str()};
    const size_t lengths[] = {7,
                              sha_.size(),
                              1,
                              std::strlen(SCORES_KEY),
                              std::strlen(NAMES_KEY),
                              score.device.size(),
                              static_cast<size_t>(negatedEnd - negated),
                              score.name.size(),
                              count.size()};
    redisAppendCommandArgv(context, 9, argv, lengths);
}

SubmitResult RedisStore::Parse(const redisReply* reply) const {
    SubmitResult result;
    bool ok = reply->type == REDIS_REPLY_ARRAY && reply->elements == 4 &&
              reply->element[1]->type == REDIS_REPLY_INTEGER &&
              reply->element[2]->type == REDIS_REPLY_ARRAY && reply->element[3]->type == REDIS_REPLY_ARRAY &&
              reply->element[2]->elements == 2 * reply->element[3]->elements;
    double negatedBest = 0.0;
    ok = ok && ParseDouble(reply->element[0], negatedBest);
    if (ok) {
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
    result.ok = ok;
    if (!ok) {
        result.error =
            reply->type == REDIS_REPLY_ERROR ? "Redis: " + ReplyText(reply) : "Redis answered unexpectedly";
    }
    return result;
}

void RedisStore::Close() {
    if (!queue_.Close()) {
        return;
    }
    if (sender_.joinable()) {
        sender_.join();
    }
}

void RedisStore::SendLoop() {
    std::vector<Pending> batch;
    while (queue_.Take(batch)) {
        std::string error;
        if (context_ == nullptr) {
            context_ = Connect(error);
        }
        size_t answered = 0;
        if (context_ != nullptr) {
            for (const Pending& p : batch) {
                AppendScript(context_, p.score);
            }
            // One connection answers in order, so the answers match the scores one for one.
            for (; answered < batch.size(); ++answered) {
                void* raw = nullptr;
                if (redisGetReply(context_, &raw) != REDIS_OK || raw == nullptr) {
                    error = std::string("Redis connection failed: ") + context_->errstr;
                    redisFree(context_);
                    context_ = nullptr;
                    break;
                }
                auto* reply = static_cast<redisReply*>(raw);
                const bool lostScript =
                    reply->type == REDIS_REPLY_ERROR && std::strncmp(reply->str, "NOSCRIPT", 8) == 0;
                SubmitResult result = Parse(reply);
                freeReplyObject(reply);
                if (lostScript) {
                    // Redis restarted or its scripts were flushed: start again on a new connection.
                    error = "Redis lost the script";
                    redisFree(context_);
                    context_ = nullptr;
                    break;
                }
                result.standing.name = batch[answered].score.name;
                batch[answered].done(std::move(result));
            }
        }
        // Scores the connection lost are tried once more on a new one, one at a time; a second failure
        // is reported. Running the script twice for a score changes nothing more than running it once.
        std::vector<Pending> retry(
            std::make_move_iterator(batch.begin() + static_cast<std::ptrdiff_t>(answered)),
            std::make_move_iterator(batch.end()));
        batch.clear();
        if (!retry.empty()) {
            std::string retryError;
            context_ = context_ != nullptr ? context_ : Connect(retryError);
            for (Pending& p : retry) {
                SubmitResult result{false, {}, retryError.empty() ? error : retryError};
                if (context_ != nullptr) {
                    AppendScript(context_, p.score);
                    void* raw = nullptr;
                    if (redisGetReply(context_, &raw) == REDIS_OK && raw != nullptr) {
                        result = Parse(static_cast<redisReply*>(raw));
                        result.standing.name = p.score.name;
                        freeReplyObject(static_cast<redisReply*>(raw));
                    } else {
                        redisFree(context_);
                        context_ = nullptr;
                    }
                }
                p.done(std::move(result));
            }
        }
    }
}

uint64_t RedisStore::PlayerCount() {
    std::string error;
    redisContext* context = Open(error);
    if (context == nullptr) {
        return 0;
    }
    auto* reply = static_cast<redisReply*>(redisCommand(context, "ZCARD %s", SCORES_KEY));
    const uint64_t count =
        reply != nullptr && reply->type == REDIS_REPLY_INTEGER ? static_cast<uint64_t>(reply->integer) : 0;
    freeReplyObject(reply);
    redisFree(context);
    return count;
}

}  // namespace quorvane::server
