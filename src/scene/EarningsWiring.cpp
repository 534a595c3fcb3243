/*
 * Puts the earnings components on the game scene and fills the offline earnings window.
 * WireEarnings adds the earnings manager and the gems display manager first, then the coin and gem
 * counters, and last the offline panel. BuildOfflineContent makes the window's elements and leaves
 * their pointers in EarningsParts, from which WireEarnings hands the texts to the panel component
 * and connects the two buttons. Links to navigation and the reward screen, which are wired later,
 * are set by LinkParts.
 */
#include "scene/EarningsWiring.h"
#include "scene/SceneParts.h"

#include <string>

#include "earnings/CurrencyDisplay.h"
#include "earnings/EarningsManager.h"
#include "earnings/GemTextUpdater.h"
#include "earnings/GemsDisplayManager.h"
#include "earnings/OfflineEarningPanel.h"
#include "engine/Button.h"
#include "engine/Group.h"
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

// The offline panel's window: the caption, the amount, the ad offer's amount and the collect control.
void BuildOfflineContent(Element& parent, EarningsParts& parts) {
    parts.offlineAwayTxt = AddText(parent, "offlineAwayTxt", "", 0.5f, {0, 4.3f, 0}, {8.6f, 0.7f}, INK, true);
    parts.offlineCapTxt = AddText(parent, "offlineCapTxt", "", 0.3f, {0, 3.72f, 0}, {8.6f, 0.4f}, INK_SOFT);
    // Starts hidden, unlike the away text above it; the panel component receives it as capTxt.
    parts.offlineCapTxt->SetActive(false);
    AddText(parent, "offlineCaption", "While you were away you earned", 0.42f, {0, 3.2f, 0}, {8.6f, 0.6f},
            INK);
    parts.offlineAmountTxt =
        AddText(parent, "offlineAmountTxt", "", 1.0f, {0, 1.8f, 0}, {8.6f, 1.2f}, AMOUNT);
    // The ad offer's row: what an ad adds, beside the button that shows the ad.
    auto* offer = Add<Group>(parent, "offlineAdOffer", {0, 0.1f, 0}, {8.6f, 1.6f});
    AddText(*offer, "offlineAdOfferCaption", "Watch an ad for", 0.38f, {-1.55f, 0.4f, 0}, {5.3f, 0.5f}, INK);
    parts.offlineWatchAdAmountTxt =
        AddText(*offer, "offlineWatchAdAmountTxt", "", 0.6f, {-1.55f, -0.3f, 0}, {5.3f, 0.8f}, AMOUNT);
    parts.offlineAdBtn = AddButton(*offer, "offlineAdBtn", "rounded", BUTTON, {2.6f, 0, 0}, {3.2f, 1.3f});
    AddDecoration(*parts.offlineAdBtn, "offlineAdBtn.icon", "iconAd", WHITE, {-0.95f, 0, 0}, {0.8f, 0.8f});
    AddText(*parts.offlineAdBtn, "offlineAdBtn.label", "x3", 0.55f, {0.4f, 0, 0}, {1.9f, 0.8f});

    // A heap of coins over the collect button: what the player is about to take.
    const float coinX[] = {-1.0f, 1.0f, 0.0f};
    // Two coins sit side by side at x -1 and 1, with the third 0.35 higher between them. At 1.5
    // wide, the middle one spans -0.75 to 0.75 and overlaps each neighbour by 0.5.
    const float coinY[] = {-2.05f, -2.05f, -1.7f};
    for (int i = 0; i < 3; ++i) {
        AddDecoration(parent, "offlineCoins." + std::to_string(i), "coin", WHITE, {coinX[i], coinY[i], 0},
                      {1.5f, 1.5f});
    }

    auto* collect = Add<Button>(parent, "offlineCollectBtn", {0, -4.2f, 0}, {4.6f, 1.4f});
    collect->picture = "rounded";
    collect->color = BUY;
    AddText(*collect, "offlineCollectBtn.label", "COLLECT", 0.55f, {0, 0, 0}, {4.2f, 0.8f}, WHITE);
    parts.offlineCollectBtn = collect;
}

}  // namespace

EarningsParts WireEarnings(GameScene& g) {
    Scene& scene = *g.scene;
    EarningsParts parts;

    parts.earningsManager = scene.AddComponent<EarningsManager>();
    // Before any gem counter: the counters register with it when they show.
    parts.gemsDisplayManager = scene.AddComponent<GemsDisplayManager>();

    // A counter whose text is absent is skipped and its pointer stays null. BuildTopBar makes the
    // coin text, income text and multiplier badge together, so this one test stands for the group.
    if (g.coinText != nullptr) {
        parts.coinDisplay = scene.AddComponent<CurrencyDisplay>(g.coinText);
        parts.coinDisplay->numberTxt = g.coinText;
        parts.coinDisplay->coinsPerSecondsTxt = g.incomeText;
        parts.coinDisplay->multiplierTxt = g.multiplierText;
        parts.coinDisplay->multiplierBadge = g.multiplierBadge;
        parts.coinDisplay->earningManager = parts.earningsManager;
    }
    if (g.gemText != nullptr) {
        parts.gemCounter = scene.AddComponent<GemTextUpdater>(g.gemText);
        parts.gemCounter->gemsTxt = g.gemText;
    }

    // The offline panel has no key: only its owner shows it.
    const ScreenPanel& screen = g.screens.at(ScreenManager::OFFLINE_EARNINGS_INDEX);
    // The entry is found by position: BuildPanels must already have filled the list in
    // SCREEN_TABLE order, and at() throws if the list is too short. ScreenByKey returns null for
    // an empty key, so it can't find this panel.
    Panel* offline = screen.panel;
    if (offline != nullptr) {
        // Must come before the assignments below, which copy the text pointers this call stores in
        // parts.
        BuildOfflineContent(*screen.window, parts);
        parts.offlinePanel = scene.AddComponent<OfflineEarningPanel>(offline);
        parts.offlinePanel->amountTxt = parts.offlineAmountTxt;
        parts.offlinePanel->watchAdAmountTxt = parts.offlineWatchAdAmountTxt;
        parts.offlinePanel->awayTxt = parts.offlineAwayTxt;
        parts.offlinePanel->capTxt = parts.offlineCapTxt;
        parts.offlinePanel->earningManager = parts.earningsManager;
        parts.earningsManager->offlinePanel = parts.offlinePanel;

        // The listeners capture this pointer by value. Capturing the local parts by reference
        // would leave them dangling once the function returns.
        OfflineEarningPanel* panel = parts.offlinePanel;
        Clicks(parts.offlineCollectBtn);
        parts.offlineCollectBtn->onClick.AddListener([panel] { panel->Collect(); });
        parts.offlineAdBtn->onClick.AddListener([panel] { panel->OnClickAdButton(); });
    }
    return parts;
}

}  // namespace quorvane
