/*
 * Turns the text of a headless script into a list of checked commands, or into one message naming
 * the first line that cannot be read. Parse cuts the script into lines and hands each one with
 * content to ParseLine, which looks its first word up in WORDS and then checks the arguments as
 * that command requires. The helpers below ParseLine's level report a bad argument by throwing
 * LineError; Parse catches it and puts the line number in front. While parsing, words are views
 * into the script text, and what a command keeps is copied into it, so the commands do not depend
 * on the script buffer afterwards.
 */
#include "app/HeadlessScript.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

namespace quorvane {

namespace {

// The carriage return is not among the blanks, so Parse has to strip it from line ends itself;
// otherwise "start\r" would be an unknown word.
constexpr std::string_view BLANKS = " \t";

// Every command word; the list is sized by its entries.
constexpr std::pair<std::string_view, HeadlessScript::Op> WORDS[] = {
    {"clock", HeadlessScript::Op::Clock},
    {"start", HeadlessScript::Op::Start},
    {"wait", HeadlessScript::Op::Wait},
    {"tap", HeadlessScript::Op::Tap},
    {"drag", HeadlessScript::Op::Drag},
    {"drag-delete", HeadlessScript::Op::DragDelete},
    {"press", HeadlessScript::Op::Press},
    {"move", HeadlessScript::Op::Move},
    {"release", HeadlessScript::Op::Release},
    {"scroll", HeadlessScript::Op::Scroll},
    {"type", HeadlessScript::Op::Type},
    {"back", HeadlessScript::Op::Back},
    {"away", HeadlessScript::Op::Away},
    {"screenshot", HeadlessScript::Op::Screenshot},
    {"expect-text", HeadlessScript::Op::ExpectText},
    {"expect-visible", HeadlessScript::Op::ExpectVisible},
    {"expect-hidden", HeadlessScript::Op::ExpectHidden},
    {"ads", HeadlessScript::Op::Ads},
    {"dump", HeadlessScript::Op::Dump},
    {"wait-requests", HeadlessScript::Op::WaitRequests},
    {"quit", HeadlessScript::Op::Quit},
};

// Why one line cannot be read.
struct LineError {
    // Holds no line number, since the helpers that throw it don't know theirs; Parse adds "line N:
    // ".
    std::string message;
};

// Text made of blanks alone gives an empty view, which the callers test for; the npos check also
// keeps substr from being called with a position past the end, which would throw.
std::string_view TrimLeft(std::string_view s) {
    size_t i = s.find_first_not_of(BLANKS);
    return i == std::string_view::npos ? std::string_view{} : s.substr(i);
}

std::string_view Trim(std::string_view s) {
    s = TrimLeft(s);
    size_t end = s.find_last_not_of(BLANKS);
    return end == std::string_view::npos ? std::string_view{} : s.substr(0, end + 1);
}

// Splits off the first word; `rest` is what follows the one blank after it (further blanks kept).
std::string_view TakeWord(std::string_view line, std::string_view& rest) {
    // `line` is a copy of the view, so a caller may pass the same variable as source and as
    // `rest`. If the blank is the last character, end + 1 equals the size and substr gives an
    // empty view.
    size_t end = line.find_first_of(BLANKS);
    if (end == std::string_view::npos) {
        rest = {};
        return line;
    }
    rest = line.substr(end + 1);
    return line.substr(0, end);
}

// Every argument of the command as words; none may be missing and none may be left over.
std::vector<std::string_view> Words(std::string_view args) {
    std::vector<std::string_view> words;
    args = Trim(args);
    while (!args.empty()) {
        std::string_view rest;
        words.push_back(TakeWord(args, rest));
        // Dropping the further blanks here means that a run of them never yields an empty word: "1
        // 2" gives "1" and "2".
        args = TrimLeft(rest);
    }
    return words;
}

// Throws unless there are exactly `count` words, so callers can index `args` up to that count once
// it returns. `usage` goes into the message and is ignored when `count` is 0. `rest` is the raw
// argument text, quoted back as written: "tap a b" gives: tap takes an element name, got "a b".
void ExpectCount(std::string_view word, const std::vector<std::string_view>& args, size_t count,
                 std::string_view usage, std::string_view rest) {
    if (args.size() == count) {
        return;
    }
    std::string message =
        std::string(word) + " takes " + (count == 0 ? std::string("no argument") : std::string(usage));
    if (!args.empty()) {
        message += ", got \"" + std::string(Trim(rest)) + "\"";
    }
    throw LineError{message};
}

// A non-negative decimal number in the script's fixed notation (digits, one optional point).
std::optional<double> FixedDecimal(std::string_view text) {
    // from_chars alone would also take a minus sign, an exponent, "inf" or "nan", so each
    // character is checked as well. That leaves "2", "0.5" and ".5" readable, while "-1" and "1e3"
    // are not.
    bool digits = !text.empty();
    bool point = false;
    for (char c : text) {
        // A second point falls through to the next test, where it fails because '.' sorts before
        // '0'; so "1.2.3" is refused.
        if (c == '.' && !point) {
            point = true;
        } else if (c < '0' || c > '9') {
            digits = false;
        }
    }
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requiring `end` to reach the end of the text rules out a number that is only a prefix, and
    // `ec` catches one too large for a double.
    if (!digits || text == "." || ec != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// A number of seconds, at most `max`.
double Seconds(std::string_view word, std::string_view text, double max) {
    const std::optional<double> parsed = FixedDecimal(text);
    if (!parsed) {
        throw LineError{std::string(word) + ": \"" + std::string(text) + "\" is not a number of seconds"};
    }
    const double value = *parsed;
    // The limit itself is allowed: with a day as the most, "86400" passes and "86400.5" does not.
    if (value > max) {
        // The cast prints the limit without the six decimals std::to_string gives a double; the
        // limit for `away`, 3155760000, would not fit a 32-bit integer.
        throw LineError{std::string(word) + ": " + std::string(text) +
                        " seconds is more than the most allowed (" +
                        std::to_string(static_cast<long long>(max)) + ")"};
    }
    return value;
}

// One coordinate of a point on the screen, in pixels from 0 to `size`.
float Coordinate(std::string_view word, std::string_view text, int size, const char* axis) {
    const std::optional<double> value = FixedDecimal(text);
    // Both edges count as on the screen, so 1080 is a valid x for a width of 1080. Negative values
    // were already refused by FixedDecimal.
    if (!value || *value > size) {
        throw LineError{std::string(word) + ": \"" + std::string(text) + "\" is not a " + axis +
                        " on the screen (0 to " + std::to_string(size) + " pixels)"};
    }
    return static_cast<float>(*value);
}

// Reads a spot index from 0 to SPOT_COUNT - 1, so "11" is the last one accepted and "12" is
// refused. from_chars reads a minus sign for an int, hence the test for negatives, but no plus
// sign, so "+3" fails.
int Spot(std::string_view word, std::string_view text) {
    int value = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0 ||
        value >= HeadlessScript::SPOT_COUNT) {
        throw LineError{std::string(word) + ": \"" + std::string(text) + "\" is not a spot (0 to " +
                        std::to_string(HeadlessScript::SPOT_COUNT - 1) + ")"};
    }
    return value;
}

// A whole number of rows, not 0, at most MAX_SCROLL_ROWS either way.
int Rows(std::string_view word, std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value == 0 ||
        std::abs(value) > HeadlessScript::MAX_SCROLL_ROWS) {
        throw LineError{std::string(word) + ": \"" + std::string(text) +
                        "\" is not a number of rows (a whole number other than 0, from -" +
                        std::to_string(HeadlessScript::MAX_SCROLL_ROWS) + " to " +
                        std::to_string(HeadlessScript::MAX_SCROLL_ROWS) + ")"};
    }
    return value;
}

// Expects a line that has content and no leading blanks, as Parse passes it; with a leading blank
// the first word would be empty and so unknown. Sets only the fields the command uses, leaving the
// others at their defaults, and leaves `line` to Parse.
HeadlessScript::Command ParseLine(std::string_view line) {
    std::string_view rest;
    std::string_view word = TakeWord(line, rest);
    std::optional<HeadlessScript::Op> op;
    for (const auto& [w, o] : WORDS) {
        if (w == word) {
            op = o;
        }
    }
    if (!op) {
        throw LineError{"unknown command \"" + std::string(word) + "\""};
    }
    HeadlessScript::Command c;
    c.op = *op;
    const std::vector<std::string_view> args = Words(rest);
    switch (c.op) {
        case HeadlessScript::Op::Start:
        case HeadlessScript::Op::Back:
        case HeadlessScript::Op::Release:
        case HeadlessScript::Op::WaitRequests:
        case HeadlessScript::Op::Quit:
            ExpectCount(word, args, 0, "", rest);
            break;
        case HeadlessScript::Op::Clock: {
            // Date and time are separated by a blank, so the whole argument text is read as one
            // stamp rather than word by word.
            std::string_view stamp = Trim(rest);
            auto time = DateTime::ParseIso(stamp);
            if (!time) {
                throw LineError{"clock: \"" + std::string(stamp) + "\" is not a time YYYY-MM-DD HH:MM:SS"};
            }
            c.time = *time;
            break;
        }
        case HeadlessScript::Op::Wait:
            ExpectCount(word, args, 1, "a number of seconds", rest);
            c.seconds = Seconds(word, args[0], HeadlessScript::MAX_WAIT_SECONDS);
            break;
        case HeadlessScript::Op::Away:
            ExpectCount(word, args, 1, "a number of seconds", rest);
            c.seconds = Seconds(word, args[0], HeadlessScript::MAX_AWAY_SECONDS);
            break;
        case HeadlessScript::Op::Tap:
        case HeadlessScript::Op::ExpectVisible:
        case HeadlessScript::Op::ExpectHidden:
            ExpectCount(word, args, 1, "an element name", rest);
            c.name = std::string(args[0]);
            break;
        case HeadlessScript::Op::Drag:
            ExpectCount(word, args, 2, "two spots", rest);
            c.from = Spot(word, args[0]);
            c.to = Spot(word, args[1]);
            // Can only be tested once both spots are read, so a spot out of range is reported
            // first.
            if (c.from == c.to) {
                throw LineError{"drag: a piece cannot be dragged onto its own spot"};
            }
            break;
        case HeadlessScript::Op::DragDelete:
            ExpectCount(word, args, 1, "a spot", rest);
            c.from = Spot(word, args[0]);
            break;
        case HeadlessScript::Op::Press:
            // A button by its name, or a point of the screen.
            if (args.size() == 1) {
                c.name = std::string(args[0]);
                break;
            }
            ExpectCount(word, args, 2, "an element name or a point X Y on the screen", rest);
            c.x = Coordinate(word, args[0], HeadlessScript::SCREEN_WIDTH, "x");
            c.y = Coordinate(word, args[1], HeadlessScript::SCREEN_HEIGHT, "y");
            break;
        case HeadlessScript::Op::Move:
            ExpectCount(word, args, 2, "a point X Y on the screen", rest);
            c.x = Coordinate(word, args[0], HeadlessScript::SCREEN_WIDTH, "x");
            c.y = Coordinate(word, args[1], HeadlessScript::SCREEN_HEIGHT, "y");
            break;
        case HeadlessScript::Op::Scroll:
            ExpectCount(word, args, 2, "an element name and a number of rows", rest);
            c.name = std::string(args[0]);
            c.rows = Rows(word, args[1]);
            break;
        case HeadlessScript::Op::Type:
        case HeadlessScript::Op::ExpectText: {
            // The text is everything after the name and the one blank that follows it, kept exactly.
            std::string_view name = TakeWord(TrimLeft(rest), rest);
            if (name.empty()) {
                throw LineError{std::string(word) + " takes an element name and a text"};
            }
            c.name = std::string(name);
            c.text = std::string(rest);
            break;
        }
        case HeadlessScript::Op::Ads: {
            static constexpr std::array<std::string_view, 5> WHATS = {"ready", "unready", "finish", "skip",
                                                                      "fail"};
            ExpectCount(word, args, 1, "one of ready, unready, finish, skip, fail", rest);
            // The word is checked here so that a misspelt one stops the script before any command
            // has run.
            if (std::find(WHATS.begin(), WHATS.end(), args[0]) == WHATS.end()) {
                throw LineError{"ads: \"" + std::string(args[0]) +
                                "\" is not one of ready, unready, finish, skip, fail"};
            }
            c.text = std::string(args[0]);
            break;
        }
        case HeadlessScript::Op::Screenshot:
        case HeadlessScript::Op::Dump: {
            // Only the blanks around the file name are dropped; those inside it are kept, so a
            // path may contain spaces.
            std::string_view file = Trim(rest);
            if (file.empty()) {
                throw LineError{std::string(word) + " takes a file name"};
            }
            c.text = std::string(file);
            break;
        }
    }
    return c;
}

}  // namespace

// Searches the same table that ParseLine reads, so both directions agree on the spelling. The
// views refer to string literals and stay valid for the whole run; an operation without an entry
// gives "?".
std::string_view HeadlessScript::Word(Op op) {
    for (const auto& [w, o] : WORDS) {
        if (o == op) {
            return w;
        }
    }
    return "?";
}

// Goes by the operation alone, so Press gives true even for its point form, where `name` is empty.
bool HeadlessScript::NamesElement(Op op) {
    switch (op) {
        case Op::Tap:
        case Op::Press:
        case Op::Scroll:
        case Op::Type:
        case Op::ExpectText:
        case Op::ExpectVisible:
        case Op::ExpectHidden:
            return true;
        default:
            return false;
    }
}

// The result is all or nothing: reading stops at the first bad line, and an empty script succeeds
// with no commands.
HeadlessScript::ParseResult HeadlessScript::Parse(std::string_view script) {
    ParseResult result;
    // Editors that mark their UTF-8 files start them with a byte order mark; it belongs to no command.
    if (script.starts_with("\xEF\xBB\xBF")) {
        script.remove_prefix(3);
    }
    int number = 0;
    while (!script.empty()) {
        size_t end = script.find('\n');
        std::string_view line = script.substr(0, end);
        // A last line without a line break is still read, and a break at the very end adds no
        // further line.
        script = end == std::string_view::npos ? std::string_view{} : script.substr(end + 1);
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // Only the left side is trimmed, as blanks at the end may be part of the text of `type` or
        // `expect-text`.
        std::string_view content = TrimLeft(line);
        if (content.empty() || content.front() == '#') {
            continue;
        }
        try {
            Command c = ParseLine(content);
            c.line = number;
            result.commands.push_back(std::move(c));
        } catch (const LineError& e) {
            // Drops the commands read so far, so a caller never gets the first part of a script
            // that has an error.
            result.commands.clear();
            result.error = "line " + std::to_string(number) + ": " + e.message;
            return result;
        }
    }
    return result;
}

}  // namespace quorvane
