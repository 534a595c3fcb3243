#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <future>
#include <map>
#include <mutex>
#include <random>

#include "ServerHarness.h"

namespace quorvane::server::testing {
namespace {

// The ranking kept the slow, obvious way: every player in one list in ranking order, moved by linear
// search.
class BruteForceRanking {
  public:
    struct Player {
        std::string device;
        std::string name;
        double earned;
    };

    // The last name wins but the best earnings stay: a player at 5000 who submits 3000 under a new
    // name is renamed and keeps 5000.
    void Apply(const Score& s) {
        auto [found, added] = byDevice_.try_emplace(s.device, Player{s.device, s.name, s.earned});
        Player* player = &found->second;
        if (!added) {
            // The player leaves the list before the insertion point is searched, otherwise it
            // would be listed twice and the list would be searched with a changed entry still at
            // its old place.
            order_.erase(std::find(order_.begin(), order_.end(), player));
            player->name = s.name;
            player->earned = std::max(player->earned, s.earned);
        }
        // Highest earnings first; equal earnings by device identifier.
        auto at = std::find_if(order_.begin(), order_.end(), [&](const Player* p) {
            // Finds the first player who must come after this one; with none, the player goes to
            // the end. Identifiers compare byte by byte, so with equal earnings "device-12" comes
            // before "device-9".
            return p->earned < player->earned || (p->earned == player->earned && p->device > player->device);
        });
        order_.insert(at, player);
    }
    const Player& Find(const std::string& device) const { return byDevice_.at(device); }
    // Counts only strictly higher earnings, so ties share a ranking: earnings of 9, 5, 5 and 1
    // rank 1, 2, 2 and 4.
    int64_t Ranking(const std::string& device) const {
        const double mine = Find(device).earned;
        return 1 +
               std::count_if(order_.begin(), order_.end(), [&](const Player* p) { return p->earned > mine; });
    }
    bool TopIs(const std::vector<RankedEntry>& top, size_t count) const {
        // With fewer players than count, the top must hold all of them and no more.
        if (top.size() != std::min(count, order_.size())) {
            return false;
        }
        for (size_t i = 0; i < top.size(); ++i) {
            if (top[i].name != order_[i]->name || top[i].earned != order_[i]->earned) {
                return false;
            }
        }
        return true;
    }
    const std::vector<Player*>& Players() const { return order_; }

