#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/DumpSections.h"
#include "app/HeadlessScript.h"
#include "engine/Vector2.h"
#include "platform/DateTime.h"
#include "platform/Log.h"
#include "scene/GameSceneBuilder.h"

namespace quorvane {

class Element;

// Plays the real game without a window, as a script says: the game scene with the real preference store
// and log in the data dir, one manual clock serving as both clocks, fixed frames of 1/60 s, drawing into a
// picture in memory for screenshots, audio into SDL's dummy driver.
//
// Taps, drags and scrolls arrive as touches, the back key as the Escape key, `away` as the window minimised
// and restored, `quit` as the window closed: SDL events that the window's own translation carries into the
// scene, as in play.
// Taps, drags and the back key take frames of their own (a tap: down, a frame, up, a frame), so game time
// and the clocks move a little with them too.
class HeadlessRunner {
  public:
    static constexpr float FRAME_SECONDS = 1.0f / 60.0f;
    // What the clocks read until a script sets them.
    static constexpr const char* DEFAULT_TIME = "2025-01-06 12:00:00";
    // Frames over which a drag moves the pointer from its start to its end.
    static constexpr int DRAG_STEPS = 8;
    // Real seconds `wait-requests` waits for the HTTP requests in flight to end.
    static constexpr double WAIT_REQUESTS_SECONDS = 10.0;

    struct Options {
        // Folder of the store and the log (created if missing).
        std::string dataDir;
        // Seed of the random numbers, so that a run can be repeated.
        uint32_t seed = 1;
    };

    explicit HeadlessRunner(Options options);
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    // Runs a script. Returns 0 when it ran to its end (or to `quit`) and every expectation held; else 1,
    // with `failure` set to the one line that says why ("line N: ...").
    int Run(const std::string& script, std::string& failure);

    // The latest lines of the debug log.
    const std::deque<LogLine>& LogLines() const;
    // The effects played so far, by clip name.
    const std::vector<std::string>& PlayedEffects() const;
    // The banner's text as it stands, or null before the game runs.
    const std::string* InfoText() const;
    // The game scene as the runner built it (empty before the game runs).
    const GameScene& Game() const { return game_; }

    // Whether an element is shown on screen, by the rule the drawing follows (see OnScreen).
    bool IsShownOnScreen(const Element& element) const;

  private:
    struct Services;

    void Execute(const HeadlessScript::Command& command);
    void Start();
    void Frames(int count);
    void Wait(double seconds);
    void WaitRequests();
    void SetClocks();
    Element& Named(const std::string& name) const;
    Vector2 ScreenPoint(const Element& element) const;
    void Touch(uint32_t sdlEventType, Vector2 logical);
    // The element a tap or press line names, once it is shown with its centre on the screen.
    Element& Touchable(const HeadlessScript::Command& command) const;
    // Whether a command puts a finger on the screen (refused while `press` holds one down).
    static bool UsesFinger(HeadlessScript::Op op);
    void Tap(const Element& element);
    void Drag(const Element& piece, Vector2 to);
    // The finger held down by press and moved by move: each step a frame, as Drag moves it.
    void Press(Vector2 at);
    void MoveHeld(Vector2 to);
    void Release();
    void Scroll(const std::string& name, int rows);
    void Stroke(Vector2 from, float pixels);
    void Type(const std::string& name, const std::string& text);
    void Back();
    void Away(double seconds);
    void Ads(const std::string& what);
    void TakeScreenshot(const std::string& path);
    void Dump(const std::string& path);
    void RequireScene(const HeadlessScript::Command& command) const;

    Options options_;
    std::unique_ptr<Services> services_;
    DumpSections sections_;
    GameScene game_;
    bool quit_ = false;
    // Where the finger held down by press is, while it is down.
    std::optional<Vector2> held_;
    // The clocks read clockBase_ plus the frames run since it was set.
    DateTime clockBase_;
    int64_t framesSinceClockBase_ = 0;
    // Game time the script has asked for with `wait`, and the frames run for it.
    double waited_ = 0;
    int64_t waitFrames_ = 0;
};

}  // namespace quorvane
