#include "render/TextCache.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "render/DemoScene.h"
#include "render/RenderTarget.h"
#include "render/SceneRenderer.h"

namespace quorvane {
namespace {

class TextCacheTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(renderer.Texts().Ready()) << "DejaVu fonts are needed"; }
    int Rasterised() { return renderer.Texts().RasterCount(); }

    OffscreenTarget target{1080, 1920};
    SceneRenderer renderer{target.Renderer()};
    DemoScene demo;
};

TEST_F(TextCacheTest, AnUnchangedTextIsNotRasterisedAgain) {
    renderer.Draw(demo.scene);
    const int first = Rasterised();
    ASSERT_GT(first, 0);
    for (int i = 0; i < 5; ++i) {
        demo.scene.Frame(1.0f / 60);
        renderer.Draw(demo.scene);
    }
    EXPECT_EQ(Rasterised(), first);
}

TEST_F(TextCacheTest, OnlyTheChangedTextIsMadeAgain) {
    renderer.Draw(demo.scene);
    const int first = Rasterised();
    demo.coins->text = "12.6K";
    renderer.Draw(demo.scene);
    EXPECT_EQ(Rasterised(), first + 1);
    demo.coins->fontSize = 0.8f;
    renderer.Draw(demo.scene);
    EXPECT_EQ(Rasterised(), first + 2);
    demo.coins->bold = false;
    renderer.Draw(demo.scene);
    EXPECT_EQ(Rasterised(), first + 3);
}

// Colour and see-through are applied when drawing: fading a text or recolouring it costs nothing.
TEST_F(TextCacheTest, AColourChangeNeedsNoNewTexture) {
    renderer.Draw(demo.scene);
    const int first = Rasterised();
    demo.coins->color = {1, 0, 0, 0.5f};
    renderer.Draw(demo.scene);
    EXPECT_EQ(Rasterised(), first);
}

// Each element has its own texture: two elements showing the same text do not fight over one.
TEST(TextCacheKeyTest, TextsAreKeptPerElement) {
    OffscreenTarget target(64, 64);
    TextCache cache(target.Renderer());
    ASSERT_TRUE(cache.Ready());
    int a = 0, b = 0;
    const TextCache::Key key{"Hello", 40, false, TextAlignment::Center};
    const TextCache::Entry& ea = cache.Get(&a, key);
    EXPECT_NE(ea.texture, nullptr);
    EXPECT_GT(ea.width, 40);
    EXPECT_GT(ea.height, 30);
    cache.Get(&b, key);
    cache.Get(&a, key);
    cache.Get(&b, key);
    EXPECT_EQ(cache.RasterCount(), 2);
    EXPECT_EQ(cache.Size(), 2u);
    cache.Forget(&a);
    EXPECT_EQ(cache.Size(), 1u);
}

TEST(TextCacheKeyTest, TextsNoLongerDrawnAreDroppedAfterAWhile) {
    OffscreenTarget target(64, 64);
    TextCache cache(target.Renderer());
    int a = 0, b = 0;
    cache.Get(&a, {"a", 20});
    for (int frame = 0; frame < 700; ++frame) {
        cache.Get(&b, {"b", 20});
        cache.EndFrame(600);
    }
    EXPECT_EQ(cache.Size(), 1u) << "only the text still drawn is kept";
}

// The pixels of an entry's texture, drawn at its own size on a clear picture.
std::vector<Uint32> PixelsOf(OffscreenTarget& target, const TextCache::Entry& entry) {
    SDL_Renderer* r = target.Renderer();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_RenderClear(r);
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_NONE);
    const SDL_Rect at{0, 0, entry.width, entry.height};
    SDL_RenderCopy(r, entry.texture, nullptr, &at);
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    std::vector<Uint32> pixels(static_cast<size_t>(entry.width) * static_cast<size_t>(entry.height));
    SDL_RenderReadPixels(r, &at, SDL_PIXELFORMAT_ARGB8888, pixels.data(), entry.width * 4);
    return pixels;
}

// An outlined text is one picture in its colours: the letters in the text's colour where they are solid,
// ringed with the outline's colour, the whole its outline's width larger on each side than the letters.
TEST(TextCacheKeyTest, AnOutlinedTextIsOnePictureOfTextAndOutline) {
    OffscreenTarget target(256, 128);
    TextCache cache(target.Renderer());
    ASSERT_TRUE(cache.Ready());
    int plainText = 0, outlinedText = 0;
    const TextCache::Key plainKey{"+1.5K", 40, true, TextAlignment::Center};
    TextCache::Key outlinedKey = plainKey;
    outlinedKey.outlinePixels = 3;
    outlinedKey.colour = 0xFFFFDC4Cu;
    outlinedKey.outlineColour = 0xFF140D29u;
    const TextCache::Entry& plain = cache.Get(&plainText, plainKey);
    const TextCache::Entry& outlined = cache.Get(&outlinedText, outlinedKey);
    ASSERT_NE(plain.texture, nullptr);
    ASSERT_NE(outlined.texture, nullptr);
    EXPECT_EQ(plain.inset, 0);
    EXPECT_EQ(outlined.inset, 3);
    EXPECT_EQ(outlined.width, plain.width + 6);
    EXPECT_EQ(outlined.height, plain.height + 6);
    const std::vector<Uint32> letters = PixelsOf(target, plain);
    const std::vector<Uint32> both = PixelsOf(target, outlined);
    int solid = 0, rim = 0;
    for (int y = 0; y < plain.height; ++y) {
        for (int x = 0; x < plain.width; ++x) {
            const Uint32 letter = letters[static_cast<size_t>(y * plain.width + x)];
            const Uint32 there = both[static_cast<size_t>((y + 3) * outlined.width + x + 3)];
            if ((letter >> 24) == 0xFF) {
                ++solid;
                EXPECT_EQ(there, outlinedKey.colour) << "a solid letter pixel at " << x << ", " << y;
            }
        }
    }
    for (const Uint32 p : both)
        rim += p == outlinedKey.outlineColour;
    EXPECT_GT(solid, 50);
    EXPECT_GT(rim, solid / 2) << "the letters are ringed";
    // Nothing of the outline beyond its width: the corners of the larger picture are clear.
    EXPECT_EQ(both.front() >> 24, 0u);
    EXPECT_EQ(both.back() >> 24, 0u);
}

}  // namespace
}  // namespace quorvane