  private:
    // Owns the players. Map nodes keep their address when others are added, which keeps the
    // pointers in order_ valid.
    std::map<std::string, Player> byDevice_;
    std::vector<Player*> order_;
};


class StoreRankingTest : public ::testing::TestWithParam<std::string> {};

// Names of every length up to the limit and beyond one byte per character, so that renames both fit
// in place and move.
std::string RandomName(std::mt19937_64& rng) {
    static const std::vector<std::string> pieces = {"a", "Zo\u00eb", "\u6771", "\U0001F600", "Bo", "x y"};
    std::string name;
    // One to ten pieces of one to four UTF-8 bytes each give names of 1 to 40 bytes.
    const size_t parts = 1 + rng() % 10;
    for (size_t i = 0; i < parts; ++i) {
        name += pieces[rng() % pieces.size()];
    }
    return name;
}

double RandomEarnings(std::mt19937_64& rng) {
    switch (rng() % 4) {
        case 0:
            return static_cast<double>(rng() % 20) * 1000.0;  // many ties
        case 1:
            return 0.0;
        case 2:
            // Results are compared for exact equality, so the fraction is rounded before both the
            // store and the model see it.
            return LeaderboardKey::RoundEarned(std::uniform_real_distribution<double>(0, 1e9)(rng));
        default:
            return std::ldexp(1.0, static_cast<int>(rng() % 200));  // far past integer range
    }
}

TEST_P(StoreRankingTest, RandomWorkloadMatchesBruteForceAndSurvivesReopening) {
    SkipWithoutRedis(GetParam());
    constexpr size_t OPERATIONS = 100'000;
    constexpr size_t BURST = 500;
    constexpr size_t TOP = 50;
    // One connection keeps the scores in the order submitted, which the brute force replays.
    StoreUnderTest store(GetParam(), TOP, 1);
    BruteForceRanking expected;
    std::mt19937_64 rng(20240305);

    size_t mismatches = 0;
    for (size_t done = 0; done < OPERATIONS; done += BURST) {
        std::vector<Score> burst;
        for (size_t i = 0; i < BURST; ++i) {
            // Device identifiers of different lengths, so byte order differs from length order.
            const uint64_t n = rng() % 600;
            burst.push_back(Score{"device-" + std::string(n % 3, 'z') + std::to_string(n), RandomName(rng),
                                  RandomEarnings(rng)});
        }
        const auto results = SubmitAll(store.Get(), burst);
        // Answers whose top list did not match the ranking at their own score. Redis answers from a
        // shared copy that a refresh may bring a moment past the answer's own score, never before it:
        // such a list must match the ranking at a later score of the burst.
        std::vector<size_t> unmatched;
        const auto report = [&](size_t i, bool topSame) {
            if (++mismatches <= 3) {
                const SubmitResult& r = results[i];
                ADD_FAILURE() << "operation " << done + i << " for " << burst[i].device << ": ranking "
                              << r.standing.ranking << " (expected " << expected.Ranking(burst[i].device)
                              << "), earned " << r.standing.earned << ", name " << r.standing.name << ", top "
                              << (topSame ? "same" : "different");
            }
        };
        for (size_t i = 0; i < BURST; ++i) {
            expected.Apply(burst[i]);
            std::erase_if(unmatched, [&](size_t k) { return expected.TopIs(*results[k].standing.top, TOP); });
            const SubmitResult& r = results[i];
            ASSERT_TRUE(r.ok) << r.error;
            const auto& player = expected.Find(burst[i].device);
            const bool topSame = expected.TopIs(*r.standing.top, TOP);
            if (r.standing.name != player.name || r.standing.earned != player.earned ||
                r.standing.ranking != expected.Ranking(burst[i].device) || (!topSame && GetParam() != "redis")) {
                report(i, topSame);
            } else if (!topSame) {
                unmatched.push_back(i);
            }
        }
        for (size_t k : unmatched) {
            report(k, false);
        }
    }
    EXPECT_EQ(mismatches, 0u);
    EXPECT_EQ(store.Get().PlayerCount(), expected.Players().size());

    // After a restart every player is still there with the best score and the last name, whatever the
    // order the probes (which change nothing) run in.
    store.Reopen(RedisStore::CONNECTIONS);
    std::vector<Score> probes;
    for (const auto* player : expected.Players()) {
        probes.push_back(Score{player->device, player->name, 0.0});
    }
    const auto results = SubmitAll(store.Get(), probes);
    for (size_t i = 0; i < probes.size(); ++i) {
        ASSERT_TRUE(results[i].ok) << results[i].error;
        EXPECT_EQ(results[i].standing.earned, expected.Find(probes[i].device).earned) << probes[i].device;
        EXPECT_EQ(results[i].standing.ranking, expected.Ranking(probes[i].device)) << probes[i].device;
    }
    EXPECT_TRUE(expected.TopIs(*results.back().standing.top, TOP));
}

// A player is counted by the time their score is answered, so that the count an operator reads never lags
// behind what players were told.
TEST_P(StoreRankingTest, APlayerIsCountedByTheTimeTheirScoreIsAnswered) {
    SkipWithoutRedis(GetParam());
    StoreUnderTest store(GetParam());
    for (uint64_t players = 1; players <= 3; ++players) {
        std::promise<uint64_t> counted;
        auto count = counted.get_future();
        store.Get().Submit(Score{"device-count" + std::to_string(players), "Ann", 1.0},
                           [&](SubmitResult r) { counted.set_value(r.ok ? store.Get().PlayerCount() : 0); });
        ASSERT_EQ(count.wait_for(std::chrono::seconds(30)), std::future_status::ready);
        EXPECT_EQ(count.get(), players);
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreRankingTest, ::testing::Values("sqlite", "redis"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace quorvane::server::testing
