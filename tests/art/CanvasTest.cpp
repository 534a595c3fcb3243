/*
 * Checks the canvas by painting shapes and reading single pixels back: edge coverage, layering,
 * gradients and a concave polygon. The last test paints built-in pictures by name through a
 * PictureBook and requires each to leave enough paint.
 */
#include "art/Canvas.h"

#include <gtest/gtest.h>

#include "art/BuiltInPictures.h"
#include "art/PictureBook.h"

namespace quorvane {
namespace {

TEST(CanvasTest, ShapesAreSolidInsideClearOutsideAndSmoothOnTheEdge) {
    Canvas c(100, 100);
    c.FillCircle(50, 50, 30.4f, Paint::Solid({1, 0, 0, 1}));
    EXPECT_EQ(c.Pixel(50, 50), (Color{1, 0, 0, 1}));
    EXPECT_EQ(c.Pixel(5, 5).a, 0);
    // A pixel the edge runs through is partly covered.
    const float edge = c.Pixel(80, 50).a;
    // The circle ends at x = 80.4, so the pixel from 80 to 81 is about 0.4 covered; the wide
    // bounds leave room for how the edge is smoothed.
    EXPECT_GT(edge, 0.1f);
    EXPECT_LT(edge, 0.9f);
}

TEST(CanvasTest, RoundedCornersAreCutAndShapesLayerOverEachOther) {
    Canvas c(100, 60);
    c.FillRoundedRect(0, 0, 100, 60, 20, Paint::Solid({0, 0, 1, 1}));
    EXPECT_EQ(c.Pixel(1, 1).a, 0) << "the corner is rounded off";
    EXPECT_EQ(c.Pixel(50, 1).a, 1);
    c.FillRect(40, 20, 20, 20, Paint::Solid({1, 1, 1, 0.5f}));
    const Color mixed = c.Pixel(50, 30);
    // White at half alpha over opaque blue: red is 0.5 × 1 + 0.5 × 0 = 0.5, while blue and alpha
    // stay at 1.
    EXPECT_NEAR(mixed.r, 0.5f, 0.01f);
    EXPECT_NEAR(mixed.b, 1.0f, 0.01f);
    EXPECT_NEAR(mixed.a, 1.0f, 0.01f);
}

TEST(CanvasTest, GradientsRunBetweenTheirEnds) {
    Canvas c(10, 100);
    c.FillRect(0, 0, 10, 100, Paint::Linear({0, 0}, {0, 0, 0, 1}, {0, 100}, {1, 1, 1, 1}));
    EXPECT_LT(c.Pixel(5, 2).r, 0.05f);
    EXPECT_NEAR(c.Pixel(5, 50).r, 0.5f, 0.02f);
    EXPECT_GT(c.Pixel(5, 97).r, 0.95f);
}

TEST(CanvasTest, APolygonFillsItsInsideOnly) {
    Canvas c(100, 100);
    // A concave arrowhead: its notch stays empty.
    c.FillPolygon({{10, 10}, {90, 50}, {10, 90}, {40, 50}}, Paint::Solid({0, 1, 0, 1}));
    // At x = 60 the arrowhead spans y = 35 to 65; at x = 20 the notch is open from about y = 23 to
    // 77.
    EXPECT_EQ(c.Pixel(60, 50).a, 1);
    EXPECT_EQ(c.Pixel(20, 50).a, 0);
}

TEST(BuiltInPicturesTest, EveryBuiltInPictureHasPaint) {
    PictureBook pictures;
    BuiltInPictures::Register(pictures);
    for (const char* name : {"white", "rounded", "roundedOutline", "circle", "ring", "dot", "glow", "sparkle",
                             "star", "shadow", "coin", "gem", "box", "goldenBox"}) {
        const PictureBook::Picture* info = pictures.Find(name);
        ASSERT_NE(info, nullptr) << name;
        Canvas c(info->width, info->height);
        ASSERT_TRUE(pictures.Paint(name, c));
        float covered = 0;
        for (int y = 0; y < c.Height(); ++y) {
            for (int x = 0; x < c.Width(); ++x)
                covered += c.Pixel(x, y).a;
        }
        // Alpha is summed, so faint pixels count in part: a 100 × 100 picture needs more than 500
        // solid pixels' worth.
        EXPECT_GT(covered, 0.05f * static_cast<float>(c.Width() * c.Height())) << name;
    }
}

}  // namespace
}  // namespace quorvane
