#pragma once

#include <cstdint>

#include "engine/Component.h"

namespace quorvane {

class Animator;
class Element;
class Text;

// The view of a closed box (or golden box) on one spot, attached to the box's element: it counts down
// while shown, and when the countdown ends or the player taps it, shakes for half a second and asks the
// board to open it.
class BoxOnBoard : public Component {
  public:
    // Countdown length, seconds.
    float secondsBeforeOpening = 10.0f;
    // Seconds left in the countdown.
    float timer = 0;
    // The countdown runs; false once the box has started opening.
    bool startedCountdown = false;
    // The spot this view belongs to, set when it is armed.
    int32_t spotIndex = -1;
    // The box element's own animation controller ("Entry", "OpenShake").
    Animator* anim = nullptr;
    // The badge that tells the seconds left before the box opens, and its text (whole seconds, rounded
    // up); shown while the countdown runs. Either may be null.
    Element* countdown = nullptr;
    Text* countdownTxt = nullptr;

    // Seconds the box shakes before the board opens it.
    static constexpr float OPEN_DELAY_SECONDS = 0.5f;

    // Counts down while armed and starts the opening when the time is up.
    void Update(float deltaTime) override;

    // Arms the view for a spot, with its drop-in animation when `playAnim`.
    void SetUp(int32_t spot, bool playAnim);
    // Starts the opening: the tap on the box, and the end of the countdown. A box that is already
    // opening (or was never armed) is left alone, so that one box never opens twice.
    void OpenBox();

  private:
    // Waits the shake out, then has the board open the box.
    void OpenBoxDelay();
    // Shows the countdown badge with the seconds left, or hides it once the box is opening.
    void ShowCountdown();
};

}  // namespace quorvane
