/*
 * Feeds hand-made SDL events to the input translator and checks what comes out, either in a real
 * scene through EngineInputTarget or as a list of calls in a Recorder. A position goes from window
 * coordinates through the letterbox to logical pixels of a 1080 x 1920 screen, so the window size
 * and letterbox are both set before pointer events are sent. The translator keeps state between
 * events, such as which fingers are down, so the order of events matters. Later tests cover the
 * wheel, the back key, typing and the clipboard.
 */
#include "platform/desktop/SdlInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/DragHandler.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/TextInput.h"
#include "platform/fake/MemoryClipboard.h"

namespace quorvane {
namespace {

// SDL events as the system hands them over; positions are window coordinates.
struct Events {
    // Finger divides by these, so they must match the size given to SetWindowSize or touches land
    // in the wrong place.
    int windowWidth = 540;
    int windowHeight = 960;

    // SDL reports touches as fractions of the window, so x = 270 in a width of 540 is sent as 0.5.
    // Touch id 1 stands for a real touch device; tests overwrite it with SDL_MOUSE_TOUCHID to get
    // a touch that SDL derived from the mouse.
    SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger = 7) const {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x / static_cast<float>(windowWidth);
        e.tfinger.y = y / static_cast<float>(windowHeight);
        return e;
    }
    // Mouse positions stay in whole window coordinates. A which of 0 is a real mouse, while
    // SDL_TOUCH_MOUSEID marks an event that SDL derived from a touch.
    SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) const {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    SDL_Event Motion(int x, int y, Uint32 which = 0) const {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    SDL_Event Key(SDL_Scancode code, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) const {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        // The keys' meaning on a US layout (SDL's own keymap is empty before its video starts).
        e.key.keysym.sym = code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z
                               ? static_cast<SDL_Keycode>('a' + (code - SDL_SCANCODE_A))
                               : SDL_SCANCODE_TO_KEYCODE(code);
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        return e;
    }
};

// Counts what reaches the element it is attached to.
struct DragCounter : DragHandler {
    int begins = 0, drags = 0, ends = 0;
    // Set by drags and by the end, not by the beginning, so after a finished drag it holds the
    // release position.
    Vector2 lastPosition;
    void OnBeginDrag(const PointerEvent&) override { ++begins; }
    void OnDrag(const PointerEvent& e) override {
        ++drags;
        lastPosition = e.position;
    }
    void OnEndDrag(const PointerEvent& e) override {
        ++ends;
        lastPosition = e.position;
    }
};

// A scene with a button filling the top half and a draggable piece in the bottom half, seen through a
// 540 x 960 window (half the logical size), with input going through the translator into the scene.
class PointerPathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* button = scene.Root().AddChild<Button>("button");
        // The scene has 100 logical pixels to the unit, so 10.8 x 9.6 is 1080 x 960. With y
        // pointing up and the centre at 4.8 the button spans 0 to 9.6, which is window y from 0 to
        // 480; presses at y = 200 hit it and those at y = 700 hit the piece.
        button->size = {10.8f, 9.6f};
        button->localPosition = {0, 4.8f, 0};
        button->onClick.AddListener([this] { ++taps; });
        auto* piece = scene.Root().AddChild<Image>("piece");
        piece->size = {10.8f, 9.6f};
        piece->localPosition = {0, -4.8f, 0};
        piece->dragHandler = &drags;
        scene.Begin();

        // The window size turns touch fractions into window coordinates, and the letterbox maps
        // those to logical pixels, here at twice the size in both directions.
        input.SetWindowSize(events.windowWidth, events.windowHeight);
        input.SetLetterbox(Letterbox::Fit(1080, 1920, 540, 960));
    }

    void Send(const std::vector<SDL_Event>& list) {
        for (const SDL_Event& e : list)
            input.Handle(e, target);
    }

    Scene scene;
    // Built from scene.input, so scene has to be declared before it: members are initialised in
    // the order of declaration.
    EngineInputTarget target{scene.input};
    SdlInput input;
    Events events;
    DragCounter drags;
    int taps = 0;
};

TEST_F(PointerPathTest, ATouchGivesOneTap) {
    Send({events.Finger(SDL_FINGERDOWN, 270, 200), events.Finger(SDL_FINGERMOTION, 271, 201),
          events.Finger(SDL_FINGERUP, 271, 201)});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(drags.begins, 0);
}

