/*
 * Draws ten thin, curved, rolled-up or floating screen sets, one per static painter, on the Pen
 * passed in. Each painter stands alone and stores nothing; CurvedPanel is the one helper, giving
 * the same bent outline at several insets. Layers go from the far side to the near side, so stands
 * and limbs start inside the body's area and the body painted later hides the joints. The glass is
 * filled through Screen with a ScreenContents function, except in HoloProjector, which calls its
 * globe directly because it has no glass.
 */
#include "art/FutureSets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "art/HouseStyle.h"
#include "art/ScreenContents.h"

namespace quorvane::art {

namespace {

// A wide rectangle with a large circle cut from its top and another from its bottom, so both long
// edges bend towards the middle. With inset 0 the panel is 130 high at x 128 (48 to 178) and about
// 152 at its sides, where the arcs lie some 11 units further out. A larger inset moves the four
// sides inwards by that amount, which keeps the border even.
Shape CurvedPanel(float inset) {
    const float r = 620;
    const Shape top = Circle(128, 48 - r + inset, r), bottom = Circle(128, 178 + r - inset, r);
    return Cut(Cut(Rect(12 + inset, 30 + inset, 232 - 2 * inset, 170 - 2 * inset), top), bottom);
}

}  // namespace

void FutureSets::CurvedScreen(Pen& pen) {
    Shadow(pen, 128, 220, 72);
    const Color chrome = Hex(0x8A90A0);
    Part(pen, Ellipse(128, 210, 52, 9), chrome, 4);
    Part(pen, RoundRect(120, 168, 16, 40, 4), chrome, 4);
    // Inset by 4 and grown by 4 again, the body returns to its full size but with rounded corners.
    // The glass at inset 12 leaves a border of 8.
    Part(pen, Grow(CurvedPanel(4), 4), Hex(0x232838), 5, Under(CurvedPanel(12), 2));
    Screen(pen, CurvedPanel(12), ScreenContents::Aurora, 2);
}

void FutureSets::SmartFrame(Pen& pen) {
    Shadow(pen, 128, 232, 76);
    const Color wood = Hex(0xC28A4E);
    // The rear leg comes first, then the two front legs, and the frame over all three, so the
    // easel stands behind the picture.
    Part(pen, Segment(128, 60, 128, 226, 8), Darker(wood, 0.25f), 3.5f);
    Part(pen, Segment(128, 54, 72, 232, 9), wood, 4);
    Part(pen, Segment(128, 54, 184, 232, 9), wood, 4);
    const Shape mat = RoundRect(38, 48, 180, 130, 3);
    // The last shape is the mat made 1.5 smaller, while the next line fills the mat at full size.
    // The overlap leaves no gap between frame and mat.
    Part(pen, RoundRect(26, 36, 204, 154, 6), Hex(0xF7F5F0), 5, Grow(mat, -1.5f));
    pen.Fill(Cut(mat, Under(RoundRect(44, 54, 168, 118, 2), 2)), Hex(0xE4DED2));
    Screen(pen, RoundRect(44, 54, 168, 118, 2), ScreenContents::TreePainting, 2);
    Part(pen, RoundRect(46, 188, 164, 12, 4), wood, 4);
}

void FutureSets::OledWall(Pen& pen) {
    Shadow(pen, 128, 232, 118);
    const Color rose = Hex(0xE8B4A0);
    // The feet start at y 210, above the frame's lower edge at 24 + 192 = 216, so the frame
    // painted next covers their upper ends. They mirror each other about x 128.
    Part(pen, Segment(62, 210, 50, 230, 6), rose, 3);
    Part(pen, Segment(194, 210, 206, 230, 6), rose, 3);
    Part(pen, RoundRect(6, 24, 244, 192, 6), rose, 4, Under(RoundRect(12, 30, 232, 180, 3), 1));
    Screen(pen, RoundRect(12, 30, 232, 180, 3), ScreenContents::NeonSwirl, 1);
}

void FutureSets::RollUpScreen(Pen& pen) {
    Shadow(pen, 128, 228, 114);
    Part(pen, RoundRect(30, 38, 196, 14, 7), Hex(0xD9B45A), 4);
    Part(pen, RoundRect(36, 46, 184, 138, 3), Hex(0x1F2230), 3, Under(RoundRect(40, 50, 176, 130, 2), 1));
    Screen(pen, RoundRect(40, 50, 176, 130, 2), ScreenContents::MusicNotes, 1);
    const Color pearl = Hex(0xF0EEF4);
    // The case starts at y 178 and the sheet ends at 184. Painted after the sheet and its picture,
    // it hides their lower edge, and the screen seems to rise out of it.
    Part(pen, RoundRect(18, 178, 220, 42, 20), pearl);
    pen.Fill(RoundRect(40, 196, 176, 14, 7), Hex(0x5A5E6E));
    Dots(pen, 48, 203, 21, 1, 8, 1.6f, Hex(0x8A8FA0));
    pen.Fill(RoundRect(30, 186, 196, 3, 1.5f), Hex(0xD9B45A));
    // Takes the values -1 and 1 only. The two strokes at x 20 and x 236 meet at y 166 and rise to
    // 160, which makes a small mark pointing down on each side.
    for (int side = -1; side <= 1; side += 2) {
        const float x = 128 + static_cast<float>(side) * 108;
        pen.Fill(Segment(x, 166, x - 6, 160, 3), Alpha(INK, 0.6f));
        pen.Fill(Segment(x, 166, x + 6, 160, 3), Alpha(INK, 0.6f));
    }
}

void FutureSets::HoloProjector(Pen& pen) {
    Shadow(pen, 128, 226, 80);
    const Color cyan = Hex(0x6FF7FF);
    // The beam widens from 36 units at the lens to 188 at the top and fades as it rises. The base
    // is painted later and covers its narrow end.
    pen.Fill(Polygon({{110, 192}, {146, 192}, {222, 30}, {34, 30}}),
             pen.Down(192, Alpha(cyan, 0.45f), 30, Alpha(cyan, 0.02f)));
    ScreenContents::WireGlobe(pen, Box{60, 40, 136, 124});
    Part(pen, Ellipse(128, 204, 64, 18), Hex(0x3A4150));
    pen.Fill(Ellipse(128, 197, 52, 12), pen.Down(185, Hex(0x6A7488), 209, Hex(0x2A3040)));
    pen.Glow(128, 196, 30, Alpha(cyan, 0.8f));
    pen.Fill(Ellipse(128, 196, 20, 5), Lighter(cyan, 0.5f));
    // Seven lights from 0 to 180 degrees in steps of 30. The sine is not negative there and y runs
    // downwards, so they follow the front rim only: 184, 206, then 128, 218 in the middle and 72,
    // 206 at the end.
    for (int i = 0; i < 7; ++i) {
        const float a = Rad(180.0f / 6 * static_cast<float>(i));
        pen.Fill(Circle(128 + std::cos(a) * 56, 206 + std::sin(a) * 12, 2.5f), cyan);
    }
}

// A pane of glass with the picture inside it, its thick edge showing, on a slim glass foot.
void FutureSets::GlassPanel(Pen& pen) {
    const Color teal = Hex(0x3FC9C9), deep = Hex(0x0F5A66);
    pen.Fill(SoftEllipse(128, 226, 80, 11), pen.Radial(128, 226, 80, Alpha(teal, 0.6f), Alpha(teal, 0)));
    // The foot: a clear wedge on a flat base.
    Part(pen, Ellipse(128, 218, 46, 9), Hex(0xBFEFF0), 4);
    pen.Fill(Frame(Polygon({{116, 176}, {140, 176}, {148, 216}, {108, 216}}), 3), deep);
    pen.Fill(Polygon({{116, 176}, {140, 176}, {148, 216}, {108, 216}}),
             pen.Across(108, Hex(0xE6FFFD, 0.85f), 148, Hex(0x7FDCDC, 0.7f)));
    pen.Fill(Segment(122, 182, 118, 210, 3), Alpha(WHITE, 0.7f));
    // The corners form a slightly slanted quadrilateral, as if the pane were turned. Growing it by
    // 8 rounds them, and the picture, pane shrunk by 9, ends 1 unit inside these points.
    const std::vector<Vector2> corners{{46, 34}, {218, 48}, {210, 178}, {38, 166}};
    const Shape pane = Grow(Polygon(corners), 8);
    // The pane's thickness, seen past its right and bottom edges.
    const Shape side = Move(pane, 7, 7);
    pen.Fill(Frame(side, 4), InkFor(deep));
    pen.Fill(side, pen.Slant(40, 40, Hex(0x2FA8B0), 220, 200, deep));
    pen.Fill(Frame(pane, 4), InkFor(deep));
    pen.Fill(pane, pen.Slant(40, 30, Hex(0xCFFFFA), 220, 190, Hex(0x3FC6C6)));
    Screen(pen, Grow(pane, -9), ScreenContents::Butterfly, 3);
    // Glare across the whole glass, picture and edge alike.
    pen.Clip(pane);
    pen.Fill(Band(70, 40, 62, 22, 20, 20, 240, 200), Alpha(WHITE, 0.16f));
    pen.Fill(Band(108, 40, 62, 8, 20, 20, 240, 200), Alpha(WHITE, 0.14f));
    // The clip must end here: the three sparkles below are centred just outside the pane and would
    // be cut away.
    pen.Unclip();
    pen.Fill(Cut(pane, Grow(pane, -2.5f)), Alpha(WHITE, 0.85f));
    Sparkle(pen, 222, 40, 13);
    Sparkle(pen, 36, 178, 8);
    Sparkle(pen, 44, 26, 7);
}

void FutureSets::FloatingRing(Pen& pen) {
    const Color violet = Hex(0x8E5CFF);
    pen.Fill(SoftEllipse(128, 232, 60, 9), pen.Radial(128, 232, 60, Alpha(violet, 0.55f), Alpha(violet, 0)));
    pen.Glow(128, 116, 124, Alpha(violet, 0.35f), Circle(128, 116, 102.5f));
    // A band 26 wide about radius 86 runs from 73 to 99. The picture's circle of 70 fits inside
    // it, the glow shape at 102.5 lies 3.5 outside, and the lights below sit on the middle line at
    // 86.
    Part(pen, Ring(128, 116, 86, 26), violet);
    Screen(pen, Circle(128, 116, 70), ScreenContents::RingedPlanet, 3);
    for (int i = 0; i < 12; ++i) {
        const float a = Rad(30.0f * static_cast<float>(i));
        const Color c = i % 2 == 0 ? Hex(0xFFF3A0) : Hex(0x9FF7FF);
        pen.Glow(128 + std::cos(a) * 86, 116 + std::sin(a) * 86, 7, Alpha(c, 0.8f));
        pen.Fill(Circle(128 + std::cos(a) * 86, 116 + std::sin(a) * 86, 3), c);
    }
}

void FutureSets::HoverDrone(Pen& pen) {
    pen.Fill(SoftEllipse(128, 236, 52, 7), pen.Radial(128, 236, 52, Alpha(BLACK, 0.22f), Alpha(BLACK, 0)));
    const Color graphite = Hex(0x3B4252), orange = Hex(0xFF8A2A);
    // One pass per side, with f as the sign that mirrors arm, rotor and hub. The second, fainter
    // blade is tilted by f * 8, so the two rotors lean in opposite directions; the see-through
    // layers suggest spinning.
    for (int side = -1; side <= 1; side += 2) {
        const float f = static_cast<float>(side);
        Part(pen, Segment(128 + f * 60, 82, 128 + f * 96, 48, 8), graphite, 3.5f);
        pen.Fill(Ellipse(128 + f * 96, 42, 34, 7), Alpha(Hex(0xC9D2E6), 0.55f));
        pen.Fill(Ellipse(128 + f * 96, 42, 34, 7, f * 8), Alpha(Hex(0xC9D2E6), 0.3f));
        Part(pen, Circle(128 + f * 96, 44, 7), orange, 3);
    }
    // Comes after the arms, whose inner ends at y 82 lie within the body. The glass leaves 14
    // units at the top and sides but 20 below, which makes room for the orange strip and the two
    // lamps.
    Part(pen, RoundRect(42, 66, 172, 130, 26), graphite, 5, Under(RoundRect(56, 80, 144, 96, 14), 4));
    Screen(pen, RoundRect(56, 80, 144, 96, 14), ScreenContents::Radar, 4);
    pen.Fill(RoundRect(84, 182, 88, 6, 3), orange);
    Part(pen, Circle(128, 206, 11), Hex(0x20232C), 4);
    pen.Fill(Circle(128, 206, 6), pen.Radial(126, 204, 7, Hex(0x9FD8FF), Hex(0x1A4A8A)));
    pen.Fill(Circle(54, 180, 3), Hex(0xFF5B5B));
    pen.Fill(Circle(202, 180, 3), Hex(0x5BFF7A));
}

void FutureSets::OracleOrb(Pen& pen) {
    Shadow(pen, 128, 230, 70);
    const Color brass = Hex(0xD4A437);
    Part(pen, Grow(Polygon({{88, 204}, {168, 204}, {182, 222}, {74, 222}}), 3), brass, 4);
    Part(pen, Segment(100, 200, 80, 164, 8), brass, 3.5f);
    Part(pen, Segment(156, 200, 176, 164, 8), brass, 3.5f);
    pen.Glow(128, 108, 120, Hex(0xB78CFF, 0.4f), Circle(128, 108, 91.5f));
    // The orb covers the tips of the two side claws, which lie about 74 from its centre, within
    // its radius of 88. The middle claw is painted afterwards and stays in front, so the orb looks
    // held from both sides.
    Screen(pen, Circle(128, 108, 88), ScreenContents::MoonStars, 5);
    Part(pen, Segment(128, 204, 128, 194, 10), brass, 3.5f);
    pen.Fill(Ring(128, 108, 84, 3), Alpha(WHITE, 0.35f));
}

void FutureSets::RobotBuddy(Pen& pen) {
    Shadow(pen, 128, 232, 76);
    const Color steel = Hex(0x5BA4E6), dark = Hex(0x3A6FA8);
    Part(pen, RoundRect(90, 190, 24, 30, 6), dark, 4);
    Part(pen, RoundRect(142, 190, 24, 30, 6), dark, 4);
    Part(pen, RoundRect(82, 214, 40, 14, 7), Hex(0x2E3F5A), 4);
    Part(pen, RoundRect(134, 214, 40, 14, 7), Hex(0x2E3F5A), 4);
    Part(pen, Segment(46, 134, 22, 168, 9), dark, 3.5f);
    Part(pen, Circle(22, 172, 10), Hex(0xFFC93C), 3.5f);
    Part(pen, Segment(210, 134, 234, 100, 9), dark, 3.5f);
    Part(pen, Circle(234, 96, 10), Hex(0xFFC93C), 3.5f);
    Part(pen, Segment(128, 42, 128, 20, 5), Hex(0xC9CED6), 3);
    pen.Glow(128, 16, 16, Hex(0xFF5B5B, 0.6f));
    Part(pen, Circle(128, 16, 8), Hex(0xFF4F5E), 3);
    Part(pen, Circle(40, 112, 12), dark, 4);
    Part(pen, Circle(216, 112, 12), dark, 4);
    // Head and body in one piece, painted over the inner ends of the legs, arms, antenna and ears.
    // Put earlier, it would leave those joints in view.
    Part(pen, RoundRect(38, 38, 180, 160, 30), steel, 5, Under(RoundRect(56, 56, 144, 106, 22), 4));
    Screen(pen, RoundRect(56, 56, 144, 106, 22), ScreenContents::RobotFace, 4);
    // The buttons stand at x 108, 128 and 148. Their y of 180 is halfway between the glass's lower
    // edge at 162 and the body's at 198.
    const std::array<uint32_t, 3> buttons{0xFF4F5E, 0xFFC93C, 0x5BFF7A};
    for (size_t i = 0; i < buttons.size(); ++i)
        Part(pen, Circle(108 + 20 * static_cast<float>(i), 180, 5), Hex(buttons[i]), 2.5f);
}

}  // namespace quorvane::art
