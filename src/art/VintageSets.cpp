/*
 * Draws ten television sets as layers of simple shapes on a 256-unit square whose y grows
 * downwards. A painter starts with the shadow, goes on to the pieces at the back, such as legs and
 * antennas, then lays the cabinet over their ends and adds the glass and the small details on top.
 * The order of the calls is therefore the depth order. The painters share no state beyond the pen
 * they are given, so one can be changed without touching the others.
 */
#include "art/VintageSets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "art/HouseStyle.h"
#include "art/ScreenContents.h"

namespace quorvane::art {

void VintageSets::CrystalBox(Pen& pen) {
    Shadow(pen, 128, 206, 76);
    const Color brass = Hex(0xE8C15A);
    // The stem is two segments that meet at (94, 70). Its lower end at y 96 lies behind the
    // cabinet, whose top is at 92, and its upper end at (112, 58) behind the crystal, so the stem
    // must be drawn before both.
    Part(pen, Segment(100, 96, 94, 70, 4), brass, 2.5f);
    Part(pen, Segment(94, 70, 112, 58, 4), brass, 2.5f);
    Part(pen, Polygon({{112, 38}, {122, 48}, {118, 62}, {106, 62}, {102, 48}}), Hex(0xB9A6FF), 3.5f);
    pen.Fill(Polygon({{112, 40}, {116, 48}, {110, 58}, {106, 48}}), Alpha(WHITE, 0.6f));
    const Color foot = Hex(0x6B3F1F);
    Part(pen, RoundRect(72, 192, 22, 12, 4), foot, 3);
    Part(pen, RoundRect(162, 192, 22, 12, 4), foot, 3);
    const Color pine = Hex(0xE0A860);
    // The last argument is the outline of the piece laid on top, built from the same shape and ink
    // width (here the circle of radius 41 and 4) as the call that draws it. Change both together,
    // here and in the other painters, or the cabinet and the piece on it no longer match.
    Part(pen, RoundRect(58, 92, 140, 106, 16), pine, 5, Under(Circle(108, 146, 41), 4));
    for (int i = 0; i < 3; ++i) {
        pen.Fill(Wave(66, 190, 108 + 32 * static_cast<float>(i), 2, 60, 2, static_cast<float>(i)),
                 Alpha(Darker(pine, 0.4f), 0.25f));
    }
    Part(pen, Circle(108, 146, 41), brass, 4, Under(Circle(108, 146, 33), 3));
    Screen(pen, Circle(108, 146, 33), ScreenContents::SepiaGlow, 3);
    Knob(pen, 168, 124, 12, Hex(0x7A4424));
    for (int i = 0; i < 3; ++i) {
        const float y = 154 + 12 * static_cast<float>(i);
        pen.Fill(Segment(158, y, 178, y, 4), Alpha(Darker(pine, 0.55f), 0.8f));
    }
}

void VintageSets::WalnutCabinet(Pen& pen) {
    Shadow(pen, 128, 228, 82);
    const Color walnut = Hex(0x7B4A2B);
    Part(pen, Segment(86, 200, 80, 224, 10), Darker(walnut, 0.25f), 4);
    Part(pen, Segment(170, 200, 176, 224, 10), Darker(walnut, 0.25f), 4);
    Part(pen, RoundRect(64, 34, 128, 178, 14), walnut, 5,
         Union({Under(RoundRect(80, 52, 96, 80, 16), 3.5f), Under(RoundRect(82, 162, 92, 40, 10), 3.5f)}));
    Part(pen, RoundRect(56, 24, 144, 18, 8), Hex(0x9C6640), 4);
    Part(pen, RoundRect(80, 52, 96, 80, 16), Hex(0xD6A55E), 3.5f, Under(RoundRect(88, 60, 80, 64, 12), 3));
    Screen(pen, RoundRect(88, 60, 80, 64, 12), ScreenContents::TestPattern, 3);
    Knob(pen, 106, 146, 8, Hex(0xE8C15A));
    Knob(pen, 150, 146, 8, Hex(0xE8C15A), -30);
    Part(pen, RoundRect(82, 162, 92, 40, 10), Hex(0xD8C08E), 3.5f);
    for (int i = 0; i < 4; ++i) {
        const float x = 100 + 19 * static_cast<float>(i);
        pen.Fill(Segment(x, 166, x, 198, 5), walnut);
    }
}

void VintageSets::DecoArch(Pen& pen) {
    Shadow(pen, 128, 224, 92);
    const Color mahogany = Hex(0xC0432C);
    Part(pen, RoundRect(46, 198, 164, 20, 8), Hex(0x5E2217), 4);
    // The arch is a circle as wide as the box below it: radius 68 around x 128 spans 60 to 196,
    // the edges of the rectangle. The frame (radius 42, 86 to 170) and the glass (34, 94 to 162)
    // follow the same rule, so a new width needs a new radius.
    Part(pen, Union({RoundRect(60, 96, 136, 108, 10), Circle(128, 100, 68)}), mahogany, 5,
         Under(Union({RoundRect(86, 88, 84, 70, 8), Circle(128, 92, 42)}), 4));
    Part(pen, Union({RoundRect(86, 88, 84, 70, 8), Circle(128, 92, 42)}), Hex(0xE9C46A), 4,
         Under(Union({RoundRect(94, 92, 68, 58, 6), Circle(128, 94, 34)}), 3));
    Screen(pen, Union({RoundRect(94, 92, 68, 58, 6), Circle(128, 94, 34)}), ScreenContents::SepiaSkyline, 3);
    const Color chrome = Hex(0xE6E9EE);
    for (int i = 0; i < 3; ++i) {
        const float y = 174 + 9 * static_cast<float>(i);
        Part(pen, Segment(78, y, 178, y, 3.5f), chrome, 2);
    }
    // Gold fluting down both sides, as on a lacquered cabinet of its day.
    for (int i = 0; i < 2; ++i) {
        const float inset = 70 + 7 * static_cast<float>(i);
        pen.Fill(Segment(inset, 112, inset, 192, 2.5f), Hex(0xF2CF72, 0.9f));
        // Mirrored about the middle, x 128: insets 70 and 77 become 186 and 179.
        pen.Fill(Segment(256 - inset, 112, 256 - inset, 192, 2.5f), Hex(0xF2CF72, 0.9f));
    }
    Sparkle(pen, 80, 62, 7, Hex(0xFFF1C9));
}

void VintageSets::TwinKnob(Pen& pen) {
    Shadow(pen, 128, 212, 104);
    const Color foot = Hex(0x4A2E1C);
    Part(pen, RoundRect(50, 194, 24, 14, 5), foot, 3);
    Part(pen, RoundRect(182, 194, 24, 14, 5), foot, 3);
    Part(pen, RoundRect(26, 72, 204, 128, 22), Hex(0xEDE0BE), 5,
         Union({Under(RoundRect(42, 88, 108, 96, 20), 4), Under(RoundRect(162, 88, 52, 96, 12), 3.5f)}));
    Part(pen, RoundRect(162, 88, 52, 96, 12), Hex(0xC9A46A), 3.5f);
    Screen(pen, RoundRect(42, 88, 108, 96, 20), ScreenContents::Static, 4);
    Knob(pen, 188, 114, 15, Hex(0x5A3420));
    Knob(pen, 188, 158, 15, Hex(0x5A3420), -50);
    pen.Fill(RoundRect(44, 190, 168, 3, 1.5f), Alpha(Hex(0xB8923E), 0.7f));
}

void VintageSets::BakeliteBubble(Pen& pen) {
    Shadow(pen, 128, 218, 92);
    const Color chrome = Hex(0xDDE3EA);
    Part(pen, Circle(84, 206, 9), chrome, 3);
    Part(pen, Circle(172, 206, 9), chrome, 3);
    // The corners are those before growing by 26. The glass, 70 to 186 wide with its top at y 62,
    // reaches past the top corners at x 80 and 176, y 68, so it fits the cabinet only through that
    // growth.
    Part(pen, Grow(Polygon({{80, 68}, {176, 68}, {190, 180}, {66, 180}}), 26), Hex(0x86D1B4), 5,
         Under(RoundRect(70, 62, 116, 98, 36), 4));
    Screen(pen, RoundRect(70, 62, 116, 98, 36), ScreenContents::GreySmiley, 4);
    Part(pen, RoundRect(80, 172, 96, 12, 6), chrome, 3);
    pen.Fill(Circle(128, 178, 3.5f), Hex(0xE8413B));
    Knob(pen, 92, 194, 6, Hex(0xFFF3D6));
    Knob(pen, 164, 194, 6, Hex(0xFFF3D6), -40);
}

void VintageSets::RabbitEars(Pen& pen) {
    Shadow(pen, 128, 220, 96);
    const Color silver = Hex(0xD5DAE2);
    Antenna(pen, 124, 82, 66, 22, silver);
    Antenna(pen, 132, 82, 192, 18, silver);
    // The dome covers the roots of both antennas at y 82, and the cabinet, which starts at y 86,
    // in turn covers the dome's flat edge at 90.
    Part(pen, Meet(Circle(128, 90, 20), Above(0, 90)), Hex(0x3B3F4A), 4);
    Part(pen, RoundRect(56, 204, 26, 12, 4), Hex(0x3B3F4A), 3);
    Part(pen, RoundRect(174, 204, 26, 12, 4), Hex(0x3B3F4A), 3);
    Part(pen, RoundRect(38, 86, 180, 124, 18), Hex(0xD8413C), 5, Under(RoundRect(54, 102, 116, 92, 16), 4));
    Screen(pen, RoundRect(54, 102, 116, 92, 16), ScreenContents::GreyWaves, 4);
    Knob(pen, 194, 122, 11, Hex(0xFFF3D6));
    Knob(pen, 194, 156, 11, Hex(0xFFF3D6), -60);
    for (int i = 0; i < 3; ++i) {
        const float y = 180 + 7 * static_cast<float>(i);
        pen.Fill(Segment(184, y, 204, y, 3), Alpha(Hex(0x6A1512), 0.8f));
    }
}

void VintageSets::HairpinDeluxe(Pen& pen) {
    Shadow(pen, 128, 234, 80);
    const Color rod = Hex(0x2B2B33);
    // The back legs come first, in a lighter grey and ending at y 226 instead of 232, which makes
    // them look further away. The four tops at y 150 vanish behind the cabinet, which reaches down
    // to 160.
    Part(pen, Segment(104, 150, 92, 226, 6), Hex(0x5A5A66), 2.5f);
    Part(pen, Segment(152, 150, 164, 226, 6), Hex(0x5A5A66), 2.5f);
    Part(pen, Segment(84, 150, 60, 232, 7), rod, 2.5f);
    Part(pen, Segment(172, 150, 196, 232, 7), rod, 2.5f);
    Part(pen, RoundRect(42, 40, 172, 120, 28), Hex(0xF4A3BC), 5, Under(RoundRect(58, 54, 104, 92, 24), 4));
    Screen(pen, RoundRect(58, 54, 104, 92, 24), ScreenContents::GreyHeart, 4);
    Part(pen, Circle(188, 78, 15), Hex(0xFFE1EA), 3);
    Dots(pen, 182, 72, 3, 3, 6, 1.8f, Hex(0x8A3A55));
    Knob(pen, 188, 124, 10, WHITE);
    pen.Fill(RoundRect(60, 150, 136, 3, 1.5f), Alpha(Hex(0xE8C15A), 0.9f));
}

void VintageSets::SpaceBall(Pen& pen) {
    Shadow(pen, 128, 230, 62);
    const Color orange = Hex(0xF7931E);
    Part(pen, Ellipse(128, 220, 48, 11), orange, 4);
    Part(pen, Polygon({{116, 176}, {140, 176}, {146, 218}, {110, 218}}), WHITE, 4);
    const Shape ball = Circle(128, 108, 86);
    pen.Fill(Frame(ball, 5), InkFor(Hex(0xC9CCD6)));
    // The ball leaves out the area under the orange frame. Its gradient is centred at (98, 74), up
    // and left of the ball's own centre (128, 108), so the light seems to come from there.
    pen.Fill(Cut(ball, Under(Ellipse(128, 110, 70, 58), 4)),
             pen.Radial(98, 74, 130, Hex(0xFFFFFF), Hex(0xB8BCCB)));
    pen.Fill(Ring(128, 108, 82, 3), Alpha(WHITE, 0.5f));
    Part(pen, Ellipse(128, 110, 70, 58), orange, 4, Under(Ellipse(128, 110, 60, 48), 4));
    Screen(pen, Ellipse(128, 110, 60, 48), ScreenContents::Rocket, 4);
    Sparkle(pen, 72, 52, 9);
}

void VintageSets::ColorConsole(Pen& pen) {
    Shadow(pen, 128, 222, 114);
    const Color teak = Hex(0xB8692F), legs = Hex(0x6B3A18);
    Part(pen, Segment(44, 176, 32, 216, 8), legs, 3.5f);
    Part(pen, Segment(212, 176, 224, 216, 8), legs, 3.5f);
    // The inner pair ends 10 units higher and is darker, so it reads as the back legs.
    Part(pen, Segment(70, 176, 66, 206, 7), Darker(legs, 0.2f), 3);
    Part(pen, Segment(186, 176, 190, 206, 7), Darker(legs, 0.2f), 3);
    Part(pen, RoundRect(14, 82, 228, 100, 14), teak, 5,
         Union({Under(RoundRect(30, 96, 122, 72, 14), 4), Under(RoundRect(164, 96, 62, 72, 10), 3.5f)}));
    Screen(pen, RoundRect(30, 96, 122, 72, 14), ScreenContents::ColourBars, 4);
    Part(pen, RoundRect(164, 96, 62, 72, 10), Hex(0xEAD09C), 3.5f);
    for (int i = 0; i < 3; ++i) {
        const float x = 179 + 16 * static_cast<float>(i);
        pen.Fill(Segment(x, 100, x, 164, 5), teak);
    }
}

void VintageSets::SunnyPortable(Pen& pen) {
    Shadow(pen, 128, 214, 88);
    Antenna(pen, 172, 78, 226, 22, Hex(0xD5DAE2));
    // The cut is 14 units inside the outer shape at the sides and top but reaches lower, to y 118
    // against 104, so what is left is an arch open at the bottom. The cabinet, from y 72 down,
    // hides its ends.
    Part(pen, Cut(RoundRect(78, 34, 100, 70, 30), RoundRect(92, 48, 72, 70, 18)), Hex(0xF3E9DC), 4);
    Part(pen, RoundRect(56, 196, 26, 12, 5), Hex(0x5A3A22), 3);
    Part(pen, RoundRect(174, 196, 26, 12, 5), Hex(0x5A3A22), 3);
    Part(pen, RoundRect(42, 72, 172, 132, 34), Hex(0xF57C1F), 5, Under(RoundRect(58, 88, 110, 98, 26), 4));
    Screen(pen, RoundRect(58, 88, 110, 98, 26), ScreenContents::SunnySky, 4);
    Knob(pen, 192, 112, 10, Hex(0xFFF3D6));
    for (int i = 0; i < 5; ++i) {
        const float y = 140 + 9 * static_cast<float>(i);
        pen.Fill(Segment(184, y, 200, y, 3.5f), Alpha(Hex(0x8A3A0A), 0.8f));
    }
}

}  // namespace quorvane::art
