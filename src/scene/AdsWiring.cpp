/*
 * Builds the scene objects that rewarded ads need and connects them to their components. WireAds
 * adds the initializing script in every case, but the full-screen promotion only when simulated
 * ads are passed in. WireAdButtonLooks gives each ad button it finds a hidden waiting ring beside
 * its icon and registers the three together. It looks the buttons up by name, so it must run after
 * the panels that hold them are built.
 */
#include "scene/AdsWiring.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/TvCatalogue.h"
#include "engine/Bar.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Panel.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "scene/GameSceneBuilder.h"
#include "scene/Palette.h"
#include "scene/SceneParts.h"
#include "ui/AdButtonLooks.h"
#include "ui/AdScreen.h"
#include "ui/InitializeAdsScript.h"
#include "ui/SoundManager.h"

namespace quorvane {

namespace {

using namespace scene_parts;
using namespace palette;

// Over the panels and the banner.
constexpr int AD_ORDER = 30;
// TVs paraded by the promotion, picked evenly along the catalogue.
constexpr int AD_TVS = 5;
// The panels' ad buttons, each with its ad picture NAME.icon.
constexpr const char* AD_BUTTONS[] = {"offlineAdBtn", "boostAdBtn", "dailyDoubleAdBtn", "spinAdBtn",
                                      "presentAdBtn"};
// Eight dots stand 45 degrees apart. The fade in AddWaitingRing takes 0.11 from each further dot,
// so more than ten dots would bring the alpha below zero.
constexpr int RING_DOTS = 8;

// A ring of dots fading along it, in the place of `icon`, so that its turn shows.
Element* AddWaitingRing(Element& button, const Element& icon, const std::string& name) {
    // A child of the button at the icon's own place and size, so it moves with the button and the
    // two can be swapped without a shift.
    auto* ring = Add<Element>(button, name, icon.localPosition, icon.size);
    // The dots' centres lie at 0.36 of the icon's width and each dot is 0.2 wide, so the ring
    // reaches 0.46 and stays within the icon's half width of 0.5.
    const float radius = 0.36f * icon.size.x;
    for (int i = 0; i < RING_DOTS; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / RING_DOTS;
        Color c = WHITE;
        // The first dot is opaque and the last has 1 - 0.11 * 7 = 0.23; with equal dots a turning
        // ring would look nearly still.
        c.a = 1.0f - 0.11f * static_cast<float>(i);
        AddDecoration(*ring, name + ".dot" + std::to_string(i), "circle", c,
                      {radius * std::cos(angle), radius * std::sin(angle), 0},
                      {0.2f * icon.size.x, 0.2f * icon.size.x});
    }
    // Starts hidden, so that the button shows its icon at first.
    ring->SetActive(false);
    return ring;
}

void BuildAdScreen(AdScreen& a, Element& root) {
    a.screen = Add<Panel>(root, "adScreen", {0, 0, 0}, {10.8f, 19.2f});
    a.screen->picture = "white";
    a.screen->color = AD_BACK;
    // The order below counts only with this override, which lifts the screen out of its parent's
    // sorting.
    a.screen->overrideSorting = true;
    a.screen->sortingOrder = AD_ORDER;

    a.tag = AddText(*a.screen, "adScreen.tag", "AD", 0.42f, {-4.1f, 8.75f, 0}, {2.2f, 0.6f}, GOLD, true,
                    TextAlignment::Left);
    a.countdown = AddText(*a.screen, "adScreen.countdown", "", 0.42f, {-1.4f, 8.75f, 0}, {3.6f, 0.6f}, WHITE,
                          true, TextAlignment::Left);

    AddDecoration(*a.screen, "adScreen.backGlow", "glow", AD_BACK_GLOW, {0, -4.5f, 0}, {16.0f, 14.0f});
    a.glow = AddDecoration(*a.screen, "adScreen.glow", "glow", AD_GLOW, {0, 1.8f, 0}, {9.0f, 9.0f});
    Element* stage = Add<Element>(*a.screen, "adScreen.stage", {0, 1.8f, 0}, {10.0f, 3.0f});
    const std::vector<ObjectInfo> catalogue = TvCatalogue::Entries();
    // Kept at 0 for an empty catalogue, where size - 1 would be -1; the loop then makes no
    // pictures at all.
    const int last = std::max(0, static_cast<int>(catalogue.size()) - 1);
    for (int i = 0; i < AD_TVS && !catalogue.empty(); ++i) {
        // Multiplied before dividing, so that the integer division spreads the picks from the
        // first entry to the last: with 30 entries, last is 29 and the tiers are 0, 7, 14, 21 and
        // 29. A catalogue shorter than five repeats entries.
        const int tier = last * i / (AD_TVS - 1);
        a.tvs.push_back(AddDecoration(*stage, "adScreen.tv" + std::to_string(i), catalogue[tier].objectSprite,
                                      WHITE, {0, 0, 0}, {1.7f, 1.7f}));
    }
    AddText(*a.screen, "adScreen.title", "QUORVANE", 1.1f, {0, 6.2f, 0}, {9.0f, 1.3f}, GOLD);
    a.headline = AddText(*a.screen, "adScreen.headline", "", 0.62f, {0, -2.6f, 0}, {9.6f, 0.9f});
    AddText(*a.screen, "adScreen.offer", "Play now and build your TV empire", 0.4f, {0, -4.0f, 0},
            {9.6f, 0.6f}, RIM, false);
    // The promotion's call to play: part of the picture, not a control.
    Image* play = AddDecoration(*a.screen, "adScreen.play", "rounded", BUY, {0, -5.6f, 0}, {5.0f, 1.4f});
    AddText(*play, "adScreen.play.label", "PLAY NOW", 0.6f, {0, 0, 0}, {4.6f, 0.9f});

    a.progress = Add<Bar>(*a.screen, "adScreen.progress", {0, -9.3f, 0}, {10.8f, 0.22f});
    a.progress->fillColor = GOLD;
    a.progress->backColor = AD_BAR_BACK;

    a.skipHint =
        AddText(*a.screen, "adScreen.skipHint", "", 0.4f, {3.4f, 8.75f, 0}, {3.0f, 0.6f}, RIM, false);
    // The skip button has the same centre as the hint above, and the close button below overlaps
    // it too, so these are meant to be shown in turn and not together.
    a.skipButton = AddButton(*a.screen, "adScreen.skip", "rounded", AD_SKIP, {3.4f, 8.75f, 0}, {2.8f, 0.95f});
    AddText(*a.skipButton, "adScreen.skip.label", "SKIP  >", 0.42f, {0, 0, 0}, {2.6f, 0.6f});
    // Said before the choice, as it is after it (the note below).
    AddText(*a.skipButton, "adScreen.skip.note", "No reward if you skip", 0.3f, {-0.3f, -0.85f, 0},
            {3.4f, 0.45f}, RIM, false);
    a.closeButton = AddButton(*a.screen, "adScreen.close", "circle", CLOSE, {4.35f, 8.7f, 0}, {1.05f, 1.05f});
    AddText(*a.closeButton, "adScreen.close.label", "X", 0.55f, {0, 0, 0}, {0.9f, 0.7f});
    // Hidden as a whole once built; its parts are children and go with it.
    a.screen->SetActive(false);
}

}  // namespace

AdButtonLooks* WireAdButtonLooks(GameScene& g) {
    auto* looks = g.scene->AddComponent<AdButtonLooks>();
    for (const char* name : AD_BUTTONS) {
        Element* button = g.scene->Root().Find(name);
        Element* icon = button != nullptr ? button->FindChild(std::string(name) + ".icon") : nullptr;
        // A button that is absent, or has no child named after it with ".icon", is passed over and
        // keeps its plain look.
        if (icon == nullptr) {
            continue;
        }
        looks->looks.push_back(
            {button, icon, AddWaitingRing(*button, *icon, std::string(name) + ".waiting")});
    }
    return looks;
}

AdsParts WireAds(GameScene& g, SimulatedAds* simulated) {
    Scene& scene = *g.scene;
    AdsParts parts;
    if (simulated != nullptr) {
        parts.adScreen = scene.AddComponent<AdScreen>();
        parts.adScreen->ads = simulated;
        // Without a sound manager the screen gets a null music source.
        parts.adScreen->music = g.soundManager != nullptr ? g.soundManager->musicSource : nullptr;
        BuildAdScreen(*parts.adScreen, scene.Root());
    }
    parts.initializeAds = scene.AddComponent<InitializeAdsScript>();
    return parts;
}

}  // namespace quorvane
