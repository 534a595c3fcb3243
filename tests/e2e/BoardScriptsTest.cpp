// The board's scripts: a drag through the real pointer path down to the record, the analytics file and
// the announcement; a saved board shown again after a restart.

#include <gtest/gtest.h>

#include <array>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "board/TutorialManager.h"
#include "common/TestPlatform.h"
#include "e2e/GameRun.h"
#include "engine/Camera.h"
#include "engine/Group.h"
#include "engine/Image.h"
#include "scene/GameSceneBuilder.h"
#include "state/Data.h"

namespace quorvane::test {
namespace {

// The red, green and blue of a screenshot's pixel, 0 to 255.
std::array<int, 3> RgbAt(const Screenshot& shot, int x, int y) {
    const Screenshot::Rgb p = shot.At(x, y);
    return {p.r, p.g, p.b};
}

using Json = nlohmann::json;

std::vector<int> Spots(std::initializer_list<std::pair<int, int>> set) {
    std::vector<int> tiers(Data::SPOT_COUNT, Data::EMPTY_SPOT);
    for (auto [spot, tier] : set) {
        tiers[static_cast<size_t>(spot)] = tier;
    }
    return tiers;
}

TEST(BoardScripts, TheFirstMergeReachesStorageTheAnalyticsFileAndTheAnnouncement) {
    TempDir dir;
    RunShipped(dir, "board_first_merge.qs");
    const Json merged = Dump(dir, "board_first_merge_merged.json");
    const Json& d = merged["data"];
    EXPECT_EQ(d["tiersOwned"], Json(Spots({{1, 1}})));
    EXPECT_EQ(d["highestTier"], 1);
    EXPECT_EQ(d["tutorialStage"], TutorialManager::FINAL_STAGE);
    EXPECT_EQ(d["mergedToday"], 1);
    EXPECT_EQ(d["tierAmountGotCount"][0], 2);  // the two bought
    EXPECT_EQ(d["tierAmountGotCount"][1], 1);  // the merged one
    EXPECT_EQ(d["tiersBought"][0], 2);
    ASSERT_EQ(merged["analytics"].size(), 1u);
    EXPECT_EQ(merged["analytics"][0]["event"], "level_complete");
    EXPECT_EQ(merged["analytics"][0]["params"], (Json{{"level_index", 2}}));
    // The merge sound comes with the reveal, half a second after the drop.
    EXPECT_EQ(Count(merged["sounds"], "merge"), 0);
    EXPECT_EQ(merged["currentScreen"], "");

    const Json announced = Dump(dir, "board_first_merge_announced.json");
    EXPECT_EQ(announced["currentScreen"], "newobject");
    EXPECT_EQ(Count(announced["sounds"], "merge"), 1);
    EXPECT_EQ(Count(announced["sounds"], "buy"), 2);
    EXPECT_EQ(announced["analytics"], merged["analytics"]);

    // The analytics file itself: one line, in the game's clock time.
    const std::string file = ReadFile(dir / "data/analytics.jsonl");
    ASSERT_EQ(std::count(file.begin(), file.end(), '\n'), 1) << file;
    const Json line = Json::parse(file);
    EXPECT_EQ(line["event"], "level_complete");
    EXPECT_EQ(line["params"]["level_index"], 2);
    EXPECT_EQ(line["time"].get<std::string>().rfind("2025-02-01T10:00:0", 0), 0u) << line["time"];

    // The quit saved it: a restart shows the merged piece where it was made.
    WriteFile(
        dir / "again.qs",
        "clock 2025-02-01 11:00:00\nstart\nexpect-visible spot1.piece\nexpect-text spot1.tierText 2\n"
        "expect-hidden spot0.piece\nexpect-hidden buyStage\nexpect-hidden mergeStage\ndump again.json\n");
    RunResult again = RunScript(dir.Path(), "again.qs");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(Dump(dir, "again.json")["data"]["tiersOwned"], Json(Spots({{1, 1}})));
}

TEST(BoardScripts, APieceDroppedOnTheDeleteTargetIsGone) {
    TempDir dir;
    RunShipped(dir, "board_delete.qs");
    const Json d = Dump(dir, "board_delete.json")["data"];
    EXPECT_EQ(d["tiersOwned"], Json(Spots({{0, 0}, {1, 0}})));
    EXPECT_EQ(d["tiersBought"][0], 3);
}

// A point of the portrait screen as a script writes it.
std::string At(Vector2 p) {
    return std::to_string(static_cast<int>(std::lround(p.x))) + " " +
           std::to_string(static_cast<int>(std::lround(p.y)));
}

// A piece held over the bin lights the bin up (held beside it, it does not); let go there, the piece leaves
// the record at once and a copy of it goes into the bin for a moment. The piece is held by its lower right
// corner, so that it leaves the bin's lower right quarter in sight.
TEST(BoardScripts, APieceHeldOverTheBinLightsItUpAndGoesIntoItWhenLetGo) {
    TempDir dir;
    SaveEditedRecord(dir, [](Json& record) {
        record["tiersOwned"] = Spots({{0, 0}, {1, 0}});
        record["tutorialStage"] = TutorialManager::FINAL_STAGE;
        record["lastPremiumRedeemed"] = "01/03/2025 09:00:00";
    });
    TestPlatform platform;
    const GameScene game = GameSceneBuilder::BuildGameScene({});
    const Camera& camera = game.scene->camera;
    const float pixels = camera.pixelsPerUnit;
    const Vector2 piece = camera.WorldToScreen(game.spots[0].piece->WorldPosition());
    const Vector2 bin = camera.WorldToScreen(game.deleteBtn->WorldPosition());
    const Vector2 grip = piece + Vector2{0.9f, 0.9f} * pixels;
    const Vector2 beside = bin + Vector2{1.0f, 0} * pixels;
    // Inside the bin's disc, clear of its icon and of the held piece in both places.
    const Vector2 sample = bin + Vector2{0.5f, 0.45f} * pixels;

    WriteFile(dir / "bin.qs", "clock 2025-03-01 10:00:05\nstart\nwait 0.2\nscreenshot rest.png\npress " +
                                  At(grip) + "\nmove " + At(beside) + "\nscreenshot beside.png\nmove " +
                                  At(bin) +
                                  "\nscreenshot over.png\nrelease\ndump released.json\n"
                                  "expect-hidden spot0.piece\nexpect-visible deleteGhost\nwait 0.5\n"
                                  "expect-hidden deleteGhost\nscreenshot after.png\nquit\n");
    RunResult r = RunScript(dir.Path(), "bin.qs");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Dump(dir, "released.json")["data"]["tiersOwned"], Json(Spots({{1, 0}})));

