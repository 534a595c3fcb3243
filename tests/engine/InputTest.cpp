/*
 * Drives a Scene through its input calls and checks what comes out: which element a screen point
 * hits, when a press counts as a tap, a hold or a drag, how lists scroll, and how the back key and
 * typed text arrive. Px turns board positions into the pixels those calls take, so elements and
 * pointers are placed in the same units. Results are read from click counters, Dragger handlers,
 * scroll offsets and field text. A press lives from PointerDown to PointerUp under its pointer
 * number, so the order of calls within a test is part of what it checks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Button.h"
#include "engine/DragHandler.h"
#include "engine/Group.h"
#include "engine/Panel.h"
#include "engine/Scene.h"
#include "engine/ScrollContainer.h"
#include "engine/TextInput.h"

namespace quorvane {
namespace {

struct ScreenCase {
    const char* name;
    Vector2 screen;
    Vector3 world;
};

class CameraTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CameraTest, ScreenAndBoardAreInverse) {
    Camera cam;  // 1080 x 1920 logical pixels, 100 per board unit
    const ScreenCase& c = GetParam();
    // The board's origin sits at the screen's centre, and board y grows upwards while screen y
    // grows downwards. For {600, 900}, x is (600 - 540) / 100 = 0.6 and y is (960 - 900) / 100 =
    // 0.6.
    Vector3 w = cam.ScreenToWorld(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-5);
    EXPECT_NEAR(w.y, c.world.y, 1e-5);
    EXPECT_EQ(w.z, 0);
    Vector2 back = cam.WorldToScreen(c.world);
    // One board unit is 100 pixels, so the tolerance here is 100 times the one used for board
    // units.
    EXPECT_NEAR(back.x, c.screen.x, 1e-3);
    EXPECT_NEAR(back.y, c.screen.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Points, CameraTest,
                         ::testing::Values(ScreenCase{"Centre", {540, 960}, {0, 0, 0}},
                                           ScreenCase{"TopLeft", {0, 0}, {-5.4f, 9.6f, 0}},
                                           ScreenCase{"BottomRight", {1080, 1920}, {5.4f, -9.6f, 0}},
                                           ScreenCase{"OffCentre", {600, 900}, {0.6f, 0.6f, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraTest2, FollowsItsPosition) {
    Camera cam;
    cam.position = {1, -2, 0};
    // The middle pixel must map to wherever the camera stands, whatever the scale.
    EXPECT_EQ(cam.ScreenToWorld({540, 960}), (Vector3{1, -2, 0}));
}

// Board units to screen pixels for the default camera.
Vector2 Px(float x, float y) {
    return Camera().WorldToScreen({x, y, 0});
}

class HitTest : public ::testing::Test {
  protected:
    // Elements are centred on their position: a button at x = 0.5 covers x from 0 to 1. Siblings
    // added later are drawn later, so the order of these calls decides which one is on top.
    Button* AddButton(Element* parent, const char* name, Vector3 at) {
        auto* b = parent->AddChild<Button>(name);
        b->localPosition = at;
        b->size = {1, 1};
        return b;
    }
    Scene scene;
};

TEST_F(HitTest, TopmostVisibleElementWins) {
    // low covers x from -0.5 to 0.5 and high from 0 to 1, so 0.25 lies on both, -0.25 on low alone
    // and {3, 3} on neither.
    Button* low = AddButton(&scene.Root(), "low", {0, 0, 0});
    Button* high = AddButton(&scene.Root(), "high", {0.5f, 0, 0});
    EXPECT_EQ(scene.HitTest(Px(0.25f, 0)), high) << "later siblings draw on top";
    EXPECT_EQ(scene.HitTest(Px(-0.25f, 0)), low);
    EXPECT_EQ(scene.HitTest(Px(3, 3)), nullptr);

    low->overrideSorting = true;
    low->sortingOrder = 5;
    EXPECT_EQ(scene.HitTest(Px(0.25f, 0)), low) << "a raised draw order beats sibling order";
    // The draw list runs from back to front, so its last entry has to be the element that the hit
    // test prefers where several overlap.
    std::vector<Element*> draw = scene.DrawList();
    EXPECT_EQ(draw.back(), low);

    low->SetActive(false);
    EXPECT_EQ(scene.HitTest(Px(0.25f, 0)), high) << "hidden elements are skipped";
}

TEST_F(HitTest, GroupsPassOrSwallowPointers) {
    // Both buttons cover the same square, and the overlay comes after the board, so dimmed is on
    // top. The two counters tell which of them a tap reached.
    Button* board = AddButton(&scene.Root(), "board", {0, 0, 0});
    auto* overlay = scene.Root().AddChild<Group>("overlay");
    Button* dimmed = AddButton(overlay, "dimmed", {0, 0, 0});
    int boardTaps = 0;
    int dimmedTaps = 0;
    board->onClick.AddListener([&] { ++boardTaps; });
    dimmed->onClick.AddListener([&] { ++dimmedTaps; });
    auto tap = [&] {
        scene.input.PointerDown(0, Px(0, 0));
        scene.input.PointerUp(0, Px(0, 0));
    };

    overlay->interactable = false;
    // A group that is not interactable still takes part in hit testing. Its child is hit but does
    // not react, which keeps the tap from falling through to the board.
    EXPECT_EQ(scene.HitTest(Px(0, 0)), dimmed);
    tap();
    EXPECT_EQ(dimmedTaps + boardTaps, 0) << "a non-interactable group catches the tap and does nothing";

    overlay->blocksRaycasts = false;
    EXPECT_EQ(scene.HitTest(Px(0, 0)), board);
    tap();
    EXPECT_EQ(boardTaps, 1) << "a group that lets pointers through exposes what lies under it";
    EXPECT_EQ(dimmedTaps, 0);
}

TEST_F(HitTest, ScrolledRowsAreHitOnlyInsideTheViewport) {
    auto* list = scene.Root().AddChild<ScrollContainer>("list");
    // The viewport covers y from 1 down to -1. Row 0 fills 1 to 0 and row 1 fills 0 to -1, so row
    // 2 starts right at the lower edge, with its centre at -1.5.
    list->size = {4, 2};
    auto* rowTemplate = scene.Root().AddChild<Button>("row");
    rowTemplate->size = {4, 1};
    // The template stands at the origin too, so it is hidden to stay out of the hit tests. The
    // rows copied from it must be active all the same, or the first check would fail.
    rowTemplate->SetActive(false);
    for (int i = 0; i < 4; ++i) {
        list->AddRow(*rowTemplate);
    }
    EXPECT_EQ(scene.HitTest(Px(0, 0.5f)), list->Rows()[0]);
    EXPECT_EQ(scene.HitTest(Px(0, -1.5f)), nullptr) << "row 2 lies below the viewport";
    // Offset 2 moves the rows up by two units, which puts the centre of row 2 at -1.5 + 2 = 0.5,
    // where row 0 was.
    list->SetScrollOffset(2);
    EXPECT_EQ(scene.HitTest(Px(0, 0.5f)), list->Rows()[2]);
}

// Counts the drag calls it receives and moves its element with the pointer.
struct Dragger : DragHandler {
    void OnBeginDrag(const PointerEvent& e) override {
        ++begins;
        // Kept apart from the event's position, which has already left the press point by the time
        // the slop is crossed.
        pressAt = e.pressPosition;
    }
    void OnDrag(const PointerEvent& e) override {
        ++drags;
        last = e.position;
    }
    void OnEndDrag(const PointerEvent& e) override {
        ++ends;
        last = e.position;
    }
    int begins = 0, drags = 0, ends = 0;
    Vector2 pressAt, last;
};

class PointerTest : public ::testing::Test {
  protected:
    // The pieces only point at the Draggers, which the fixture itself holds. They stand four units
    // apart with the button three units above the line between them, so a pointer position belongs
    // to one of them at most.
    PointerTest() {
        pieceA = scene.Root().AddChild<Image>("pieceA");
        pieceA->size = {1, 1};
        pieceA->localPosition = {-2, 0, 0};
        pieceA->dragHandler = &dragA;
        pieceB = scene.Root().AddChild<Image>("pieceB");
        pieceB->size = {1, 1};
        pieceB->localPosition = {2, 0, 0};
        pieceB->dragHandler = &dragB;
        button = scene.Root().AddChild<Button>("button");
        button->size = {1, 1};
        button->localPosition = {0, 3, 0};
        // The icon covers the middle of the button, so a tap at {0, 3} meets the icon first and
        // has to find its way to the button.
        button->AddChild<Image>("icon")->size = {0.5f, 0.5f};
        button->onClick.AddListener([this] { ++clicks; });
    }
    // A list two rows tall below the pieces, holding five button rows one unit tall.
    ScrollContainer* FiveRowList() {
        auto* list = scene.Root().AddChild<ScrollContainer>("list");
        list->size = {4, 2};
        list->localPosition = {0, -5, 0};
        // The template is gone when this method returns, so the rows have to be full copies of it.
        // The viewport covers y from -4 to -6, and row 0 has its centre at -4.5.
        Button rowTemplate("row");
        rowTemplate.size = {4, 1};
        for (int i = 0; i < 5; ++i) {
            list->AddRow(rowTemplate);
        }
        return list;
    }

    Scene scene;
    Image* pieceA;
    Image* pieceB;
    Button* button;
    Dragger dragA, dragB;
    int clicks = 0;
};

TEST_F(PointerTest, OneTapGivesOneClick) {
    scene.input.PointerDown(0, Px(0, 3));
    scene.input.PointerMove(0, Px(0.05f, 3));  // within the slop
    scene.input.PointerUp(0, Px(0.05f, 3));
    scene.input.PointerUp(0, Px(0.05f, 3));
    EXPECT_EQ(clicks, 1) << "the icon child passes the tap to its button; a second release is no tap";
}

TEST_F(PointerTest, NoTapAfterMovingAwayOrReleasingElsewhere) {
    scene.input.PointerDown(0, Px(0, 3));
    scene.input.PointerMove(0, Px(0.4f, 3));  // 40 px, beyond the slop, still on the button
    // The release is back on the press point, yet it must not click: once the slop is crossed,
    // returning does not make the press a tap again.
    scene.input.PointerUp(0, Px(0, 3));
    scene.input.PointerDown(0, Px(0, 3));
    // This press never moves before its release, so only the place of the release, off the button,
    // can rule out the tap.
    scene.input.PointerUp(0, Px(0, 0));
    EXPECT_EQ(clicks, 0);
    button->interactable = false;
    scene.input.PointerDown(0, Px(0, 3));
    scene.input.PointerUp(0, Px(0, 3));
    EXPECT_EQ(clicks, 0);
}

// A button is held from the finger going down on it (on its icon too) until the press can no longer be a
// tap: the finger comes up, slides off it, moves beyond the slop or is lost. A button that does not react
// is never held.
TEST_F(PointerTest, AButtonIsHeldWhileThePressCanStillBeATap) {
    scene.input.PointerDown(0, Px(0.1f, 3));
    EXPECT_TRUE(button->IsHeld());
    scene.input.PointerMove(0, Px(0.05f, 3));
    EXPECT_TRUE(button->IsHeld()) << "within the slop";
    scene.input.PointerUp(0, Px(0.05f, 3));
    EXPECT_FALSE(button->IsHeld());
    EXPECT_EQ(clicks, 1);

    scene.input.PointerDown(0, Px(0, 3));
    scene.input.PointerMove(0, Px(0.4f, 3));  // beyond the slop, still on the button
    EXPECT_FALSE(button->IsHeld());
    scene.input.PointerMove(0, Px(0, 3));
    EXPECT_FALSE(button->IsHeld()) << "a press that went too far stays let go";
    scene.input.PointerUp(0, Px(0, 3));

    // The finger is still down when the pause comes and no PointerUp follows. The next PointerDown
    // with the same number must therefore start a new press.
    scene.input.PointerDown(0, Px(0, 3));
    scene.Pause(true);
    EXPECT_FALSE(button->IsHeld()) << "a lost finger lets go";
    scene.Pause(false);

    button->interactable = false;
    scene.input.PointerDown(0, Px(0, 3));
    EXPECT_FALSE(button->IsHeld());
    scene.input.PointerUp(0, Px(0, 3));
    // Still the one click of the first press: the press that went too far, the lost one and the
    // one on the disabled button add none.
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, DragStaysWithItsElementUntilRelease) {
    scene.input.PointerDown(1, Px(-2, 0));
    scene.input.PointerMove(1, Px(-2, 0.1f));  // 10 px: not yet a drag
    EXPECT_EQ(dragA.begins, 0);
    // This is 50 px from the press point. One move gives both the begin and the first drag, so a
    // handler that acts only in OnDrag misses nothing.
    scene.input.PointerMove(1, Px(-1.5f, 0));
    EXPECT_EQ(dragA.begins, 1);
    EXPECT_EQ(dragA.drags, 1) << "the first move past the slop also drags";
    EXPECT_EQ(dragA.pressAt, Px(-2, 0));
    scene.input.PointerMove(1, Px(2, 0));  // over piece B now
    scene.input.PointerUp(1, Px(2, 0));
    // The release at the same spot ends the drag without another OnDrag call: one drag for each of
    // the two moves past the slop.
    EXPECT_EQ(dragA.drags, 2);
    EXPECT_EQ(dragA.ends, 1);
    EXPECT_EQ(dragA.last, Px(2, 0));
    EXPECT_EQ(dragB.begins + dragB.drags + dragB.ends, 0);
    EXPECT_FALSE(scene.input.IsPointerDown(1));
}

TEST_F(PointerTest, TwoFingersDragTwoPiecesAndPauseEndsThem) {
    scene.input.PointerDown(1, Px(-2, 0));
    scene.input.PointerDown(2, Px(2, 0));
    scene.input.PointerMove(1, Px(-1, 0));
    scene.input.PointerMove(2, Px(1, 0));
    EXPECT_TRUE(scene.input.IsDragging(1));
    EXPECT_TRUE(scene.input.IsDragging(2));
    scene.Pause(true);
    EXPECT_EQ(dragA.ends, 1);
    EXPECT_EQ(dragB.ends, 1);
    EXPECT_EQ(dragB.last, Px(1, 0)) << "a lost finger ends where it was last seen";
    // The pause has already ended this drag, so a late release of the same finger must not end it
    // twice.
    scene.input.PointerUp(1, Px(0, 0));
    EXPECT_EQ(dragA.ends, 1);
}

TEST_F(PointerTest, DragOnARowScrollsTheListInsteadOfTapping) {
    ScrollContainer* list = FiveRowList();
    int rowClicks = 0;
    // The rows are copies of a Button, which is what makes this cast valid.
    static_cast<Button*>(list->Rows()[0])->onClick.AddListener([&] { ++rowClicks; });
    scene.input.PointerDown(0, Px(0, -4.5f));
    // Half a unit starts the drag and the next half unit moves the list, so the offset becomes 0.5
    // and not 1.
    scene.input.PointerMove(0, Px(0, -4.0f));
    scene.input.PointerMove(0, Px(0, -3.5f));
    scene.input.PointerUp(0, Px(0, -3.5f));
    EXPECT_EQ(rowClicks, 0);
    EXPECT_NEAR(list->ScrollOffset(), 0.5f, 1e-4) << "the first move only crosses the slop";
    // At offset 0.5, row 0 covers y from -3.5 to -4.5 and the viewport starts at -4. So -4.25 is
    // on its visible half and -3.75 on the clipped one.
    scene.input.PointerDown(0, Px(0, -4.25f));
    scene.input.PointerUp(0, Px(0, -4.25f));
    EXPECT_EQ(rowClicks, 1) << "row 0 now sits half a unit higher, half clipped";
    scene.input.PointerDown(0, Px(0, -3.75f));
    scene.input.PointerUp(0, Px(0, -3.75f));
    EXPECT_EQ(rowClicks, 1) << "its clipped half takes no taps";
}

// The wheel scrolls the list under the pointer by steps, clamped at both ends, and nothing else: not a list
// elsewhere, not a piece, and not a list that a held pointer is dragging.
TEST_F(PointerTest, TheWheelScrollsTheListUnderThePointer) {
    ScrollContainer* list = FiveRowList();
    scene.input.Scroll(Px(0, -4.5f), -1);
    EXPECT_NEAR(list->ScrollOffset(), ScrollContainer::WHEEL_STEP, 1e-4)
        << "towards the player: down the list";
    scene.input.Scroll(Px(0, -4.5f), 2);
    EXPECT_EQ(list->ScrollOffset(), 0) << "clamped at the top";
    scene.input.Scroll(Px(0, -4.5f), -20);
    EXPECT_NEAR(list->ScrollOffset(), 3, 1e-4) << "clamped at the bottom: five rows in a viewport of two";
    // The list is at its lower end, so a positive wheel step would show as a smaller offset. A
    // negative one would be clamped and prove nothing.
    scene.input.Scroll(Px(-2, 0), 1);
    scene.input.Scroll(Px(0, 6), 1);
    EXPECT_NEAR(list->ScrollOffset(), 3, 1e-4) << "a wheel over a piece or over nothing leaves the list";
    EXPECT_EQ(dragA.begins, 0);
    // The move of 30 px passes the slop and makes the list's drag active before the wheel turns.
    scene.input.PointerDown(0, Px(0, -4.5f));
    scene.input.PointerMove(0, Px(0, -4.2f));
    scene.input.Scroll(Px(0, -4.5f), 1);
    scene.input.PointerUp(0, Px(0, -4.2f));
    EXPECT_NEAR(list->ScrollOffset(), 3, 1e-4) << "the held pointer keeps the list";
}

TEST(BackKeyTest, DownForExactlyOneFrame) {
    Scene scene;
    std::vector<bool> seen;
    struct Probe : Component {
        std::vector<bool>* seen = nullptr;
        // Update runs inside Frame, so each entry records what a component sees during that frame.
        // The key is pressed between the first and second frames, so only the second entry is
        // true.
        void Update(float) override { seen->push_back(Input::GetBackKeyDown()); }
    };
    scene.AddComponent<Probe>()->seen = &seen;
    scene.Frame(0.1f);
    scene.input.PressBackKey();
    EXPECT_FALSE(Input::GetBackKeyDown()) << "seen by the next frame, not between frames";
    scene.Frame(0.1f);
    scene.Frame(0.1f);
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
}

TEST(TextInputTest, TypingRespectsTheLimitAndEndsOnTapElsewhere) {
    Scene scene;
    auto* field = scene.Root().AddChild<TextInput>("nickname");
    field->size = {4, 1};
    field->characterLimit = 5;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
    scene.input.TypeText("ignored");
    EXPECT_EQ(field->text, "");

    scene.input.PointerDown(0, Px(0, 0));
    scene.input.PointerUp(0, Px(0, 0));
    ASSERT_TRUE(field->IsFocused());
    // The line break and the stray byte are dropped, leaving two characters. The next call then
    // has room for three of its five: "rge".
    scene.input.TypeText("Jü\n\xff");
    scene.input.TypeText("rgenX");
    EXPECT_EQ(field->text, "Jürge") << "five characters; controls and broken bytes dropped";
    scene.input.Backspace();
    scene.input.Backspace();
    EXPECT_EQ(field->text, "Jür");
    scene.input.PointerDown(0, Px(4, 4));
    scene.input.PointerUp(0, Px(4, 4));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Jür"}));
    // The tap elsewhere has already ended the edit, so Submit finds no focused field and onEndEdit
    // must not fire again.
    scene.input.Submit();
    EXPECT_EQ(ended.size(), 1u);
}

}  // namespace
}  // namespace quorvane
