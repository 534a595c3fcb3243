// Feeds arbitrary bytes as the window's placement file (window) through what the game does with it at
// start: the file's reader, then the move onto the displays there are. Whatever it takes must be a
// placement the window can have, its text must read back as the same placement, and on any display the
// window must end up at least its least size and, where the display is large enough, wholly on it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/desktop/WindowPlacement.h"

namespace {

using quorvane::WindowPlacement;

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// Screens of all kinds: one, two side by side, one left of and above the first, and one too small for the
// window's least size.
const std::vector<std::vector<SDL_Rect>>& DisplaySets() {
    static const std::vector<std::vector<SDL_Rect>> sets = {
        {{0, 0, 1920, 1080}},
        {{0, 0, 1920, 1080}, {1920, 0, 2560, 1440}},
        {{0, 0, 1280, 1024}, {-1080, -600, 1080, 1920}},
        {{0, 0, 100, 100}},
        {{-32768, -32768, 65535, 65535}},
    };
    return sets;
}

void CheckOnDisplays(const WindowPlacement& p) {
    for (const std::vector<SDL_Rect>& displays : DisplaySets()) {
        const auto moved = WindowPlacement::OnDisplays(p, displays);
        Require(moved.has_value());
        Require(moved->width >= WindowPlacement::MIN_WIDTH && moved->height >= WindowPlacement::MIN_HEIGHT);
        Require(moved->fullScreen == p.fullScreen && moved->maximized == p.maximized);
        // Wholly on one of the displays that can hold it.
        bool onOne = false, anyHolds = false;
        for (const SDL_Rect& d : displays) {
            const bool holds = d.w >= WindowPlacement::MIN_WIDTH && d.h >= WindowPlacement::MIN_HEIGHT;
            anyHolds = anyHolds || holds;
            onOne = onOne || (holds && moved->x >= d.x && moved->y >= d.y &&
                              static_cast<long long>(moved->x) + moved->width <= static_cast<long long>(d.x) + d.w &&
                              static_cast<long long>(moved->y) + moved->height <= static_cast<long long>(d.y) + d.h);
        }
        Require(onOne || !anyHolds);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto placement = WindowPlacement::Parse(text);
    if (!placement) {
        return 0;
    }
    Require(placement->width >= WindowPlacement::MIN_WIDTH && placement->height >= WindowPlacement::MIN_HEIGHT);
    Require(WindowPlacement::Parse(placement->Format()) == placement);
    CheckOnDisplays(*placement);
    return 0;
}
