/*
 * Builds the contents of the spin panel and of the spin reward panel, then creates the component
 * that runs each. Each builder looks up its panel and window by the screen's key, adds the
 * elements, keeps their pointers in the shared `SpinParts` and hands the component those it works
 * with. Taps on the two spin buttons go to `SpinScreen`, while the claim button goes to the
 * `ScreenManager`. The two components are joined last, once both builders have run, so that the
 * spin screen can reach the reward screen.
 */
#include "scene/SpinWiring.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/Button.h"
#include "engine/Group.h"
#include "engine/Image.h"
#include "engine/Panel.h"
#include "engine/Text.h"
#include "rewards/SpinRewardScreen.h"
#include "rewards/SpinScreen.h"
#include "scene/GameSceneBuilder.h"
#include "scene/Palette.h"
#include "scene/SceneParts.h"
#include "ui/ScreenManager.h"

namespace quorvane {

namespace {

using namespace scene_parts;
using namespace palette;

// In window units: centred at y 1 with a size of 7, the wheel spans y -2.5 to 4.5, just clear of
// the spin buttons, whose top edge is at -3.6 + 0.75 = -2.85.
constexpr float WHEEL_SIZE = 7.0f;
constexpr float WHEEL_Y = 1.0f;
constexpr float MARK_RADIUS = 2.25f;
// A dark rim round the marks' words, so that they read on every sector's colour.
constexpr float MARK_OUTLINE = 0.035f;
constexpr Color MARK_SHADOW{0.08f, 0.06f, 0.16f, 0.85f};

// What a sector's mark shows: a picture, a short label under it ("6h", "10") and what the label counts.
struct SectorMark {
    const char* picture;
    const char* label;
    const char* caption;
};

// Sector k ends under the pointer after the wheel turned clockwise by k × 60 degrees, so it carries the
// reward of that rest angle.
constexpr std::array<SectorMark, 6> SECTOR_MARKS{{
    {"iconRocket", "x5", "income 2 min"},
    {"coin", "6h", "coins"},
    {"gem", "10", "gems"},
    {"iconRocket", "x2", "income 6 min"},
    {"coin", "2h", "coins"},
    {"goldenBox", "6", "golden boxes"},
}};

// A mark on the wheel at `degrees` counter-clockwise from the top. It starts upright and the wheel keeps it
// so as it turns: a label read upside down ("h9" for "6h") reads wrong.
Element* AddSectorMark(Image& wheel, int k, const SectorMark& mark) {
    const float degrees = 60.0f * static_cast<float>(k);
    const float radians = degrees * 3.14159265f / 180.0f;
    const std::string name = "spinWheel.sector" + std::to_string(k);
    // The sine is negated to go counter-clockwise: sector 1, at 60 degrees, lands at about (-1.95,
    // 1.13), left of the top, and a clockwise turn of 60 degrees brings it under the pointer. The
    // mark is a child of the wheel, so it is carried round with it.
    auto* e = Add<Element>(
        wheel, name, {-MARK_RADIUS * std::sin(radians), MARK_RADIUS * std::cos(radians), 0}, {1.8f, 1.9f});
    AddDecoration(*e, name + ".icon", mark.picture, WHITE, {0, 0.45f, 0}, {0.9f, 0.9f});
    Text* label = AddText(*e, name + ".label", mark.label, 0.46f, {0, -0.3f, 0}, {1.8f, 0.6f}, WHITE);
    label->outline = MARK_OUTLINE;
    label->outlineColor = MARK_SHADOW;
    Text* caption = AddText(*e, name + ".caption", mark.caption, 0.28f, {0, -0.75f, 0}, {1.8f, 0.4f}, WHITE);
    caption->outline = MARK_OUTLINE;
    caption->outlineColor = MARK_SHADOW;
    return e;
}

// A spin button: its picture over what it costs.
Button* AddSpinButton(Element& parent, const std::string& name, const std::string& icon, const char* label,
                      Color color, Vector3 position) {
    Button* b = AddButton(parent, name, "rounded", color, position, {3.9f, 1.5f});
    // The picture sits at the left, spanning x -1.7 to -0.8 of the 3.9 wide button, and the label
    // is shifted right by 0.45 to make room for it.
    AddDecoration(*b, name + ".icon", icon, WHITE, {-1.25f, 0, 0}, {0.9f, 0.9f});
    AddText(*b, name + ".label", label, 0.46f, {0.45f, 0, 0}, {2.8f, 0.7f});
    return b;
}

// Without the panel or its window nothing is built, and the spin pointers in `parts` stay null.
void BuildWheel(GameScene& g, SpinParts& parts) {
    Panel* panel = g.ScreenByKey(SpinScreen::SCREEN);
    Element* window = g.WindowByKey(SpinScreen::SCREEN);
    if (panel == nullptr || window == nullptr) {
        return;
    }
    parts.wheel =
        AddDecoration(*window, "spinWheel", "wheel", WHITE, {0, WHEEL_Y, 0}, {WHEEL_SIZE, WHEEL_SIZE});
    // `wheelSectors` holds six elements, as `SECTOR_MARKS` does; a further mark needs both arrays
    // enlarged, and the 60 degree step changed.
    for (int k = 0; k < static_cast<int>(SECTOR_MARKS.size()); ++k) {
        parts.wheelSectors[static_cast<size_t>(k)] = AddSectorMark(*parts.wheel, k, SECTOR_MARKS[k]);
    }
    // Added to the window, not to the wheel, so that it stays put while the wheel turns. Its
    // centre is at 1 + 3.5 + 0.1 = 4.6, just above the wheel's top edge.
    parts.wheelPointer = AddDecoration(*window, "spinWheelPointer", "wheelPointer", CLOSE,
                                       {0, WHEEL_Y + WHEEL_SIZE / 2 + 0.1f, 0}, {0.9f, 0.9f});

    parts.spinGemBtn = AddSpinButton(*window, "spinGemBtn", "gem", "5", GEM_BUY, {-2.15f, -3.6f, 0});
    // The group carries the position and the button sits at its centre. `SpinScreen` is given the
    // group, not the button; the text with the spins available lies outside it, on the window.
    parts.spinAdGroup = Add<Group>(*window, "spinAdGroup", {2.15f, -3.6f, 0}, {3.9f, 1.5f});
    parts.spinAdBtn = AddSpinButton(*parts.spinAdGroup, "spinAdBtn", "iconAd", "FREE", BUTTON, {0, 0, 0});
    parts.spinsAvailableTxt =
        AddText(*window, "spinsAvailableTxt", "", 0.4f, {2.15f, -4.7f, 0}, {3.9f, 0.6f}, INK_SOFT);
    parts.spinComeBackTxt = AddText(*window, "spinComeBackTxt", "Come back tomorrow for more free spins!",
                                    0.36f, {0, -5.4f, 0}, {8.6f, 0.6f}, INK);
    parts.spinComeBackTxt->SetActive(false);

    SpinScreen* spin = g.scene->AddComponent<SpinScreen>(panel);
    spin->Circle = parts.wheel;
    // Copies the six mark pointers, so this must come after the loop that fills them.
    spin->uprightMarks.assign(parts.wheelSectors.begin(), parts.wheelSectors.end());
    spin->spinForAdGroup = parts.spinAdGroup;
    spin->spinsAvailable = parts.spinsAvailableTxt;
    spin->comeBackTxt = parts.spinComeBackTxt;
    // The close button is found through the scene's list of screens; if no entry has this key,
    // `BackBtn` is left as it was.
    for (const ScreenPanel& s : g.screens) {
        if (s.key == SpinScreen::SCREEN) {
            spin->BackBtn = s.closeButton;
        }
    }
    // Both listeners hold the bare component pointer, so the component must live as long as its
    // buttons can be tapped.
    parts.spinGemBtn->onClick.AddListener([spin] { spin->OnClickSpin(); });
    parts.spinAdBtn->onClick.AddListener([spin] { spin->OnClickSpinForAd(); });
    parts.spinScreen = spin;
}

void BuildRewardContent(GameScene& g, SpinParts& parts) {
    Panel* panel = g.ScreenByKey(SpinRewardScreen::SCREEN);
    Element* window = g.WindowByKey(SpinRewardScreen::SCREEN);
    if (panel == nullptr || window == nullptr) {
        return;
    }
    AddDecoration(*window, "spinReward.glow", "glow", GOLD, {0, 1.4f, 0}, {7.6f, 7.6f});
    // All five reward pictures share this place and size, so only one should be visible at a time.
    const Vector3 at{0, 1.4f, 0};
    const Vector2 size{4.0f, 4.0f};
    parts.coinsImage = AddDecoration(*window, "spinRewardCoinsImage", "coin", WHITE, at, size);
    parts.gemsImage = AddDecoration(*window, "spinRewardGemsImage", "gem", WHITE, at, size);
    parts.goldenBoxImage = AddDecoration(*window, "spinRewardGoldenBoxImage", "goldenBox", WHITE, at, size);
    parts.multiplier2Image = AddDecoration(*window, "spinRewardMultiplier2Image", "circle", BOOST, at, size);
    // The label is a child of the circle rather than of the window, so that it belongs to that
    // picture and needs no pointer of its own.
    AddText(*parts.multiplier2Image, "spinRewardMultiplier2Image.label", "x2", 1.4f, {0, 0, 0}, {3.6f, 2.0f});
    parts.multiplier5Image = AddDecoration(*window, "spinRewardMultiplier5Image", "circle", BADGE, at, size);
    AddText(*parts.multiplier5Image, "spinRewardMultiplier5Image.label", "x5", 1.4f, {0, 0, 0}, {3.6f, 2.0f});
    // The coins picture is left out of the list, so it is the one showing until another is chosen.
    for (Image* image :
         {parts.gemsImage, parts.goldenBoxImage, parts.multiplier2Image, parts.multiplier5Image}) {
        image->SetActive(false);
    }
    parts.amountTxt = AddText(*window, "spinRewardAmountTxt", "", 1.0f, {0, -1.9f, 0}, {8.6f, 1.2f}, AMOUNT);
    parts.claimBtn = AddButton(*window, "spinRewardClaimBtn", "rounded", BUY, {0, -4.3f, 0}, {4.6f, 1.4f});
    AddText(*parts.claimBtn, "spinRewardClaimBtn.label", "CLAIM", 0.55f, {0, 0, 0}, {4.2f, 0.8f});
    // Claiming is the back operation, as the close control is: back to the wheel, counting the reward in.
    parts.claimBtn->onClick.AddListener([] {
        // The manager is looked up at each tap, not when the button is wired; without one the tap
        // does nothing.
        if (ScreenManager::instance != nullptr) {
            ScreenManager::instance->GoBack();
        }
    });

    SpinRewardScreen* reward = g.scene->AddComponent<SpinRewardScreen>(panel);
    reward->amountTxt = parts.amountTxt;
    reward->coinsImage = parts.coinsImage;
    reward->gemsImage = parts.gemsImage;
    reward->goldenBoxImage = parts.goldenBoxImage;
    reward->multiplier2Image = parts.multiplier2Image;
    reward->multiplier5Image = parts.multiplier5Image;
    parts.spinRewardScreen = reward;
}

}  // namespace

SpinParts WireSpin(GameScene& g) {
    SpinParts parts;
    BuildWheel(g, parts);
    BuildRewardContent(g, parts);
    // Either panel may be missing. Without the spin screen there is nothing to join; without the
    // reward screen the spin screen is given null.
    if (parts.spinScreen != nullptr) {
        parts.spinScreen->spinRewardScreen = parts.spinRewardScreen;
    }
    return parts;
}

}  // namespace quorvane
