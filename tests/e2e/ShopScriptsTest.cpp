// The shop's scripts, with the record they leave checked in their dumps.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "board/TutorialManager.h"
#include "e2e/GameRun.h"

namespace quorvane::test {
namespace {

using Json = nlohmann::json;

TEST(ShopScripts, BuyingThroughARowPaysOnceAndPlacesThePiece) {
    TempDir dir;
    RunShipped(dir, "shop_buy_row.qs");
    const Json d = Dump(dir, "shop_buy_row.json");
    EXPECT_EQ(d["data"]["coins"], 9900);
    EXPECT_EQ(d["data"]["tiersBought"][0], 1);
    // The tap on the locked tier-2 row bought nothing.
    EXPECT_EQ(d["data"]["tiersBought"][1], 0);
    EXPECT_EQ(d["data"]["tiersOwned"][0], 0);
    EXPECT_EQ(d["data"]["tiersOwned"][1], -1);
    EXPECT_EQ(Count(d["sounds"], "buy"), 1);
    EXPECT_EQ(d["currentScreen"], "shop");
}

TEST(ShopScripts, TheMainBuyButtonBuysTwoPiecesAtRisingPrices) {
    TempDir dir;
    RunShipped(dir, "shop_main_buy.qs");
    const Json d = Dump(dir, "shop_main_buy.json");
    // 100, then 100 x 1.07 in single precision.
    EXPECT_NEAR(d["data"]["coins"].get<double>(), 10000 - 100 - 107.00000762939453, 1e-9);
    EXPECT_EQ(d["data"]["tiersBought"][0], 2);
    EXPECT_EQ(d["data"]["tiersOwned"][0], 0);
    EXPECT_EQ(d["data"]["tiersOwned"][1], 0);
}

TEST(ShopScripts, AMergeIntoANewTierIsAnnouncedAndClosedByItsButton) {
    TempDir dir;
    RunShipped(dir, "shop_new_object.qs");
    const Json d = Dump(dir, "shop_new_object.json");
    EXPECT_EQ(d["data"]["highestTier"], 1);
    EXPECT_EQ(d["data"]["tiersOwned"][1], 1);
    EXPECT_EQ(d["previousScreen"], "newobject");
    EXPECT_EQ(d["currentScreen"], "main");
}

// A game saved at level 5 with two tier-5 pieces: their merge reaches level 6 and opens the spin wheel.
TEST(ShopScripts, ClosingTheNewObjectAnnouncementAnnouncesTheUnlockedWheel) {
    TempDir dir;
    WriteFile(dir / "base.qs", "clock 2025-03-01 10:00:00\nstart\ndump base.json\nquit\n");
    ASSERT_EQ(RunScript(dir.Path(), "base.qs").exitCode, 0);
    Json record = Json::parse(ReadFile(dir / "base.json"))["data"];
    record["highestTier"] = 4;
    record["tiersOwned"][0] = 4;
    record["tiersOwned"][1] = 4;
    record["tutorialStage"] = TutorialManager::FINAL_STAGE;
    WriteFile(dir / "record.json", record.dump());
    RunResult import = RunIn(dir.Path(), {"/bin/sh", "-c", "\"$0\" import --data-dir data < record.json",
                                          BinDir() + "/quorvane-save"});
    ASSERT_EQ(import.exitCode, 0) << import.err;

    WriteFile(dir / "unlock.qs",
              "clock 2025-03-01 10:00:05\n"
              "start\n"
              "expect-hidden newFeaturePanel\n"
              "drag 0 1\n"
              "wait 0.5\n"
              "expect-visible newObjectPanel\n"
              "expect-text levelNumber 6\n"
              "tap newObject.ok\n"
              "wait 0.1\n"
              "expect-hidden newObjectPanel\n"
              "expect-visible newFeaturePanel\n"
              "expect-visible newFeature.icon0\n"
              "expect-hidden newFeature.icon1\n"
              "expect-text newFeature.info SPIN UNLOCKED\n"
              "screenshot unlock.png\n"
              "dump unlock.json\n"
              "tap newFeature.ok\n"
              "wait 0.1\n"
              "expect-hidden newFeaturePanel\n"
              "dump closed.json\n"
              "quit\n");
    RunResult r = RunScript(dir.Path(), "unlock.qs");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Json unlock = Dump(dir, "unlock.json");
    EXPECT_EQ(unlock["data"]["highestTier"], 5);
    EXPECT_EQ(unlock["currentScreen"], "featureunlock");
    const Json closed = Dump(dir, "closed.json");
    EXPECT_EQ(closed["currentScreen"], "main");
}

// Every row of the shop can be reached: the shop opens on its best rows, far down the list; scrolled to
// its top, its first row is bought, and scrolled from there by whole rows, a row in the middle.
TEST(ShopScripts, ScrollingTheListReachesRowsOutOfView) {
    TempDir dir;
    SaveEditedRecord(dir, [](Json& record) {
        record["highestTier"] = 39;
        record["coins"] = 1e60;
        record["tutorialStage"] = TutorialManager::FINAL_STAGE;
    });
    // The shop is opened again for the second buy, in case a buy closes it.
    WriteFile(dir / "scroll.qs",
              "clock 2025-03-01 10:00:05\n"
              "start\n"
              "tap shopBtn\n"
              "wait 0.3\n"
              "expect-hidden ShopItem_0.BuyBtn\n"
              "scroll shopList -1000\n"
              "tap ShopItem_0.BuyBtn\n"
              "wait 0.5\n"
              "tap shopBtn\n"
              "wait 0.3\n"
              "scroll shopList -1000\n"
              "scroll shopList 28\n"
              "expect-hidden ShopItem_27.BuyBtn\n"
              "expect-visible ShopItem_28.BuyBtn\n"
              "expect-visible ShopItem_33.BuyBtn\n"
              "expect-hidden ShopItem_34.BuyBtn\n"
              "expect-text ShopItem_30.TierTxt 31\n"
              "tap ShopItem_30.BuyBtn\n"
              "wait 0.5\n"
              "dump scroll.json\n"
              "quit\n");
    RunResult r = RunScript(dir.Path(), "scroll.qs");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Json d = Dump(dir, "scroll.json");
    std::vector<int> bought(40, 0);
    bought[0] = bought[30] = 1;
    EXPECT_EQ(d["data"]["tiersBought"], Json(bought));
    EXPECT_EQ(Count(d["sounds"], "buy"), 2);
}

}  // namespace
}  // namespace quorvane::test
