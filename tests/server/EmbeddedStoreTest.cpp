#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "ServerHarness.h"

namespace quorvane::server::testing {
namespace {

std::vector<Score> Players(size_t count, double earned) {
    std::vector<Score> scores;
    for (size_t i = 0; i < count; ++i) {
        scores.push_back(Score{"device-" + std::to_string(i), "Player " + std::to_string(i), earned});
    }
    return scores;
}

// Scores only overwrite the log: its file has its full size from the open on, so that no sync while
// scores come waits for the file to grow.
TEST(EmbeddedStoreTest, TheLogIsSetAsideAtOpenAndNeverGrowsUnderScores) {
    TempDir dir;
    const std::string path = dir / "scores.sqlite";
    constexpr size_t PLAYERS = 3000;
    {
        EmbeddedStore store(path, 50);
        SubmitAll(store, Players(PLAYERS, 1.0));
    }
    EmbeddedStore store(path, 50);
    const auto setAside = std::filesystem::file_size(path + "-wal");
    EXPECT_GT(setAside, 1u << 20);
    std::mt19937_64 rng(7);
    for (int burst = 0; burst < 40; ++burst) {
        std::vector<Score> scores;
        for (int i = 0; i < 250; ++i) {
            const size_t player = rng() % PLAYERS;
            scores.push_back(Score{"device-" + std::to_string(player), "Player", 2.0 + burst * 250 + i});
        }
        for (const SubmitResult& result : SubmitAll(store, scores)) {
            ASSERT_TRUE(result.ok) << result.error;
        }
    }
    EXPECT_EQ(std::filesystem::file_size(path + "-wal"), setAside);
}

}  // namespace
}  // namespace quorvane::server::testing
