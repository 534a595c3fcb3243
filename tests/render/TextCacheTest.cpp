#include "render/TextCache.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace quorvane
