#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "art/BuiltInPictures.h"
#include "art/Canvas.h"
#include "art/GamePictures.h"
#include "art/PictureBook.h"

namespace quorvane {
namespace {

// The colours that each cover at least a fiftieth of a picture's solid pixels, to a 1/16 of each channel,
// commonest first.
std::vector<Color> MainColours(const PictureBook& pictures, const std::string& name) {
    const PictureBook::Picture* info = pictures.Find(name);
    EXPECT_NE(info, nullptr) << name;
    if (info == nullptr) {
        return {};
    }
    Canvas c(info->width, info->height);
    EXPECT_TRUE(pictures.Paint(name, c));
    std::map<std::tuple<int, int, int>, int> counts;
    int solid = 0;
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const Color p = c.Pixel(x, y);
            if (p.a > 0.95f) {
                ++solid;
                ++counts[{static_cast<int>(p.r * 15.99f), static_cast<int>(p.g * 15.99f),
                          static_cast<int>(p.b * 15.99f)}];
            }
        }
    }
    std::vector<std::pair<int, Color>> main;
    for (const auto& [colour, n] : counts) {
        if (n * 50 >= solid) {
            main.push_back(
                {n,
                 {std::get<0>(colour) / 16.0f, std::get<1>(colour) / 16.0f, std::get<2>(colour) / 16.0f, 1}});
        }
    }
    std::sort(main.begin(), main.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Color> colours;
    for (const auto& [n, colour] : main) {
        colours.push_back(colour);
    }
    return colours;
}

float Distance(Color a, Color b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// The floating present must never pass for a box of the board: its paper is a colour that no box wears,
// neither as its own colour nor as its ribbon's.
TEST(PresentPictureTest, ThePresentsPaperIsNoBoxsColour) {
    PictureBook pictures;
    BuiltInPictures::Register(pictures);
    GamePictures::Register(pictures);
    const std::vector<Color> present = MainColours(pictures, "present");
    ASSERT_FALSE(present.empty());
    for (const char* box : {"box", "goldenBox"}) {
        const std::vector<Color> colours = MainColours(pictures, box);
        EXPECT_GE(colours.size(), 2u) << box << ": its paper and its ribbon";
        for (const Color& colour : colours) {
            EXPECT_GT(Distance(present.front(), colour), 0.4f) << box;
        }
    }
}

}  // namespace
}  // namespace quorvane
