// The spin wheel as a player meets it: three turns for ads in a day, the back key refused while the wheel
// turns, the ad button spent, then a turn for gems; and the runner's seed fixing the draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "board/TutorialManager.h"
#include "e2e/GameRun.h"

namespace quorvane::test {
namespace {

using Json = nlohmann::json;

// Level 9, the tutorial and today's daily bonus done, 5 gems and a full board.
void StoreSpinRecord(TempDir& dir) {
    SaveEditedRecord(dir, [](Json& record) {
        record["highestTier"] = 8;
        record["tutorialStage"] = TutorialManager::FINAL_STAGE;
        record["gems"] = 5;
        record["lastPremiumRedeemed"] = "01/03/2025 10:00:00";
        record["lastDailyRewardRedeemed"] = "01/03/2025 10:00:00";
        record["pendingGoldenBoxes"] = 0;
        for (int i = 0; i < 12; ++i) {
            record["tiersOwned"][i] = 0;
            record["boxesOnBoard"][i] = -1;
            record["goldenBoxesOnBoard"][i] = -1;
        }
    });
}

Json RunSpins(TempDir& dir, const std::string& seed) {
    StoreSpinRecord(dir);
    RunResult r =
        RunScript(dir.Path(), SourceDir() + "/tests/e2e/scripts/saved/spin_wheel.qs", {"--seed", seed});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return Dump(dir, "spin_gems.json");
}

// Three turns for ads, then one for gems; the same seed again draws the same sectors, so a second run
// ends with the same rewards.
TEST(SpinScripts, ThreeAdSpinsThenAGemSpinDrawnAgainBySameSeed) {
    TempDir dir;
    const Json gems = RunSpins(dir, "3");
    const Json shown{{"operation", "show"}, {"placement", "spinPlacement"}};

    const Json first = Dump(dir, "spin_first.json");
    EXPECT_EQ(first["currentScreen"], "spinreward");
    EXPECT_EQ(first["previousScreen"], "spin");
    EXPECT_EQ(first["data"]["spinsToday"], 1);
    EXPECT_EQ(first["data"]["watchedAdsToday"], 1);
    bool refused = false;
    for (const Json& line : first["log"]) {
        refused = refused || line["text"] == "Cannot go back while spinning!";
    }
    EXPECT_TRUE(refused);

    const Json ads = Dump(dir, "spin_ads.json");
    EXPECT_EQ(ads["data"]["spinsToday"], 3);
    EXPECT_EQ(ads["data"]["watchedAdsToday"], 3);
    EXPECT_EQ(ads["data"]["lastSpinRedeemed"].get<std::string>().substr(0, 10), "01/03/2025");
    EXPECT_EQ(Count(ads["ads"], shown), 3);

    // The spent ad button showed no ad; the gem spin took 5 gems (and won 10 back only on the gems).
    EXPECT_EQ(Count(gems["ads"], shown), 3);
    EXPECT_EQ(gems["data"]["spinsToday"], 3);
    EXPECT_EQ(gems["currentScreen"], "spinreward");
    const int spent = gems["data"]["gems"].get<int>() - ads["data"]["gems"].get<int>();
    EXPECT_TRUE(spent == -5 || spent == 5) << spent;

    TempDir again;
    const Json repeated = RunSpins(again, "3");
    for (const char* field :
         {"gems", "coins", "pendingGoldenBoxes", "doubleRewardDuration", "quintupleRewardDuration"}) {
        EXPECT_EQ(repeated["data"][field], gems["data"][field]) << field;
    }
}

}  // namespace
}  // namespace quorvane::test
