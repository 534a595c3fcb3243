#include "scene/RewardsWiring.h"
#include "scene/SceneParts.h"

#include "earnings/RewardScreen.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Panel.h"
#include "engine/Text.h"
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
}

}  // namespace

RewardsParts WireRewards(GameScene& g) {
    RewardsParts parts;
    BuildRewardContent(g, parts);
    return parts;
}

}  // namespace quorvane