TEST_F(PointerPathTest, AMouseClickGivesOneTap) {
    Send({events.Motion(260, 190), events.Button(SDL_MOUSEBUTTONDOWN, 270, 200), events.Motion(270, 201),
          events.Button(SDL_MOUSEBUTTONUP, 270, 201)});
    EXPECT_EQ(taps, 1);
}

// SDL sends the mouse events it makes from a touch just before the touch's own event.
std::vector<SDL_Event> TouchWithMadeUpMouse(const Events& events, int x, int y) {
    // The motion, press and release of the mouse carry SDL_TOUCH_MOUSEID, which lets the
    // translator tell them from a real click.
    return {events.Motion(x, y, SDL_TOUCH_MOUSEID),
            events.Button(SDL_MOUSEBUTTONDOWN, x, y, SDL_TOUCH_MOUSEID),
            events.Finger(SDL_FINGERDOWN, static_cast<float>(x), static_cast<float>(y)),
            events.Button(SDL_MOUSEBUTTONUP, x, y, SDL_TOUCH_MOUSEID),
            events.Finger(SDL_FINGERUP, static_cast<float>(x), static_cast<float>(y))};
}

// SDL sends the touches it makes from the mouse just after the mouse's own event.
std::vector<SDL_Event> ClickWithMadeUpTouch(const Events& events, int x, int y) {
    SDL_Event madeDown = events.Finger(SDL_FINGERDOWN, static_cast<float>(x), static_cast<float>(y));
    madeDown.tfinger.touchId = SDL_MOUSE_TOUCHID;
    SDL_Event madeUp = events.Finger(SDL_FINGERUP, static_cast<float>(x), static_cast<float>(y));
    madeUp.tfinger.touchId = SDL_MOUSE_TOUCHID;
    return {events.Button(SDL_MOUSEBUTTONDOWN, x, y), madeDown, events.Button(SDL_MOUSEBUTTONUP, x, y),
            madeUp};
}

TEST_F(PointerPathTest, ATouchWithTheMouseEventsSdlMakesOfItIsStillOneTap) {
    Send(TouchWithMadeUpMouse(events, 270, 200));
    EXPECT_EQ(taps, 1);
}

TEST_F(PointerPathTest, AClickWithTheTouchesSdlMakesOfItIsStillOneTap) {
    Send(ClickWithMadeUpTouch(events, 270, 200));
    EXPECT_EQ(taps, 1);
}

TEST_F(PointerPathTest, OtherMouseButtonsDoNotTap) {
    Send({events.Button(SDL_MOUSEBUTTONDOWN, 270, 200, 0, SDL_BUTTON_RIGHT),
          events.Button(SDL_MOUSEBUTTONUP, 270, 200, 0, SDL_BUTTON_RIGHT)});
    EXPECT_EQ(taps, 0);
}

TEST_F(PointerPathTest, ATouchDragBeginsMovesAndEndsOnce) {
    Send({events.Finger(SDL_FINGERDOWN, 270, 700), events.Finger(SDL_FINGERMOTION, 300, 700),
          events.Finger(SDL_FINGERMOTION, 350, 720), events.Finger(SDL_FINGERUP, 350, 720)});
    EXPECT_EQ(drags.begins, 1);
    // The first move, 30 window pixels or 60 logical ones, both begins the drag and counts as a
    // step, so two moves give one begin and two drags.
    EXPECT_EQ(drags.drags, 2);
    EXPECT_EQ(drags.ends, 1);
    // Window coordinates are doubled into logical pixels.
    EXPECT_NEAR(drags.lastPosition.x, 700, 0.01);
    EXPECT_NEAR(drags.lastPosition.y, 1440, 0.01);
    EXPECT_EQ(taps, 0);
}

