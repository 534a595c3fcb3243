/*
 * Keeps a window's position, size and two state flags as lines of key and number, and fits a
 * placement to the displays present. Save writes what Format produces and Load passes the file's
 * text to Parse, so a key added to one must be added to the other. Parse accepts a text whole or
 * not at all. OnDisplays works apart from the file and returns an adjusted copy.
 */
#include "platform/desktop/WindowPlacement.h"

#include <algorithm>
#include <charconv>

#include "platform/desktop/FolderFiles.h"

namespace quorvane {

namespace {

constexpr int MAX_COORDINATE = 32768;
constexpr uint64_t MAX_FILE_BYTES = 4096;

// The shared area in square units, or 0 when the rectangles do not meet.
long long Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both;
    return SDL_IntersectRect(&a, &b, &both) ? static_cast<long long>(both.w) * both.h : 0;
}

}  // namespace

std::string WindowPlacement::Format() const {
    return "x " + std::to_string(x) + "\ny " + std::to_string(y) + "\nwidth " + std::to_string(width) +
           "\nheight " + std::to_string(height) + "\nfullscreen " + (fullScreen ? "1" : "0") +
           "\nmaximized " + (maximized ? "1" : "0") + "\n";
}

std::optional<WindowPlacement> WindowPlacement::Parse(std::string_view text) {
    struct Field {
        std::string_view key;
        int* value;
        int least, most;
        bool seen = false;
    };
    WindowPlacement p;
    int fullScreen = 0, maximized = 0;
    // Each row ties a key to its target and its inclusive range. The flags go through ints so that
    // they share the number parsing and the 0 to 1 check.
    Field fields[] = {{"x", &p.x, -MAX_COORDINATE, MAX_COORDINATE},
                      {"y", &p.y, -MAX_COORDINATE, MAX_COORDINATE},
                      {"width", &p.width, MIN_WIDTH, MAX_COORDINATE},
                      {"height", &p.height, MIN_HEIGHT, MAX_COORDINATE},
                      {"fullscreen", &fullScreen, 0, 1},
                      {"maximized", &maximized, 0, 1}};
    while (!text.empty()) {
        // A last line without a newline makes find return npos; both min calls then hold the cut
        // at the end of the text.
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.empty())
            continue;
        const size_t space = line.find(' ');
        if (space == std::string_view::npos)
            return std::nullopt;
        const std::string_view key = line.substr(0, space), number = line.substr(space + 1);
        auto field =
            std::find_if(std::begin(fields), std::end(fields), [&](const Field& f) { return f.key == key; });
        // An unknown or repeated key rejects the whole text.
        if (field == std::end(fields) || field->seen)
            return std::nullopt;
        int value = 0;
        const auto [at, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        // The number must fill the rest of the line, so "800 " with a trailing space is refused,
        // as is a value too large for int.
        if (error != std::errc() || at != number.data() + number.size() || value < field->least ||
            value > field->most)
            return std::nullopt;
        *field->value = value;
        field->seen = true;
    }
    if (!std::all_of(std::begin(fields), std::end(fields), [](const Field& f) { return f.seen; }))
        return std::nullopt;
    p.fullScreen = fullScreen == 1;
    p.maximized = maximized == 1;
    return p;
}

std::optional<WindowPlacement> WindowPlacement::OnDisplays(const WindowPlacement& placement,
                                                           const std::vector<SDL_Rect>& displays) {
    if (displays.empty())
        return std::nullopt;
    const SDL_Rect window{placement.x, placement.y, placement.width, placement.height};
    // On equal overlap the earliest display wins. If the best overlap is 0, the window is on no
    // display and the first one is used.
    const auto best = std::max_element(
        displays.begin(), displays.end(),
        [&](const SDL_Rect& a, const SDL_Rect& b) { return Overlap(window, a) < Overlap(window, b); });
    const bool seen = Overlap(window, *best) > 0;
    const SDL_Rect& display = seen ? *best : displays.front();
    WindowPlacement p = placement;
    // The minimum is applied last, so on a display smaller than it the window stays larger than
    // the display.
    p.width = std::max(std::min(p.width, display.w), MIN_WIDTH);
    p.height = std::max(std::min(p.height, display.h), MIN_HEIGHT);
    if (seen) {
        // On a display at x 0 with width 1920, a window 800 wide at x 1500 moves to 1120. The
        // inner max keeps the clamp's upper bound from falling below its lower one when the window
        // is wider than the display; the window then starts at the display's edge.
        p.x = std::clamp(p.x, display.x, std::max(display.x, display.x + display.w - p.width));
        p.y = std::clamp(p.y, display.y, std::max(display.y, display.y + display.h - p.height));
    } else {
        p.x = display.x + (display.w - p.width) / 2;
        p.y = display.y + (display.h - p.height) / 2;
    }
    return p;
}

// An unusable folder, a refused or failed read and a malformed text all give the same empty
// result.
std::optional<WindowPlacement> WindowPlacement::Load(const std::string& dataDir) {
    FolderFiles folder(dataDir);
    std::string text;
    // Only a plain file of this user is read, never what a planted link points at.
    if (!folder.Ok() || !folder.IsOwnPlainFile(FILE_NAME) ||
        folder.Read(FILE_NAME, text, MAX_FILE_BYTES) != FolderFiles::ReadStatus::Ok)
        return std::nullopt;
    return Parse(text);
}

bool WindowPlacement::Save(const std::string& dataDir, const WindowPlacement& placement) {
    FolderFiles folder(dataDir);
    if (!folder.Ok())
        return false;
    std::string temp;
    // The text goes to a temporary name first and takes the real name only once fully written, so
    // a failed write leaves the earlier file in place.
    const int fd = folder.CreateUnique(std::string(".") + FILE_NAME + ".", temp);
    if (fd < 0)
        return false;
    if (!FolderFiles::WriteAndClose(fd, placement.Format()) || !folder.Rename(temp, FILE_NAME)) {
        folder.Remove(temp);
        return false;
    }
    return true;
}

}  // namespace quorvane
