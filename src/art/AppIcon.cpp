#include "art/AppIcon.h"

#include "art/Canvas.h"
#include "art/Paint.h"
#include "art/Palette.h"
#include "art/TvPictures.h"

namespace quorvane {

namespace {

// The tile's colours, and the glow behind the television, over the square from `inset` to the far side.
void PaintTile(Canvas& canvas, float inset, float radius, float glowRadius) {
    const float s = static_cast<float>(canvas.Width());
    canvas.FillRoundedRect(inset, inset, s - 2 * inset, s - 2 * inset, radius,
                           Paint::Linear({0, 0}, art::Hex(0x7B5CD6), {0, s}, art::Hex(0x3A2A6E)));
    canvas.FillCircle(
        s * 0.5f, s * 0.46f, glowRadius,
        Paint::Radial({s * 0.5f, s * 0.46f}, glowRadius, art::Hex(0xFFFFFF, 0.28f), art::Hex(0xFFFFFF, 0)));
}

// The television, `share` of the canvas wide, painted straight into the canvas's pixels in its middle.
void PaintTelevision(Canvas& canvas, float share) {
    const int tv = static_cast<int>(static_cast<float>(canvas.Width()) * share);
    const int at = (canvas.Width() - tv) / 2;
    Canvas inner(canvas.Pixels() + at * canvas.Pitch() + at * 4, tv, tv, canvas.Pitch());
    TvPictures::Paint(AppIcon::TIER, inner);
}

}  // namespace

void AppIcon::Paint(Canvas& canvas) {
    const float s = static_cast<float>(canvas.Width());
    PaintTile(canvas, s * 0.03f, s * 0.2f, s * 0.36f);
    PaintTelevision(canvas, 0.84f);
}

void AppIcon::PaintMaskable(Canvas& canvas) {
    const float s = static_cast<float>(canvas.Width());
    PaintTile(canvas, 0, 0, s * 0.3f);
    // The television's picture is square: 56% of the size keeps its corners within the middle circle.
    PaintTelevision(canvas, 0.56f);
}

}  // namespace quorvane
