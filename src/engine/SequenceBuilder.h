#pragma once

#include <functional>
#include <vector>

#include "engine/Handle.h"

namespace quorvane {

class Scheduler;

// Builds a timed sequence: steps separated by fixed waits on game time, e.g.
//   scene.Sequence().Then(a).Wait(0.5f).Then(b).Wait(0.3f).Then(c).Start();
// Nothing runs before Start. Start runs the steps before the first wait at once, in the caller's frame.
// A wait begins when the step before it has run and ends in the first frame whose game time lies at
// least `seconds` after that frame (within a microsecond, so 30 frames of 1/60 s make 0.5 s); the steps
// after it then run in that frame, after all components' Update. A wait of 0 does not pause.
class SequenceBuilder {
  public:
    // Appends a step.
    SequenceBuilder& Then(std::function<void()> step);
    // Appends a wait of `seconds` of game time (negative counts as 0).
    SequenceBuilder& Wait(float seconds);
    // Appends a wait until the next frame.
    SequenceBuilder& WaitFrame();
    // Starts the sequence; the handle stops it.
    Handle Start();

  private:
    friend class Scheduler;
    struct Item {
        std::function<void()> step;
        float wait = 0;
        bool nextFrame = false;
    };
    SequenceBuilder(Scheduler& scheduler, const void* owner) : scheduler(&scheduler), owner(owner) {}
    Scheduler* scheduler;
    const void* owner;
    std::vector<Item> items;
};

}  // namespace quorvane
