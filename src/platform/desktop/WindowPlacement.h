#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>

namespace quorvane {

// Where the window was and how large, kept in the data folder (the file "window") from one run to the
// next. The size and place are those of the window as a window, also when it was last seen full screen or
// maximised, so that leaving those states later gives the window back as the player left it.
struct WindowPlacement {
    static constexpr const char* FILE_NAME = "window";
    static constexpr int MIN_WIDTH = 180;
    static constexpr int MIN_HEIGHT = 320;

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullScreen = false;
    bool maximized = false;

    bool operator==(const WindowPlacement&) const = default;

    // One "key value" line each: x, y, width, height, fullscreen, maximized.
    std::string Format() const;
    // The placement of text Format wrote; nothing when a value is missing, not a whole number or out of
    // range (a size below the window's least, or beyond 32768).
    static std::optional<WindowPlacement> Parse(std::string_view text);

    // The placement moved onto the displays (their usable areas) when the screens changed since: on the
    // display it overlaps most, no larger than that display and wholly on it; on the first display,
    // centred, when it overlaps none. Nothing when there is no display.
    static std::optional<WindowPlacement> OnDisplays(const WindowPlacement& placement,
                                                     const std::vector<SDL_Rect>& displays);

    // Reads and writes the file in the data folder (replaced whole, never through a link). Load gives
    // nothing when there is no file or it cannot be read; Save says whether the file was written.
    static std::optional<WindowPlacement> Load(const std::string& dataDir);
    static bool Save(const std::string& dataDir, const WindowPlacement& placement);
};

}  // namespace quorvane
