#include "content/TvCatalogue.h"

#include <array>
#include <cstdio>

namespace quorvane {

namespace {

// In tier order: each name should call up its picture, and none calls up a box (boxes are what drops
// onto the board, not a TV).
constexpr std::array<const char*, TvCatalogue::COUNT> DISPLAY_NAMES = {
    "Porthole TV",   "Walnut Cabinet", "Deco Arch",       "Twin Knob",      "Bakelite Bubble",
    "Rabbit Ears",   "Hairpin Deluxe", "Space Ball",      "Color Console",  "Sunny Portable",
    "Avocado Set",   "Disco Cube",     "Video Combo",     "Pixel Monitor",  "Pocket Tele",
    "Silver CRT",    "Big Black Tube", "Rear Projection", "Flat LCD",       "Plasma Wall",
    "Curved Screen", "Smart Frame",    "OLED Wall",       "Roll-Up Screen", "Holo Projector",
    "Glass Panel",   "Floating Ring",  "Hover Drone",     "Oracle Orb",     "Robot Buddy",
    "Neon Prism",    "Dream Cloud",    "Chrono Gear",     "Energy Core",    "Quantum Portal",
    "Hyper Cube",    "Nebula Window",  "Galaxy Screen",   "Event Horizon",  "Star Vision",
};

}  // namespace

std::vector<ObjectInfo> TvCatalogue::Entries() {
    std::vector<ObjectInfo> entries;
    entries.reserve(COUNT);
    for (int tier = 0; tier < COUNT; ++tier) {
        char label[16];
        std::snprintf(label, sizeof label, "tier_%02d", tier);
        entries.push_back(
            ObjectInfo{label, DISPLAY_NAMES[static_cast<std::size_t>(tier)], PictureName(tier)});
    }
    return entries;
}

std::string TvCatalogue::PictureName(int tier) {
    return "tv_" + std::to_string(tier);
}

}  // namespace quorvane
