#include "render/PictureRegistry.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "art/Canvas.h"
#include "art/GamePictures.h"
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

// The pixels a texture shows when drawn over the whole of a clear target.
std::vector<uint8_t> Drawn(OffscreenTarget& target, SDL_Texture* texture) {
    SDL_SetRenderDrawColor(target.Renderer(), 0, 0, 0, 0);
    SDL_RenderClear(target.Renderer());
    SDL_RenderCopy(target.Renderer(), texture, nullptr, nullptr);
    SDL_Surface* s = target.Surface();
    const auto* p = static_cast<const uint8_t*>(s->pixels);
    return std::vector<uint8_t>(p, p + static_cast<size_t>(s->pitch) * s->h);
}

// Painted ahead on threads, a picture's texture is the one painted on first use; one registered anew
// meanwhile is painted as registered last.
TEST(PictureRegistryTest, PicturesPaintedAheadMakeTheSameTexturesAndFollowARegistrationAnew) {
    OffscreenTarget onTheSpotTarget(64, 64), aheadTarget(64, 64);
    PictureRegistry onTheSpot(onTheSpotTarget.Renderer()), ahead(aheadTarget.Renderer());
    GamePictures::Register(onTheSpot);
    GamePictures::Register(ahead);
    const std::vector<std::string> names = {"coin", "gem", "iconShop", "tv_7", "wheel"};
    ahead.PaintAhead(names);
    for (const std::string& name : names) {
        EXPECT_EQ(Drawn(aheadTarget, ahead.Texture(name)), Drawn(onTheSpotTarget, onTheSpot.Texture(name)))
            << name;
    }
    EXPECT_EQ(ahead.PaintCount(), onTheSpot.PaintCount());

    ahead.PaintAhead({"iconTrash"});
    ahead.RegisterPicture(
        "iconTrash", [](Canvas& c) { c.Clear(Color::White()); }, 8, 8);
    int w = 0, h = 0;
    SDL_QueryTexture(ahead.Texture("iconTrash"), nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 8) << "the picture registered last";
    EXPECT_EQ(h, 8);
}

}  // namespace
}  // namespace quorvane