TEST_F(PointerPathTest, AMouseDragBeginsMovesAndEndsOnceEvenWithMadeUpTouches) {
    SDL_Event madeMove = events.Finger(SDL_FINGERMOTION, 330, 700);
    madeMove.tfinger.touchId = SDL_MOUSE_TOUCHID;
    Send({events.Button(SDL_MOUSEBUTTONDOWN, 270, 700), events.Motion(330, 700), madeMove,
          events.Motion(360, 710), events.Button(SDL_MOUSEBUTTONUP, 360, 710)});
    EXPECT_EQ(drags.begins, 1);
    // Three moves are sent, but the one marked SDL_MOUSE_TOUCHID is skipped, leaving those to 330
    // and 360.
    EXPECT_EQ(drags.drags, 2);
    EXPECT_EQ(drags.ends, 1);
}

TEST_F(PointerPathTest, ASecondFingerIsAPointerOfItsOwnWhileTheFirstDrags) {
    Send({events.Finger(SDL_FINGERDOWN, 270, 700, 1), events.Finger(SDL_FINGERMOTION, 330, 700, 1),
          events.Finger(SDL_FINGERDOWN, 270, 200, 2), events.Finger(SDL_FINGERUP, 270, 200, 2),
          events.Finger(SDL_FINGERUP, 330, 700, 1)});
    EXPECT_EQ(taps, 1) << "the second finger's tap on the button is taken once";
    EXPECT_EQ(drags.begins, 1);
    EXPECT_EQ(drags.drags, 1);
    EXPECT_EQ(drags.ends, 1);
    // 330 and 700 doubled. Had the second finger's release at (270, 200) reached the piece, this
    // would read 540 and 400.
    EXPECT_NEAR(drags.lastPosition.x, 660, 0.01);
    EXPECT_NEAR(drags.lastPosition.y, 1400, 0.01);
}

TEST_F(PointerPathTest, AFingerThatIsNotDownIsIgnored) {
    Send({events.Finger(SDL_FINGERMOTION, 270, 200, 5), events.Finger(SDL_FINGERUP, 270, 200, 5)});
    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(input.PointerIsDown());
}

TEST_F(PointerPathTest, TheMouseIsIgnoredWhileAFingerIsDown) {
    // The mouse press at y = 200 is over the button, so it would tap if the finger held down at y
    // = 700 did not shut the mouse out.
    Send({events.Finger(SDL_FINGERDOWN, 270, 700), events.Button(SDL_MOUSEBUTTONDOWN, 270, 200),
          events.Button(SDL_MOUSEBUTTONUP, 270, 200), events.Finger(SDL_FINGERUP, 270, 700)});
    EXPECT_EQ(taps, 0);
    // Once the finger is up the mouse works again.
    Send({events.Button(SDL_MOUSEBUTTONDOWN, 270, 200), events.Button(SDL_MOUSEBUTTONUP, 270, 200)});
    EXPECT_EQ(taps, 1);
}

TEST_F(PointerPathTest, LosingThePointerEndsTheDragWithoutATap) {
    Send({events.Finger(SDL_FINGERDOWN, 270, 700), events.Finger(SDL_FINGERMOTION, 330, 700)});
    // Cancelling forgets the finger as well as ending the drag, so its later release finds no
    // pointer to act on.
    input.CancelPointer(target);
    EXPECT_EQ(drags.ends, 1);
    EXPECT_FALSE(input.PointerIsDown());
    // The finger's late release is not a second end.
    Send({events.Finger(SDL_FINGERUP, 330, 700)});
    EXPECT_EQ(drags.ends, 1);
}

// Records what the translator passes on, for the cases where the engine's reaction is not the point.
struct Recorder : InputTarget {
    std::vector<std::string> calls;
    // Grows with down, move, up and scroll only. Its indexes match those of calls just as long as
    // nothing else has been recorded.
    std::vector<Vector2> positions;
    void PointerDown(int id, Vector2 p) override { Note("down", id, p); }
    void PointerMove(int id, Vector2 p) override { Note("move", id, p); }
    void PointerUp(int id, Vector2 p) override { Note("up", id, p); }
    void PointerCancel(int id) override { calls.push_back("cancel" + std::to_string(id)); }
    void BackKey() override { calls.push_back("back"); }
    void Scroll(Vector2 p, float notches) override {
        calls.push_back("scroll" + std::to_string(static_cast<int>(notches)));
        positions.push_back(p);
    }
    void TypeText(std::string_view t) override { calls.push_back("type:" + std::string(t)); }
    void Backspace() override { calls.push_back("backspace"); }
    void Submit() override { calls.push_back("submit"); }
    void PressKey(TextKey key, bool extend) override {
        // Indexed by the value of TextKey, so the names must stay in the order of its enumerators;
        // a key added there needs a name here, or the lookup runs past the end.
        static const char* const NAMES[] = {"backspace", "delete", "left", "right", "home", "end", "all"};
        calls.push_back(std::string(extend ? "shift+" : "") + NAMES[static_cast<int>(key)]);
    }
    void Copy() override { calls.push_back("copy"); }
    void Cut() override { calls.push_back("cut"); }
    void Paste() override { calls.push_back("paste"); }
    void Note(const char* what, int id, Vector2 p) {
        calls.push_back(what + std::to_string(id));
        positions.push_back(p);
    }
};

