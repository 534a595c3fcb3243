/*
 * Runs the icon painter as a separate process and judges the PNG files it leaves behind. The
 * fixture paints once into a temporary folder that its tests share and only read, so they do not
 * depend on their order. Load turns one file into a Picture with a fixed byte layout, and the
 * tests then look at sizes, single pixels and counts of coloured pixels. The usage test stands
 * apart from the fixture and runs the tool without a folder.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <string>

#include "common/Subprocess.h"
#include "common/TempDir.h"

namespace quorvane {
namespace {

using test::BinDir;
using test::RunProcess;

struct Rgba {
    int r, g, b, a;
};

// The icons painted into a folder of their own, read back as RGBA pictures.
class IconToolTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = std::make_unique<TempDir>();
        const auto result = RunProcess({BinDir() + "/quorvane-icon", dir_->Path()});
        ASSERT_EQ(result.exitCode, 0) << result.err;
    }
    static void TearDownTestSuite() { dir_.reset(); }

    // Owns its surface and frees it when the test's scope ends; a Picture that was never filled is
    // fine too, as SDL_FreeSurface accepts null.
    struct Picture {
        SDL_Surface* surface = nullptr;
        ~Picture() { SDL_FreeSurface(surface); }
        Rgba At(int x, int y) const {
            // Rows are pitch bytes apart, which may be more than four bytes per pixel times the
            // width. Nothing checks the range, so x and y must lie inside the picture.
            const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
            return {p[0], p[1], p[2], p[3]};
        }
    };

    // Fills a reference instead of returning a picture, because gtest's ASSERT macros need a
    // function returning void. Callers wrap it in ASSERT_NO_FATAL_FAILURE, or they would go on
    // with a null surface.
    static void Load(const std::string& relative, Picture& picture) {
        SDL_Surface* loaded = IMG_Load((dir_->Path() + "/" + relative).c_str());
        ASSERT_NE(loaded, nullptr) << relative << ": " << IMG_GetError();
        // RGBA32 means the bytes R, G, B, A in memory order on any endianness, which At relies on.
        picture.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(picture.surface, nullptr);
    }

    static std::unique_ptr<TempDir> dir_;
};

std::unique_ptr<TempDir> IconToolTest::dir_;

TEST_F(IconToolTest, EverySizeIsATileWithClearCornersAndATelevisionInTheMiddle) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        SCOPED_TRACE(size);
        Picture icon;
        ASSERT_NO_FATAL_FAILURE(
            Load(std::to_string(size) + "x" + std::to_string(size) + "/apps/quorvane.png", icon));
        EXPECT_EQ(icon.surface->w, size);
        EXPECT_EQ(icon.surface->h, size);
        EXPECT_EQ(icon.At(0, 0).a, 0) << "the rounded tile leaves its corners clear";
        EXPECT_EQ(icon.At(size - 1, size - 1).a, 0);
        // Near the edge, the tile's own colour: opaque and blue-violet.
        const Rgba edge = icon.At(size / 2, size * 6 / 100 + 1);
        // Integer division puts the sampled row at 1 for size 16 and at 31 for size 512.
        EXPECT_EQ(edge.a, 255);
        EXPECT_GT(edge.b, edge.g);
        // The middle holds the television, in colours of its own, not the tile's.
        int differing = 0;
        for (int y = size * 3 / 8; y < size * 5 / 8; ++y) {
            for (int x = size * 3 / 8; x < size * 5 / 8; ++x) {
                const Rgba c = icon.At(x, y);
                differing += c.a == 255 && (c.r > c.b || c.g > c.b) ? 1 : 0;
            }
        }
        // At size 16 the scan covers 4 by 4 pixels and more than 4 must differ, about a quarter of
        // the area scanned.
        EXPECT_GT(differing, size * size / 64) << "no television painted on the tile";
    }
}

// The small icon must read on a light notification background as well as on a dark one: a violet
// cabinet (dark against white) inside a light rim (light against black), with a pale screen.
TEST_F(IconToolTest, TheSmallNotificationIconIsTheVioletTelevisionInALightRim) {
    Picture icon;
    ASSERT_NO_FATAL_FAILURE(Load("48x48/apps/quorvane-icon_0.png", icon));
    ASSERT_EQ(icon.surface->w, 48);
    const auto lightness = [](const Rgba& c) { return (c.r + c.g + c.b) / 3; };
    // For example (90, 50, 180) passes: blue leads by 90 and 130, and the mean is 106.
    const auto violet = [&](const Rgba& c) { return c.a == 255 && c.b > c.r + 40 && c.b > c.g + 40 && lightness(c) < 120; };
    int opaque = 0, dark = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            const Rgba c = icon.At(x, y);
            opaque += c.a > 0;
            dark += violet(c);
        }
    }
    EXPECT_GT(opaque, 48 * 48 / 2);
    EXPECT_GT(dark, 48 * 48 / 8) << "the violet cabinet";
    EXPECT_EQ(icon.At(0, 47).a, 0) << "the corner is clear";
    EXPECT_TRUE(violet(icon.At(5, 30))) << "the cabinet's side";
    EXPECT_EQ(icon.At(3, 30).a, 255);
    EXPECT_GT(lightness(icon.At(3, 30)), 200) << "the light rim around the cabinet";
    EXPECT_GT(lightness(icon.At(20, 26)), 180) << "the pale screen";
}

TEST_F(IconToolTest, TheLargeNotificationIconIsTheGamesIcon) {
    Picture large, app;
    ASSERT_NO_FATAL_FAILURE(Load("256x256/apps/quorvane-icon_1.png", large));
    ASSERT_NO_FATAL_FAILURE(Load("256x256/apps/quorvane.png", app));
    // Equal byte counts keep the memcmp below within both buffers.
    ASSERT_EQ(large.surface->h * large.surface->pitch, app.surface->h * app.surface->pitch);
    EXPECT_EQ(std::memcmp(large.surface->pixels, app.surface->pixels, app.surface->h * app.surface->pitch),
              0);
}

TEST(IconToolUsageTest, AMissingFolderArgumentIsRefused) {
    const auto result = RunProcess({BinDir() + "/quorvane-icon"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("usage: quorvane-icon OUTDIR"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace quorvane
