#include "art/AppIcon.h"

#include "art/Palette.h"
#include "art/TvPictures.h"

namespace quorvane {
namespace {

// The television the icon shows: the first tier, the set every game starts with.
constexpr int ICON_TIER = 0;

}  // namespace

void AppIcon::Paint(Canvas& canvas) {
    const float s = static_cast<float>(canvas.Width());
    const float inset = s * 0.03f;
    canvas.FillRoundedRect(inset, inset, s - 2 * inset, s - 2 * inset, s * 0.2f,
                           quorvane::Paint::Linear({0, 0}, art::Hex(0x7B5CD6), {0, s}, art::Hex(0x3A2A6E)));
    canvas.FillCircle(s * 0.5f, s * 0.46f, s * 0.36f,
                      quorvane::Paint::Radial({s * 0.5f, s * 0.46f}, s * 0.36f, art::Hex(0xFFFFFF, 0.28f),
                                              art::Hex(0xFFFFFF, 0)));
    // The television fills most of the tile, painted straight into the tile's pixels.
    const int tv = static_cast<int>(s * 0.84f);
    const int at = (canvas.Width() - tv) / 2;
    Canvas inner(canvas.Pixels() + at * canvas.Pitch() + at * 4, tv, tv, canvas.Pitch());
    TvPictures::Paint(ICON_TIER, inner);
}

}  // namespace quorvane