    const auto red = [&](const char* file) {
        const Screenshot shot = LoadScreenshot(dir / file);
        EXPECT_EQ(shot.width, 1080) << file;
        return shot.width == 0 ? -1 : shot.At(static_cast<int>(sample.x), static_cast<int>(sample.y)).r;
    };
    const int rest = red("rest.png");
    EXPECT_GT(rest, 120) << "the bin is red";
    EXPECT_NEAR(red("beside.png"), rest, 8) << "a piece held beside the bin leaves it as it is";
    EXPECT_GT(red("over.png"), rest + 40) << "a piece held over the bin lights it up";
    EXPECT_NEAR(red("after.png"), rest, 8) << "the bin is itself again once the piece is gone";
}

// The colours of two pixels differ by at most `tolerance` in each channel.
bool Near(const std::array<int, 3>& a, const std::array<int, 3>& b, int tolerance) {
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::abs(a[i] - b[i]) > tolerance) {
            return false;
        }
    }
    return true;
}

// Halfway through its glide from spot 0 to spot 4, the hint hand passes over spot 4's tier badge: the
// badge stays on top, red all round its level.
TEST(BoardScripts, TheHintHandGlidesUnderTheTierBadges) {
    TempDir dir;
    SaveEditedRecord(dir, [](Json& record) {
        record["tiersOwned"] = Spots({{0, 2}, {1, 5}, {3, 6}, {4, 2}});
        record["tutorialStage"] = TutorialManager::FINAL_STAGE;
        record["lastPremiumRedeemed"] = "01/03/2025 09:00:00";
    });
    TestPlatform platform;
    const GameScene game = GameSceneBuilder::BuildGameScene({});
    const Camera& camera = game.scene->camera;
    const Vector2 badge = camera.WorldToScreen(game.spots[4].tierBadge->WorldPosition());
    const float ring = game.spots[4].tierBadge->WorldSize().x * 0.38f * camera.pixelsPerUnit;
    // The hand waits 20 s after the start, then glides for 2 s.
    WriteFile(dir / "hand.qs",
              "clock 2025-03-01 10:00:05\nstart\nwait 21.05\nexpect-visible helpingHand\n"
              "screenshot passing.png\nquit\n");
    RunResult r = RunScript(dir.Path(), "hand.qs");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Screenshot shot = LoadScreenshot(dir / "passing.png");
    ASSERT_EQ(shot.width, 1080);
    // Round the level's digits, inside the disc.
    const std::array<int, 3> red{237, 71, 92};
    for (int k = 0; k < 12; ++k) {
        const double angle = 2 * 3.14159265358979 * k / 12;
        const int x = static_cast<int>(std::lround(badge.x + ring * std::cos(angle)));
        const int y = static_cast<int>(std::lround(badge.y + ring * std::sin(angle)));
        EXPECT_TRUE(Near(RgbAt(shot, x, y), red, 40)) << "the badge is covered at " << x << ", " << y;
    }
}

