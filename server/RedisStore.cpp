#include "RedisStore.h"

#include "RedisScript.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <deque>
#include <iterator>
#include <stdexcept>
#include <string_view>

namespace quorvane::server {

namespace {

constexpr const char* SCRIPT = REDIS_SCORE_SCRIPT;

// The top of the ranking and the player count, for the shared copy.
constexpr const char* LIST_SCRIPT =
    "local top = redis.call('ZRANGE', KEYS[1], 0, tonumber(ARGV[1]) - 1, 'WITHSCORES') "
    "local devices = {} "
    "for i = 1, #top, 2 do devices[#devices + 1] = top[i] end "
    "local listed = {} "
    "if #devices > 0 then listed = redis.call('HMGET', KEYS[2], unpack(devices)) end "
    "return {top, listed, redis.call('ZCARD', KEYS[1])}";

const timeval TIMEOUT{5, 0};
// How long a sending thread that could not connect refuses scores at once before it tries again.
constexpr std::chrono::milliseconds RECONNECT_PAUSE{100};
// How often Redis is asked whether it answers while no score comes.
constexpr std::chrono::milliseconds PROBE_INTERVAL{500};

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

// Writing to a connection Redis has closed must fail with EPIPE on the calling thread, not end the
// process, whatever the program around the store does with SIGPIPE.
void BlockBrokenPipes() {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
}

// Waits until Redis has sent something on `context`. A thread blocked in read() on a Unix socket is
// woken each time Redis reads what the thread wrote, as that frees room to write; waiting in poll()
// for input only spares Redis those wake-ups, which cost it more than running a score.
bool WaitForAnswer(const redisContext* context) {
    pollfd wanted{context->fd, POLLIN, 0};
    const int timeoutMs = static_cast<int>(TIMEOUT.tv_sec * 1000 + TIMEOUT.tv_usec / 1000);
    for (;;) {
        const int ready = poll(&wanted, 1, timeoutMs);
        if (ready > 0) {
            return true;  // an answer, or a closed or failed connection, which the read reports
        }
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
}

bool LoadScript(redisContext* context, std::string& sha, std::string& error) {
    auto* reply = static_cast<redisReply*>(redisCommand(context, "SCRIPT LOAD %s", SCRIPT));
    const bool ok = reply != nullptr && reply->type == REDIS_REPLY_STRING;
    if (ok) {
        sha = ReplyText(reply);
    } else {
        error = "Redis did not load the script: " + (reply != nullptr ? ReplyText(reply) : context->errstr);
    }
    freeReplyObject(reply);
    return ok;
}

}  // namespace

RedisStore::RedisStore(const std::string& address, size_t topCount, unsigned connections)
    : topCount_(topCount) {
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
    redisContext* context = Open(false, error);
    const bool ok = context != nullptr && LoadScript(context, sha_, error) && Refresh(context, error);
    redisFree(context);
    if (!ok) {
        throw std::runtime_error(error);
    }
    for (unsigned i = 0; i < std::max(1u, connections); ++i) {
        senders_.emplace_back([this] { SendLoop(); });
    }
    watcher_ = std::thread([this] { WatchLoop(); });
}

RedisStore::~RedisStore() {
    Close();
}

redisContext* RedisStore::Open(bool loadScript, std::string& error) const {
    redisContext* context = socketPath_.empty() ? redisConnectWithTimeout(host_.c_str(), port_, TIMEOUT)
                                                : redisConnectUnixWithTimeout(socketPath_.c_str(), TIMEOUT);
    if (context == nullptr || context->err != 0) {
        error = "cannot reach Redis: " + std::string(context != nullptr ? context->errstr : "out of memory");
        redisFree(context);
        return nullptr;
    }
    redisSetTimeout(context, TIMEOUT);
    // After a restart of Redis, or a flush of its scripts, it has lost the script.
    std::string sha;
    if (loadScript && !LoadScript(context, sha, error)) {
        redisFree(context);
        return nullptr;
    }
    return context;
}

void RedisStore::AppendScript(redisContext* context, const Batch& batch) const {
    const std::string count = std::to_string(topCount_);
    std::vector<std::array<char, 32>> negated(batch.size());
    std::vector<const char*> argv = {"EVALSHA", sha_.c_str(), "2", SCORES_KEY, NAMES_KEY, count.c_str()};
    std::vector<size_t> lengths = {
        7, sha_.size(), 1, std::strlen(SCORES_KEY), std::strlen(NAMES_KEY), count.size()};
    argv.reserve(argv.size() + 3 * batch.size());
    lengths.reserve(argv.capacity());
    for (size_t i = 0; i < batch.size(); ++i) {
        const Score& score = batch[i].score;
        char* text = negated[i].data();
        const char* textEnd = std::to_chars(text, text + negated[i].size(), -score.earned).ptr;
        argv.insert(argv.end(), {score.device.data(), text, score.name.data()});
        lengths.insert(lengths.end(),
                       {score.device.size(), static_cast<size_t>(textEnd - text), score.name.size()});
    }
    redisAppendCommandArgv(context, static_cast<int>(argv.size()), argv.data(), lengths.data());
}

bool RedisStore::ParseTop(const redisReply* listed, const redisReply* names, TopList& out) {
    if (listed->type != REDIS_REPLY_ARRAY || names->type != REDIS_REPLY_ARRAY ||
        listed->elements != 2 * names->elements) {
        return false;
    }
    auto top = std::make_shared<std::vector<RankedEntry>>();
    top->reserve(names->elements);
    for (size_t i = 0; i < names->elements; ++i) {
        double negatedEarned = 0.0;
        if (!ParseDouble(listed->element[2 * i + 1], negatedEarned)) {
            return false;
        }
        top->push_back(RankedEntry{std::string(ReplyView(names->element[i])), -negatedEarned + 0.0});
    }
    out = std::move(top);
    return true;
}

TopList RedisStore::SharedTop() {
    std::lock_guard lock(topMutex_);
    return top_;
}

std::vector<SubmitResult> RedisStore::Parse(const redisReply* reply, size_t size) {
    std::vector<SubmitResult> results(size);
    bool ok = reply->type == REDIS_REPLY_ARRAY && (reply->elements == 2 || reply->elements == 4) &&
              reply->element[0]->type == REDIS_REPLY_INTEGER &&
              reply->element[1]->type == REDIS_REPLY_ARRAY && reply->element[1]->elements == 2 * size;
    for (size_t i = 0; ok && i < size; ++i) {
        const redisReply* best = reply->element[1]->element[2 * i];
        const redisReply* above = reply->element[1]->element[2 * i + 1];
        double negatedBest = 0.0;
        ok = ParseDouble(best, negatedBest) && above->type == REDIS_REPLY_INTEGER;
        if (ok) {
            results[i].standing.earned = -negatedBest + 0.0;
            results[i].standing.ranking = above->integer + 1;
        }
    }
    TopList listed;
    ok = ok && (reply->elements == 2 || ParseTop(reply->element[2], reply->element[3], listed));
    if (!ok) {
        const std::string error =
            reply->type == REDIS_REPLY_ERROR ? "Redis: " + ReplyText(reply) : "Redis answered unexpectedly";
        for (SubmitResult& result : results) {
            result = SubmitResult{false, {}, error};
        }
        return results;
    }
    // Answers on several connections arrive in any order; players are only added.
    const auto players = static_cast<uint64_t>(reply->element[0]->integer);
    uint64_t known = players_.load(std::memory_order_relaxed);
    while (known < players && !players_.compare_exchange_weak(known, players, std::memory_order_relaxed)) {
    }
    std::lock_guard lock(topMutex_);
    // A call with a score that lands in the top is answered with the list it made, which every answer
    // shares from then on; an unchanged list stays the same object.
    if (listed) {
        ++topGeneration_;
        if (top_ == nullptr || *listed != *top_) {
            top_ = std::move(listed);
        }
    }
    for (SubmitResult& result : results) {
        result.ok = true;
        result.standing.top = top_;
    }
    return results;
}

void RedisStore::AnswerBatch(Batch& batch, const redisReply* reply) {
    std::vector<SubmitResult> results = Parse(reply, batch.size());
    for (size_t i = 0; i < batch.size(); ++i) {
        Answer(batch[i], std::move(results[i]), true);
    }
}

void RedisStore::Refuse(Batch& batch, const std::string& error) {
    for (Pending& p : batch) {
        Answer(p, SubmitResult{false, {}, error}, false);
    }
}

bool RedisStore::Refresh(redisContext* context, std::string& error) {
    const std::string count = std::to_string(topCount_);
    uint64_t generation;
    {
        std::lock_guard lock(topMutex_);
        generation = topGeneration_;
    }
    auto* reply = static_cast<redisReply*>(
        redisCommand(context, "EVAL %s 2 %s %s %s", LIST_SCRIPT, SCORES_KEY, NAMES_KEY, count.c_str()));
    TopList top;
    const bool ok = reply != nullptr && reply->type == REDIS_REPLY_ARRAY && reply->elements == 3 &&
                    reply->element[2]->type == REDIS_REPLY_INTEGER &&
                    ParseTop(reply->element[0], reply->element[1], top);
    if (ok) {
        players_.store(static_cast<uint64_t>(reply->element[2]->integer), std::memory_order_relaxed);
        std::lock_guard lock(topMutex_);
        if (generation == topGeneration_ && (top_ == nullptr || *top != *top_)) {
            top_ = std::move(top);
        }
    } else {
        error = reply == nullptr                   ? std::string("Redis connection failed: ") + context->errstr
                : reply->type == REDIS_REPLY_ERROR ? "Redis: " + ReplyText(reply)
                                                   : "Redis answered unexpectedly";
    }
    freeReplyObject(reply);
    return ok;
}

StoreStatus RedisStore::Status() {
    StoreStatus status;
    status.players = players_.load(std::memory_order_relaxed);
    status.queued = queue_.Size() + inFlight_.load(std::memory_order_relaxed);
    scripts_.Fill(status);
    reach_.Fill(status);
    return status;
}

void RedisStore::Close() {
    if (!queue_.Close()) {
        return;
    }
    for (std::thread& sender : senders_) {
        sender.join();
    }
    if (watcher_.joinable()) {
        watcher_.join();
    }
}

void RedisStore::Answer(Pending& p, SubmitResult result, bool byRedis) {
    if (result.ok) {
        scripts_.Succeeded();
        reach_.Succeeded();
        topWanted_.store(true, std::memory_order_relaxed);
    } else {
        (byRedis ? scripts_ : reach_).Failed(result.error, 1);
    }
    result.standing.name = p.score.name;
    p.done(std::move(result));
}

void RedisStore::SendLoop() {
    BlockBrokenPipes();
    redisContext* context = nullptr;
    // While Redis cannot be reached, scores are refused at once until the next attempt is due.
    Clock::time_point nextAttempt{};
    std::string unreachable;
    // Calls sent and not yet answered, in the order Redis answers them on this connection.
    std::deque<Batch> sent;
    std::vector<Pending> taken;
    for (;;) {
        // Waits only when nothing is on its way; otherwise sends what came meanwhile at once, so that
        // Redis has the next scores before it has answered the last ones.
        if (sent.empty()) {
            if (!queue_.Take(taken)) {
                break;  // closing, and everything submitted is answered
            }
        } else {
            queue_.TryTake(taken);
        }
        std::string error;
        if (context == nullptr && Clock::now() >= nextAttempt) {
            context = Open(true, unreachable);
            nextAttempt = Clock::now() + RECONNECT_PAUSE;
        }
        if (context == nullptr) {
            Refuse(taken, unreachable);
            taken.clear();
            continue;
        }
        inFlight_.fetch_add(taken.size(), std::memory_order_relaxed);
        for (size_t begin = 0; begin < taken.size(); begin += BATCH) {
            const auto from = taken.begin() + static_cast<std::ptrdiff_t>(begin);
            const auto to = from + static_cast<std::ptrdiff_t>(std::min(BATCH, taken.size() - begin));
            Batch batch(std::make_move_iterator(from), std::make_move_iterator(to));
            AppendScript(context, batch);
            sent.push_back(std::move(batch));
        }
        taken.clear();
        if (!Flush(context, error) || !Receive(context, sent, error)) {
            Retry(context, sent, error);
        }
    }
    redisFree(context);
}

void RedisStore::WatchLoop() {
    BlockBrokenPipes();
    redisContext* context = nullptr;
    Clock::time_point lastProbe = Clock::now();
    while (!queue_.Closed()) {
        queue_.WaitForClose(TOP_REFRESH);
        if (!topWanted_.exchange(false, std::memory_order_relaxed) && Clock::now() - lastProbe < PROBE_INTERVAL) {
            continue;
        }
        // A connection Redis closed is opened again at once; only a second failure means Redis is gone.
        std::string error;
        bool ok = false;
        for (int attempt = 0; attempt < 2 && !ok; ++attempt) {
            context = context != nullptr ? context : Open(false, error);
            ok = context != nullptr && Refresh(context, error);
            if (!ok) {
                redisFree(context);
                context = nullptr;
            }
        }
        lastProbe = Clock::now();
        if (ok) {
            reach_.Succeeded();
        } else {
            reach_.Failed(error, 0);
        }
    }
    redisFree(context);
}

bool RedisStore::Fail(redisContext*& context, std::string& error, const std::string& why) {
    error = why;
    redisFree(context);
    context = nullptr;
    return false;
}

bool RedisStore::Flush(redisContext*& context, std::string& error) {
    int done = 0;
    while (done == 0) {
        if (redisBufferWrite(context, &done) != REDIS_OK) {
            return Fail(context, error, std::string("Redis connection failed: ") + context->errstr);
        }
    }
    return true;
}

bool RedisStore::Receive(redisContext*& context, std::deque<Batch>& sent, std::string& error) {
    // Waits for one answer, then takes every other one already read.
    void* raw = nullptr;
    if (!WaitForAnswer(context)) {
        return Fail(context, error, "Redis did not answer in time");
    }
    if (redisGetReply(context, &raw) != REDIS_OK || raw == nullptr) {
        return Fail(context, error, std::string("Redis connection failed: ") + context->errstr);
    }
    while (raw != nullptr) {
        auto* reply = static_cast<redisReply*>(raw);
        const bool lostScript =
            reply->type == REDIS_REPLY_ERROR && std::strncmp(reply->str, "NOSCRIPT", 8) == 0;
        if (lostScript || sent.empty()) {
            freeReplyObject(reply);
            // Redis restarted or its scripts were flushed: start again on a new connection.
            return Fail(context, error,
                        lostScript ? "Redis lost the script" : "Redis answered more than it was sent");
        }
        // One connection answers in order, so the answers match the calls one for one.
        Batch batch = std::move(sent.front());
        sent.pop_front();
        inFlight_.fetch_sub(batch.size(), std::memory_order_relaxed);
        AnswerBatch(batch, reply);
        freeReplyObject(reply);
        raw = nullptr;
        if (redisGetReplyFromReader(context, &raw) != REDIS_OK) {
            return Fail(context, error, std::string("Redis connection failed: ") + context->errstr);
        }
    }
    return true;
}

void RedisStore::Retry(redisContext*& context, std::deque<Batch>& lost, const std::string& error) {
    // Calls the connection lost are tried once more on a new one, one at a time; a second failure is
    // reported. Running a call twice changes nothing more than running it once: each player keeps the
    // best score and the name of the call's last score for them either way.
    std::string retryError;
    context = context != nullptr ? context : Open(true, retryError);
    for (Batch& batch : lost) {
        inFlight_.fetch_sub(batch.size(), std::memory_order_relaxed);
        if (context == nullptr) {
            Refuse(batch, retryError.empty() ? error : retryError);
            continue;
        }
        AppendScript(context, batch);
        void* raw = nullptr;
        if (redisGetReply(context, &raw) == REDIS_OK && raw != nullptr) {
            AnswerBatch(batch, static_cast<redisReply*>(raw));
            freeReplyObject(raw);
        } else {
            retryError = std::string("Redis connection failed: ") + context->errstr;
            redisFree(context);
            context = nullptr;
            Refuse(batch, retryError);
        }
    }
    lost.clear();
}

}  // namespace quorvane::server
