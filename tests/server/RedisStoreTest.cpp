#include <gtest/gtest.h>

#include <hiredis/hiredis.h>

#include <atomic>
#include <charconv>
#include <optional>
#include <thread>

#include "RedisScript.h"
#include "ServerHarness.h"

namespace quorvane::server::testing {
namespace {

// What one call of the score script answered, read plainly.
struct ScriptAnswer {
    int64_t players = 0;
    // Per score sent: the player's best earnings and 1 + the players with strictly more.
    std::vector<std::pair<double, int64_t>> standings;
    // The listed top, when the script listed it.
    std::optional<std::vector<RankedEntry>> top;
};

double Number(const redisReply* reply) {
    double value = 0.0;
    std::from_chars(reply->str, reply->str + reply->len, value);
    return value;
}

// The score script run straight on a Redis of the test's own, as the store sends it.
class RedisScoreScriptTest : public ::testing::Test {
  protected:
    static constexpr size_t LISTED = 3;

    void SetUp() override {
        if (!RedisServer::Available()) {
            GTEST_SKIP() << "redis-server is not installed (scripts/install-deps installs it)";
        }
        redis_.emplace();
        context_ = redisConnectUnix(redis_->Address().substr(5).c_str());
        ASSERT_TRUE(context_ != nullptr && context_->err == 0);
    }
    void TearDown() override { redisFree(context_); }

    ScriptAnswer Run(const std::vector<Score>& scores) {
        std::vector<std::string> args = {"EVAL",
                                         REDIS_SCORE_SCRIPT,
                                         "2",
                                         RedisStore::SCORES_KEY,
                                         RedisStore::NAMES_KEY,
                                         std::to_string(LISTED)};
        for (const Score& s : scores) {
            char negated[32];
            const char* end = std::to_chars(negated, negated + sizeof negated, -s.earned).ptr;
            args.insert(args.end(),
                        {s.device, std::string(negated, static_cast<size_t>(end - negated)), s.name});
        }
        std::vector<const char*> argv;
        std::vector<size_t> lengths;
        for (const std::string& a : args) {
            argv.push_back(a.data());
            lengths.push_back(a.size());
        }
        auto* reply = static_cast<redisReply*>(
            redisCommandArgv(context_, static_cast<int>(argv.size()), argv.data(), lengths.data()));
        ScriptAnswer answer;
        EXPECT_TRUE(reply != nullptr && reply->type == REDIS_REPLY_ARRAY)
            << (reply ? reply->str : "no reply");
        if (reply == nullptr || reply->type != REDIS_REPLY_ARRAY) {
            freeReplyObject(reply);
            return answer;
        }
        answer.players = reply->element[0]->integer;
        const redisReply* standings = reply->element[1];
        for (size_t i = 0; i + 1 < standings->elements; i += 2) {
            answer.standings.emplace_back(-Number(standings->element[i]) + 0.0,
                                          standings->element[i + 1]->integer + 1);
        }
        if (reply->elements == 4) {
            answer.top.emplace();
            for (size_t i = 0; i < reply->element[3]->elements; ++i) {
                answer.top->push_back(RankedEntry{reply->element[3]->element[i]->str,
                                                  -Number(reply->element[2]->element[2 * i + 1]) + 0.0});
            }
        }
        freeReplyObject(reply);
        return answer;
    }

    std::string Name(const std::string& device) {
        auto* reply = static_cast<redisReply*>(
            redisCommand(context_, "HGET %s %s", RedisStore::NAMES_KEY, device.c_str()));
        std::string name = reply != nullptr && reply->type == REDIS_REPLY_STRING ? reply->str : "";
        freeReplyObject(reply);
        return name;
    }

    // How many writes Redis has made since it started (it never saves here).
    int64_t Changes() {
        auto* reply = static_cast<redisReply*>(redisCommand(context_, "INFO persistence"));
        int64_t changes = -1;
        if (reply != nullptr && reply->type == REDIS_REPLY_STRING) {
            const std::string info(reply->str, reply->len);
            const std::string key = "rdb_changes_since_last_save:";
            const size_t at = info.find(key);
            if (at != std::string::npos)
                changes = std::stoll(info.substr(at + key.size()));
        }
        freeReplyObject(reply);
        return changes;
    }

