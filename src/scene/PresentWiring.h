#pragma once

namespace quorvane {

struct GameScene;
class Animator;
class Button;
class FloatingPresentManager;

// The floating present and the buttons of its reward panel, as the wiring made them.
struct PresentParts {
    FloatingPresentManager* presentManager = nullptr;
    // The tappable present over the board (hidden until its countdown ends) and its controller
    // ("Floating").
    Button* present = nullptr;
    Animator* presentAnimator = nullptr;
    // The reward panel's two ways to take the offer: 5 gems or an ad.
    Button* gemBtn = nullptr;
    Button* adBtn = nullptr;
};

// Creates the floating present over the board and the buttons of the present reward panel, whose offer
// the shop's wiring made. Runs after the shop was wired.
PresentParts WirePresent(GameScene& g);

}  // namespace quorvane
