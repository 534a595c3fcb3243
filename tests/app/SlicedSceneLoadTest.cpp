/*
 * Checks that a scene load split into steps runs them a slice at a time, ends a slice when its
 * time is up or a step has to wait, and reports its progress until done. The fixture's steps push
 * forward a clock held in a variable, so slices are exact and need no real time. The last test
 * drives the game's own load frame by frame and follows the percentage the loader shows.
 */
#include "app/SlicedSceneLoad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameSceneLoad.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "platform/fake/FakePlatform.h"
#include "state/DataManager.h"

namespace quorvane {
namespace {

// Steps that each take 3 ms of a clock the test owns.
class SlicedSceneLoadTest : public ::testing::Test {
  protected:
    SlicedSceneLoad load{[this] { return now; }};
    double now = 0;
    std::vector<std::string> ran;

    void AddSteps(int count) {
        for (int i = 0; i < count; ++i) {
            load.AddStep("step " + std::to_string(i), [this, i] {
                ran.push_back("step " + std::to_string(i));
                now += 0.003;
                return true;
            });
        }
    }
};

TEST_F(SlicedSceneLoadTest, RunsStepsInSlicesOfThePrioritysTimeAndCountsThemUpToPointNine) {
    AddSteps(6);
    load.RunSlice();
    EXPECT_TRUE(ran.empty()) << "nothing runs before the scene is asked for";
    EXPECT_EQ(load.LoadSceneAsync(0), nullptr);
    ASSERT_EQ(load.LoadSceneAsync(SlicedSceneLoad::GAME_SCENE), &load);
    load.SetBackgroundLoadingPriority(LoadingPriority::Low);

    // 8 ms a slice: three steps of 3 ms (the third ends past the slice).
    load.RunSlice();
    EXPECT_EQ(ran.size(), 3u);
    // Three of the six steps are done, and 0.9 * 3 / 6 is 0.45; the value reaches 1 once the last
    // step has run.
    EXPECT_FLOAT_EQ(load.Progress(), 0.45f);
    EXPECT_FALSE(load.IsDone());
    EXPECT_EQ(load.CurrentStep(), "step 3");

    load.RunSlice();
    EXPECT_EQ(ran.size(), 6u);
    EXPECT_TRUE(load.IsDone());
    EXPECT_FLOAT_EQ(load.Progress(), 1.0f);
    EXPECT_EQ(ran.back(), "step 5");
}

TEST_F(SlicedSceneLoadTest, AStepThatWaitsEndsItsSliceAndIsCalledAgainInTheNext) {
    int calls = 0;
    // Returns false twice, then true. It leaves the clock where it is, so calling it again within
    // one slice would use up none of the slice's time; two slices must make exactly two calls.
    load.AddStep("wait twice", [&] { return ++calls > 2; });
    AddSteps(1);
    load.LoadSceneAsync(SlicedSceneLoad::GAME_SCENE);
    load.RunSlice();
    load.RunSlice();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(ran.empty());
    EXPECT_FLOAT_EQ(load.Progress(), 0.0f);
    // The third call succeeds, and the same slice goes on to the step behind it.
    load.RunSlice();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(ran.size(), 1u);
    EXPECT_TRUE(load.IsDone());
}

TEST(GameSceneLoadTest, TheBarMovesWithTheWorkAndTheGameSceneIsBegunWhenTheLoaderShowsDone) {
    FakePlatform platform;
    double now = 0;
    int soundPolls = 0;
    GameSceneLoad::Sources sources;
    sources.soundsReady = [&] { return ++soundPolls > 2; };
    // Every reading of the clock is 10 ms on: one step a slice.
    GameSceneLoad start(sources, [&] { return now += 0.01; });
    start.loading.scene->Begin();

    std::vector<std::string> shown;
    bool beganEarly = false;
    while (start.Frame(1 / 60.0f)) {
        shown.push_back(start.loading.loaderPercentTxt->text);
        // Reached only after a frame that says the load goes on, so a true here means the game
        // scene was ready too early.
        beganEarly |= start.Ready();
        ASSERT_LT(shown.size(), 50u) << "the load never ended";
    }
    // The frame that returns false ends the loop before its text is kept, so the closing 100% is
    // added here.
    shown.push_back(start.loading.loaderPercentTxt->text);
    EXPECT_FALSE(beganEarly);
    EXPECT_EQ(soundPolls, 3);
    // The scene built, the save read, the sounds (waited for last): a third of 90 % each, then done.
    EXPECT_EQ(shown, (std::vector<std::string>{"0%", "33%", "67%", "67%", "67%", "100%"}));
    ASSERT_NE(start.game.scene, nullptr);
    EXPECT_TRUE(start.game.scene->IsBegun());
    EXPECT_EQ(DataManager::instance, start.game.dataManager) << "the save was read";
    start.game = GameScene{};
}

}  // namespace
}  // namespace quorvane
