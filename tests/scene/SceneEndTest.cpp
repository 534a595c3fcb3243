// A scene that ends leaves nothing of itself with the platform: a second scene built on the same services
// is the only one that hears them.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/GameFixture.h"
#include "common/RandomSecret.h"
#include "engine/Button.h"
#include "online/LeaderboardManager.h"
#include "online/LeaderboardSettings.h"
#include "platform/Ads.h"
#include "ui/ScreenManager.h"

namespace quorvane::test {
namespace {

class SceneEnd : public GameFixture {
  protected:
    // Runs frames for `seconds`, delivering answers between them as the app does.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            platform.http.Poll();
            Frame();
        }
    }
};

TEST_F(SceneEnd, TheSecondSceneAloneHearsTheAdService) {
    // The boost panel's listener registers once the panel has been open.
    const auto startAndOpenBoostPanel = [this] {
        StartWith();
        ScreenManager::instance->GoToScreen("doublereward");
        Frame();
    };
    startAndOpenBoostPanel();
    const size_t listeners = platform.ads.Listeners().size();
    ASSERT_GE(listeners, 2u);
    startAndOpenBoostPanel();  // the first scene ends as the second takes its place
    EXPECT_EQ(platform.ads.Listeners().size(), listeners);

    const float boost = D().doubleRewardDuration;
    platform.ads.SetReady(true);
    game.rewards.boostAdBtn->onClick.Invoke();
    ASSERT_EQ(platform.ads.Showing(), std::optional<std::string>(std::string(AdPlacement::DOUBLE_REWARD)));
    ASSERT_TRUE(platform.ads.Finish(AdResult::Finished));
    EXPECT_FLOAT_EQ(D().doubleRewardDuration, boost + 180.0f) << "granted once";
    EXPECT_EQ(D().watchedAdsToday, 1);

    game = GameScene{};
    EXPECT_TRUE(platform.ads.Listeners().empty());
}

TEST_F(SceneEnd, AnAnswerToTheEndedScenesRequestReachesNoOne) {
    LeaderboardSettings settings;
    settings.secret = RandomSecret();
    settings.suffix = "qrvx";
    settings.url = "https://ranks.example/";
    platform.platform.leaderboard = &settings;
    StartWith();
    Run(0.2);
    ASSERT_EQ(platform.http.requests.size(), 1u);

    StartGame();
    platform.http.Answer(0,
                         R"({"leaderboard": [], "player": {"name": "Tester", "earned": "0", "ranking": 1}})");
    platform.http.Poll();
    EXPECT_EQ(LeaderboardManager::instance->lastAnswer, "") << "the new scene's manager asked nothing yet";
    Run(0.2);
    EXPECT_EQ(platform.http.requests.size(), 2u) << "the new scene asks for itself";
}

}  // namespace
}  // namespace quorvane::test
