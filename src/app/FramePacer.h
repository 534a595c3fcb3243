#pragma once

#include <functional>

namespace quorvane {

// Keeps frames to the requested rate by deadlines of its own (not the display's vertical sync): each
// frame is due one period after the previous deadline, so short sleeps do not add up to drift; after a
// stall of more than a frame the deadlines start again from now instead of racing to catch up.
// Times are seconds on any steady clock.
//
// At rest (no input for REST_AFTER_SECONDS), a frame is due every REST_STEPS periods instead, and its
// game logic runs in that many steps (Steps): the game's timers come due at the same game times as at the
// full rate, only what is on screen changes less often. Input ends the rest at once.
class FramePacer {
  public:
    static constexpr int DEFAULT_FRAME_RATE = 60;
    static constexpr double REST_AFTER_SECONDS = 5.0;
    static constexpr int REST_STEPS = 2;
    // The longest frame duration the game is given: a stall (a dragged window, a debugger) must not
    // hand the game logic one huge step.
    static constexpr double MAX_FRAME_SECONDS = 1.0 / 3.0;

    // Frames per second; 0 or less restores the default of 60.
    void SetFrameRate(int framesPerSecond);
    int FrameRate() const { return frameRate_; }
    double Period() const { return 1.0 / frameRate_; }

    // Starts a frame at `now`; returns its duration for the game (time since the previous frame's
    // start, at most MAX_FRAME_SECONDS; the first frame after a reset lasts one period).
    double BeginFrame(double now);
    // How long to wait after the frame's work, from `now`, for the next frame's deadline.
    double WaitAfterFrame(double now);
    // Waits for the next frame's deadline: `wait(ms)` sleeps at most that many milliseconds (input may end
    // it early, the system may let it run late) and is called again until `now()` reaches the deadline,
    // unless it returns false (stop waiting: the game is to quit).
    void WaitForDeadline(const std::function<double()>& now, const std::function<bool(int)>& wait) const;
    // Forgets the last frame (after a pause): the next frame starts afresh, not at rest.
    void Reset() { started_ = false; }

    // Input came at `now`: the rest ends, and the next frame is due no later than one period after the
    // last one began (a wait in progress ends then).
    void NoteInput(double now);
    // Whether the frame begun last is one at rest.
    bool AtRest() const { return atRest_; }
    // How many steps of game logic the frame begun last runs, its duration shared evenly between them.
    int Steps() const { return steps_; }

  private:
    int frameRate_ = DEFAULT_FRAME_RATE;
    bool started_ = false;
    double lastStart_ = 0;
    double deadline_ = 0;
    double lastInput_ = 0;
    bool atRest_ = false;
    int steps_ = 1;
};

}  // namespace quorvane
