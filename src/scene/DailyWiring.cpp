#include "scene/DailyWiring.h"
#include "scene/SceneParts.h"

#include <string>

#include "economy/Constants.h"
#include "engine/Button.h"
#include "engine/Group.h"
#include "engine/Image.h"
#include "engine/Panel.h"
#include "engine/Text.h"
#include "rewards/DailyCountdown.h"
#include "rewards/DailyIcon.h"
#include "rewards/DailyRewardItem.h"
#include "rewards/DailyRewardsPanel.h"
#include "scene/GameSceneBuilder.h"
#include "scene/Palette.h"

namespace quorvane {

namespace {

using namespace scene_parts;
using namespace palette;

constexpr const char* NORMAL_BG = "dailyTile";
constexpr const char* REDEEMABLE_BG = "dailyTileLit";
constexpr Vector2 TILE_SIZE{2.0f, 2.8f};

// Where day `index` (0 to 6) lies in the window: four days on the upper row, three under them.
Vector3 TilePosition(int index) {
    const float step = 2.2f;
    if (index < 4) {
        return {(index - 1.5f) * step, 2.7f, 0};
    }
    return {(index - 5.0f) * step, -0.4f, 0};
}

// One day's tile: the opacity group over the claim button, whose picture is the tile's background, with
// the day, a gem and the day's amount on it.
void BuildTile(GameScene& g, Element& window, DailyParts& parts, DailyRewardsPanel* panel, int index) {
    const std::string n = "dailyTile" + std::to_string(index + 1);
    auto* group = Add<Group>(window, n, TilePosition(index), TILE_SIZE);
    Button* claim = AddButton(*group, n + ".claim", NORMAL_BG, WHITE, {0, 0, 0}, TILE_SIZE);
    AddText(*claim, n + ".day", "DAY " + std::to_string(index + 1), 0.36f, {0, 0.95f, 0}, {1.8f, 0.5f}, INK);
    AddDecoration(*claim, n + ".gem", "gem", WHITE, {0, 0.05f, 0}, {1.1f, 1.1f});
    const int32_t gems = Constants::DAILY_REWARDS_GEMS[static_cast<size_t>(index)];
    Text* amount =
        AddText(*claim, n + ".amount", std::to_string(gems), 0.48f, {0, -0.9f, 0}, {1.8f, 0.6f}, INK);

    // Only the claimable tile shows it: which tile pays today, at a glance. It takes pointers for its
    // button, so that a tap on its part over the tile's top edge claims too.
    Image* sign = AddImage(*claim, n + ".claimSign", "rounded", BUY, {0, 1.42f, 0}, {1.7f, 0.52f});
    AddText(*sign, n + ".claimSign.label", "CLAIM", 0.32f, {0, 0, 0}, {1.5f, 0.45f});
    sign->SetActive(false);

    auto* item = g.scene->AddComponent<DailyRewardItem>(group);
    item->group = group;
    item->claimButton = claim;
    item->background = claim;
    item->claimSign = sign;
    item->normalBg = NORMAL_BG;
    item->redeemableBg = REDEEMABLE_BG;
    // Every tile claims today's reward: the day paid is the streak's, whichever tile was pressed.
    claim->onClick.AddListener([panel] { panel->RedeemItem(); });

    parts.items[static_cast<size_t>(index)] = item;
    parts.tileButtons[static_cast<size_t>(index)] = claim;
    parts.tileAmounts[static_cast<size_t>(index)] = amount;
    panel->rewardItems[static_cast<size_t>(index)] = item;
}

void BuildDoubleButton(Element& window, DailyParts& parts, DailyRewardsPanel* panel) {
    AddText(window, "dailyHint", "Come back every day for more gems!", 0.4f, {0, -2.35f, 0}, {8.6f, 0.6f},
            INK_SOFT);
    parts.countdownTxt = AddText(window, "dailyNextTxt", "", 0.36f, {0, -3.0f, 0}, {8.6f, 0.5f}, INK);
    parts.countdownTxt->SetActive(false);
    parts.doubleAdGroup = Add<Group>(window, "dailyDoubleAd", {0, -4.2f, 0}, {4.8f, 1.5f});
    parts.doubleAdBtn =
        AddButton(*parts.doubleAdGroup, "dailyDoubleAdBtn", "rounded", BUTTON, {0, 0, 0}, {4.8f, 1.5f});
    AddDecoration(*parts.doubleAdBtn, "dailyDoubleAdBtn.icon", "iconAd", WHITE, {-1.55f, 0, 0},
                  {0.95f, 0.95f});
    AddText(*parts.doubleAdBtn, "dailyDoubleAdBtn.label", "x2 GEMS", 0.5f, {0.45f, 0, 0}, {3.2f, 0.7f});
    parts.doubleAdBtn->onClick.AddListener([panel] { panel->OnClickAdButton(); });
    panel->doubleAdBtn = parts.doubleAdGroup;
}

}  // namespace

DailyParts WireDaily(GameScene& g) {
    DailyParts parts;
    Panel* screen = g.ScreenByKey(DailyRewardsPanel::SCREEN);
    Element* window = g.WindowByKey(DailyRewardsPanel::SCREEN);
    if (screen != nullptr && window != nullptr) {
        // On no element: it starts with the game (registering for the ads and setting the looks), not
        // when its panel first opens.
        DailyRewardsPanel* panel = g.scene->AddComponent<DailyRewardsPanel>();
        for (int i = 0; i < DailyRewardsPanel::DAYS; ++i) {
            BuildTile(g, *window, parts, panel, i);
        }
        BuildDoubleButton(*window, parts, panel);
        parts.dailyRewardsPanel = panel;
        parts.dailyCountdown = g.scene->AddComponent<DailyCountdown>(screen);
        parts.dailyCountdown->countdownTxt = parts.countdownTxt;
    }
    if (g.dailyBtn != nullptr) {
        parts.dailyIcon = g.scene->AddComponent<DailyIcon>(g.dailyBtn);
    }
    return parts;
}

}  // namespace quorvane
