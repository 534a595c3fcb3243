#include "art/TvPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "art/Canvas.h"
#include "art/PictureBook.h"
#include "content/TvCatalogue.h"

namespace quorvane {
namespace {

constexpr int SIZE = TvPictures::SIZE;

// A picture as a player sees it on the board: averaged down to cells of `cell` pixels, premultiplied
// (so that what is clear counts as nothing, whatever its colour bytes).
std::vector<float> Thumbnail(const Canvas& canvas, int cell) {
    const int n = canvas.Width() / cell;
    std::vector<float> out(static_cast<size_t>(n) * n * 4, 0);
    for (int y = 0; y < n * cell; ++y) {
        for (int x = 0; x < n * cell; ++x) {
            const Color c = canvas.Pixel(x, y);
            float* p = &out[(static_cast<size_t>(y / cell) * n + x / cell) * 4];
            p[0] += c.r * c.a;
            p[1] += c.g * c.a;
            p[2] += c.b * c.a;
            p[3] += c.a;
        }
    }
    for (float& v : out)
        v /= static_cast<float>(cell * cell);
    return out;
}

// The mean difference of two thumbnails, per channel (0: alike, 1: opposite).
float Difference(const std::vector<float>& a, const std::vector<float>& b) {
    float sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += std::abs(a[i] - b[i]);
    return sum / static_cast<float>(a.size());
}

class TvPicturesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        for (int tier = 0; tier < TvCatalogue::COUNT; ++tier) {
            Canvas canvas(SIZE, SIZE);
            TvPictures::Paint(tier, canvas);
            pictures_.push_back(std::move(canvas));
        }
    }
    static void TearDownTestSuite() { pictures_.clear(); }

    static std::vector<Canvas> pictures_;
};

std::vector<Canvas> TvPicturesTest::pictures_;

TEST_F(TvPicturesTest, EveryTierIsASetStandingFreeInItsSquare) {
    for (int tier = 0; tier < TvCatalogue::COUNT; ++tier) {
        const Canvas& picture = pictures_[static_cast<size_t>(tier)];
        int solid = 0;
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x)
                solid += picture.Pixel(x, y).a > 0.5f ? 1 : 0;
        }
        // Big enough to read on the board (a hologram is partly see-through), yet a shape of its own
        // rather than a filled square.
        EXPECT_GT(solid, SIZE * SIZE / 8) << "tier " << tier;
        EXPECT_LT(solid, SIZE * SIZE * 9 / 10) << "tier " << tier;
        for (const auto& [x, y] : {std::pair{0, 0}, {SIZE - 1, 0}, {0, SIZE - 1}, {SIZE - 1, SIZE - 1}}) {
            EXPECT_LT(picture.Pixel(x, y).a, 0.05f) << "tier " << tier << " corner " << x << "," << y;
        }
    }
}

TEST_F(TvPicturesTest, EachTierLooksClearlyUnlikeTheTiersBesideIt) {
    std::vector<std::vector<float>> thumbs;
    for (const Canvas& picture : pictures_)
        thumbs.push_back(Thumbnail(picture, 16));
    for (int tier = 0; tier + 1 < TvCatalogue::COUNT; ++tier) {
        const float d = Difference(thumbs[static_cast<size_t>(tier)], thumbs[static_cast<size_t>(tier) + 1]);
        EXPECT_GT(d, 0.06f) << "tiers " << tier << " and " << tier + 1 << " look alike at a glance";
    }
    // And no two tiers anywhere in the line share one picture.
    for (size_t a = 0; a < thumbs.size(); ++a) {
        for (size_t b = a + 1; b < thumbs.size(); ++b) {
            EXPECT_GT(Difference(thumbs[a], thumbs[b]), 0.04f) << "tiers " << a << " and " << b;
        }
    }
}

TEST_F(TvPicturesTest, SmallerCanvasesGetTheSamePictureScaledDown) {
    for (int tier : {0, 25, TvCatalogue::COUNT - 1}) {
        Canvas small(SIZE / 2, SIZE / 2);
        TvPictures::Paint(tier, small);
        const float d = Difference(Thumbnail(small, 8), Thumbnail(pictures_[static_cast<size_t>(tier)], 16));
        EXPECT_LT(d, 0.03f) << "tier " << tier;
    }
}

TEST_F(TvPicturesTest, PaintsOverWhatTheCanvasHoldsAndStaysInsideItsRows) {
    // Borrowed memory with room to spare at the end of each row, as a texture's rows may have.
    constexpr int PITCH = SIZE * 4 + 64;
    constexpr uint8_t SPARE = 0xAB;
    std::vector<uint8_t> memory(static_cast<size_t>(PITCH) * SIZE, SPARE);
    Canvas canvas(memory.data(), SIZE, SIZE, PITCH);
    const Color under{0.2f, 0.4f, 0.6f, 1};
    canvas.Clear(under);
    TvPictures::Paint(7, canvas);

    for (int y = 0; y < SIZE; ++y) {
        for (int i = SIZE * 4; i < PITCH; ++i) {
            ASSERT_EQ(memory[static_cast<size_t>(y) * PITCH + static_cast<size_t>(i)], SPARE) << "row " << y;
        }
    }
    const Color corner = canvas.Pixel(0, 0);
    EXPECT_NEAR(corner.b, under.b, 0.01f) << "where the picture is clear the canvas shows through";
    EXPECT_EQ(corner.a, 1.0f);
    // Over an opaque canvas the picture is the same as over a clear one, laid on the colour under it.
    const Color alone = pictures_[7].Pixel(128, 60), laid = canvas.Pixel(128, 60);
    EXPECT_NEAR(laid.r, alone.r * alone.a + under.r * (1 - alone.a), 0.01f);
    EXPECT_NEAR(laid.g, alone.g * alone.a + under.g * (1 - alone.a), 0.01f);
}

TEST_F(TvPicturesTest, TiersOutsideTheCatalogueLeaveTheCanvasAlone) {
    for (int tier : {-1, TvCatalogue::COUNT}) {
        Canvas canvas(SIZE, SIZE);
        TvPictures::Paint(tier, canvas);
        const std::vector<float> thumb = Thumbnail(canvas, 16);
        EXPECT_TRUE(std::all_of(thumb.begin(), thumb.end(), [](float v) { return v == 0; }))
            << "tier " << tier;
    }
}

TEST_F(TvPicturesTest, EveryTierIsRegisteredUnderItsCatalogueName) {
    PictureBook registry;
    TvPictures::RegisterAll(registry);
    for (int tier = 0; tier < TvCatalogue::COUNT; ++tier) {
        const std::string name = TvCatalogue::PictureName(tier);
        const PictureBook::Picture* picture = registry.Find(name);
        ASSERT_NE(picture, nullptr) << name;
        EXPECT_EQ(picture->width, SIZE);
        EXPECT_EQ(picture->height, SIZE);
        if (tier % 13 == 0) {
            Canvas canvas(SIZE, SIZE);
            ASSERT_TRUE(registry.Paint(name, canvas));
            EXPECT_EQ(Difference(Thumbnail(canvas, 16), Thumbnail(pictures_[static_cast<size_t>(tier)], 16)),
                      0)
                << name << " paints its own tier";
        }
    }
}

}  // namespace
}  // namespace quorvane