// The longest coin pop there is (a special piece of the top tier: "+414.67T") stays inside its tile: on a
// full board of them under both boosts, popping every 0.3 s, the board's frame beside every tile's top
// is bare.
TEST(BoardScripts, TopTierCoinPopsStayInsideTheirTiles) {
    TempDir dir;
    SaveEditedRecord(dir, [](Json& record) {
        record["tiersOwned"] = Json(std::vector<int>(Data::SPOT_COUNT, 39));
        record["specialsOwned"] = Json(std::vector<bool>(Data::SPOT_COUNT, true));
        record["highestTier"] = 39;
        record["tutorialStage"] = TutorialManager::FINAL_STAGE;
        record["doubleRewardDuration"] = 1000;
        record["quintupleRewardDuration"] = 1000;
        record["lastPremiumRedeemed"] = "01/03/2025 09:00:00";
    });
    TestPlatform platform;
    const GameScene game = GameSceneBuilder::BuildGameScene({});
    const Camera& camera = game.scene->camera;
    const float unit = camera.pixelsPerUnit;
    WriteFile(dir / "pops.qs", "clock 2025-03-01 10:00:05\nstart\nwait 1\nscreenshot pops.png\nquit\n");
    RunResult r = RunScript(dir.Path(), "pops.qs");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Screenshot shot = LoadScreenshot(dir / "pops.png");
    ASSERT_EQ(shot.width, 1080);
    for (size_t i = 0; i < game.spots.size(); ++i) {
        const Element& tile = *game.spots[i].background;
        const Vector2 centre = camera.WorldToScreen(tile.WorldPosition());
        const float half = tile.WorldSize().x / 2 * unit;
        // The frame just right of the tile, from the tile's top edge down to its middle: where a pop too
        // wide for its tile would spill.
        const int left = static_cast<int>(centre.x + half + 0.06f * unit);
        const int right = static_cast<int>(centre.x + half + 0.18f * unit);
        const auto frame = RgbAt(shot, left, static_cast<int>(centre.y + half * 0.8f));
        int spilt = 0;
        for (int y = static_cast<int>(centre.y - half); y < static_cast<int>(centre.y); y += 2) {
            for (int x = left; x <= right; x += 2) {
                spilt += Near(RgbAt(shot, x, y), frame, 10) ? 0 : 1;
            }
        }
        EXPECT_EQ(spilt, 0) << "spot " << i << ": the frame beside the tile shows something";
    }
}

