/*
 * Paints the registered wheel and pointer at their own sizes and samples points on them. Sector
 * colours are compared with each other rather than with fixed values, so the palette may change as
 * long as the sectors stay distinct.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "art/Canvas.h"
#include "art/PictureBook.h"
#include "art/WheelPictures.h"

namespace quorvane {
namespace {

// Both offsets are subtracted and y runs downwards, so 0 degrees is straight up and angles grow
// counter-clockwise: on a square canvas 200 wide, share 0.5 at 90 degrees lands at about (50,
// 100).
Color At(const Canvas& c, float radiusShare, float degrees) {
    const float r = c.Width() / 2.0f;
    const float a = degrees * 3.14159265f / 180.0f;
    return c.Pixel(static_cast<int>(r - radiusShare * r * std::sin(a)),
                   static_cast<int>(r - radiusShare * r * std::cos(a)));
}

// Alpha is not compared, so the sector test checks it on its own.
bool Same(Color a, Color b) {
    return std::fabs(a.r - b.r) < 0.02f && std::fabs(a.g - b.g) < 0.02f && std::fabs(a.b - b.b) < 0.02f;
}

// Sector k is one solid colour along its middle, k × 60 degrees counter-clockwise from the top, and no two
// sectors share a colour: the marks the scene puts on those lines sit inside their sectors.
TEST(WheelPicturesTest, SixSectorsOfTheirOwnColourAreCentredOnTheSixtiesFromTheTop) {
    PictureBook pictures;
    WheelPictures::Register(pictures);
    const PictureBook::Picture* info = pictures.Find("wheel");
    ASSERT_NE(info, nullptr);
    Canvas c(info->width, info->height);
    ASSERT_TRUE(pictures.Paint("wheel", c));
    std::vector<Color> middles;
    for (int k = 0; k < WheelPictures::SECTORS; ++k) {
        const Color inner = At(c, 0.45f, 60.0f * k);
        EXPECT_TRUE(Same(inner, At(c, 0.8f, 60.0f * k))) << k;
        // A 60-degree sector reaches 30 degrees to each side of its middle, so 20 degrees off is
        // still inside.
        EXPECT_TRUE(Same(inner, At(c, 0.6f, 60.0f * k + 20))) << k;
        EXPECT_FLOAT_EQ(inner.a, 1) << k;
        for (const Color& other : middles) {
            EXPECT_FALSE(Same(inner, other)) << k;
        }
        middles.push_back(inner);
    }
}

TEST(WheelPicturesTest, ThePointerPointsDown) {
    PictureBook pictures;
    WheelPictures::Register(pictures);
    const PictureBook::Picture* info = pictures.Find("wheelPointer");
    ASSERT_NE(info, nullptr);
    Canvas c(info->width, info->height);
    ASSERT_TRUE(pictures.Paint("wheelPointer", c));
    const int w = c.Width(), h = c.Height();
    // Paint at the upper left and bottom centre but none at the bottom left means wide above and
    // narrow below; a triangle pointing up would fail the first and last checks.
    EXPECT_GT(c.Pixel(w / 10 + 2, h / 10).a, 0.5f);
    EXPECT_GT(c.Pixel(w / 2, h * 9 / 10).a, 0.5f);
    EXPECT_LT(c.Pixel(w / 10, h * 9 / 10).a, 0.1f);
}

}  // namespace
}  // namespace quorvane
