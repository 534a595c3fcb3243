/*
 * Checks how load progress becomes a bar and a percentage, first as a pure calculation and then in
 * the loading scene. ShownFor is tested with a table of values. The scene test uses a scripted
 * load whose progress and done flag are set by hand between frames, so each frame's display can be
 * compared with a known state.
 */
#include "ui/SceneLoader.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/Bar.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "platform/SceneLoading.h"
#include "scene/GameSceneBuilder.h"

namespace quorvane {
namespace {

struct ProgressCase {
    const char* name;
    float progress;
    bool done;
    float fill;
    const char* text;
};

class SceneLoaderProgressTest : public ::testing::TestWithParam<ProgressCase> {};

// The fill is progress divided by 0.9 and held between 0 and 1, and the text is that fill as a
// rounded percentage: 0.6 / 0.9 is 0.667, shown as "67%". A done load is full whatever its
// progress says.
TEST_P(SceneLoaderProgressTest, ShowsTheProgressOverPointNineClampedAndRounded) {
    const ProgressCase& c = GetParam();
    const SceneLoader::Shown shown = SceneLoader::ShownFor(c.progress, c.done);
    EXPECT_FLOAT_EQ(shown.fill, c.fill);
    EXPECT_EQ(shown.text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Loads, SceneLoaderProgressTest,
    ::testing::Values(ProgressCase{"Nothing", 0.0f, false, 0.0f, "0%"},
                      ProgressCase{"HalfWay", 0.45f, false, 0.5f, "50%"},
                      ProgressCase{"RoundsToWholePercent", 0.3f, false, 1.0f / 3.0f, "33%"},
                      ProgressCase{"RoundsUp", 0.6f, false, 2.0f / 3.0f, "67%"},
                      ProgressCase{"PointNineFillsTheBarBeforeDone", 0.9f, false, 1.0f, "100%"},
                      ProgressCase{"AbovePointNine", 0.95f, false, 1.0f, "100%"},
                      ProgressCase{"BelowZero", -0.2f, false, 0.0f, "0%"},
                      ProgressCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), false, 0.0f, "0%"},
                      ProgressCase{"DoneWhateverTheProgress", 0.3f, true, 1.0f, "100%"}),
    [](const ::testing::TestParamInfo<ProgressCase>& info) { return info.param.name; });

// A platform load whose progress the test moves.
class ScriptedLoading : public SceneLoading, public AsyncSceneLoad {
  public:
    void SetBackgroundLoadingPriority(LoadingPriority p) override { priority = p; }
    // One object plays both the platform and the running load, so the handle returned is the
    // object itself. Each request is recorded, which lets the test prove that the load is started
    // once.
    AsyncSceneLoad* LoadSceneAsync(int sceneIndex) override {
        requested.push_back(sceneIndex);
        return this;
    }
    float Progress() const override { return progress; }
    bool IsDone() const override { return done; }

    // Starts at Normal so that finding Low later proves the loader set it.
    LoadingPriority priority = LoadingPriority::Normal;
    std::vector<int> requested;
    float progress = 0;
    bool done = false;
};

TEST(SceneLoaderTest, TheLoadingSceneLoadsTheGameSceneAtLowPriorityAndFollowsItEachFrameUntilDone) {
    // Declared before the loading scene so that it outlives the scene that holds its address.
    ScriptedLoading platform;
    LoadingScene loading = GameSceneBuilder::BuildLoadingScene(&platform);
    loading.scene->Begin();
    EXPECT_TRUE(platform.requested.empty()) << "the load starts with the loader";

    // Progress is set before the first frame, as that frame both starts the load and shows it:
    // 0.45 / 0.9 gives half a bar.
    platform.progress = 0.45f;
    loading.scene->Frame(1 / 60.0f);
    EXPECT_EQ(platform.requested, std::vector<int>{SceneLoader::GAME_SCENE});
    EXPECT_EQ(platform.priority, LoadingPriority::Low);
    EXPECT_FLOAT_EQ(loading.loaderFill->fillAmount, 0.5f) << "shown in the first frame";
    EXPECT_EQ(loading.loaderPercentTxt->text, "50%");

    platform.progress = 0.9f;
    loading.scene->Frame(1 / 60.0f);
    EXPECT_FLOAT_EQ(loading.loaderFill->fillAmount, 1.0f);
    EXPECT_EQ(loading.loaderPercentTxt->text, "100%");
    // A full bar does not mean the load is over; the loader waits for the done flag.
    EXPECT_FALSE(loading.sceneLoader->Finished());

    platform.done = true;
    loading.scene->Frame(1 / 60.0f);
    EXPECT_TRUE(loading.sceneLoader->Finished());
    EXPECT_EQ(loading.loaderPercentTxt->text, "100%");

    // Once done the loader no longer follows the load.
    platform.done = false;
    platform.progress = 0.1f;
    loading.scene->Frame(1 / 60.0f);
    EXPECT_EQ(loading.loaderPercentTxt->text, "100%");
    // Four frames have run by now, and still there is one request.
    EXPECT_EQ(platform.requested.size(), 1u);
}

}  // namespace
}  // namespace quorvane
