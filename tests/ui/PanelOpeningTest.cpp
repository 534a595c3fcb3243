#include "ui/PanelOpening.h"

#include <gtest/gtest.h>

#include "common/GameFixture.h"
#include "engine/AnimationNames.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Group.h"
#include "engine/Panel.h"
#include "ui/ScreenManager.h"

namespace quorvane::test {
namespace {

class PanelOpeningTest : public GameFixture {
  protected:
    Animator& WindowOf(const char* key) {
        for (const ScreenPanel& s : game.screens) {
            if (s.key == key) {
                return *s.window->GetAnimator();
            }
        }
        throw std::logic_error("no panel for a key");
    }
};

// The window grows and fades in each time its panel opens, but the panel is open, on top and taking
// taps from the first moment: the look never holds the game up.
TEST_F(PanelOpeningTest, EveryOpeningPlaysTheAnimationWhileThePanelIsAlreadyOpen) {
    StartWith();
    Animator& settings = WindowOf("settings");
    EXPECT_TRUE(settings.CurrentState().empty()) << "nothing plays before the panel first opens";

    ScreenManager::instance->GoToScreen("settings");
    EXPECT_TRUE(game.ScreenByKey("settings")->IsActiveSelf());
    EXPECT_EQ(ScreenManager::instance->currentScreen, "settings");
    EXPECT_EQ(settings.CurrentState(), AnimationNames::PANEL_OPEN);
    EXPECT_TRUE(settings.IsPlaying());
    for (const ScreenPanel& s : game.screens) {
        if (s.key == "settings") {
            EXPECT_TRUE(s.closeButton->IsInteractable()) << "the close button works while the window grows";
        }
    }
    Frame(GameSceneBuilder::PANEL_OPEN_SECONDS + 0.05f);
    EXPECT_FALSE(settings.IsPlaying());

    // Closed and opened again: it plays from the start once more.
    ScreenManager::instance->GoBack();
    ScreenManager::instance->GoToScreen("settings");
    EXPECT_TRUE(settings.IsPlaying());
    EXPECT_LT(settings.NormalizedTime(), 0.01f);
}

// Closing the last open panel leaves a short fade of an empty window behind; the panel itself is closed
// at once. A panel closed while another stays open leaves nothing behind.
TEST_F(PanelOpeningTest, TheLastPanelClosedFadesOutWithoutHoldingTheGameUp) {
    StartWith([](Data& d) {
        d.highestTier = 7;
        d.coins = 0;
    });
    Animator& fade = *game.panelClosingAnimator;
    ScreenManager::instance->GoToScreen("shop");
    // Too few coins: the coins offer opens over the shop; closing it leaves the shop open.
    ScreenManager::instance->GoToScreen("presentreward");
    ScreenManager::instance->GoBack();
    EXPECT_FALSE(game.ScreenByKey("presentreward")->IsActiveSelf());
    ASSERT_TRUE(game.ScreenByKey("shop")->IsActiveSelf());
    EXPECT_EQ(fade.PlayCount("PanelClose"), 0);

    ScreenManager::instance->GoBack();
    EXPECT_FALSE(game.ScreenByKey("shop")->IsActiveSelf()) << "closed at once";
    EXPECT_EQ(ScreenManager::instance->currentScreen, "main");
    EXPECT_EQ(fade.PlayCount("PanelClose"), 1);
    EXPECT_TRUE(fade.IsPlaying());
    EXPECT_FALSE(game.panelClosing->BlocksRaycastsInHierarchy());
    Frame(GameSceneBuilder::PANEL_CLOSE_SECONDS + 0.05f);
    EXPECT_FALSE(fade.IsPlaying());
}

}  // namespace
}  // namespace quorvane::test
