/*
 * Turns pointer, wheel, key and text calls into calls on handlers found by hit-testing the scene.
 * A press looks up its tap and drag handlers once, in PointerDown, and keeps them in a Pointer
 * record until PointerUp or PointerCancel; movement past tapSlop rules out the tap and starts the
 * drag, if there is one. Text calls go to the single focused field. BeginFrame and EndFrame
 * bracket the one frame that sees a back key press.
 */
#include "engine/Input.h"

#include "engine/DragHandler.h"
#include "engine/Element.h"
#include "engine/Scene.h"
#include "engine/ScrollContainer.h"
#include "engine/TapHandler.h"
#include "engine/TextInput.h"

namespace quorvane {

Input* Input::instance = nullptr;

bool Input::GetBackKeyDown() {
    return instance != nullptr && instance->backKeyDown;
}

namespace {

// The nearest element, from `e` up, that has a handler of the kind `member` picks.
template <class H>
Element* HandlerOwner(Element* e, H* Element::*member) {
    // Tap and drag owners are searched for separately, so a press on a button inside a list can
    // hold the button's tap and the list's drag at once.
    for (; e != nullptr; e = e->Parent()) {
        if (e->*member != nullptr) {
            return e;
        }
    }
    return nullptr;
}

}  // namespace

void Input::BeginFrame() {
    // Presses that arrive before the same frame merge into one, since pending is a flag and not a
    // count.
    backKeyDown = backKeyPending;
    backKeyPending = false;
    // A field hidden while it had the keyboard keeps what was typed: the edit ends as on a tap elsewhere.
    if (focused != nullptr && !focused->IsActiveInHierarchy()) {
        focused->EndEdit();
    }
}

void Input::EndFrame() {
    backKeyDown = false;
}

bool Input::IsDragging(int pointerId) const {
    auto it = pointers.find(pointerId);
    return it != pointers.end() && it->second.dragging;
}

PointerEvent Input::MakeEvent(int pointerId, const Pointer& p, Vector2 now) const {
    PointerEvent e;
    e.pointerId = pointerId;
    e.position = now;
    e.pressPosition = p.press;
    e.delta = now - p.last;
    e.pressed = p.pressed;
    return e;
}

void Input::Scroll(Vector2 screen, float notches) {
    for (Element* e = scene.HitTest(screen); e != nullptr; e = e->Parent()) {
        auto* list = dynamic_cast<ScrollContainer*>(e->dragHandler);
        if (list == nullptr) {
            continue;
        }
        // p.drag is set at the press, so a pointer merely resting on the list already blocks the
        // wheel.
        for (const auto& [id, p] : pointers) {
            if (p.drag == list) {
                return;
            }
        }
        if (e->IsInteractableInHierarchy()) {
            list->ScrollByWheel(notches);
        }
        // The nearest list ends the search even when it does not react, so an outer list never
        // scrolls in its place.
        return;
    }
}

void Input::PointerDown(int pointerId, Vector2 screen) {
    // A second press with an id still down first closes the old one, so its handlers get their
    // OnHold(false) and OnEndDrag.
    if (pointers.count(pointerId) != 0) {
        PointerCancel(pointerId);
    }
    Pointer p;
    p.press = screen;
    p.last = screen;
    p.pressed = scene.HitTest(screen);
    if (Element* owner = HandlerOwner(p.pressed, &Element::tapHandler)) {
        p.tapElement = owner;
        p.tap = owner->tapHandler;
    }
    if (Element* owner = HandlerOwner(p.pressed, &Element::dragHandler)) {
        // A drag whose element does not react still swallows the pointer, like a dimmed control.
        if (owner->IsInteractableInHierarchy()) {
            p.drag = owner->dragHandler;
        }
    }
    if (p.tap != nullptr && p.tapElement->IsInteractableInHierarchy()) {
        p.holding = true;
        p.tap->OnHold(true);
    }
    // The map stores a copy, so p must be complete by here.
    pointers[pointerId] = p;
    if (focused != nullptr && p.tap != static_cast<TapHandler*>(focused)) {
        focused->EndEdit();
    }
}

void Input::PointerMove(int pointerId, Vector2 screen) {
    auto it = pointers.find(pointerId);
    if (it == pointers.end()) {
        return;
    }
    Pointer& p = it->second;
    // Built before p.last changes, because delta is measured from it: last x 10 and now 13 give 3.
    PointerEvent e = MakeEvent(pointerId, p, screen);
    p.last = screen;
    // Stays set once true, so returning to the press point does not bring the tap back. With a
    // slop of 16, a distance of exactly 16 is still a tap.
    if (!p.movedBeyondSlop && (screen - p.press).Length() > tapSlop) {
        p.movedBeyondSlop = true;
    }
    // A press that can no longer end in a tap lets its button go, as a finger sliding off it does.
    if (p.holding &&
        (p.movedBeyondSlop || HandlerOwner(scene.HitTest(screen), &Element::tapHandler) != p.tapElement)) {
        EndHold(p);
    }
    if (!p.movedBeyondSlop || p.drag == nullptr) {
        return;
    }
    // Copied out because p dangles if OnBeginDrag ends this pointer.
    DragHandler* drag = p.drag;
    if (!p.dragging) {
        p.dragging = true;
        // The handler may end this pointer from inside the call; look it up again afterwards.
        drag->OnBeginDrag(e);
        it = pointers.find(pointerId);
        if (it == pointers.end() || !it->second.dragging) {
            return;
        }
        // OnBeginDrag already carried this movement, so the first OnDrag reports none.
        e.delta = {};
    }
    drag->OnDrag(e);
}

void Input::PointerUp(int pointerId, Vector2 screen) {
    auto it = pointers.find(pointerId);
    if (it == pointers.end()) {
        return;
    }
    // The record is copied and erased before any handler runs, so a handler that cancels this
    // pointer finds nothing and OnEndDrag is not sent twice.
    Pointer p = it->second;
    pointers.erase(it);
    EndHold(p);
    PointerEvent e = MakeEvent(pointerId, p, screen);
    if (p.dragging) {
        p.drag->OnEndDrag(e);
        return;
    }
    // The distance is measured again because the release may lie farther out than the last
    // reported move.
    if (p.movedBeyondSlop || (screen - p.press).Length() > tapSlop || p.tap == nullptr) {
        return;
    }
    // A tap counts only where it began: the handler found under the release must be the same one.
    Element* owner = HandlerOwner(scene.HitTest(screen), &Element::tapHandler);
    // p.tapElement is not null here, so the first comparison also rules out a null owner.
    if (owner != p.tapElement || owner->tapHandler != p.tap || !owner->IsInteractableInHierarchy()) {
        return;
    }
    p.tap->OnTap(e);
}

void Input::PointerCancel(int pointerId) {
    auto it = pointers.find(pointerId);
    if (it == pointers.end()) {
        return;
    }
    Pointer p = it->second;
    pointers.erase(it);
    EndHold(p);
    if (p.dragging) {
        PointerEvent e = MakeEvent(pointerId, p, p.last);
        p.drag->OnEndDrag(e);
    }
}

void Input::EndHold(Pointer& p) {
    // The flag is cleared before the call, so OnHold(false) goes out once per hold.
    if (p.holding) {
        p.holding = false;
        p.tap->OnHold(false);
    }
}

void Input::SetFocus(TextInput* input) {
    if (focused == input) {
        return;
    }
    if (focused != nullptr) {
        focused->EndEdit();
    }
    // Assigned after EndEdit, so the old field is still the focused one while its edit ends.
    focused = input;
    if (input != nullptr) {
        input->focused = true;
    }
}

// A focused field that is switched off ignores typing but keeps the focus; Submit skips this check
// and can still end its edit.
TextInput* Input::Editable() const {
    if (focused != nullptr && focused->interactable && focused->IsActiveInHierarchy()) {
        return focused;
    }
    return nullptr;
}

void Input::TypeText(std::string_view utf8) {
    if (TextInput* field = Editable()) {
        field->Type(utf8);
    }
}

void Input::Backspace() {
    if (TextInput* field = Editable()) {
        field->Backspace();
    }
}

void Input::PressKey(TextKey key, bool extend) {
    if (TextInput* field = Editable()) {
        field->PressKey(key, extend);
    }
}

std::string Input::SelectedText() const {
    const TextInput* field = Editable();
    return field != nullptr ? field->SelectedText() : std::string();
}

bool Input::DeleteSelection() {
    TextInput* field = Editable();
    return field != nullptr && field->DeleteSelection();
}

void Input::Submit() {
    if (focused != nullptr) {
        focused->EndEdit();
    }
}

}  // namespace quorvane
