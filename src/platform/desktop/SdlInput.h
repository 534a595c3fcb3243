#pragma once

#include <SDL.h>

#include <cstdint>
#include <string_view>

#include "draw/Letterbox.h"
#include "engine/TextInput.h"
#include "engine/Vector2.h"

namespace quorvane {

class Input;
class Clipboard;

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
    // The mouse wheel turned over a point: positive notches away from the player.
    virtual void Scroll(Vector2 logical, float notches) = 0;
    virtual void TypeText(std::string_view utf8) = 0;
    virtual void Backspace() = 0;
    virtual void Submit() = 0;
    // An editing key for the text being typed (arrows, Home, End, Delete, select all); `extend` with Shift.
    virtual void PressKey(TextKey key, bool extend) = 0;
    // The selected text to the clipboard; Cut also removes it.
    virtual void Copy() = 0;
    virtual void Cut() = 0;
    // The clipboard's text typed in place of the selection.
    virtual void Paste() = 0;
};

// Sends translated input to a scene's Input; copy and paste go through the clipboard given (none: they
// do nothing).
class EngineInputTarget : public InputTarget {
  public:
    explicit EngineInputTarget(Input& input, Clipboard* clipboard = nullptr)
        : input_(input), clipboard_(clipboard) {}
    void PointerDown(int pointerId, Vector2 logical) override;
    void PointerMove(int pointerId, Vector2 logical) override;
    void PointerUp(int pointerId, Vector2 logical) override;
    void PointerCancel(int pointerId) override;
    void BackKey() override;
    void Scroll(Vector2 logical, float notches) override;
    void TypeText(std::string_view utf8) override;
    void Backspace() override;
    void Submit() override;
    void PressKey(TextKey key, bool extend) override;
    void Copy() override;
    void Cut() override;
    void Paste() override;

  private:
    Input& input_;
    Clipboard* clipboard_;
};

// Turns SDL's mouse, touch and key events into the game's input. Mouse and touch share one pointer
// path: each finger is a pointer of its own (two pieces can be dragged at once), and while the mouse
// button is down fingers are ignored, as is the mouse while a finger is down. The mouse events SDL makes up
// from touches are dropped, as are the touches it makes up from the mouse, so each tap or drag arrives
// exactly once. A press in the bars beside the logical screen is ignored; a pointer already down that moves
// into them is held at the screen's edge.
class SdlInput {
  public:
    // The game's pointer ids: the mouse, and the first finger down (later fingers count on from it).
    static constexpr int MOUSE_POINTER = 0;
    static constexpr int TOUCH_POINTER = 1;
    static constexpr int MAX_FINGERS = 10;

    // Sets the SDL hints that stop SDL from making mouse events out of touches and touches out of
    // the mouse; call before SDL_Init.
    static void SetHints();

    // The window size in window coordinates (what mouse events use) and the letterbox of the drawable.
    void SetWindowSize(int width, int height);
    void SetLetterbox(const Letterbox& letterbox) { letterbox_ = letterbox; }
    const Letterbox& GetLetterbox() const { return letterbox_; }

    // Translates one event; returns true when it was an input event (used or dropped).
    bool Handle(const SDL_Event& event, InputTarget& target);
    // Lets go of every pointer that is down (the window lost focus, the game was paused).
    void CancelPointer(InputTarget& target);

    // Logical point of a point in window coordinates.
    Vector2 WindowToLogical(float x, float y) const;
    // Whether a pointer is down, and which.
    bool PointerIsDown() const { return mouseDown_ || FingersDown() > 0; }

  private:
    struct Pointer {
        bool down = false;
        SDL_FingerID finger = 0;
        Vector2 last;
    };

    int FingersDown() const;
    // The pointer slot of a finger that is down, or -1.
    int SlotOf(SDL_FingerID finger) const;
    bool HandleFinger(const SDL_TouchFingerEvent& f, Uint32 type, InputTarget& target);
    void Down(int pointerId, Vector2 logical, InputTarget& target);
    void Move(int pointerId, Vector2 logical, InputTarget& target);
    void Up(int pointerId, Vector2 logical, InputTarget& target);
    bool HandleKey(const SDL_KeyboardEvent& key, InputTarget& target);
    // The text field's keys: editing, selection and the clipboard; false for any other key.
    static bool HandleEditKey(const SDL_KeyboardEvent& key, InputTarget& target);
    bool HandleWheel(const SDL_MouseWheelEvent& wheel, InputTarget& target);

    Letterbox letterbox_;
    int windowWidth_ = 1080;
    int windowHeight_ = 1920;
    bool mouseDown_ = false;
    // Slot 0 is the mouse, slots 1.. the fingers; the slot number is the pointer id.
    Pointer pointers_[1 + MAX_FINGERS];
};

}  // namespace quorvane