// Only the real source of a press drives the pointer: the finger for a touch, the mouse for a click.
TEST(SdlInputTest, MadeUpEventsNeverDriveThePointer) {
    Events events;
    SdlInput input;
    input.SetWindowSize(events.windowWidth, events.windowHeight);
    input.SetLetterbox(Letterbox::Fit(1080, 1920, 540, 960));
    Recorder touch;
    for (const SDL_Event& e : TouchWithMadeUpMouse(events, 100, 100))
        input.Handle(e, touch);
    // Five events in, two calls out. The finger's SDL id is 7, but the translator numbers pointers
    // itself: 1 for this finger, and 0 for the mouse below.
    EXPECT_EQ(touch.calls, (std::vector<std::string>{"down1", "up1"}));
    Recorder click;
    for (const SDL_Event& e : ClickWithMadeUpTouch(events, 100, 100))
        input.Handle(e, click);
    EXPECT_EQ(click.calls, (std::vector<std::string>{"down0", "up0"}));
}

// A landscape window: the portrait screen sits in the middle with bars left and right.
TEST(SdlInputTest, PressesInTheBarsAreIgnoredAndDragsAreHeldAtTheEdge) {
    SdlInput input;
    input.SetWindowSize(1920, 1080);
    // The scale is 1080 / 1920 = 0.5625, which makes the screen 607.5 wide and leaves about 656 on
    // each side. So x = 100 and x = 10 lie in the left bar, and 960 is the middle, logical 540.
    input.SetLetterbox(Letterbox::Fit(1080, 1920, 1920, 1080));
    Events events{1920, 1080};
    Recorder r;
    input.Handle(events.Button(SDL_MOUSEBUTTONDOWN, 100, 500), r);
    input.Handle(events.Button(SDL_MOUSEBUTTONUP, 100, 500), r);
    EXPECT_TRUE(r.calls.empty());

    input.Handle(events.Finger(SDL_FINGERDOWN, 960, 540), r);
    // Already down, this finger keeps its pointer in the bar; its position is held at x = 0
    // instead, so a drag is not lost.
    input.Handle(events.Finger(SDL_FINGERMOTION, 10, 540), r);
    input.Handle(events.Finger(SDL_FINGERUP, 10, 540), r);
    ASSERT_EQ(r.calls, (std::vector<std::string>{"down1", "move1", "up1"}));
    EXPECT_NEAR(r.positions[0].x, 540, 0.01);
    EXPECT_NEAR(r.positions[0].y, 960, 0.01);
    EXPECT_EQ(r.positions[1].x, 0) << "held at the screen's left edge";
    EXPECT_EQ(r.positions[2].x, 0);
}

// On a high-DPI screen the drawable has twice the window's pixels; positions still land right.
TEST(SdlInputTest, HighDpiWindowCoordinatesMapToLogicalPixels) {
    SdlInput input;
    input.SetWindowSize(540, 960);
    // The letterbox is in drawable pixels while events are in window ones, so 270 of 540 becomes
    // 540 of 1080 and, at a scale of 1, logical 540.
    input.SetLetterbox(Letterbox::Fit(1080, 1920, 1080, 1920));
    const Vector2 p = input.WindowToLogical(270, 480);
    EXPECT_FLOAT_EQ(p.x, 540);
    EXPECT_FLOAT_EQ(p.y, 960);
}

