#include "scene/RewardsWiring.h"
#include "scene/SceneParts.h"

#include "earnings/DoubleRewardBtn.h"
#include "earnings/DoubleRewardPanel.h"
#include "earnings/RewardScreen.h"
#include "economy/Constants.h"
#include "engine/Bar.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Panel.h"
#include "engine/Text.h"
#include "rewards/PremiumManager.h"
#include "scene/GameSceneBuilder.h"
#include "scene/Palette.h"
#include "ui/ScreenManager.h"

namespace quorvane {

namespace {

using namespace scene_parts;
using namespace palette;

// The reward screen's window: a glow behind the picture of the reward, the amount and the confirm button.
void BuildRewardContent(GameScene& g, RewardsParts& parts) {
    Panel* panel = g.ScreenByKey(RewardScreen::SCREEN);
    Element* window = g.WindowByKey(RewardScreen::SCREEN);
    if (panel == nullptr || window == nullptr) {
        return;
    }
    AddText(*window, "rewardCaption", "You got", 0.5f, {0, 4.3f, 0}, {8.6f, 0.7f}, INK);
    AddDecoration(*window, "rewardScreen.glow", "glow", GOLD, {0, 1.4f, 0}, {7.6f, 7.6f});
    parts.rewardCoinsImage =
        AddDecoration(*window, "rewardCoinsImage", "coin", WHITE, {0, 1.4f, 0}, {4.0f, 4.0f});
    parts.rewardGemsImage =
        AddDecoration(*window, "rewardGemsImage", "gem", WHITE, {0, 1.4f, 0}, {4.0f, 4.0f});
    parts.rewardGemsImage->SetActive(false);
    parts.rewardAmountTxt =
        AddText(*window, "rewardAmountTxt", "", 1.0f, {0, -1.9f, 0}, {8.6f, 1.2f}, AMOUNT);
    // Why the reward came, for the callers that say (the daily bonus, a day of the streak).
    parts.rewardReasonTxt =
        AddText(*window, "rewardReasonTxt", "", 0.32f, {0, -3.0f, 0}, {8.6f, 0.5f}, INK_SOFT);
    parts.rewardReasonTxt->SetActive(false);
    parts.rewardClaimBtn = AddButton(*window, "rewardClaimBtn", "rounded", BUY, {0, -4.3f, 0}, {4.6f, 1.4f});
    AddText(*parts.rewardClaimBtn, "rewardClaimBtn.label", "CLAIM", 0.55f, {0, 0, 0}, {4.2f, 0.8f});
    // Claiming is the back operation, as the close control is: it starts the counts.
    parts.rewardClaimBtn->onClick.AddListener([] {
        if (ScreenManager::instance != nullptr) {
            ScreenManager::instance->GoBack();
        }
    });

    parts.rewardScreen = g.scene->AddComponent<RewardScreen>(panel);
    parts.rewardScreen->amountTxt = parts.rewardAmountTxt;
    parts.rewardScreen->coinsImage = parts.rewardCoinsImage;
    parts.rewardScreen->gemsImage = parts.rewardGemsImage;
    parts.rewardScreen->reasonTxt = parts.rewardReasonTxt;
}

// The boost panel's window: the rocket, what a boost does, the time left against the cap and the two
// ways to add time.
void BuildBoostContent(GameScene& g, RewardsParts& parts) {
    Panel* panel = g.ScreenByKey(DoubleRewardPanel::SCREEN);
    Element* window = g.WindowByKey(DoubleRewardPanel::SCREEN);
    if (panel == nullptr || window == nullptr) {
        return;
    }
    Image* disc = AddDecoration(*window, "boostPanel.disc", "circle", BOOST, {0, 3.1f, 0}, {3.0f, 3.0f});
    // The rocket is a child of the disc, so its zero position is the disc's centre and it moves
    // along with the disc.
    AddDecoration(*disc, "boostPanel.rocket", "iconRocket", WHITE, {0, 0, 0}, {2.0f, 2.0f});
    // The minutes here and in the cap line below are plain text, so they must be changed by hand
    // along with the durations they describe. By these labels, ten boosts fill the cap from empty:
    // 10 * 3 = 30.
    AddText(*window, "boostPanel.caption", "Double income for 3 minutes", 0.46f, {0, 1.0f, 0}, {8.6f, 0.6f},
            INK);
    // The frame is larger than the bar over it, leaving an edge of 0.2 at each end, (7.6 - 7.2) /
    // 2, and 0.15 above and below, (0.8 - 0.5) / 2.
    AddImage(*window, "boostPanel.barFrame", "rounded", CARD_EDGE, {0, -0.3f, 0}, {7.6f, 0.8f})
        ->raycastTarget = false;
    parts.boostBarFill = Add<Bar>(*window, "boostBarFill", {0, -0.3f, 0}, {7.2f, 0.5f});
    parts.boostBarFill->fillColor = BOOST;
    parts.boostBarFill->backColor = PICTURE_BACK;
    parts.boostTimeLeftTxt =
        AddText(*window, "boostTimeLeftTxt", "", 0.55f, {0, -1.35f, 0}, {8.6f, 0.8f}, AMOUNT);
    AddText(*window, "boostPanel.cap", "Up to 30 minutes", 0.34f, {0, -2.1f, 0}, {8.6f, 0.5f}, INK_SOFT);
    parts.boostGemBtn = AddPayButton(*window, "boostGemBtn", "gem", "5", GEM_BUY, {-2.15f, -3.9f, 0});
    parts.boostAdBtn = AddPayButton(*window, "boostAdBtn", "iconAd", "FREE", BUTTON, {2.15f, -3.9f, 0});

    DoubleRewardPanel* boost = g.scene->AddComponent<DoubleRewardPanel>(panel);
    boost->barFill = parts.boostBarFill;
    boost->timeLeftText = parts.boostTimeLeftTxt;
    // Only the ad button is handed over; the gem button reaches the panel just through its
    // listener.
    boost->adButton = parts.boostAdBtn;
    // Both listeners hold a plain pointer to the component, so it must live as long as the buttons
    // can be pressed.
    parts.boostGemBtn->onClick.AddListener([boost] { boost->AddDoubleRewardTime(); });
    parts.boostAdBtn->onClick.AddListener([boost] { boost->OnClickAdButton(); });
    parts.doubleRewardPanel = boost;
}

// The boost button's countdown takes the rocket's place while double income runs.
void BuildBoostButton(GameScene& g, RewardsParts& parts) {
    if (g.boostBtn == nullptr) {
        return;
    }
    parts.boostBtnTimeLeftTxt =
        AddText(*g.boostBtn, "boostBtn.timeLeftTxt", "", 0.34f, {0, 0.12f, 0}, {1.4f, 0.5f}, WHITE);
    // Hidden at first, so that the button starts with its rocket; the component gets both elements
    // to swap them.
    parts.boostBtnTimeLeftTxt->SetActive(false);
    parts.doubleRewardBtn = g.scene->AddComponent<DoubleRewardBtn>(g.boostBtn);
    parts.doubleRewardBtn->timeLeftTxt = parts.boostBtnTimeLeftTxt;
    parts.doubleRewardBtn->rocketImg = g.boostRocket;
}

}  // namespace

RewardsParts WireRewards(GameScene& g) {
    RewardsParts parts;
    // The calls set the scene order of the components: reward screen, boost panel, boost button,
    // then the premium manager.
    BuildRewardContent(g, parts);
    BuildBoostContent(g, parts);
    BuildBoostButton(g, parts);
    // Last: its test waits for the rest of start-up.
    parts.premiumManager = g.scene->AddComponent<PremiumManager>();
    return parts;
}

}  // namespace quorvane
