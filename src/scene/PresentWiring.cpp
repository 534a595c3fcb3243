#include "scene/PresentWiring.h"
#include "scene/SceneParts.h"

#include "engine/AnimationNames.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "rewards/FloatingPresentManager.h"
#include "rewards/PresentRewardPanel.h"
#include "scene/GameSceneBuilder.h"
#include "scene/Palette.h"

namespace quorvane {

namespace {

using namespace scene_parts;
using namespace palette;

// Over the pieces and the box countdowns, under the tutorial, the hand and every panel.
constexpr int PRESENT_ORDER = 5;
// Where the present floats: over the board's upper rows, drifting to either side.
constexpr Vector3 PRESENT_AT{0, 3.6f, 0};
constexpr float PRESENT_SIZE = 1.9f;
constexpr float DRIFT_WIDTH = 3.0f;
constexpr float DRIFT_SECONDS = 12;
// One bob of the "Floating" animation, seconds; it loops while the present shows.
constexpr float FLOATING_SECONDS = 1.6f;

void BuildFloatingPresent(GameScene& g, PresentParts& parts) {
    Element& root = g.scene->Root();
    // The button itself is clear: its glow has to lie behind the present's picture, so both are parts of it.
    parts.present =
        AddButton(root, "floatingPresent", "", Color::Clear(), PRESENT_AT, {PRESENT_SIZE, PRESENT_SIZE});
    AddDecoration(*parts.present, "floatingPresent.glow", "glow", PRESENT_GLOW, {0, 0, 0},
                  {PRESENT_SIZE * 1.7f, PRESENT_SIZE * 1.7f});
    AddDecoration(*parts.present, "floatingPresent.picture", "present", WHITE, {0, 0, 0},
                  {PRESENT_SIZE, PRESENT_SIZE});
    parts.present->overrideSorting = true;
    parts.present->sortingOrder = PRESENT_ORDER;
    parts.presentAnimator = parts.present->AddAnimator();
    parts.presentAnimator->AddState(AnimationNames::FLOATING, FLOATING_SECONDS, true);
    parts.present->SetActive(false);

    parts.presentManager = g.scene->AddComponent<FloatingPresentManager>();
    parts.presentManager->present = parts.present;
    parts.presentManager->presentAnimator = parts.presentAnimator;
    parts.presentManager->driftWidth = DRIFT_WIDTH;
    parts.presentManager->driftSeconds = DRIFT_SECONDS;
}

void BuildOfferButtons(GameScene& g, PresentParts& parts) {
    PresentRewardPanel* panel = g.shop.presentRewardPanel;
    Element* window = g.WindowByKey(PresentRewardPanel::SCREEN);
    // Leaving here keeps both button pointers null and the present without a click listener.
    if (panel == nullptr || window == nullptr) {
        return;
    }
    // The "5" is only the label; the charge is made in BuyWithGems.
    parts.gemBtn = AddPayButton(*window, "presentGemBtn", "gem", "5", GEM_BUY, {-2.15f, -4.0f, 0});
    parts.adBtn = AddPayButton(*window, "presentAdBtn", "iconAd", "FREE", BUTTON, {2.15f, -4.0f, 0});
    parts.gemBtn->onClick.AddListener([panel] { panel->BuyWithGems(); });
    parts.adBtn->onClick.AddListener([panel] { panel->BuyWithAdWatch(); });
    parts.present->onClick.AddListener([panel] { panel->SetUpRandom(); });
}

}  // namespace

PresentParts WirePresent(GameScene& g) {
    PresentParts parts;
    // Must come first: BuildOfferButtons adds a listener to the present made here.
    BuildFloatingPresent(g, parts);
    BuildOfferButtons(g, parts);
    return parts;
}

}  // namespace quorvane
