#include "render/PictureRegistry.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "art/Canvas.h"
#include "render/RenderTarget.h"

namespace quorvane {
namespace {

// Registered pictures are painted once, the first time they are drawn, and not again.
TEST(PictureRegistryTest, APictureIsPaintedOnceAndKept) {
    OffscreenTarget target(16, 16);
    PictureRegistry pictures(target.Renderer());
    int painted = 0;
    pictures.RegisterPicture(
        "tv0",
        [&](Canvas& c) {
            ++painted;
            c.FillRoundedRect(8, 8, 48, 40, 8, Paint::Solid({0.2f, 0.2f, 0.2f, 1}));
        },
        64, 64);
    EXPECT_EQ(painted, 0) << "nothing is painted before it is needed";
    SDL_Texture* texture = pictures.Texture("tv0");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(pictures.Texture("tv0"), texture);
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(pictures.Texture("nothing"), nullptr);
    // Registering again replaces the picture; it is painted afresh on next use.
    pictures.RegisterPicture(
        "tv0", [&](Canvas&) { ++painted; }, 64, 64);
    pictures.Texture("tv0");
    EXPECT_EQ(painted, 2);
}

}  // namespace
}  // namespace quorvane
