#pragma once

#include <array>

namespace quorvane {

struct GameScene;
class Button;
class Element;
class Group;
class Image;
class SpinRewardScreen;
class SpinScreen;
class Text;

// The spin wheel and its reward panel, as the wiring made them.
struct SpinParts {
    SpinScreen* spinScreen = nullptr;
    SpinRewardScreen* spinRewardScreen = nullptr;
    // Says why the wheel ignores a tap (too few gems, the wheel turning).

    // The wheel that turns, its reward marks (sector k sits k × 60 degrees counter-clockwise from the
    // top) and the pointer over it.
    Image* wheel = nullptr;
    std::array<Element*, 6> wheelSectors{};
    Image* wheelPointer = nullptr;
    Button* spinGemBtn = nullptr;
    Group* spinAdGroup = nullptr;
    Button* spinAdBtn = nullptr;
    Text* spinsAvailableTxt = nullptr;
    Text* spinComeBackTxt = nullptr;

    // The reward panel's pictures, amount and claim button (it goes back to the wheel).
    Image* coinsImage = nullptr;
    Image* gemsImage = nullptr;
    Image* goldenBoxImage = nullptr;
    Image* multiplier2Image = nullptr;
    Image* multiplier5Image = nullptr;
    Text* amountTxt = nullptr;
    Button* claimBtn = nullptr;
};

// Fills the spin panel with the wheel and its two spin buttons and the spin reward panel with its
// pictures, and creates their components. Runs after the navigation was wired.
SpinParts WireSpin(GameScene& g);

}  // namespace quorvane
