#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/PointerEvent.h"
#include "engine/Vector2.h"

namespace quorvane {

class Scene;
class Element;
class DragHandler;
class TapHandler;
class TextInput;
class TextMeasure;
enum class TextKey;

// The scene's input, fed by the platform layer between frames (mouse and touch become pointers, the
// Escape key or the phone's back button becomes the back key). Pointer calls reach the handlers at
// once; the back key is seen by the next frame.
class Input {
  public:
    // The input of the current scene; GetBackKeyDown reads it.
    static Input* instance;
    // Whether the back key went down before this frame (true for exactly one frame per press).
    static bool GetBackKeyDown();

    // How far (logical pixels) a pointer may move and still make a tap; beyond it, a drag starts.
    float tapSlop = 16;

    explicit Input(Scene& scene) : scene(scene) {}
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The back key went down.
    void PressBackKey() { backKeyPending = true; }
    // Whether the back key went down before this frame (see GetBackKeyDown).
    bool BackKeyDown() const { return backKeyDown; }
    // Takes this frame's press of the back key: nothing that reads the key later in the frame sees it.
    void TakeBackKey() { backKeyDown = false; }

    // A pointer went down at a screen position.
    void PointerDown(int pointerId, Vector2 screen);
    // A pointer moved.
    void PointerMove(int pointerId, Vector2 screen);
    // A pointer came up.
    void PointerUp(int pointerId, Vector2 screen);
    // A pointer was lost (window lost focus, touch cancelled): a drag ends where it was, no tap.
    void PointerCancel(int pointerId);
    // Whether a pointer is down.
    bool IsPointerDown(int pointerId) const { return pointers.count(pointerId) != 0; }
    // Whether a pointer is dragging.
    bool IsDragging(int pointerId) const;

    // The mouse wheel turned `notches` (positive: away from the player) over a screen position: the list
    // under it scrolls, as a drag would move it. A list under a held pointer is left to the pointer.
    void Scroll(Vector2 screen, float notches);

    // Typed text for the focused text input.
    void TypeText(std::string_view utf8);
    // Backspace for the focused text input.
    void Backspace();
    // An editing key for the focused text input; `extend` (Shift held) grows the selection.
    void PressKey(TextKey key, bool extend);
    // The focused text input's selected text, "" when none (for a copy to the clipboard).
    std::string SelectedText() const;
    // Removes the focused text input's selected text (for a cut); whether there was any.
    bool DeleteSelection();
    // Enter: ends the edit of the focused text input.
    void Submit();
    // The focused text input, or null.
    TextInput* FocusedTextInput() const { return focused; }
    // How wide texts are drawn, for placing a text input's cursor under the pointer (null: an estimate).
    TextMeasure* textMeasure = nullptr;

  private:
    friend class Scene;
    friend class TextInput;
    struct Pointer {
        Vector2 press;
        Vector2 last;
        Element* pressed = nullptr;
        TapHandler* tap = nullptr;
        Element* tapElement = nullptr;
        DragHandler* drag = nullptr;
        bool dragging = false;
        bool movedBeyondSlop = false;
        // Whether the tap handler was told the pointer holds it (OnHold(true)) and not yet let go.
        bool holding = false;
    };
    // Frame bookkeeping, called by the scene.
    void BeginFrame();
    void EndFrame();
    PointerEvent MakeEvent(int pointerId, const Pointer& p, Vector2 now) const;
    void SetFocus(TextInput* input);
    // The focused text input when it takes typing now, else null.
    TextInput* Editable() const;
    // Tells the pointer's tap handler that it is no longer held, if it was.
    static void EndHold(Pointer& p);

    Scene& scene;
    std::map<int, Pointer> pointers;
    TextInput* focused = nullptr;
    bool backKeyPending = false;
    bool backKeyDown = false;
};

}  // namespace quorvane
