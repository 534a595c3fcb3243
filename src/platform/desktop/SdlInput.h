#pragma once

#include <SDL.h>

#include <cstdint>
#include <string_view>

#include "engine/Vector2.h"
#include "render/Letterbox.h"

namespace quorvane {

class Input;

// Where translated input goes: the engine's Input in the game, a recorder in tests.
class InputTarget {
public:
    virtual ~InputTarget() = default;
    virtual void PointerDown(int pointerId, Vector2 logical) = 0;
    virtual void PointerMove(int pointerId, Vector2 logical) = 0;
    virtual void PointerUp(int pointerId, Vector2 logical) = 0;
    // The pointer was lost without a release (focus lost, game sent to the background).
    virtual void PointerCancel(int pointerId) = 0;
    virtual void BackKey() = 0;
    virtual void TypeText(std::string_view utf8) = 0;
    virtual void Backspace() = 0;
    virtual void Submit() = 0;
};

// Sends translated input to a scene's Input.
class EngineInputTarget : public InputTarget {
public:
    explicit EngineInputTarget(Input& input) : input_(input) {}
    void PointerDown(int pointerId, Vector2 logical) override;
    void PointerMove(int pointerId, Vector2 logical) override;
    void PointerUp(int pointerId, Vector2 logical) override;
    void PointerCancel(int pointerId) override;
    void BackKey() override;
    void TypeText(std::string_view utf8) override;
    void Backspace() override;
    void Submit() override;

private:
    Input& input_;
};

// Turns SDL's mouse, touch and key events into the game's input. Mouse and touch share one pointer
// path, and one pointer at a time: while the mouse button or a finger is down, other fingers (and the
// mouse) are ignored until it comes up. The mouse events SDL makes up from touches are dropped, as are
// the touches it makes up from the mouse, so each tap or drag arrives exactly once.
// A press in the bars beside the logical screen is ignored; a pointer already down that moves into
// them is held at the screen's edge.
class SdlInput {
public:
    // The game's pointer ids: the mouse and the one finger that may drive the pointer.
    static constexpr int MOUSE_POINTER = 0;
    static constexpr int TOUCH_POINTER = 1;

    // Sets the SDL hints that stop SDL from making mouse events out of touches and touches out of
    // the mouse; call before SDL_Init.
    static void SetHints();

    // The window size in window coordinates (what mouse events use) and the letterbox of the drawable.
    void SetWindowSize(int width, int height);
    void SetLetterbox(const Letterbox& letterbox) { letterbox_ = letterbox; }
    const Letterbox& GetLetterbox() const { return letterbox_; }

    // Translates one event; returns true when it was an input event (used or dropped).
    bool Handle(const SDL_Event& event, InputTarget& target);
    // Lets go of the pointer that is down, if any (the window lost focus, the game was paused).
    void CancelPointer(InputTarget& target);

    // Logical point of a point in window coordinates.
    Vector2 WindowToLogical(float x, float y) const;
    // Whether a pointer is down, and which.
    bool PointerIsDown() const { return active_ != Active::None; }
    int ActivePointer() const { return active_ == Active::Finger ? TOUCH_POINTER : MOUSE_POINTER; }

private:
    enum class Active { None, Mouse, Finger };

    void Down(int pointerId, Vector2 logical, InputTarget& target);
    void Move(int pointerId, Vector2 logical, InputTarget& target);
    void Up(int pointerId, Vector2 logical, InputTarget& target);
    bool HandleKey(const SDL_KeyboardEvent& key, InputTarget& target);

    Letterbox letterbox_;
    int windowWidth_ = 1080;
    int windowHeight_ = 1920;
    Active active_ = Active::None;
    SDL_FingerID finger_ = 0;
    Vector2 last_;
};

}  // namespace quorvane
