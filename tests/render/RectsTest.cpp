/*
 * Checks rects::Uncover by brute force: over 200 random layouts, its pieces are compared pixel by
 * pixel with a plain test of area and holes. A last, fixed layout needs more pieces than its limit
 * allows and must be refused.
 */
#include "render/Rects.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <random>
#include <vector>

namespace quorvane {
namespace {

// What no hole covers, in pieces apart: every pixel of the area is in exactly one piece or under a hole.
TEST(RectsTest, UncoverLeavesExactlyThePixelsNoHoleCovers) {
    // The fixed seed repeats the same layouts on each run, so a reported round can be replayed.
    std::mt19937 random(9);
    const SDL_Rect area{5, 7, 60, 40};
    for (int round = 0; round < 200; ++round) {
        std::vector<SDL_Rect> holes;
        const int count = static_cast<int>(random() % 8);
        for (int i = 0; i < count; ++i) {
            // Holes may overlap, cross the area's edge or miss it; the + 1 keeps them from being
            // empty.
            holes.push_back({static_cast<int>(random() % 80), static_cast<int>(random() % 60),
                             static_cast<int>(random() % 30 + 1), static_cast<int>(random() % 30 + 1)});
        }
        std::vector<SDL_Rect> pieces;
        ASSERT_TRUE(rects::Uncover(area, holes, pieces, 1000));
        // The scan runs past the area's far edges, x 65 and y 47, to catch pieces that spill out.
        for (int y = 0; y < 70; ++y) {
            for (int x = 0; x < 90; ++x) {
                const SDL_Point p{x, y};
                const bool inArea = SDL_PointInRect(&p, &area);
                const bool covered = std::any_of(holes.begin(), holes.end(),
                                                 [&](const SDL_Rect& h) { return SDL_PointInRect(&p, &h); });
                const auto inPieces = std::count_if(
                    pieces.begin(), pieces.end(), [&](const SDL_Rect& r) { return SDL_PointInRect(&p, &r); });
                ASSERT_EQ(inPieces, inArea && !covered ? 1 : 0)
                    << "round " << round << " at " << x << ", " << y;
            }
        }
    }
    // Beyond the most pieces asked for, it says so.
    std::vector<SDL_Rect> grid, pieces;
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 4; ++j)
            grid.push_back({10 + i * 9, 10 + j * 9, 3, 3});
    }
    EXPECT_FALSE(rects::Uncover(area, grid, pieces, 8));
}

}  // namespace
}  // namespace quorvane
