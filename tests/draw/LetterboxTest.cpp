/*
 * Checks how a 1080 by 1920 logical screen is scaled and centred in outputs of other sizes, and
 * how points are carried between the two. A table of sizes drives one parameterised test that
 * takes an output point to logical space and back. Two plain tests cover an empty output and the
 * viewport in whole pixels.
 */
#include "draw/Letterbox.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

struct FitCase {
    const char* name;
    int outputWidth, outputHeight;
    float scale, offsetX, offsetY;
    // An output point and the logical point it shows.
    Vector2 output, logical;
};

class LetterboxFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFitTest, FitsTheLogicalScreenAndMapsPointsBothWays) {
    const FitCase& c = GetParam();
    // For Landscape the height ratio 1080/1920 = 0.5625 is the smaller one, so the screen is drawn
    // 607.5 wide and each side bar takes (1920 - 607.5) / 2 = 656.25.
    const Letterbox box = Letterbox::Fit(1080, 1920, c.outputWidth, c.outputHeight);
    EXPECT_NEAR(box.scale, c.scale, 1e-4);
    EXPECT_NEAR(box.offsetX, c.offsetX, 1e-2);
    EXPECT_NEAR(box.offsetY, c.offsetY, 1e-2);
    const Vector2 logical = box.OutputToLogical(c.output);
    EXPECT_NEAR(logical.x, c.logical.x, 0.05);
    EXPECT_NEAR(logical.y, c.logical.y, 0.05);
    // Goes back from the computed point, not the table's, so rounding in the table (-988.9 for
    // -988.89) stays out of the round trip.
    const Vector2 back = box.LogicalToOutput(logical);
    EXPECT_NEAR(back.x, c.output.x, 0.05);
    EXPECT_NEAR(back.y, c.output.y, 0.05);
}

INSTANTIATE_TEST_SUITE_P(
    WindowSizes, LetterboxFitTest,
    ::testing::Values(
        // The logical size itself: nothing moves.
        FitCase{"Exact", 1080, 1920, 1, 0, 0, {1080, 1920}, {1080, 1920}},
        FitCase{"HalfSize", 540, 960, 0.5f, 0, 0, {270, 480}, {540, 960}},
        // A taller phone: bars above and below.
        FitCase{"TallPhone", 1080, 2400, 1, 0, 240, {0, 240}, {0, 0}},
        // Landscape: bars left and right; the screen's centre stays in the middle.
        FitCase{"Landscape", 1920, 1080, 0.5625f, 656.25f, 0, {960, 540}, {540, 960}},
        FitCase{"Square", 1000, 1000, 1000.0f / 1920, 218.75f, 0, {218.75f, 1000}, {0, 1920}},
        // A point in a bar maps outside the logical screen.
        FitCase{"BarPoint", 1920, 1080, 0.5625f, 656.25f, 0, {100, 540}, {-988.9f, 960}},
        FitCase{"HighDpiDrawable", 2160, 3840, 2, 0, 0, {2160, 3840}, {1080, 1920}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LetterboxTest, AnEmptyOutputDrawsNothingAndMapsEverythingToTheOrigin) {
    const Letterbox box = Letterbox::Fit(1080, 1920, 0, 0);
    EXPECT_EQ(box.scale, 0);
    EXPECT_EQ(box.OutputToLogical({10, 10}), (Vector2{0, 0}));
    int x, y, w, h;
    box.Viewport(x, y, w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

TEST(LetterboxTest, ViewportIsTheLogicalScreenInWholePixels) {
    const Letterbox box = Letterbox::Fit(1080, 1920, 1920, 1080);
    int x, y, w, h;
    box.Viewport(x, y, w, h);
    // The exact left edge 656.25 and width 607.5 come out as 656 and 608.
    EXPECT_EQ(x, 656);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(w, 608);
    EXPECT_EQ(h, 1080);
    EXPECT_FALSE(box.ContainsLogical({-1, 5}));
    // The far corner counts as inside, so both bounds are inclusive.
    EXPECT_TRUE(box.ContainsLogical({1080, 1920}));
    EXPECT_EQ(box.ClampLogical({-5, 2000}), (Vector2{0, 1920}));
}

}  // namespace
}  // namespace quorvane
