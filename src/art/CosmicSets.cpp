/*
 * Draws ten fantasy screen sets, one per static painter, as layers of shapes on the Pen it is
 * given. The painters keep no state and don't call one another, so the Pen carries the whole
 * result. Work runs from back to front: ground shadow or glow, then the body, then a Screen call
 * that pairs a glass shape with a picture function from ScreenContents, then highlights. Body and
 * glass are built on the same centres and corners, so moving one means moving the other.
 */
#include "art/CosmicSets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "art/HouseStyle.h"
#include "art/ScreenContents.h"

namespace quorvane::art {

void CosmicSets::NeonPrism(Pen& pen) {
    Shadow(pen, 128, 230, 92);
    const std::vector<Vector2> corners{{128, 26}, {230, 206}, {26, 206}};
    const Shape prism = Grow(Polygon(corners), 8);
    const Color pink = Hex(0xFF3DB5);
    // Two faint halo coats, 18 and 12 units beyond the prism. Where both lie, the pink adds up to
    // 1 - 0.9 * 0.9 = 0.19, while the outer 6 units keep 0.1, so the glow falls off in steps.
    // Cutting the prism out keeps the coats off the body.
    for (int i = 3; i >= 2; --i)
        pen.Fill(Cut(Grow(prism, 6.0f * static_cast<float>(i)), prism), Alpha(pink, 0.1f));
    pen.Fill(Frame(prism, 6), pink);
    pen.Fill(Frame(prism, 2), Lighter(pink, 0.6f));
    const Shape glass = Grow(Polygon({{128, 70}, {196, 190}, {60, 190}}), 6);
    // The gradient ends at 214, the prism's lowest edge: corners at 206 plus 8 of growth.
    pen.Fill(Cut(prism, Under(glass, 3)), pen.Down(20, Hex(0x3A2470), 214, Hex(0x1A0E3A)));
    Screen(pen, glass, ScreenContents::Spectrum, 3);
    Sparkle(pen, 128, 30, 10);
}

void CosmicSets::DreamCloud(Pen& pen) {
    const Color lavender = Hex(0xB8A6FF);
    pen.Fill(SoftEllipse(128, 226, 80, 10),
             pen.Radial(128, 226, 80, Alpha(lavender, 0.5f), Alpha(lavender, 0)));
    // Joined first, so that the puffs are painted as one body and not as overlapping discs. The
    // bar's radius of 38 is half its height, which gives the cloud a flat base at y 196 with round
    // ends.
    const Shape cloud = Union({Circle(70, 134, 46), Circle(110, 96, 54), Circle(164, 98, 50),
                               Circle(204, 138, 38), RoundRect(34, 120, 194, 76, 38)});
    Part(pen, cloud, Hex(0xF4F0FF));
    Screen(pen, RoundRect(72, 104, 114, 76, 22), ScreenContents::Rainbow, 4);
    Sticker(pen, Star(40, 60, 13, 6, 5), pen.Flat(Hex(0xFFE45C)), 3);
    Sticker(pen, Star(222, 70, 9, 4, 5, 20), pen.Flat(Hex(0xFFE45C)), 2.5f);
    Sparkle(pen, 208, 30, 8, Hex(0xFFF6C8));
}

void CosmicSets::ChronoGear(Pen& pen) {
    Shadow(pen, 128, 228, 92);
    Part(pen, Gear(204, 48, 26, 8, 9, 11), Hex(0xC0703A), 4);
    Part(pen, RoundRect(90, 202, 76, 18, 6), Hex(0x8A5A1E), 4);
    // The wheel, its inner plate and the face share the centre 128, 122. The plate's 72 less the
    // face's 64 leaves a rim of 8, and each call's last shape is built from the next layer's
    // circle, so the radii change together.
    Part(pen, Gear(128, 122, 84, 12, 14, 22), Hex(0xD9A23A), 5, Under(Circle(128, 122, 72), 3));
    Part(pen, Circle(128, 122, 72), Hex(0xB07A22), 3, Under(Circle(128, 122, 64), 3));
    Screen(pen, Circle(128, 122, 64), ScreenContents::ClockFace, 3);
    Part(pen, Circle(204, 48, 8), Hex(0x7A3E1A), 3);
}

void CosmicSets::EnergyCore(Pen& pen) {
    Shadow(pen, 128, 230, 78);
    const Color cyan = Hex(0x6FF0FF);
    // 9.5 is the 6 units the hexagon below is grown by, plus a margin of 3.5. QuantumPortal (81.5
    // against 78) and EventHorizon (83.5 against 80) keep the same margin, so a resized body needs
    // its glow shape resized too.
    pen.Glow(128, 118, 120, Alpha(cyan, 0.4f), Grow(Polygon(RegularCorners(128, 116, 98, 6, 30)), 9.5f));
    Part(pen, Grow(Polygon({{100, 206}, {156, 206}, {170, 224}, {86, 224}}), 3), Hex(0x6A7488), 4);
    const Shape hex = Grow(Polygon(RegularCorners(128, 116, 98, 6, 30)), 6);
    const Shape glass = Grow(Polygon(RegularCorners(128, 116, 78, 6, 30)), 4);
    Part(pen, hex, Hex(0xAEB8C8), 5, Under(glass, 4));
    Screen(pen, glass, ScreenContents::PlasmaOrb, 4);
    // Bolts on the six corners of the frame. At 92 from the centre with radius 4 they cover 88 to
    // 96, between the glass corner at 78 + 4 = 82 and the frame corner at 98 + 6 = 104.
    for (const Vector2& p : RegularCorners(128, 116, 92, 6, 30))
        Part(pen, Circle(p.x, p.y, 4), Hex(0x6A7488), 2.5f);
}

void CosmicSets::QuantumPortal(Pen& pen) {
    const Color magenta = Hex(0xD06BFF);
    pen.Glow(128, 112, 120, Alpha(magenta, 0.5f), SoftEllipse(128, 110, 81.5f, 103.5f));
    Part(pen, Ellipse(128, 214, 96, 18), Hex(0x4A3A6A));
    pen.Fill(Ellipse(128, 209, 80, 11), pen.Down(198, Hex(0x8A7AB0), 220, Hex(0x4A3A6A)));
    Part(pen, Ellipse(128, 110, 78, 100), Hex(0x5B2A9E), 5, Under(Ellipse(128, 110, 60, 82), 4));
    Screen(pen, Ellipse(128, 110, 60, 82), ScreenContents::Vortex, 4);
    // Twelve lights, 30 degrees apart, on an ellipse of 70 by 91, about midway between the glass
    // (60 by 82) and the frame's edge (78 by 100). With y downwards, i = 3 gives the lowest one at
    // 128, 201. The count is even, so the two colours still alternate where the round closes.
    for (int i = 0; i < 12; ++i) {
        const float a = Rad(30.0f * static_cast<float>(i));
        const float x = 128 + std::cos(a) * 70, y = 110 + std::sin(a) * 91;
        const Color c = i % 2 == 0 ? Hex(0xFFE45C) : Hex(0xFF8AD8);
        pen.Glow(x, y, 7, Alpha(c, 0.8f));
        pen.Fill(Circle(x, y, 3.5f), c);
    }
}

void CosmicSets::HyperCube(Pen& pen) {
    Shadow(pen, 128, 236, 92);
    const Vector2 top{128, 18}, ur{224, 72}, lr{224, 180}, bottom{128, 234}, ll{32, 180}, ul{32, 72},
        mid{128, 126};
    const Color edge = Hex(0x7FF7FF);
    pen.Glow(128, 126, 120, Alpha(Hex(0x8A5CFF), 0.45f), Grow(Polygon({top, ur, lr, bottom, ll, ul}), 3.5f));
    pen.Fill(Frame(Polygon({top, ur, lr, bottom, ll, ul}), 5), INK);
    // The three visible faces are parallelograms that meet at mid. They go from light on top to
    // dark on the right, which is what makes the flat outline read as a solid cube.
    pen.Fill(Polygon({top, ur, mid, ul}), pen.Down(18, Hex(0x9C8CFF), 126, Hex(0x6A58E0)));
    pen.Fill(Polygon({ul, mid, bottom, ll}), pen.Down(72, Hex(0x5140C0), 234, Hex(0x38288F)));
    pen.Fill(Polygon({mid, ur, lr, bottom}), pen.Down(72, Hex(0x382A92), 234, Hex(0x221862)));
    // Shrinks a face towards its centre by the factor k. The weight 0.25 makes c the mean of the
    // corners only for a face of exactly four. For the left face c is 80, 153, so at 0.74 the
    // corner 32, 72 moves to about 44.5, 93.1. The face is taken by value, and c is complete
    // before a corner moves.
    const auto inset = [](std::vector<Vector2> face, float k) {
        Vector2 c{0, 0};
        for (const Vector2& p : face)
            c = c + p * 0.25f;
        for (Vector2& p : face)
            p = c + (p - c) * k;
        return face;
    };
    Screen(pen, Polygon(inset({ul, mid, bottom, ll}, 0.74f)), ScreenContents::Tesseract, 3);
    Screen(pen, Polygon(inset({mid, ur, lr, bottom}, 0.74f)), ScreenContents::Tesseract, 3);
    // Six edges of the outline, then the three that meet at mid. They come after the faces and
    // screens so that the bright lines stay on top.
    for (const auto& [a, b] : std::array<std::pair<Vector2, Vector2>, 9>{{{top, ur},
                                                                          {ur, lr},
                                                                          {lr, bottom},
                                                                          {bottom, ll},
                                                                          {ll, ul},
                                                                          {ul, top},
                                                                          {ul, mid},
                                                                          {mid, ur},
                                                                          {mid, bottom}}}) {
        pen.Fill(Segment(a.x, a.y, b.x, b.y, 4), edge);
    }
    Sparkle(pen, 128, 72, 10);
}

void CosmicSets::NebulaWindow(Pen& pen) {
    const Color blue = Hex(0x6F8CFF);
    const Shape diamond = Grow(Polygon({{128, 14}, {232, 120}, {128, 226}, {24, 120}}), 6);
    const Shape glass = Grow(Polygon({{128, 36}, {210, 120}, {128, 204}, {46, 120}}), 4);
    pen.Glow(128, 120, 120, Alpha(blue, 0.45f), Under(diamond, 5));
    // Laid before the diamond, which then covers the middle of the ring and leaves it passing
    // behind.
    pen.Fill(EllipseRing(128, 120, 118, 40, 2.5f, -30), Alpha(WHITE, 0.5f));
    Part(pen, diamond, Hex(0xC7D2FF), 5, Under(glass, 4));
    Screen(pen, glass, ScreenContents::Nebula, 4);
    Part(pen, Circle(44, 44, 13), Hex(0xFFB35C), 3.5f);
    Part(pen, Circle(214, 198, 10), Hex(0x5CFFE0), 3.5f);
}

void CosmicSets::GalaxyScreen(Pen& pen) {
    const Color gold = Hex(0xFFD36E);
    const float tilt = -14;
    // The ring is painted in two halves around the body: the upper one first, the lower one after
    // the Screen call, so it seems to circle the set. The same tilt goes to the ring and to Above
    // and Below; a different angle would split it off its long axis. Each half gets an ink shape 3
    // units larger before its colour.
    const Shape orbit = EllipseRing(128, 122, 124, 34, 8, tilt);
    pen.Glow(128, 122, 120, Hex(0x7A6CFF, 0.45f), SoftEllipse(128, 122, 111.5f, 79.5f));
    pen.Fill(Meet(Grow(orbit, 3), Above(128, 122, tilt)), InkFor(gold));
    pen.Fill(Meet(orbit, Above(128, 122, tilt)), Darker(gold, 0.15f));
    Part(pen, Ellipse(128, 122, 108, 76), Hex(0x2A3F8F), 5, Under(Ellipse(128, 122, 94, 62), 4));
    Screen(pen, Ellipse(128, 122, 94, 62), ScreenContents::Galaxy, 4);
    pen.Fill(Meet(Grow(orbit, 3), Below(128, 122, tilt)), InkFor(gold));
    pen.Fill(Meet(orbit, Below(128, 122, tilt)), pen.Down(100, Lighter(gold, 0.4f), 170, gold));
    Sparkle(pen, 232, 84, 9);
    Sparkle(pen, 26, 164, 7);
}

void CosmicSets::EventHorizon(Pen& pen) {
    const Color fire = Hex(0xFF8A1E);
    pen.Glow(128, 120, 120, Alpha(fire, 0.5f), Circle(128, 118, 83.5f));
    const float tilt = 12;
    const Shape disk = EllipseRing(128, 124, 108, 30, 22, tilt);
    // Spans the disk's width, 128 - 108 = 20 to 128 + 108 = 236. Both halves use this one paint,
    // so their colours agree where they meet beside the sphere.
    const Paint diskPaint = pen.Across(20, Hex(0xFFE08A), 236, Hex(0xFF5A1E));
    pen.Fill(Meet(Grow(disk, 3), Above(128, 124, tilt)), InkFor(fire));
    pen.Fill(Meet(disk, Above(128, 124, tilt)), diskPaint);
    Part(pen, Circle(128, 118, 80), Hex(0x3A1A4A), 5, Under(Circle(128, 118, 66), 4));
    Screen(pen, Circle(128, 118, 66), ScreenContents::Horizon, 4);
    pen.Fill(Meet(Grow(disk, 3), Below(128, 124, tilt)), InkFor(fire));
    pen.Fill(Meet(disk, Below(128, 124, tilt)), diskPaint);
    pen.Fill(Meet(EllipseRing(128, 124, 108, 30, 6, tilt), Below(128, 124, tilt)), Alpha(WHITE, 0.5f));
}

void CosmicSets::StarVision(Pen& pen) {
    const Color gold = Hex(0xFFC53D);
    pen.Glow(128, 124, 124, Hex(0xFFE07A, 0.6f), Circle(128, 124, 89.5f));
    // Twelve tips stand 30 degrees apart, so a turn of 15 puts a notch, not a tip, at the top. The
    // notches stop at 88, just outside the disc of 86 that is laid on next.
    Part(pen, Star(128, 124, 122, 88, 12, 15), gold, 5, Under(Circle(128, 124, 86), 5));
    Part(pen, Circle(128, 124, 86), Hex(0xFF9F1C), 5, Under(Circle(128, 124, 66), 4));
    pen.Fill(Ring(128, 124, 80, 4), Alpha(Hex(0xFFF1A8), 0.8f));
    Screen(pen, Circle(128, 124, 66), ScreenContents::Earth, 4);
    Sparkle(pen, 40, 40, 12);
    Sparkle(pen, 220, 214, 9);
}

}  // namespace quorvane::art
