#include "RedisStore.h"

#include "RedisScript.h"

#include <pthread.h>
#include <signal.h>

#include <charconv>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <string_view>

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

std::string_view ReplyView(const redisReply* reply) {
    return reply != nullptr && reply->str != nullptr ? std::string_view(reply->str, reply->len)
                                                     : std::string_view();
}

std::string ReplyText(const redisReply* reply) {
    return std::string(ReplyView(reply));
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

SubmitResult RedisStore::Parse(const redisReply* reply) {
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
        const redisReply* listed = reply->element[2];
        const redisReply* names = reply->element[3];
        // Most answers list the same players as the one before: that list is shared then.
        bool same = lastTop_ != nullptr && lastTop_->size() == names->elements;
        std::vector<double> earned(names->elements);
        for (size_t i = 0; ok && i < names->elements; ++i) {
            double negatedEarned = 0.0;
            ok = ParseDouble(listed->element[2 * i + 1], negatedEarned);
            earned[i] = -negatedEarned + 0.0;
            same = same && (*lastTop_)[i].earned == earned[i] &&
                   (*lastTop_)[i].name == ReplyView(names->element[i]);
        }
        if (ok && !same) {
            auto top = std::make_shared<std::vector<RankedEntry>>();
            top->reserve(names->elements);
            for (size_t i = 0; i < names->elements; ++i) {
                top->push_back(RankedEntry{std::string(ReplyView(names->element[i])), earned[i]});
            }
            lastTop_ = std::move(top);
        }
        result.standing.top = lastTop_;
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
    // Writing to a connection Redis has closed must fail with EPIPE on this thread, not end the process,
    // whatever the program around the store does with SIGPIPE.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    // Scores sent and not yet answered, in the order Redis answers them on the one connection.
    std::deque<Pending> sent;
    std::vector<Pending> batch;
    for (;;) {
        // Waits only when nothing is on its way; otherwise sends what came meanwhile at once, so that
        // Redis has the next scores before it has answered the last ones.
        if (sent.empty()) {
            if (!queue_.Take(batch)) {
                break;  // closing, and everything submitted is answered
            }
        } else {
            queue_.TryTake(batch);
        }
        std::string error;
        if (context_ == nullptr) {
            context_ = Connect(error);
        }
        for (Pending& p : batch) {
            if (context_ != nullptr) {
                AppendScript(context_, p.score);
            }
            sent.push_back(std::move(p));
        }
        batch.clear();
        if (context_ == nullptr || !Flush(error) || !Receive(sent, error)) {
            Retry(sent, error);
        }
    }
}

bool RedisStore::Fail(std::string& error, const std::string& why) {
    error = why;
    redisFree(context_);
    context_ = nullptr;
    return false;
}

bool RedisStore::Flush(std::string& error) {
    int done = 0;
    while (done == 0) {
        if (redisBufferWrite(context_, &done) != REDIS_OK) {
            return Fail(error, std::string("Redis connection failed: ") + context_->errstr);
        }
    }
    return true;
}

bool RedisStore::Receive(std::deque<Pending>& sent, std::string& error) {
    // Waits for one answer, then takes every other one already read.
    void* raw = nullptr;
    if (redisGetReply(context_, &raw) != REDIS_OK || raw == nullptr) {
        return Fail(error, std::string("Redis connection failed: ") + context_->errstr);
    }
    while (raw != nullptr) {
        auto* reply = static_cast<redisReply*>(raw);
        const bool lostScript =
            reply->type == REDIS_REPLY_ERROR && std::strncmp(reply->str, "NOSCRIPT", 8) == 0;
        SubmitResult result = Parse(reply);
        freeReplyObject(reply);
        if (lostScript || sent.empty()) {
            // Redis restarted or its scripts were flushed: start again on a new connection.
            return Fail(error, lostScript ? "Redis lost the script" : "Redis answered more than it was sent");
        }
        // One connection answers in order, so the answers match the scores one for one.
        Pending p = std::move(sent.front());
        sent.pop_front();
        result.standing.name = p.score.name;
        p.done(std::move(result));
        raw = nullptr;
        if (redisGetReplyFromReader(context_, &raw) != REDIS_OK) {
            return Fail(error, std::string("Redis connection failed: ") + context_->errstr);
        }
    }
    return true;
}

void RedisStore::Retry(std::deque<Pending>& lost, const std::string& error) {
    // Scores the connection lost are tried once more on a new one, one at a time; a second failure is
    // reported. Running the script twice for a score changes nothing more than running it once.
    std::string retryError;
    context_ = context_ != nullptr ? context_ : Connect(retryError);
    for (Pending& p : lost) {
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
    lost.clear();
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