    std::optional<RedisServer> redis_;
    redisContext* context_ = nullptr;
};

using Standings = std::vector<std::pair<double, int64_t>>;

TEST_F(RedisScoreScriptTest, SeveralScoresOfOnePlayerInOneCallAreEachAnsweredAsIfAlone) {
    // A lower score keeps the best one, an equal one (sent as text Redis writes differently) changes
    // nothing, and the name is always the last one sent.
    const auto answer = Run({{"ann", "Ann", 10.5},
                             {"bob", "Bob", 30.0},
                             {"ann", "Ann 2", 5.0},
                             {"ann", "Ann 3", 10.5},
                             {"ann", "Ann 4", 40.0},
                             {"bob", "Bob", 0.1}});
    EXPECT_EQ(answer.standings,
              (Standings{{10.5, 1}, {30.0, 1}, {10.5, 2}, {10.5, 2}, {40.0, 1}, {30.0, 2}}));
    EXPECT_EQ(answer.players, 2);
    EXPECT_EQ(Name("ann"), "Ann 4");
    const auto again = Run({{"bob", "Bob", 0.1}, {"ann", "Ann 5", 40.0}});
    EXPECT_EQ(again.standings, (Standings{{30.0, 2}, {40.0, 1}}));
    EXPECT_EQ(Name("ann"), "Ann 5");
}

TEST_F(RedisScoreScriptTest, AScoreThatChangesNothingWritesNothing) {
    // Most scores neither beat the player's best nor bring a new name: Redis writes (and appends to its
    // log) only what changes.
    Run({{"ann", "Ann", 10.0}});
    const int64_t before = Changes();
    ASSERT_GE(before, 0);
    const auto same = Run({{"ann", "Ann", 5.0}, {"ann", "Ann", 10.0}});
    EXPECT_EQ(same.standings, (Standings{{10.0, 1}, {10.0, 1}}));
    EXPECT_EQ(Changes(), before);
    Run({{"ann", "Ann B", 5.0}});
    EXPECT_EQ(Name("ann"), "Ann B");
    EXPECT_GT(Changes(), before);
}

TEST_F(RedisScoreScriptTest, EqualEarningsShareARankingAndAreListedByDevice) {
    const auto answer = Run({{"d", "Dee", 10.0},
                             {"b", "Bea", 10.0},
                             {"c", "Cy", 5.0},
                             {"a", "Al", 10.0},
                             {"e", "Ed", 0.0},
                             {"f", "Fay", 0.0}});
    EXPECT_EQ(answer.standings, (Standings{{10.0, 1}, {10.0, 1}, {5.0, 3}, {10.0, 1}, {0.0, 5}, {0.0, 5}}));
    ASSERT_TRUE(answer.top);
    EXPECT_EQ(*answer.top, (std::vector<RankedEntry>{{"Al", 10.0}, {"Bea", 10.0}, {"Dee", 10.0}}));
}

TEST_F(RedisScoreScriptTest, TheTopIsListedOnceACallHasAScoreThatLandsInIt) {
    Run({{"p1", "One", 100.0}, {"p2", "Two", 90.0}, {"p3", "Three", 80.0}, {"p4", "Four", 70.0}});
    // Below the listed players: no list.
    const auto below = Run({{"p5", "Five", 60.0}, {"p4", "Four", 75.0}});
    EXPECT_EQ(below.standings, (Standings{{60.0, 5}, {75.0, 4}}));
    EXPECT_FALSE(below.top);
    EXPECT_EQ(below.players, 5);
    // One score entering the top lists it, as it stands after the whole call.
    const auto entering = Run({{"p6", "Six", 1.0}, {"p5", "Five", 95.0}, {"p1", "One again", 1.0}});
    EXPECT_EQ(entering.standings, (Standings{{1.0, 6}, {95.0, 2}, {100.0, 1}}));
    ASSERT_TRUE(entering.top);
    EXPECT_EQ(*entering.top, (std::vector<RankedEntry>{{"One again", 100.0}, {"Five", 95.0}, {"Two", 90.0}}));
    EXPECT_EQ(entering.players, 6);
}

// Scores of new devices, each earning less than the one before, so that on one connection (which keeps
// their order) each one's ranking is known: i + 1 behind `above` players already there.
std::vector<Score> Falling(const std::string& group, size_t count, double first) {
    std::vector<Score> scores;
    for (size_t i = 0; i < count; ++i) {
        scores.push_back(
            Score{group + std::to_string(i), "P" + std::to_string(i), first - static_cast<double>(i)});
    }
    return scores;
}

void ExpectFallingAnswers(const std::vector<SubmitResult>& results, size_t above) {
    for (size_t i = 0; i < results.size(); ++i) {
        ASSERT_TRUE(results[i].ok) << i << ": " << results[i].error;
        EXPECT_EQ(results[i].standing.ranking, static_cast<int64_t>(above + i + 1)) << i;
    }
}

void Command(const RedisServer& redis, const char* command) {
    redisContext* context = redisConnectUnix(redis.Address().substr(5).c_str());
    ASSERT_TRUE(context != nullptr && context->err == 0);
    auto* reply = static_cast<redisReply*>(redisCommand(context, command));
    EXPECT_TRUE(reply != nullptr && reply->type != REDIS_REPLY_ERROR) << command;
    freeReplyObject(reply);
    redisFree(context);
}

TEST(RedisStoreTest, CallsSentAfterRedisLostTheScriptAreSentAgainAndAnswered) {
    SkipWithoutRedis("redis");
    StoreUnderTest store("redis", 10, 1);
    ExpectFallingAnswers(SubmitAll(store.Get(), Falling("early-", 50, 1e6)), 0);
    Command(store.Redis(), "SCRIPT FLUSH");
    // Enough scores for several calls on their way at once, each answered NOSCRIPT.
    const auto results = SubmitAll(store.Get(), Falling("late-", 600, 1000.0));
    ExpectFallingAnswers(results, 50);
    EXPECT_EQ(store.Get().PlayerCount(), 650u);
    EXPECT_EQ(store.Get().Status().errors, 0u);
}

TEST(RedisStoreTest, ARestartOfRedisWhileCallsAreOnTheirWayAnswersEveryScoreOnce) {
    SkipWithoutRedis("redis");
    StoreUnderTest store("redis", 10, 1);
    constexpr size_t MOST = 200'000;
    constexpr size_t AHEAD = 2'000;
    std::vector<std::atomic<int>> answers(MOST);
    std::atomic<size_t> answered{0};
    std::atomic<size_t> submitted{0};
    std::atomic<bool> stop{false};
    // Keeps up to AHEAD scores waiting or on their way, so that Redis goes away with calls in flight.
    std::thread submitter([&] {
        for (size_t i = 0; i < MOST && !stop.load(); ++i) {
            while (i - answered.load() >= AHEAD && !stop.load()) {
                std::this_thread::yield();
            }
            store.Get().Submit(Score{"d" + std::to_string(i % 500), "N", static_cast<double>(i)},
                               [&, i](SubmitResult) {
                                   answers[i].fetch_add(1);
                                   answered.fetch_add(1);
                               });
            submitted.store(i + 1);
        }
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    const auto waitFor = [&](size_t count) {
        while (answered.load() < count && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    };
    waitFor(AHEAD);
    store.Redis().Stop();
    store.Redis().Start();
    waitFor(answered.load() + AHEAD);
    stop.store(true);
    submitter.join();
    waitFor(submitted.load());
    ASSERT_EQ(answered.load(), submitted.load());
    for (size_t i = 0; i < submitted.load(); ++i) {
        ASSERT_EQ(answers[i].load(), 1) << i;
    }
    // After the restart the store takes scores again, ranked over what reached the new Redis, all of it
    // below these.
    std::vector<SubmitResult> results;
    for (int attempt = 0; attempt < 50; ++attempt) {
        results = SubmitAll(store.Get(), Falling("after-", 300, 1e9));
        if (std::all_of(results.begin(), results.end(), [](const SubmitResult& r) { return r.ok; })) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ExpectFallingAnswers(results, 0);
}

}  // namespace
}  // namespace quorvane::server::testing
