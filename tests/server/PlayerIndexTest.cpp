/*
 * Checks the in-memory ranking through its results alone: one test feeds single changes to a small
 * index, the other removes many players from a large one. Apply returns a slot, which is then
 * handed to Ranking and Earned, while Top gives the listed players. Expected values come from a
 * hand-written table in the first test and from a plain map, changed in step with the index, in
 * the second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "PlayerIndex.h"

namespace quorvane::server::testing {
namespace {

struct Change {
    const char* what;
    std::string device;
    std::string name;
    // The score sent, not the resulting best: 1 for dev-b leaves its 500 standing.
    double earned;
    // The listed names afterwards, and whether the list handed out before may still be handed out.
    std::vector<std::string> top;
    bool sameList;
    // 1 + the players earning strictly more, so a tie at 300 behind 500 and 400 gives 3 on either
    // side of the list's edge.
    int64_t ranking;
};

std::vector<std::string> NamesOf(const TopList& top) {
    std::vector<std::string> names;
    for (const RankedEntry& entry : *top) {
        names.push_back(entry.name);
    }
    return names;
}

// The top list is kept between changes that cannot reach it; changes at its edge, where equal earnings
// are ordered by device identifier, must replace it.
TEST(PlayerIndexTest, TheKeptTopListChangesExactlyWhenAChangeReachesIt) {
    const std::vector<Change> changes = {
        {"a new tie sorting before the last listed", "dev-a", "A", 300, {"B", "D", "A"}, false, 3},
        {"a new tie sorting after the last listed", "dev-g", "G", 300, {"B", "D", "F"}, true, 3},
        {"a rename outside the list", "dev-h", "Hal", 200, {"B", "D", "F"}, true, 4},
        {"a rename of the last listed", "dev-f", "Fay", 300, {"B", "D", "Fay"}, false, 3},
        {"a rise to a tie sorting after the last listed", "dev-h", "H", 300, {"B", "D", "F"}, true, 3},
        {"a rise past the last listed", "dev-h", "H", 350, {"B", "D", "H"}, false, 3},
        {"a lower score of a listed player", "dev-b", "B", 1, {"B", "D", "F"}, true, 1},
    };
    for (const Change& c : changes) {
        // A new index for each case, so that no change builds on an earlier one.
        PlayerIndex index;
        for (const auto& [device, name, earned] :
             std::vector<std::tuple<std::string, std::string, double>>{{"dev-b", "B", 500},
                                                                       {"dev-d", "D", 400},
                                                                       {"dev-f", "F", 300},
                                                                       {"dev-h", "H", 200},
                                                                       {"dev-j", "J", 100}}) {
            index.Apply(device, name, earned);
        }
        // Asked for before the change, so that there is a kept list to hold on to or replace.
        const TopList before = index.Top(3);
        const uint32_t slot = index.Apply(c.device, c.name, c.earned);
        const TopList after = index.Top(3);
        EXPECT_EQ(NamesOf(after), c.top) << c.what;
        EXPECT_EQ(before == after, c.sameList) << c.what;
        EXPECT_EQ(index.Ranking(slot), c.ranking) << c.what;
    }
}

// Removing players keeps every other one findable (the device table closes the gaps removals leave in
// its probe chains) and the ranking exact; a removed device comes back only as a new player.
TEST(PlayerIndexTest, RemovedPlayersLeaveTheRankingAndEveryOtherPlayerStaysFindable) {
    PlayerIndex index;
    std::map<std::string, double> kept;
    constexpr int PLAYERS = 3000;
    for (int i = 0; i < PLAYERS; ++i) {
        const std::string device = "device-" + std::to_string(i);
        // 7919 and 1000 share no factor, so 3000 players get each value from 0 to 999 three times:
        // device-1, device-1001 and device-2001 all earn 919. Rankings are thus tested with ties.
        kept[device] = (i * 7919) % 1000;
        index.Apply(device, "P", kept[device]);
    }
    std::mt19937 rng(3);
    for (int round = 0; round < 2000; ++round) {
        const std::string device = "device-" + std::to_string(rng() % PLAYERS);
        // Draws repeat; a device drawn again is gone from both sides, and Remove must then return
        // false.
        EXPECT_EQ(index.Remove(device), kept.erase(device) == 1) << device;
    }
    EXPECT_FALSE(index.Rename("device-none", "X"));
    ASSERT_EQ(index.Size(), kept.size());
    for (const auto& [device, best] : kept) {
        ASSERT_TRUE(index.Rename(device, "Renamed")) << device;
        // A score of 0 cannot beat the best, so this only fetches the slot. Rename comes first
        // because Apply would add a device it failed to find.
        const uint32_t slot = index.Apply(device, "Renamed", 0.0);
        const double earned = best;
        EXPECT_EQ(index.Earned(slot), earned) << device;
        // Counted afresh over the whole map, independent of how the index ranks.
        const auto above = std::count_if(kept.begin(), kept.end(), [&](const auto& p) { return p.second > earned; });
        EXPECT_EQ(index.Ranking(slot), above + 1) << device;
    }
    const TopList top = index.Top(5);
    ASSERT_EQ(top->size(), 5u);
    EXPECT_EQ((*top)[0].earned, std::max_element(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
                                    return a.second < b.second;
                                })->second);
    // One past the last device used above, so adding and removing it must bring the size back to
    // that of the map.
    const std::string gone = "device-" + std::to_string(PLAYERS);
    index.Apply(gone, "Back", 5.0);
    EXPECT_TRUE(index.Remove(gone));
    EXPECT_FALSE(index.Remove(gone));
    EXPECT_EQ(index.Size(), kept.size());
}

}  // namespace
}  // namespace quorvane::server::testing
