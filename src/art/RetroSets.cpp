/*
 * Draws television sets from back to front at fixed positions in picture units: a shadow or glow,
 * what stands behind, then the case, the screen and the small parts on top. A case leaves out a
 * hole where its screen or panel comes later, so that later piece has to be drawn at the same
 * place and with the same edge width as the hole was given. The pen is all that carries over from
 * one step to the next, so the order of calls is the order of layers.
 */
#include "art/RetroSets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "art/HouseStyle.h"
#include "art/ScreenContents.h"

namespace quorvane::art {

void RetroSets::AvocadoSet(Pen& pen) {
    Shadow(pen, 128, 222, 100);
    const Color wood = Hex(0x8C5A2E);
    // The legs start at y 204, above the case's lower edge at 210, so the case drawn after them
    // hides the joint.
    Part(pen, Segment(58, 204, 50, 222, 8), Darker(wood, 0.3f), 3);
    Part(pen, Segment(198, 204, 206, 222, 8), Darker(wood, 0.3f), 3);
    // Under with 3.5 grows the panel by 2, while the panel's outline reaches 3.5: the 1.5 left
    // over hides the rim of the hole.
    Part(pen, RoundRect(28, 58, 200, 152, 16), wood, 5, Under(RoundRect(46, 66, 164, 136, 10), 3.5f));
    for (int i = 0; i < 4; ++i) {
        const float y = 80 + 34 * static_cast<float>(i);
        pen.Fill(Wave(32, 46, y, 2, 14, 1.5f), Alpha(Darker(wood, 0.5f), 0.5f));
        pen.Fill(Wave(210, 224, y + 10, 2, 14, 1.5f), Alpha(Darker(wood, 0.5f), 0.5f));
    }
    Part(pen, RoundRect(46, 66, 164, 136, 10), Hex(0x8FA33A), 3.5f,
         Under(RoundRect(58, 80, 104, 100, 22), 4));
    Screen(pen, RoundRect(58, 80, 104, 100, 22), ScreenContents::Daisy, 4);
    Part(pen, Circle(186, 104, 15), Hex(0xFFF3D6), 3);
    // Eight ticks, 45 degrees apart, run from 9 to 13 units out, inside the dial's 15 and clear of
    // the knob's 6 with its outline.
    for (int i = 0; i < 8; ++i) {
        const float a = Rad(45.0f * static_cast<float>(i));
        pen.Fill(Segment(186 + std::cos(a) * 9, 104 + std::sin(a) * 9, 186 + std::cos(a) * 13,
                         104 + std::sin(a) * 13, 2),
                 Hex(0x5A6A1E));
    }
    Knob(pen, 186, 104, 6, Hex(0xE8913B));
    // Zero degrees points up and negative turns left, so this pointer leans to the upper left.
    Knob(pen, 186, 142, 9, Hex(0x4E5A1E), -40);
    Dots(pen, 178, 166, 3, 3, 8, 2.2f, Hex(0x3E4A14));
}

void RetroSets::DiscoCube(Pen& pen) {
    Shadow(pen, 128, 226, 72);
    const Color chrome = Hex(0xDDE3EA);
    Part(pen, Ellipse(128, 212, 46, 11), chrome, 4);
    Part(pen, RoundRect(118, 176, 20, 34, 4), chrome, 3.5f);
    Part(pen, RoundRect(44, 26, 168, 162, 44), Hex(0xFFD23F), 5, Under(RoundRect(60, 42, 136, 114, 38), 4));
    Screen(pen, RoundRect(60, 42, 136, 114, 38), ScreenContents::DiscoBall, 4);
    const std::array<uint32_t, 3> buttons{0xFF6B3D, 0xE8413B, 0xFFFFFF};
    for (size_t i = 0; i < buttons.size(); ++i) {
        Part(pen, Circle(104 + 24 * static_cast<float>(i), 172, 5.5f), Hex(buttons[i]), 2.5f);
    }
}

void RetroSets::VideoCombo(Pen& pen) {
    Shadow(pen, 128, 226, 100);
    const Color body = Hex(0x4B4F5C);
    // Two holes, one for the glass and one for the lower panel; their widths 4 and 3 have to match
    // the edges given to those two below.
    Part(pen, RoundRect(32, 32, 192, 190, 18), body, 5,
         Union({Under(RoundRect(46, 46, 164, 114, 14), 4), Under(RoundRect(46, 176, 164, 34, 8), 3)}));
    Screen(pen, RoundRect(46, 46, 164, 114, 14), ScreenContents::BluePlay, 4);
    pen.Fill(RoundRect(112, 165, 32, 5, 2.5f), Hex(0xC9CED6));
    Part(pen, RoundRect(46, 176, 164, 34, 8), Hex(0x2E313A), 3);
    pen.Fill(RoundRect(60, 187, 90, 10, 4), Hex(0x0E0F14));
    pen.Fill(RoundRect(60, 187, 90, 4, 2), Alpha(WHITE, 0.12f));
    // The glow comes first, or it would tint the lamp.
    pen.Glow(170, 192, 9, Hex(0xFF3B3B, 0.6f));
    pen.Fill(Circle(170, 192, 3.5f), Hex(0xFF5B5B));
    pen.Fill(Circle(184, 192, 3.5f), Hex(0x5BFF7A));
    pen.Fill(RoundRect(192, 188, 10, 8, 2), Hex(0x8A8F9C));
}

void RetroSets::PixelMonitor(Pen& pen) {
    Shadow(pen, 128, 226, 88);
    const Color beige = Hex(0xDCD2B4);
    Part(pen, Grow(Polygon({{92, 200}, {164, 200}, {176, 216}, {80, 216}}), 3), Darker(beige, 0.12f), 4);
    Part(pen, RoundRect(106, 178, 44, 22, 4), Darker(beige, 0.2f), 4);
    Part(pen, RoundRect(34, 28, 188, 160, 20), beige, 5, Under(RoundRect(50, 42, 156, 118, 24), 5));
    Screen(pen, RoundRect(50, 42, 156, 118, 24), ScreenContents::Invader, 5);
    pen.Fill(RoundRect(58, 170, 62, 6, 3), Hex(0x5A5443));
    pen.Glow(194, 173, 8, Hex(0x4DFF7A, 0.7f));
    pen.Fill(Circle(194, 173, 3.5f), Hex(0x8AFFA8));
    for (int i = 0; i < 4; ++i)
        pen.Fill(RoundRect(136 + 9 * static_cast<float>(i), 168, 4, 10, 2), Alpha(Hex(0x5A5443), 0.6f));
}

void RetroSets::PocketTele(Pen& pen) {
    Shadow(pen, 128, 228, 58);
    // The rod's foot at y 40 lies inside the case, whose top is at 32, so it is drawn first and
    // seems to come out from behind.
    Antenna(pen, 160, 40, 192, 10, Hex(0xD5DAE2), 3.5f);
    Part(pen, RoundRect(76, 32, 104, 190, 24), Hex(0xE63946), 5, Under(RoundRect(84, 42, 88, 80, 14), 3));
    Part(pen, RoundRect(84, 42, 88, 80, 14), Hex(0x1F2230), 3, Under(RoundRect(90, 48, 76, 66, 10), 2));
    Screen(pen, RoundRect(90, 48, 76, 66, 10), ScreenContents::Goldfish, 2);
    Dots(pen, 104, 140, 4, 3, 16, 3, Hex(0x7A1420));
    Part(pen, Circle(106, 194, 9), Hex(0xFFC93C), 3);
    Part(pen, Circle(150, 194, 9), Hex(0xFFC93C), 3);
    pen.Fill(RoundRect(118, 186, 20, 6, 3), Hex(0x7A1420));
}

void RetroSets::SilverCrt(Pen& pen) {
    Shadow(pen, 128, 220, 110);
    Part(pen, RoundRect(72, 194, 112, 18, 6), Hex(0x4A4F5A), 4);
    const Color silver = Hex(0xBCC3CE);
    Part(pen, RoundRect(16, 42, 224, 156, 24), silver, 5, Under(RoundRect(48, 56, 160, 118, 30), 5));
    Screen(pen, RoundRect(48, 56, 160, 118, 30), ScreenContents::Football, 5);
    Dots(pen, 28, 74, 2, 9, 8, 2.2f, Hex(0x6A7080));
    // Mirrors the left grid about x 128: columns 220 and 228 against 36 and 28.
    Dots(pen, 220, 74, 2, 9, 8, 2.2f, Hex(0x6A7080));
    for (int i = 0; i < 4; ++i)
        pen.Fill(RoundRect(92 + 18 * static_cast<float>(i), 182, 12, 5, 2.5f), Hex(0x8A909E));
    pen.Fill(Circle(176, 184.5f, 3), Hex(0xFF5B5B));
}

void RetroSets::BigBlackTube(Pen& pen) {
    Shadow(pen, 128, 228, 116);
    const Color glassStand = Hex(0x2A2A32);
    Part(pen, RoundRect(38, 188, 180, 36, 6), glassStand, 4);
    pen.Fill(Segment(128, 192, 128, 220, 2), Hex(0x55555F));
    pen.Fill(Polygon({{44, 192}, {70, 192}, {52, 220}, {44, 220}}), Alpha(WHITE, 0.12f));
    const Color black = Hex(0x2B2B33);
    Part(pen, RoundRect(14, 22, 228, 172, 28), black, 5, Under(RoundRect(32, 36, 192, 132, 28), 5));
    Screen(pen, RoundRect(32, 36, 192, 132, 28), ScreenContents::Mountains, 5);
    pen.Fill(RoundRect(112, 176, 32, 6, 3), Hex(0xC9CED6));
    pen.Fill(Circle(214, 179, 3), Hex(0x5BFF7A));
}

void RetroSets::ProjectionBox(Pen& pen) {
    Shadow(pen, 128, 230, 100);
    const Color wood = Hex(0x9A7B5C);
    // Kept as one shape because it serves three times, as hole, part and clip, and these have to
    // agree.
    const Shape grille = Grow(Polygon({{72, 166}, {184, 166}, {176, 206}, {80, 206}}), 2);
    // Joined into one shape so that a single outline runs round the box and its lower part, with
    // none across where the two overlap.
    Part(pen,
         Union({RoundRect(24, 16, 208, 150, 12),
                Grow(Polygon({{60, 150}, {196, 150}, {184, 214}, {72, 214}}), 6)}),
         wood, 5, Union({Under(RoundRect(38, 28, 180, 124, 6), 4), Under(grille, 3)}));
    Screen(pen, RoundRect(38, 28, 180, 124, 6), ScreenContents::Fireworks, 4);
    Part(pen, grille, Hex(0x3B332B), 3);
    pen.Clip(grille);
    // The bars run from x 60 to 200, wider than the grille, and the clip trims them to its slanted
    // sides; without the unclip, later fills would be cut as well.
    for (int i = 0; i < 6; ++i)
        pen.Fill(Rect(60, 169 + 6.5f * static_cast<float>(i), 140, 1.6f), Alpha(BLACK, 0.4f));
    pen.Unclip();
    pen.Fill(Circle(206, 160, 3), Hex(0xFF5B5B));
}

void RetroSets::FlatLcd(Pen& pen) {
    Shadow(pen, 128, 220, 84);
    const Color dark = Hex(0x2D3446);
    Part(pen, Ellipse(128, 210, 58, 9), Hex(0xC9CED6), 4);
    Part(pen, Polygon({{120, 170}, {136, 170}, {142, 208}, {114, 208}}), dark, 4);
    // Under with an edge of 1 grows by -0.5, so the hole is a little smaller than the glass and
    // the case still reaches under it.
    Part(pen, RoundRect(12, 42, 232, 136, 8), dark, 5, Under(RoundRect(20, 50, 216, 118, 3), 1));
    Screen(pen, RoundRect(20, 50, 216, 118, 3), ScreenContents::Ocean, 1);
    pen.Fill(Circle(128, 173, 2), Hex(0x5CC8FF));
}

void RetroSets::PlasmaWall(Pen& pen) {
    // The glow is left out where the case comes: 3.5 is the case's outline of 5 less 1.5, so the
    // glow still runs a little under that outline.
    pen.Fill(Cut(SoftEllipse(128, 126, 128, 100), Grow(RoundRect(6, 52, 244, 142, 10), 3.5f)),
             pen.Radial(128, 126, 128, Hex(0xFF5FDB, 0.55f), Hex(0xFF5FDB, 0)));
    const Color silver = Hex(0xC6CBD3);
    Part(pen, RoundRect(6, 52, 244, 142, 10), silver, 5, Under(RoundRect(16, 62, 224, 118, 4), 2));
    Screen(pen, RoundRect(16, 62, 224, 118, 4), ScreenContents::Plasma, 2);
    Part(pen, RoundRect(50, 206, 156, 16, 8), Hex(0x3A3D48), 4);
    Dots(pen, 62, 214, 17, 1, 8, 1.6f, Hex(0x75798A));
}

}  // namespace quorvane::art
