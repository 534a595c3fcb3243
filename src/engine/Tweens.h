#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Handle.h"
#include "engine/Vector3.h"

namespace quorvane {

class Element;

// How a tween spreads its movement over its duration.
enum class Ease { Linear, OutQuad, InOutQuad };

// Moves elements to a position over a duration of game time. The scene advances it once a frame,
// after the sequences. A tween started in a frame first moves in the next one; in the frame in which
// its duration is reached the element stands exactly on the target and onComplete runs.
// One tween per element: a new tween on an element replaces the one running (from where the element
// is now; the old completion does not run).
class Tweens {
  public:
    explicit Tweens(const double& clock) : clock(clock) {}
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Moves the element's centre to a world position.
    Handle Move(Element* element, Vector3 worldTarget, float duration, Ease ease = Ease::Linear,
                std::function<void()> onComplete = {});
    // Moves the element to a position relative to its parent.
    Handle MoveLocal(Element* element, Vector3 localTarget, float duration, Ease ease = Ease::Linear,
                     std::function<void()> onComplete = {});
    // Stops the element's tween where it is; with `complete`, puts it on the target and runs onComplete.
    void Kill(Element* element, bool complete = false);
    // Whether the element has a tween running.
    bool IsTweening(const Element* element) const;
    // Number of tweens running.
    std::size_t RunningCount() const;

    // Moves everything to where it is at game time `now`.
    void Advance(double now);

    // The eased fraction for a linear fraction t in 0..1.
    static float Apply(Ease ease, float t);

  private:
    struct Tween {
        std::shared_ptr<JobState> state;
        Element* element = nullptr;
        Vector3 from;
        Vector3 to;
        bool local = false;
        double startTime = 0;
        float duration = 0;
        Ease ease = Ease::Linear;
        std::function<void()> onComplete;
    };
    Handle Start(Element* element, Vector3 target, bool local, float duration, Ease ease,
                 std::function<void()> onComplete);
    static void Place(Tween& t, Vector3 p);

    const double& clock;
    std::vector<std::shared_ptr<Tween>> tweens;
};

}  // namespace quorvane
