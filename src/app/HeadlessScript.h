#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/DateTime.h"

namespace quorvane {

// A script for the headless runner: one command a line; blank lines and lines whose first non-blank
// character is '#' are skipped.
//
//   clock YYYY-MM-DD HH:MM:SS   both clocks read this local time from now on
//   start                       the game scene is created and started
//   wait SECONDS                frames run for that much game time
//   tap NAME                    a tap on the centre of a visible element
//   press NAME                  a finger goes down on the centre of a visible element and stays there
//   release                     the finger that `press` put down comes up where it went down
//   drag I J                    the piece on spot I is dragged to spot J and released
//   drag-delete I               the piece on spot I is dragged onto the delete target
//   press X Y                   a finger goes down at screen pixel X Y and stays down
//   move X Y                    the finger held down moves to screen pixel X Y
//   release                     the finger held down lets go where it is
//   scroll NAME ROWS            a finger drags the list NAME by ROWS rows (down the list; up when negative)
//   type NAME TEXT              TEXT (the rest of the line) replaces the text of a text input
//   back                        the back key
//   away SECONDS                the game goes to the background for that long
//   screenshot FILE             a PNG of the screen
//   expect-text NAME TEXT       NAME shows exactly TEXT (the rest of the line)
//   expect-visible NAME         NAME is shown on screen
//   expect-hidden NAME          NAME is not shown on screen
//   ads ready|unready           the ad service's readiness from now on
//   ads finish|skip|fail        the ad being shown ends with that result
//   dump FILE                   the state, navigation, banner, log and sounds as JSON
//   quit                        the quit notice; the runner ends
class HeadlessScript {
  public:
    enum class Op {
        Clock,
        Start,
        Wait,
        Tap,
        Drag,
        DragDelete,
        Press,
        Move,
        Release,
        Scroll,
        Type,
        Back,
        Away,
        Screenshot,
        ExpectText,
        ExpectVisible,
        ExpectHidden,
        Ads,
        Dump,
        WaitRequests,
        Quit,
    };

    // One command with its arguments; only those of its kind are set.
    struct Command {
        // Line number in the script, from 1.
        int line = 0;
        Op op = Op::Start;
        // Element name (tap, press, scroll, type, expect-*).
        std::string name;
        // The rest of the line (type, expect-text), a file path (screenshot, dump) or what to do (ads).
        std::string text;
        // wait, away.
        double seconds = 0;
        // drag: from spot `from` to spot `to`; drag-delete: spot `from`.
        int from = -1;
        int to = -1;
        // scroll: rows to move down the list (negative: up).
        int rows = 0;
        // press, move: the point on the portrait screen, pixels from its top left.
        float x = 0;
        float y = 0;
        // clock.
        DateTime time;
    };

    // The outcome of reading a script: the commands, or the first line that could not be read.
    struct ParseResult {
        std::vector<Command> commands;
        // "line N: ..." when the script cannot be run; empty on success.
        std::string error;

        bool Ok() const { return error.empty(); }
    };

    // Longest wait, seconds of game time (a day of frames).
    static constexpr double MAX_WAIT_SECONDS = 24 * 3600.0;
    // Longest absence (about a hundred years).
    static constexpr double MAX_AWAY_SECONDS = 100 * 365.25 * 24 * 3600.0;
    // Spots of the board.
    static constexpr int SPOT_COUNT = 12;
    // The portrait screen's size in pixels, which press and move points lie in.
    static constexpr int SCREEN_WIDTH = 1080;
    static constexpr int SCREEN_HEIGHT = 1920;
    // Most rows one scroll line may move (either way).
    static constexpr int MAX_SCROLL_ROWS = 1000;

    // Reads a whole script. Line ends may be "\n" or "\r\n"; a leading UTF-8 byte order mark is skipped.
    static ParseResult Parse(std::string_view script);
    // The command word of an operation, as scripts spell it.
    static std::string_view Word(Op op);
    // Whether the command's `name` is an element name.
    static bool NamesElement(Op op);
};

}  // namespace quorvane