// A record with pieces, a special piece, a box and a golden box, stored with the save tool, is shown as
// it was when the game starts on it; the box opens after its whole countdown.
TEST(BoardScripts, ASavedBoardIsShownAgainAfterARestart) {
    TempDir dir;
    WriteFile(dir / "new.qs", "clock 2025-02-01 10:00:00\nstart\nquit\n");
    ASSERT_EQ(RunScript(dir.Path(), "new.qs").exitCode, 0);
    RunResult show = RunIn(dir.Path(), {BinDir() + "/quorvane-save", "show", "--data-dir", dir / "data"});
    ASSERT_EQ(show.exitCode, 0) << show.err;
    Json record = Json::parse(show.out);
    record["tiersOwned"] = Spots({{3, 3}, {5, 7}});
    record["specialsOwned"][5] = true;
    record["boxesOnBoard"] = Spots({{2, 0}});
    record["goldenBoxesOnBoard"] = Spots({{8, 1}});
    record["tutorialStage"] = TutorialManager::FINAL_STAGE;
    record["highestTier"] = 8;
    WriteFile(dir / "record.json", record.dump());
    const std::string importCommand =
        BinDir() + "/quorvane-save import --data-dir " + dir / "data" + " < " + dir / "record.json";
    ASSERT_EQ(std::system(importCommand.c_str()), 0);

    WriteFile(dir / "restart.qs",
              "clock 2025-02-01 10:05:00\nstart\n"
              "expect-visible spot3.piece\nexpect-text spot3.tierText 4\nexpect-hidden spot3.glare\n"
              "expect-visible spot5.piece\nexpect-text spot5.tierText 8\nexpect-visible spot5.glare\n"
              "expect-visible spot2.box\nexpect-visible spot8.goldenBox\nexpect-hidden spot2.piece\n"
              "wait 10.3\nexpect-visible spot2.box\nexpect-visible spot8.goldenBox\n"
              "wait 0.3\nexpect-visible spot2.piece\nexpect-text spot2.tierText 1\n"
              "expect-visible spot8.piece\nexpect-text spot8.tierText 2\ndump restart.json\n");
    RunResult r = RunScript(dir.Path(), "restart.qs");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Json d = Dump(dir, "restart.json")["data"];
    EXPECT_EQ(d["tiersOwned"], Json(Spots({{2, 0}, {3, 3}, {5, 7}, {8, 1}})));
    EXPECT_EQ(d["specialsOwned"][5], true);
    EXPECT_EQ(d["boxesOnBoard"], Json(Spots({})));
}

// A full board under both boosts pops about forty times a second; the dump's sounds list the coin sounds
// the game played, one for each burst of pops within 0.15 s, so far fewer than the pops.
TEST(BoardScripts, ABoostedFullBoardPlaysOneCoinSoundPerBurstOfPops) {
    TempDir dir;
    WriteFile(dir / "new.qs", "clock 2025-02-01 10:00:00\nstart\nquit\n");
    ASSERT_EQ(RunScript(dir.Path(), "new.qs").exitCode, 0);
    RunResult show = RunIn(dir.Path(), {BinDir() + "/quorvane-save", "show", "--data-dir", dir / "data"});
    ASSERT_EQ(show.exitCode, 0) << show.err;
    Json record = Json::parse(show.out);
    record["tiersOwned"] = Json(std::vector<int>(Data::SPOT_COUNT, 0));
    record["tutorialStage"] = TutorialManager::FINAL_STAGE;
    record["doubleRewardDuration"] = 1000;
    record["quintupleRewardDuration"] = 1000;
    WriteFile(dir / "record.json", record.dump());
    const std::string importCommand =
        BinDir() + "/quorvane-save import --data-dir " + dir / "data" + " < " + dir / "record.json";
    ASSERT_EQ(std::system(importCommand.c_str()), 0);

    WriteFile(dir / "boosted.qs",
              "clock 2025-02-01 10:00:20\nstart\ndump before.json\nwait 3\ndump after.json\nquit\n");
    RunResult r = RunScript(dir.Path(), "boosted.qs");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Json before = Dump(dir, "before.json");
    const Json after = Dump(dir, "after.json");
    // Each pop of a tier-0 piece pays 22.5 coins, boosted or not.
    const double pops = (after["data"]["coins"].get<double>() - before["data"]["coins"].get<double>()) / 22.5;
    EXPECT_GE(pops, 100) << "12 pieces popping every 0.3 s for 3 s";
    const long sounds = Count(after["sounds"], "coin") - Count(before["sounds"], "coin");
    EXPECT_GE(sounds, 10);
    EXPECT_LE(sounds, 21) << "at most one coin sound per 0.15 s";
}

}  // namespace
}  // namespace quorvane::test