TEST(SdlInputTest, EscapeAndThePhonesBackAreTheBackKeyOncePerPress) {
    SdlInput input;
    Events events;
    Recorder r;
    input.Handle(events.Key(SDL_SCANCODE_ESCAPE), r);
    // A repeat while the key is held gives no second back call; the plain A below gives none
    // either.
    input.Handle(events.Key(SDL_SCANCODE_ESCAPE, 1), r);
    input.Handle(events.Key(SDL_SCANCODE_AC_BACK), r);
    input.Handle(events.Key(SDL_SCANCODE_A), r);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"back", "back"}));
}

// The wheel scrolls at the pointer's place, its direction as the player set it; in the bars it does nothing.
TEST(SdlInputTest, TheWheelScrollsWhereThePointerIs) {
    SdlInput input;
    input.SetWindowSize(1920, 1080);
    input.SetLetterbox(Letterbox::Fit(1080, 1920, 1920, 1080));
    Recorder r;
    const auto wheel = [](float y, int x, int atY, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.preciseY = y;
        e.wheel.y = static_cast<Sint32>(y);
        e.wheel.mouseX = x;
        e.wheel.mouseY = atY;
        e.wheel.direction = direction;
        return e;
    };
    input.Handle(wheel(1, 960, 540), r);
    // A flipped wheel reports the opposite sign, so 2 becomes -2. Window y 270 / 0.5625 is logical
    // 480.
    input.Handle(wheel(2, 960, 270, SDL_MOUSEWHEEL_FLIPPED), r);
    input.Handle(wheel(-1, 100, 540), r);
    ASSERT_EQ(r.calls, (std::vector<std::string>{"scroll1", "scroll-2"}));
    EXPECT_NEAR(r.positions[0].x, 540, 0.01);
    EXPECT_NEAR(r.positions[0].y, 960, 0.01);
    EXPECT_NEAR(r.positions[1].y, 480, 0.01);
}

TEST(SdlInputTest, TypingReachesTheTextInput) {
    SdlInput input;
    Events events;
    Recorder r;
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The event's text is a fixed array, so the copy is bounded by its size and always ends in a
    // zero byte.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "Zoë");
    input.Handle(text, r);
    input.Handle(events.Key(SDL_SCANCODE_BACKSPACE), r);
    input.Handle(events.Key(SDL_SCANCODE_RETURN), r);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"type:Zoë", "backspace", "submit"}));
}

// The engine sees the back key in the frame after the press, and only in that frame.
TEST(SdlInputTest, TheBackKeyReachesTheSceneForOneFrame) {
    Scene scene;
    // Probe asks Input without naming a scene, so this one has to be the current one.
    scene.MakeCurrent();
    scene.Begin();
    EngineInputTarget target(scene.input);
    SdlInput input;
    input.Handle(Events{}.Key(SDL_SCANCODE_AC_BACK), target);
    bool seen = false;
    struct Probe : Component {
        bool* seen;
        explicit Probe(bool* s) : seen(s) {}
        // Assigned and not accumulated, so seen tells of the latest update alone; that lets the
        // last check notice the press going away.
        void Update(float) override { *seen = Input::GetBackKeyDown(); }
    };
    scene.AddComponent<Probe>(nullptr, &seen);
    scene.Frame(1.0f / 60);  // the probe starts this frame
    scene.Frame(1.0f / 60);
    EXPECT_FALSE(seen) << "pressed before the probe's first update, seen by then no more";
    input.Handle(Events{}.Key(SDL_SCANCODE_ESCAPE), target);
    scene.Frame(1.0f / 60);
    EXPECT_TRUE(seen);
    scene.Frame(1.0f / 60);
    EXPECT_FALSE(seen);
}

