#pragma once

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace quorvane {

class Animator;
class Element;

// The present that floats over the board: it comes back every period, whether or not the last one was
// taken, and drifts from side to side while it shows. Tapping it opens the present reward panel (a
// binding of the scene).
class FloatingPresentManager : public Component {
  public:
    // What the period adds to the configured cooldown, seconds.
    static constexpr float EXTRA_COOLDOWN = 20;

    // Configured in the scene, seconds.
    float presentCooldown = 5;
    // The period between presents: presentCooldown + 20, set when the component starts.
    float startingCooldown = 0;
    // The countdown to the next present, seconds.
    float currentPresentCooldown = 0;
    // The tappable present, shown or hidden; may be null.
    Element* present = nullptr;
    // The present's animation controller; may be null.
    Animator* presentAnimator = nullptr;
    // How far the present drifts to each side of where the scene put it, board units, and how long one
    // sweep there and back takes, seconds.
    float driftWidth = 0;
    float driftSeconds = 12;

    void Start() override;
    // Counts down; at the end of the period shows the present and plays its animation from the start.
    void Update(float deltaTime) override;
    // Hides the present and restarts the countdown; navigation calls it as the present reward panel closes.
    void DisablePresent();

    // Whether the present is on the screen.
    bool IsPresentShown() const;

  private:
    void Drift();

    Vector3 home_;
    float shownFor_ = 0;
};

}  // namespace quorvane
