// Rewarded ads as a player meets them in the desktop game, through the headless runner's ads lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/GameRun.h"

namespace quorvane::test {
namespace {

using Json = nlohmann::json;

// The dump's ad calls as "operation placement" lines.
std::vector<std::string> Calls(const Json& dump) {
    std::vector<std::string> calls;
    for (const Json& c : dump["ads"]) {
        calls.push_back(c["operation"].get<std::string>() + (c["placement"].get<std::string>().empty()
                                                                 ? ""
                                                                 : " " + c["placement"].get<std::string>()));
    }
    return calls;
}

TEST(AdScripts, TheBoostPanelsAdIsGrantedOnlyWhenWatchedToItsEnd) {
    TempDir dir;
    RunShipped(dir, "ads_boost_panel.qs");

    const Json skipped = Json::parse(ReadFile(dir / "skipped.json"));
    const Json failed = Json::parse(ReadFile(dir / "failed.json"));
    const Json watched = Json::parse(ReadFile(dir / "watched.json"));
    for (const Json* d : {&skipped, &failed}) {
        EXPECT_EQ((*d)["data"]["doubleRewardDuration"], 0);
        EXPECT_EQ((*d)["data"]["watchedAdsToday"], 0);
    }
    EXPECT_NEAR(watched["data"]["doubleRewardDuration"].get<double>(), 180, 0.5);
    EXPECT_EQ(watched["data"]["watchedAdsToday"], 1);
    const bool warned = [&] {
        for (const Json& line : failed["log"]) {
            if (line["level"] == "warning" && line["text"] == "The ad did not finish due to an error.") {
                return true;
            }
        }
        return false;
    }();
    EXPECT_TRUE(warned) << failed["log"];

    // The service was started once, before anything asked it; each tap asked whether an ad was ready, and
    // only the three taps with one ready showed it.
    const std::vector<std::string> calls = Calls(watched);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "initialize");
    EXPECT_EQ(Count(calls, "initialize"), 1);
    EXPECT_EQ(Count(calls, "isReady"), 4);
    EXPECT_EQ(Count(calls, "show doubleReward"), 3);
    for (size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].rfind("show", 0) == 0) {
            ASSERT_GT(i, 0u);
            EXPECT_EQ(calls[i - 1], "isReady") << "show without asking, at call " << i;
        }
    }
}

}  // namespace
}  // namespace quorvane::test