// The text field's keys, held down or with Shift, as a desktop player expects them.
TEST(SdlInputTest, EditingAndClipboardKeysReachTheTextInput) {
    SdlInput input;
    Events events;
    Recorder r;
    // Fifteen events give fourteen calls: the final A without Ctrl is left to text input. Repeats
    // count for editing keys, unlike for the back key, and Shift works from either side.
    const std::vector<SDL_Event> keys{
        events.Key(SDL_SCANCODE_LEFT),
        events.Key(SDL_SCANCODE_LEFT, 1, KMOD_LSHIFT),
        events.Key(SDL_SCANCODE_RIGHT, 0, KMOD_RSHIFT),
        events.Key(SDL_SCANCODE_HOME),
        events.Key(SDL_SCANCODE_END, 0, KMOD_SHIFT),
        events.Key(SDL_SCANCODE_DELETE, 1),
        events.Key(SDL_SCANCODE_A, 0, KMOD_LCTRL),
        events.Key(SDL_SCANCODE_C, 0, KMOD_RCTRL),
        events.Key(SDL_SCANCODE_X, 0, KMOD_LCTRL),
        events.Key(SDL_SCANCODE_V, 0, KMOD_LCTRL),
        events.Key(SDL_SCANCODE_INSERT, 0, KMOD_LCTRL),
        events.Key(SDL_SCANCODE_INSERT, 0, KMOD_LSHIFT),
        events.Key(SDL_SCANCODE_DELETE, 0, KMOD_LSHIFT),
        events.Key(SDL_SCANCODE_BACKSPACE, 1),
        events.Key(SDL_SCANCODE_A),
    };
    for (const SDL_Event& e : keys)
        input.Handle(e, r);
    EXPECT_EQ(r.calls,
              (std::vector<std::string>{"left", "shift+left", "shift+right", "home", "shift+end", "delete",
                                        "all", "copy", "cut", "paste", "copy", "paste", "cut", "backspace"}));
}

// Copy, cut and paste through the clipboard: pasted text is typed, so it meets the same rules as typing.
TEST(SdlInputTest, CopyCutAndPasteGoThroughTheClipboard) {
    Scene scene;
    auto* field = scene.Root().AddChild<TextInput>("name");
    field->size = {4, 1};
    // Jürgen is six characters but seven bytes in UTF-8; the limit counts characters, so the name
    // just fits.
    field->characterLimit = 6;
    field->text = "Jürgen";
    MemoryClipboard clipboard;
    EngineInputTarget target(scene.input, &clipboard);
    SdlInput input;
    Events events;
    const auto press = [&](SDL_Scancode code, Uint16 mod = KMOD_NONE) {
        input.Handle(events.Key(code, 0, mod), target);
    };
    press(SDL_SCANCODE_C, KMOD_LCTRL);
    EXPECT_EQ(clipboard.text, "") << "nothing is copied from a field without the keyboard";
    field->Focus();
    press(SDL_SCANCODE_HOME);
    press(SDL_SCANCODE_RIGHT, KMOD_LSHIFT);
    press(SDL_SCANCODE_RIGHT, KMOD_LSHIFT);
    press(SDL_SCANCODE_C, KMOD_LCTRL);
    EXPECT_EQ(clipboard.text, "Jü");
    press(SDL_SCANCODE_X, KMOD_LCTRL);
    EXPECT_EQ(field->text, "rgen");
    EXPECT_EQ(clipboard.text, "Jü");
    // After the cut the caret is at the start, so it is moved to the end first. The paste then
    // fills the field to its limit of six again.
    press(SDL_SCANCODE_END);
    press(SDL_SCANCODE_V, KMOD_LCTRL);
    EXPECT_EQ(field->text, "rgenJü");
    // The \x escape takes in the hex digits that follow and stops at Y; a letter from A to F there
    // would become part of it.
    clipboard.text = "\nX\x01Y";
    press(SDL_SCANCODE_A, KMOD_LCTRL);
    press(SDL_SCANCODE_V, KMOD_LCTRL);
    EXPECT_EQ(field->text, "XY") << "controls dropped, as when typed";
    clipboard.text = "0123456789";
    press(SDL_SCANCODE_INSERT, KMOD_LSHIFT);
    EXPECT_EQ(field->text, "XY0123") << "cut at the character limit";
    // The whole text is selected before editing ends, so the cut below would have something to
    // take if it still worked; the new clipboard text shows that nothing was written.
    press(SDL_SCANCODE_A, KMOD_LCTRL);
    press(SDL_SCANCODE_C, KMOD_LCTRL);
    field->EndEdit();
    clipboard.text = "kept";
    press(SDL_SCANCODE_X, KMOD_LCTRL);
    EXPECT_EQ(clipboard.text, "kept");
    EXPECT_EQ(field->text, "XY0123") << "a field without the keyboard loses nothing to a cut";
}

}  // namespace
}  // namespace quorvane
