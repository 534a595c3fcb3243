// The present scripts: the floating present taken for gems and for an ad, and the coins offer of a piece
// too dear paid with gems, checked against the record the game stored.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "board/TutorialManager.h"
#include "e2e/GameRun.h"

namespace quorvane::test {
namespace {

using Json = nlohmann::json;

// Golden boxes waiting to drop and those already on the board.
int GoldenBoxes(const Json& dump) {
    int n = dump["data"]["pendingGoldenBoxes"].get<int>();
    for (const Json& spot : dump["data"]["goldenBoxesOnBoard"]) {
        n += spot.get<int>() != -1 ? 1 : 0;
    }
    return n;
}

// What an offer adds to the record it was granted to.
void ExpectGranted(const Json& offer, const Json& before, const Json& after) {
    const Json& reward = offer["present"];
    if (reward["reward"] == "GoldenBoxes") {
        EXPECT_EQ(GoldenBoxes(after), GoldenBoxes(before) + 3);
    } else {
        EXPECT_GT(reward["coinsReward"].get<double>(), 0);
        EXPECT_NEAR(after["data"]["coins"].get<double>(),
                    before["data"]["coins"].get<double>() + reward["coinsReward"].get<double>(), 0.5 * 1e-3);
    }
}

TEST(PresentScripts, ThePresentTakenOnceForGemsAndOnceForAnAd) {
    TempDir dir;
    RunShipped(dir, "present_gems_and_ad.qs");

    const Json offer = Dump(dir, "present_offer_gems.json");
    EXPECT_EQ(offer["currentScreen"], "presentreward");
    EXPECT_TRUE(offer["present"]["shown"]);
    EXPECT_EQ(offer["present"]["period"], 25);
    const Json gems = Dump(dir, "present_gems.json");
    EXPECT_EQ(gems["data"]["gems"], offer["data"]["gems"].get<int>() - 5);
    EXPECT_FALSE(gems["present"]["shown"]);
    EXPECT_EQ(gems["currentScreen"], "main");
    ExpectGranted(offer, offer, gems);

    const Json adOffer = Dump(dir, "present_offer_ad.json");
    const Json ad = Dump(dir, "present_ad.json");
    EXPECT_EQ(ad["data"]["gems"], adOffer["data"]["gems"]);
    EXPECT_EQ(ad["data"]["watchedAdsToday"], 1);
    EXPECT_FALSE(ad["present"]["shown"]);
    EXPECT_EQ(ad["currentScreen"], "main");
    ExpectGranted(adOffer, adOffer, ad);
    int shows = 0;
    for (const Json& call : ad["ads"]) {
        shows += call == Json{{"operation", "show"}, {"placement", "presentReward"}} ? 1 : 0;
    }
    EXPECT_EQ(shows, 1);
}

// Too few coins for the main buy button's TV: the present reward panel offers 1.1 times its price instead
// of buying; leaving it buys nothing and goes back to the board, and the offer asked again is paid with gems.
TEST(PresentScripts, TheCoinsOfferOfAPieceTooDearLeftThenPaidWithGems) {
    TempDir dir;
    SaveEditedRecord(dir, [](Json& record) {
        record["coins"] = 60;
        record["gems"] = 12;
        record["tutorialStage"] = TutorialManager::FINAL_STAGE;
    });
    WriteFile(dir / "offer.qs",
              "clock 2025-03-01 10:00:05\n"
              "start\n"
              "tap mainBuyBtn\n"
              "expect-visible presentRewardPanel\n"
              "expect-text presentReward.amountTxt +110\n"
              "expect-visible presentReward.coinsImage\n"
              "expect-hidden presentReward.goldenBoxImage\n"
              "expect-visible presentGemBtn\n"
              "expect-hidden spot0.piece\n"
              "screenshot offer.png\n"
              "dump coins_offer_open.json\n"
              "back\n"
              "expect-hidden presentRewardPanel\n"
              "dump coins_offer_left.json\n"
              "tap mainBuyBtn\n"
              "expect-visible presentRewardPanel\n"
              "tap presentGemBtn\n"
              "expect-hidden presentRewardPanel\n"
              "dump coins_offer_paid.json\n"
              "wait 2\n"
              "dump coins_offer_counted.json\n"
              "quit\n");
    RunResult r = RunScript(dir.Path(), "offer.qs");
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const Json open = Dump(dir, "coins_offer_open.json");
    EXPECT_EQ(open["currentScreen"], "presentreward");
    EXPECT_EQ(open["present"]["reward"], "Coins");
    EXPECT_DOUBLE_EQ(open["present"]["coinsReward"].get<double>(), 110);
    EXPECT_EQ(open["data"]["coins"], 60);
    EXPECT_EQ(open["data"]["tiersBought"][0], 0);
    EXPECT_EQ(Count(open["sounds"], "buy"), 0);
    const Json left = Dump(dir, "coins_offer_left.json");
    EXPECT_EQ(left["previousScreen"], "presentreward");
    EXPECT_EQ(left["currentScreen"], "main");
    EXPECT_EQ(left["data"]["coins"], 60);
    EXPECT_EQ(left["data"]["gems"], 12);
    const Json paid = Dump(dir, "coins_offer_paid.json");
    EXPECT_EQ(paid["data"]["gems"], open["data"]["gems"].get<int>() - 5);
    EXPECT_DOUBLE_EQ(paid["data"]["coins"].get<double>(), open["data"]["coins"].get<double>() + 110);
    // Nothing was bought: the offer replaced the purchase.
    EXPECT_EQ(paid["data"]["tiersBought"][0], 0);
    EXPECT_EQ(paid["previousScreen"], "presentreward");
    const Json counted = Dump(dir, "coins_offer_counted.json");
    EXPECT_FALSE(counted["present"]["shown"]);
}

}  // namespace
}  // namespace quorvane::test
