/*
 * Checks editing in a TextInput, by keys and by pointer. Written and SetWritten turn a field's
 * text, cursor and selection into one marked string and back, so a case is a string before, some
 * steps and a string after. The keyboard cases call the field directly and need no focus. The
 * pointer tests go through the scene's input instead, with EvenWidths as the text measure, so that
 * the place of each character boundary can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/TextInput.h"
#include "engine/TextMeasure.h"

namespace quorvane {
namespace {

// A field's state written as its text with '|' at the cursor and '[' at the anchor when something is
// selected: "a[bc|d" has "bc" selected, the cursor after it.
std::string Written(const TextInput& field) {
    std::string out = field.text;
    const size_t cursor = field.Cursor();
    const size_t other = field.SelectionStart() == cursor ? field.SelectionEnd() : field.SelectionStart();
    if (other != cursor) {
        // The later mark goes in first, because inserting the earlier one would shift the position
        // of the later. With "abcd", cursor 3 and anchor 1, the text becomes "abc|d" and then
        // "a[bc|d".
        out.insert(std::max(other, cursor), other > cursor ? "[" : "|");
        out.insert(std::min(other, cursor), other > cursor ? "|" : "[");
    } else {
        out.insert(cursor, "|");
    }
    return out;
}

// The inverse of Written. The string must hold one '|' and at most one '[', and the text itself
// can contain neither.
void SetWritten(TextInput& field, std::string written) {
    const size_t bar = written.find('|');
    const size_t bracket = written.find('[');
    std::string text;
    for (char c : written) {
        if (c != '|' && c != '[') {
            text += c;
        }
    }
    field.text = text;
    // A mark that stands before another adds one to its index, which is taken off again. In
    // "a[bc|d" the bar is at 4 and the bracket at 1, giving cursor 3 and anchor 1; in "a|bc[d" the
    // cursor is 1 and the anchor 4 - 1 = 3.
    const size_t cursor = bracket != std::string::npos && bracket < bar ? bar - 1 : bar;
    if (bracket == std::string::npos) {
        field.SetCursor(cursor, false);
        return;
    }
    // The first call drops any selection and sets the anchor; the second moves only the cursor
    // away from it. In the other order the two ends would be swapped.
    field.SetCursor(bracket < bar ? bracket : bracket - 1, false);
    field.SetCursor(cursor, true);
}

struct EditCase {
    const char* name;
    const char* before;
    // Steps, blank-separated: L R H E (arrows, Home, End; a leading S holds Shift), A (select all),
    // B (Backspace), D (Delete), T:text (typed or pasted text), C:n (the cursor put at byte n).
    std::vector<std::string> steps;
    const char* after;
    // Counted in characters. Cases that leave it at 0 type without a limit.
    int limit = 0;
};

class TextInputEditing : public ::testing::TestWithParam<EditCase> {};

TEST_P(TextInputEditing, LeavesTheTextCursorAndSelection) {
    const EditCase& c = GetParam();
    Scene scene;
    auto* field = scene.Root().AddChild<TextInput>("name");
    field->characterLimit = c.limit;
    SetWritten(*field, c.before);
    // Shows that the helpers agree on this case before any step runs, so a later mismatch comes
    // from the steps.
    ASSERT_EQ(Written(*field), c.before) << "the case's own notation";
    for (const std::string& step : c.steps) {
        const bool shift = step.size() == 2 && step[0] == 'S';
        const char key = shift ? step[1] : step[0];
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (step.rfind("T:", 0) == 0) {
            field->Type(step.substr(2));
        } else if (step.rfind("C:", 0) == 0) {
            field->SetCursor(std::stoul(step.substr(2)), false);
        } else if (key == 'L') {
            field->PressKey(TextKey::Left, shift);
        } else if (key == 'R') {
            field->PressKey(TextKey::Right, shift);
        } else if (key == 'H') {
            field->PressKey(TextKey::Home, shift);
        } else if (key == 'E') {
            field->PressKey(TextKey::End, shift);
        } else if (key == 'A') {
            field->PressKey(TextKey::SelectAll, false);
        } else if (key == 'B') {
            field->Backspace();
        } else if (key == 'D') {
            field->PressKey(TextKey::Delete, false);
        } else {
            // FAIL leaves the test at once, so a mistyped step cannot pass as one that does
            // nothing.
            FAIL() << "unknown step " << step;
        }
    }
    EXPECT_EQ(Written(*field), c.after);
}

// Cursor positions are bytes but always on a character's edge. In the last case ü takes bytes 0
// and 1 and the emoji 2 to 5, so C:4 goes back to 2 and SL then selects ü. A selection is removed
// before the limit is applied: "[ab|cd" with limit 4 has room for two characters of "xyz".
INSTANTIATE_TEST_SUITE_P(
    Cases, TextInputEditing,
    ::testing::Values(
        EditCase{"LeftStepsOverAWholeCharacter", "aü|b", {"L"}, "a|üb"},
        EditCase{"RightStepsOverAnEmoji", "|😀x", {"R"}, "😀|x"},
        EditCase{"ArrowsStopAtTheEnds", "|ab", {"L", "E", "R"}, "ab|"},
        EditCase{"BackspaceRemovesTheWholeCharacterBefore", "a😀|b", {"B"}, "a|b"},
        EditCase{"BackspaceAtTheStartDoesNothing", "|ab", {"B"}, "|ab"},
        EditCase{"DeleteRemovesTheCharacterAfter", "a|übc", {"D"}, "a|bc"},
        EditCase{"DeleteAtTheEndDoesNothing", "ab|", {"D"}, "ab|"},
        EditCase{"TypingGoesInAtTheCursor", "a|d", {"T:bc"}, "abc|d"},
        EditCase{"ShiftArrowsSelect", "abc|d", {"SL", "SL"}, "a|bc[d"},
        EditCase{"ShiftArrowsCanShrinkTheSelectionAgain", "a|bcd", {"SR", "SR", "SL"}, "a[b|cd"},
        EditCase{"AnArrowDropsTheSelectionAtItsSide", "a[bc|d", {"L"}, "a|bcd"},
        EditCase{"RightDropsTheSelectionAtItsEnd", "a|bc[d", {"R"}, "abc|d"},
        EditCase{"ShiftHomeAndShiftEndSelectToTheEnds", "ab|c", {"SH"}, "|ab[c"},
        EditCase{"HomeAndEndMove", "ab|c", {"H", "T:x", "E", "T:y"}, "xabcy|"},
        EditCase{"SelectAllThenBackspaceEmpties", "ab|c", {"A", "B"}, "|"},
        EditCase{"SelectAllThenTypingReplacesAll", "|Zoë", {"A", "T:Max"}, "Max|"},
        EditCase{"DeleteRemovesTheSelection", "[ab|c", {"D"}, "|c"},
        EditCase{"TypingReplacesTheSelection", "a[bc|d", {"T:x"}, "ax|d"},
        EditCase{"ControlsAndBrokenBytesAreDropped",
                 "a|",
                 {"T:b\nc\td\xff\x7f"
                  "e"},
                 "abcde|"},
        EditCase{"TheLimitCutsWhatIsTyped", "ab|", {"T:cdefg"}, "abcd|", 4},
        EditCase{"TheLimitCountsCharactersNotBytes", "ü|", {"T:ééé"}, "üéé|", 3},
        EditCase{"AFullFieldTakesNothingInTheMiddle", "ab|cd", {"T:x"}, "ab|cd", 4},
        EditCase{"TheSelectionMakesRoomUnderTheLimit", "[ab|cd", {"T:xyz"}, "xy|cd", 4},
        EditCase{"TheCursorNeverLandsInsideACharacter", "|ü😀", {"C:1", "R", "C:4", "SL"}, "|ü[😀"}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// Every character is one line height wide.
struct EvenWidths : TextMeasure {
    float Width(std::string_view utf8) override {
        return static_cast<float>(TextInput::CharacterCount(utf8));
    }
};

// The camera puts the board's origin at the screen's centre, 100 logical pixels to a board unit.
Vector2 AtBoardX(float x) {
    // The y of 960 is board y 0, the middle of the field's height.
    return {540 + 100 * x, 960};
}

struct PointerFixture : ::testing::Test {
    Scene scene;
    EvenWidths widths;
    TextInput* field = nullptr;
    PointerFixture() {
        // Has to be set before the first tap, since placing the cursor needs the widths. With font
        // size 1 each character of "abcdef" is one board unit wide.
        scene.input.textMeasure = &widths;
        field = scene.Root().AddChild<TextInput>("name");
        field->size = {10, 1};
        field->fontSize = 1;
        field->text = "abcdef";
    }
    void Tap(float boardX) {
        scene.input.PointerDown(0, AtBoardX(boardX));
        scene.input.PointerUp(0, AtBoardX(boardX));
    }
    // Board x of the boundary after `n` characters: the text starts inside the padding on the left.
    float Boundary(float n) const { return -5 + field->Padding() + n; }
};

TEST_F(PointerFixture, ATapPutsTheCursorAtTheNearestBoundaryAndASecondOneSoonAfterSelectsAll) {
    Tap(Boundary(2.4f));
    ASSERT_TRUE(field->IsFocused());
    EXPECT_EQ(Written(*field), "ab|cdef");
    // The two frames let 0.6 seconds pass, too long for the next tap to count as the second of a
    // pair. The gaps of 0.1 seconds further down are short enough.
    scene.Frame(0.3f);
    scene.Frame(0.3f);
    // Past the text's end, the cursor goes to the end.
    Tap(4.5f);
    EXPECT_EQ(Written(*field), "abcdef|");
    scene.Frame(0.1f);
    Tap(Boundary(1));
    EXPECT_EQ(Written(*field), "[abcdef|");
    scene.Frame(0.1f);
    Tap(Boundary(1));
    EXPECT_EQ(Written(*field), "a|bcdef") << "a third tap is a first one again";
}

TEST_F(PointerFixture, ADragAcrossTheTextSelectsFromWhereItWentDown) {
    // The press at boundary 1 becomes the anchor, and 4.1 is nearest to boundary 4, so bytes 1 to
    // 4 are selected.
    scene.input.PointerDown(0, AtBoardX(Boundary(1)));
    scene.input.PointerMove(0, AtBoardX(Boundary(2.6f)));
    scene.input.PointerMove(0, AtBoardX(Boundary(4.1f)));
    scene.input.PointerUp(0, AtBoardX(Boundary(4.1f)));
    ASSERT_TRUE(field->IsFocused());
    EXPECT_EQ(Written(*field), "a[bcd|ef");
    EXPECT_EQ(scene.input.SelectedText(), "bcd");
    EXPECT_TRUE(scene.input.DeleteSelection());
    EXPECT_EQ(Written(*field), "a|ef");
}

TEST_F(PointerFixture, ATextTooLongForTheFieldIsPlacedAsItIsDrawnShrunk) {
    field->text = std::string(20, 'x');
    // Twenty characters in 9.5 units of room: each drawn 0.475 wide.
    const float room = 10 - 2 * field->Padding();
    // Half the room is 4.75 units, or ten characters of 0.475. At full width the same spot would
    // be nearest to boundary 5, so the test shows that the shrinking is taken into account.
    scene.input.PointerDown(0, AtBoardX(-5 + field->Padding() + room / 2));
    scene.input.PointerUp(0, AtBoardX(-5 + field->Padding() + room / 2));
    EXPECT_EQ(field->Cursor(), 10u);
}

}  // namespace
}  // namespace quorvane
