/*
 * Paints small pictures with code alone, one per method, each composed to fit whatever box b it is
 * handed. Positions come from b's edges, centre and fractions, so a picture stretches with its
 * box, while many outline widths, overlaps and line spacings are fixed numbers of pen units. Fills
 * go strictly back to front, so the order of statements is the depth order and moving one changes
 * what hides what. Y grows downwards, which makes negative angles point up. The methods share no
 * state: scattered details come from a local Dice built with a constant, and a Clip is undone
 * before its method returns. Several fills run slightly past b, and no method sets a clip to b
 * itself.
 */
#include "art/ScreenContents.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "art/Dice.h"
#include "art/HouseStyle.h"

namespace quorvane::art {

// Everything is layered on one centre: the glow softens the middle of the vignette and the large
// sparkle sits on top of it. The small sparkle is placed off centre, at 0.72 across and 0.3 down,
// to break the symmetry.
void ScreenContents::SepiaGlow(Pen& pen, const Box& b) {
    Vignette(pen, b, Hex(0xFBE3A6), Hex(0x6E4626));
    pen.Glow(b.Cx(), b.Cy(), b.M(0.45f), Alpha(WHITE, 0.7f));
    Sparkle(pen, b.Cx(), b.Cy(), b.M(0.32f), Hex(0xFFFBEA));
    Sparkle(pen, b.X(0.72f), b.Y(0.3f), b.M(0.1f), Hex(0xFFFBEA, 0.8f));
}

// The checkered strips go down first, then the disc, the cross and the white hub. That order
// matters: the cross must lie over the grey disc, and the hub must come after it to hide the
// crossing of the two bars.
void ScreenContents::TestPattern(Pen& pen, const Box& b) {
    Background(pen, b, Hex(0xBDBDBD), Hex(0x858585));
    // Eight cells fill the width exactly, so a box 80 wide gets cells of 10. The 8 here and the 8
    // in the loop have to change together.
    const float cell = b.w / 8;
    for (int i = 0; i < 8; ++i) {
        const Color c = i % 2 == 0 ? Hex(0x2E2E2E) : Hex(0xF0F0F0);
        // The opposite of c, so the bottom strip is the negative of the top one: cell 0 is dark
        // above and light below.
        const Color d = i % 2 == 0 ? Hex(0xF0F0F0) : Hex(0x2E2E2E);
        pen.Fill(Rect(b.x + cell * static_cast<float>(i), b.y, cell, b.h * 0.14f), c);
        // The strip begins at 0.86 and is 0.14 high, which ends exactly on the bottom edge. The
        // extra 2 units push it past the edge so that rounding cannot leave a line of background
        // there.
        pen.Fill(Rect(b.x + cell * static_cast<float>(i), b.Y(0.86f), cell, b.h * 0.14f + 2), d);
    }
    pen.Fill(Circle(b.Cx(), b.Cy(), b.M(0.34f)), Hex(0xDADADA));
    pen.Fill(Ring(b.Cx(), b.Cy(), b.M(0.34f), b.M(0.06f)), Hex(0x2E2E2E));
    pen.Fill(Segment(b.X(0.08f), b.Cy(), b.X(0.92f), b.Cy(), b.M(0.035f)), Hex(0x2E2E2E));
    pen.Fill(Segment(b.Cx(), b.Y(0.1f), b.Cx(), b.Y(0.9f), b.M(0.035f)), Hex(0x2E2E2E));
    pen.Fill(Circle(b.Cx(), b.Cy(), b.M(0.1f)), Hex(0xFFFFFF));
    pen.Fill(Ring(b.Cx(), b.Cy(), b.M(0.1f), b.M(0.04f)), Hex(0x2E2E2E));
}

void ScreenContents::SepiaSkyline(Pen& pen, const Box& b) {
    Background(pen, b, Hex(0xF8E2B0), Hex(0xC98E4E));
    pen.Fill(Circle(b.X(0.68f), b.Y(0.36f), b.M(0.17f)), Hex(0xFFF4D2, 0.95f));
    // Building heights as fractions of the box, measured up from the bottom. The column width
    // follows from the number of entries, but the spire further down is tied to index 3.
    const std::array<float, 8> heights{0.32f, 0.5f, 0.4f, 0.72f, 0.46f, 0.58f, 0.36f, 0.44f};
    const float w = b.w / static_cast<float>(heights.size());
    const Color building = Hex(0x5B3A1E);
    for (size_t i = 0; i < heights.size(); ++i) {
        // Heights count upwards while y counts downwards, hence 1 - height: the 0.72 tower has its
        // roof at 0.28 of the box.
        const float x = b.x + w * static_cast<float>(i), top = b.Y(1 - heights[i]);
        // Each building is widened by half a unit on both sides so neighbours overlap and no sky
        // shows through the seams. The extra 2 units of height carry it below the bottom edge.
        pen.Fill(Rect(x - 0.5f, top, w + 1, b.y + b.h - top + 2),
                 i % 2 == 0 ? building : Darker(building, 0.2f));
        // Only the buildings of 0.5, 0.72, 0.46 and 0.58 pass this test and get windows; the lower
        // ones stay plain.
        if (heights[i] > 0.45f) {
            // Window rows start 5 units under the roof and repeat every 8 units until 0.92 of the
            // box. In a box 100 high with its top at 0, the 0.5 building has its roof at 50 and
            // gets rows at 55, 63, 71, 79 and 87; 95 would be past the limit.
            for (float wy = top + 5; wy < b.Y(0.92f); wy += 8) {
                pen.Fill(Rect(x + w * 0.3f, wy, w * 0.4f, 3), Hex(0xFBD98F, 0.75f));
            }
        }
    }
    // The middle of column 3, the tallest one: 3 whole columns plus half of the next. The spire's
    // base at 0.29 lies just below that roof at 0.28, so the two join without a gap.
    const float spireX = b.x + w * 3.5f;
    pen.Fill(Polygon({{spireX - w * 0.3f, b.Y(0.29f)}, {spireX, b.Y(0.1f)}, {spireX + w * 0.3f, b.Y(0.29f)}}),
             building);
}

// Grey noise is laid as a grid of squares, one random level each, and two translucent bands are
// then drawn across it. The bands must come last or the opaque squares would cover them.
void ScreenContents::Static(Pen& pen, const Box& b) {
    // Built afresh with the same number on each call, so no random state carries over from one
    // drawing to the next. Adding, removing or reordering rolls shifts the values of those that
    // follow.
    Dice dice(7);
    // The floor of 4 limits how many squares a small box costs, and it keeps the loop step above
    // zero, without which the loops below could not advance.
    const float cell = std::max(4.0f, b.M(0.085f));
    // The grid starts at the top left and may overrun the right and bottom edges, since a cell is
    // drawn whenever its start is inside. With cells of 4 in a width of 10, columns start at 0, 4
    // and 8, and the last reaches 12.5 with its half unit of overlap.
    for (float y = b.y; y < b.y + b.h; y += cell) {
        for (float x = b.x; x < b.x + b.w; x += cell) {
            const float v = dice.Range(0.18f, 0.98f);
            pen.Fill(Rect(x, y, cell + 0.5f, cell + 0.5f), Color{v, v, v, 1});
        }
    }
    pen.Fill(Rect(b.x, b.Y(0.32f), b.w, b.h * 0.1f), Alpha(WHITE, 0.25f));
    pen.Fill(Rect(b.x, b.Y(0.7f), b.w, b.h * 0.05f), Alpha(BLACK, 0.2f));
}

void ScreenContents::GreySmiley(Pen& pen, const Box& b) {
    Vignette(pen, b, Hex(0xD8D8D8), Hex(0x555555));
    // The face is measured in multiples of r from one centre, so changing r or the centre moves
    // and scales the head, eyes and mouth together.
    const float r = b.M(0.36f), cx = b.Cx(), cy = b.Cy();
    Sticker(pen, Circle(cx, cy, r), pen.Down(cy - r, Hex(0xFAFAFA), cy + r, Hex(0xB8B8B8)), 3, Hex(0x2B2B2B));
    // The eyes mirror each other at 0.36 r either side of the centre line and are taller than they
    // are wide, so both lines need the same edits.
    pen.Fill(Ellipse(cx - r * 0.36f, cy - r * 0.22f, r * 0.11f, r * 0.2f), Hex(0x2B2B2B));
    pen.Fill(Ellipse(cx + r * 0.36f, cy - r * 0.22f, r * 0.11f, r * 0.2f), Hex(0x2B2B2B));
    pen.Fill(Smile(cx, cy + r * 0.02f, r * 0.58f, r * 0.13f), Hex(0x2B2B2B));
}

void ScreenContents::GreyWaves(Pen& pen, const Box& b) {
    Background(pen, b, Hex(0x4C4C4C), Hex(0x202020));
    const std::array<Color, 3> colours{Hex(0xEDEDED), Hex(0xB4B4B4), Hex(0x858585)};
    for (int i = 0; i < 3; ++i) {
        const float fi = static_cast<float>(i);
        // The bands lie at 0.28, 0.5 and 0.72 of the height and begin and end 4 units outside the
        // box, which keeps their ends out of the picture. The last argument becomes 0, 1.3 and
        // 2.6, so the bands are not given identical curves.
        pen.Fill(Wave(b.x - 4, b.x + b.w + 4, b.Y(0.28f + 0.22f * fi), b.M(0.08f), b.w * 0.5f, b.M(0.08f),
                      fi * 1.3f),
                 colours[static_cast<size_t>(i)]);
    }
}

void ScreenContents::GreyHeart(Pen& pen, const Box& b) {
    Background(pen, b, Hex(0xC9C9C9), Hex(0x6C6C6C));
    // Twelve rays, one every 30 degrees. Each is a thin triangle opening 0.12 radians to either
    // side, about 14 degrees in all, which leaves about 16 degrees of plain background between
    // rays.
    for (int i = 0; i < 12; ++i) {
        const float a = Rad(30.0f * static_cast<float>(i));
        // The rays are b.w long from the centre, which takes them past the corners as long as the
        // box is no taller than about 1.7 times its width. They meet at the centre, where the
        // heart drawn afterwards covers them.
        pen.Fill(Polygon({{b.Cx(), b.Cy()},
                          {b.Cx() + std::cos(a - 0.12f) * b.w, b.Cy() + std::sin(a - 0.12f) * b.w},
                          {b.Cx() + std::cos(a + 0.12f) * b.w, b.Cy() + std::sin(a + 0.12f) * b.w}}),
                 Alpha(WHITE, 0.16f));
    }
    Sticker(pen, Heart(b.Cx(), b.Y(0.46f), b.M(0.3f)),
            pen.Down(b.Y(0.2f), Hex(0xFFFFFF), b.Y(0.8f), Hex(0xCFCFCF)), 3, Hex(0x303030));
    Sparkle(pen, b.X(0.18f), b.Y(0.25f), b.M(0.1f));
    Sparkle(pen, b.X(0.84f), b.Y(0.72f), b.M(0.08f));
}

// Sky, stars and the planet in the lower left corner come first, then the rocket from its tail
// forwards. All rocket parts are offsets from cx and cy in multiples of s, so the rocket can be
// moved or resized through those three values.
void ScreenContents::Rocket(Pen& pen, const Box& b) {
    Background(pen, b, Hex(0x26357A), Hex(0x0B1236));
    Stars(pen, b, 18, 3, 1.1f);
    Sticker(pen, Circle(b.X(0.14f), b.Y(0.92f), b.M(0.26f)),
            pen.Down(b.Y(0.7f), Hex(0x7FD8FF), b.y + b.h, Hex(0x2E7BD6)));
    const float cx = b.Cx() + b.M(0.04f), cy = b.Cy(), s = b.M(1);
    // The flame first, under the rocket's tail.
    pen.Fill(Ellipse(cx, cy + s * 0.33f, s * 0.09f, s * 0.16f), Hex(0xFF8A2A));
    // A smaller, brighter ellipse inside the first one gives the flame its hot core; drawn
    // earlier, it would be hidden.
    pen.Fill(Ellipse(cx, cy + s * 0.3f, s * 0.05f, s * 0.1f), Hex(0xFFE45C));
    // The fins' inner corners lie at 0.1 s and 0.08 s from the axis, inside the hull's half width
    // of 0.12 s. They have to be drawn before the body so that it covers those corners and they
    // look attached.
    const Shape finL = Polygon(
        {{cx - s * 0.1f, cy + s * 0.02f}, {cx - s * 0.22f, cy + s * 0.26f}, {cx - s * 0.08f, cy + s * 0.2f}});
    const Shape finR = Polygon(
        {{cx + s * 0.1f, cy + s * 0.02f}, {cx + s * 0.22f, cy + s * 0.26f}, {cx + s * 0.08f, cy + s * 0.2f}});
    Sticker(pen, finL, pen.Flat(Hex(0xE8413B)));
    Sticker(pen, finR, pen.Flat(Hex(0xE8413B)));
    const Shape body = Ellipse(cx, cy, s * 0.12f, s * 0.3f);
    Sticker(pen, body, pen.Across(cx - s * 0.12f, Hex(0xFFFFFF), cx + s * 0.12f, Hex(0xC9CFE6)));
    // The nose is the part of the hull that lies above a line, so its edge follows the hull
    // exactly. The hull runs from -0.3 s to 0.3 s and the line is at -0.15 s, which colours the
    // top quarter. It goes on after the body to show at all.
    pen.Fill(Meet(body, Above(cx, cy - s * 0.15f)), Hex(0xE8413B));
    Sticker(pen, Circle(cx, cy - s * 0.03f, s * 0.06f), pen.Flat(Hex(0x5CC8FF)), 2.5f, Hex(0x8A93B0));
}

// Three rows share the height: bars down to 0.7, a thin strip from 0.7 to 0.78, and four blocks
// over the remaining 0.22. These fractions must keep adding up to 1 or a gap opens between rows.
void ScreenContents::ColourBars(Pen& pen, const Box& b) {
    const std::array<uint32_t, 7> bars{0xEDEDED, 0xF5E23B, 0x3BD6E8, 0x3FCB4A, 0xD94BD0, 0xE8413B, 0x3B52E0};
    // The divisor is written out, while the loop runs to the array's size. A bar added or removed
    // needs the 7 changed as well, or the row will overrun the box or stop short.
    const float w = b.w / 7;
    for (size_t i = 0; i < bars.size(); ++i) {
        pen.Fill(Rect(b.x + w * static_cast<float>(i) - 0.5f, b.y - 2, w + 1, b.h * 0.7f + 2), Hex(bars[i]));
        // The strip repeats the bar colours in reverse: under bar 0 comes colour 6, under bar 1
        // colour 5, and under the middle bar, index 3, its own colour again.
        pen.Fill(Rect(b.x + w * static_cast<float>(i) - 0.5f, b.Y(0.7f), w + 1, b.h * 0.08f),
                 Hex(bars[bars.size() - 1 - i]));
    }
    const std::array<uint32_t, 4> blocks{0x0B2A5A, 0xFFFFFF, 0x3A1478, 0x141414};
    for (size_t i = 0; i < blocks.size(); ++i) {
        // Each block is a quarter of the width, so block edges do not line up with the seven bars
        // above. Half a unit of overlap per side closes the seams.
        pen.Fill(Rect(b.x + b.w / 4 * static_cast<float>(i) - 0.5f, b.Y(0.78f), b.w / 4 + 1, b.h * 0.22f + 2),
                 Hex(blocks[i]));
    }
}

void ScreenContents::SunnySky(Pen& pen, const Box& b) {
    Background(pen, b, Hex(0x5EC4FF), Hex(0xD4F3FF));
    const float sx = b.X(0.3f), sy = b.Y(0.36f), r = b.M(0.17f);
    // The rays go behind the sun's disc. Their inner radius, 1.15 r, is larger than the disc's r,
    // so a rim of ray colour stays visible all round instead of separate spikes touching the disc.
    pen.Fill(Star(sx, sy, r * 1.65f, r * 1.15f, 12, 8), Hex(0xFFC93C));
    Sticker(pen, Circle(sx, sy, r), pen.Down(sy - r, Hex(0xFFF08A), sy + r, Hex(0xFFC93C)), 2.5f,
            Hex(0xC77A12));
    pen.Fill(Circle(sx - r * 0.35f, sy - r * 0.1f, r * 0.12f), Hex(0x7A4A12));
    pen.Fill(Circle(sx + r * 0.35f, sy - r * 0.1f, r * 0.12f), Hex(0x7A4A12));
    pen.Fill(Smile(sx, sy + r * 0.05f, r * 0.45f, r * 0.13f), Hex(0x7A4A12));
    Sticker(pen, Cloud(b.X(0.74f), b.Y(0.3f), b.M(0.15f)), pen.Flat(WHITE), 2, Hex(0x7FA9C9));
    // The hills are large ellipses centred below the box, so only their crowns show. This one
    // peaks at 1.08 - 0.32 = 0.76 of the height and the next at 1.05 - 0.3 = 0.75; the second is
    // drawn later and so stands in front where they overlap.
    Sticker(pen, Ellipse(b.X(0.1f), b.Y(1.08f), b.w * 0.5f, b.h * 0.32f), pen.Flat(Hex(0x7BD05A)), 2.5f,
            Hex(0x2E6B2A));
    Sticker(pen, Ellipse(b.X(0.75f), b.Y(1.05f), b.w * 0.6f, b.h * 0.3f), pen.Flat(Hex(0x55B544)), 2.5f,
            Hex(0x2E6B2A));
}

// Random specks are scattered first, so the flower always ends up on top of them. The petals are
// collected in a vector because they are drawn in two passes.
void ScreenContents::Daisy(Pen& pen, const Box& b) {
    Vignette(pen, b, Hex(0xC08AF0), Hex(0x4A2078));
    Dice dice(11);
    for (int i = 0; i < 5; ++i) {
        const float x = b.X(dice.Next()), y = b.Y(dice.Next());
        pen.Fill(Circle(x, y, b.M(0.04f)), Hex(0xFFE45C, 0.8f));
        pen.Fill(Ring(x, y, b.M(0.07f), b.M(0.03f)), Alpha(WHITE, 0.5f));
    }
    const float cx = b.Cx(), cy = b.Cy(), s = b.M(1);
    std::vector<Shape> petals;
    for (int i = 0; i < 8; ++i) {
        // Petals stand 45 degrees apart, and the extra 10 degrees turn the whole flower so that no
        // petal is exactly level or upright.
        const float deg = 45.0f * static_cast<float>(i) + 10;
        const float a = Rad(deg);
        // Passing deg as the ellipse's rotation points its long axis away from the centre. With
        // its middle at 0.2 s and a long radius of 0.14 s, a petal reaches from 0.06 s to 0.34 s.
        // The inner end disappears under the 0.1 s centre disc, and the outer end matches the
        // gradient's radius.
        petals.push_back(
            Ellipse(cx + std::cos(a) * s * 0.2f, cy + std::sin(a) * s * 0.2f, s * 0.14f, s * 0.065f, deg));
    }
    // All outlines are drawn before any petal is filled. Outlining and filling petal by petal
    // would leave the edge of a later petal running across its neighbour.
    for (const Shape& p : petals)
        pen.Fill(Frame(p, 2.5f), INK);
    for (const Shape& p : petals)
        pen.Fill(p, pen.Radial(cx, cy, s * 0.34f, Hex(0xFFF2D6), Hex(0xFFFFFF)));
    Sticker(pen, Circle(cx, cy, s * 0.1f),
            pen.Radial(cx - 2, cy - 2, s * 0.12f, Hex(0xFFE45C), Hex(0xF29A1E)));
}

// Light rays and the cord go down first, then the shaded ball, then the mirror tiles clipped to
// it, and the sparkles last of all.
void ScreenContents::DiscoBall(Pen& pen, const Box& b) {
    Vignette(pen, b, Hex(0xFF5FDB), Hex(0x3A0A47));
    const float cx = b.Cx(), cy = b.Cy() + b.M(0.06f), r = b.M(0.3f);
    for (int i = 0; i < 10; ++i) {
        // Ten rays, 36 degrees apart and turned by 8. Each opens 0.09 radians to either side,
        // about 10 degrees in total.
        const float a = Rad(36.0f * static_cast<float>(i) + 8);
        pen.Fill(Polygon({{cx, cy},
                          {cx + std::cos(a - 0.09f) * b.w, cy + std::sin(a - 0.09f) * b.w},
                          {cx + std::cos(a + 0.09f) * b.w, cy + std::sin(a + 0.09f) * b.w}}),
                 Alpha(WHITE, 0.16f));
    }
    // The cord starts 4 units above the box and stops at the top of the ball, so it appears to
    // hang from outside the picture.
    pen.Fill(Segment(cx, b.y - 4, cx, cy - r, 2.5f), Hex(0xD9D9E6));
    const Shape ball = Circle(cx, cy, r);
    pen.Fill(Frame(ball, 2.5f), INK);
    pen.Fill(ball, pen.Radial(cx - r * 0.3f, cy - r * 0.3f, r * 1.4f, Hex(0xFFFFFF), Hex(0x8A90A8)));
    // The tiles form a square grid around a round ball, so without this clip the corner tiles
    // would spill out. It has to be lifted before the sparkles, two of which lie near the box's
    // upper corners.
    pen.Clip(ball);
    Dice dice(5);
    // The ball's width of 2 r takes 5.9 cells, so the loops lay six columns and six rows and the
    // last ones overrun slightly, which the clip trims. Tiles that fall outside the ball still use
    // up a roll.
    const float cell = r * 0.34f;
    for (float y = cy - r; y < cy + r; y += cell) {
        for (float x = cx - r; x < cx + r; x += cell) {
            // Every tile is inset by 0.8 on each side, leaving 1.6 units between neighbours where
            // the ball's own shading shows as the grid lines. The random opacity makes the facets
            // differ in brightness.
            pen.Fill(RoundRect(x + 0.8f, y + 0.8f, cell - 1.6f, cell - 1.6f, 1.2f),
                     Alpha(WHITE, dice.Range(0.05f, 0.55f)));
        }
    }
    pen.Unclip();
    Sparkle(pen, cx - r * 0.4f, cy - r * 0.4f, r * 0.35f);
    Sparkle(pen, b.X(0.15f), b.Y(0.25f), b.M(0.08f));
    Sparkle(pen, b.X(0.85f), b.Y(0.3f), b.M(0.1f));
}

void ScreenContents::BluePlay(Pen& pen, const Box& b) {
    Background(pen, b, Hex(0x3F7DF5), Hex(0x1A3CAE));
    const float cx = b.Cx(), cy = b.Cy() - b.M(0.02f), s = b.M(1);
    // The triangle is grown by 0.04 s after it is built, so its painted edges lie outside the
    // listed corners. Shadow and face use this same shape and cannot drift apart.
    const Shape play = Grow(
        Polygon({{cx - s * 0.12f, cy - s * 0.18f}, {cx + s * 0.2f, cy}, {cx - s * 0.12f, cy + s * 0.18f}}),
        s * 0.04f);
    pen.Fill(Move(play, 0, 3), Alpha(BLACK, 0.2f));
    pen.Fill(play, WHITE);
    // Four small blocks 0.055 of the width wide, set 0.075 apart, leave gaps of 0.02. The row runs
    // from 0.07 to 0.35 across.
    for (int i = 0; i < 4; ++i) {
        pen.Fill(RoundRect(b.X(0.07f) + static_cast<float>(i) * b.w * 0.075f, b.Y(0.1f), b.w * 0.055f,
                           b.h * 0.1f, 1.5f),
                 Alpha(WHITE, 0.85f));
    }
    pen.Fill(RoundRect(b.X(0.1f), b.Y(0.84f), b.w * 0.8f, b.h * 0.05f, b.h * 0.025f), Alpha(WHITE, 0.35f));
    // The played part has to agree with its track and knob. It starts with the track at 0.1 and is
    // 0.45 wide, so it ends at 0.55, where the knob is centred. The knob's height of 0.865 is the
    // track's top, 0.84, plus half its 0.05 thickness.
    pen.Fill(RoundRect(b.X(0.1f), b.Y(0.84f), b.w * 0.45f, b.h * 0.05f, b.h * 0.025f), WHITE);
    pen.Fill(Circle(b.X(0.55f), b.Y(0.865f), b.h * 0.05f), WHITE);
}

// The sprite is read from a character grid, then the cannon, ground line and markers are added in
// the same green. The dark lines across everything come last so that they also darken the green
// parts.
void ScreenContents::Invader(Pen& pen, const Box& b) {
    Vignette(pen, b, Hex(0x124A22), Hex(0x02100A));
    // Each X is one filled cell and any other character is left blank. The origin calculated below
    // assumes 11 columns, so rows of another length would sit off centre.
    static constexpr std::array<const char*, 8> ROWS = {
        "..X.....X..", "...X...X...", "..XXXXXXX..", ".XX.XXX.XX.",
        "XXXXXXXXXXX", "X.XXXXXXX.X", "X.X.....X.X", "...XX.XX...",
    };
    // The smaller of the two limits wins, which keeps the cells square and the whole sprite within
    // about 0.6 of the box in both directions: 11 columns times 0.055 and 8 rows times 0.075.
    const float cell = std::min(b.w * 0.055f, b.h * 0.075f);
    // Half of 11 columns centres the sprite across. Vertically it starts 5 cells above the centre
    // and so ends 3 below it, at 0.725 of the height at most, which leaves room for the cannon
    // from 0.79 down.
    const float x0 = b.Cx() - cell * 5.5f, y0 = b.Cy() - cell * 5;
    const Color green = Hex(0x4DFF7A);
    pen.Glow(b.Cx(), y0 + cell * 4, cell * 9, Alpha(green, 0.35f));
    for (size_t j = 0; j < ROWS.size(); ++j) {
        // The inner loop runs until the string's terminating zero, so it needs no column count.
        for (size_t i = 0; ROWS[j][i]; ++i) {
            if (ROWS[j][i] == 'X') {
                // Cells are drawn 0.4 larger than their pitch so that adjoining ones merge into a
                // solid figure.
                pen.Fill(Rect(x0 + cell * static_cast<float>(i), y0 + cell * static_cast<float>(j),
                              cell + 0.4f, cell + 0.4f),
                         green);
            }
        }
    }
    pen.Fill(Rect(b.X(0.43f), b.Y(0.84f), b.w * 0.14f, b.h * 0.06f), green);
    // The barrel ends at 0.85, just inside the base that starts at 0.84, so the two join. Both are
    // centred on 0.5 across.
    pen.Fill(Rect(b.X(0.48f), b.Y(0.79f), b.w * 0.04f, b.h * 0.06f), green);
    pen.Fill(Rect(b.x, b.Y(0.92f), b.w, 2), Alpha(green, 0.7f));
    for (int i = 0; i < 3; ++i) {
        pen.Fill(Rect(b.X(0.08f + 0.08f * static_cast<float>(i)), b.Y(0.08f), b.w * 0.05f, b.h * 0.05f),
                 Alpha(green, 0.8f));
    }
    for (float y = b.y; y < b.y + b.h; y += 4)
        pen.Fill(Rect(b.x, y, b.w, 1.4f), Alpha(BLACK, 0.28f));
}

void ScreenContents::Goldfish(Pen& pen, const Box& b) {
    Background(pen, b, Hex(0x6EE4E8), Hex(0x1B86AE));
    pen.Fill(Ellipse(b.Cx(), b.Y(1.02f), b.w * 0.7f, b.h * 0.16f), Hex(0xF2D38A));
    pen.Fill(Wave(b.X(0.12f), b.X(0.2f), b.Y(0.7f), 3, 12, 4), Hex(0x3FB04A));
    for (int i = 0; i < 3; ++i) {
        const float x = b.X(0.14f + 0.05f * static_cast<float>(i));
        // The three stalks are rooted in the sand at 0.95 and rise to 0.55, 0.63 and 0.71 of the
        // height. Their tips shift by -3, 0 and 3 units, so they fan outwards.
        pen.Fill(Segment(x, b.Y(0.95f), x + 3 * static_cast<float>(i - 1),
                         b.Y(0.55f + 0.08f * static_cast<float>(i)), 4),
                 Hex(0x3FB04A));
    }
    const float cx = b.X(0.55f), cy = b.Y(0.48f), s = b.M(1);
    // The tail is drawn before the body. Its front corner lies 0.16 s behind the centre, inside
    // the body's 0.23 s radius, so the body hides the joint. The corner at 0.33 s between the two
    // tips at 0.38 s makes the notch.
    Sticker(pen,
            Polygon({{cx - s * 0.16f, cy},
                     {cx - s * 0.38f, cy - s * 0.17f},
                     {cx - s * 0.33f, cy},
                     {cx - s * 0.38f, cy + s * 0.17f}}),
            pen.Flat(Hex(0xFFB347)));
    Sticker(pen, Ellipse(cx, cy, s * 0.23f, s * 0.15f),
            pen.Down(cy - s * 0.15f, Hex(0xFFB347), cy + s * 0.15f, Hex(0xF26A1B)));
    pen.Fill(Ellipse(cx - s * 0.02f, cy + s * 0.02f, s * 0.06f, s * 0.03f, -20), Hex(0xFFD38A));
    pen.Fill(Circle(cx + s * 0.12f, cy - s * 0.04f, s * 0.045f), WHITE);
    // The pupil sits 0.01 s to the right of the white of the eye, so the fish looks the way it
    // swims.
    pen.Fill(Circle(cx + s * 0.13f, cy - s * 0.04f, s * 0.025f), INK);
    for (int i = 0; i < 3; ++i) {
        const float fi = static_cast<float>(i);
        // Each bubble is higher, further right and larger than the one before: the radii run 0.025
        // s, 0.035 s and 0.045 s as the rise goes from 0.12 s to 0.36 s.
        pen.Fill(Ring(cx + s * (0.3f + 0.04f * fi), cy - s * (0.12f + 0.12f * fi), s * (0.025f + 0.01f * fi),
                      1.8f),
                 Alpha(WHITE, 0.85f));
    }
}

// The striped grass takes the place of a background fill, so the stripes must cover the whole box.
// They overlap by half a unit per side and run 2 units past the top and bottom.
void ScreenContents::Football(Pen& pen, const Box& b) {
    for (int i = 0; i < 6; ++i) {
        pen.Fill(Rect(b.x + b.w / 6 * static_cast<float>(i) - 0.5f, b.y - 2, b.w / 6 + 1, b.h + 4),
                 i % 2 == 0 ? Hex(0x4DB84E) : Hex(0x3E9E42));
    }
    const Color line = Alpha(WHITE, 0.9f);
    // The lines never get thinner than 2 units, so the markings remain visible in a small box.
    const float lw = std::max(2.0f, b.M(0.025f));
    // The boundary is a rectangle with a smaller one cut out of it. The hole is inset by lw on all
    // four sides, hence 2 * lw off its width and height: an outer width of 88 with lines of 2
    // leaves a hole of 84.
    pen.Fill(Cut(Rect(b.X(0.06f), b.Y(0.1f), b.w * 0.88f, b.h * 0.8f),
                 Rect(b.X(0.06f) + lw, b.Y(0.1f) + lw, b.w * 0.88f - 2 * lw, b.h * 0.8f - 2 * lw)),
             line);
    pen.Fill(Segment(b.Cx(), b.Y(0.1f), b.Cx(), b.Y(0.9f), lw), line);
    pen.Fill(Ring(b.Cx(), b.Cy(), b.M(0.2f), lw), line);
    const float bx = b.X(0.66f), by = b.Y(0.62f), r = b.M(0.12f);
    // The ball's shadow goes down before the ball, centred almost at its lowest point, so only the
    // part that sticks out beneath remains visible.
    pen.Fill(Ellipse(bx + 2, by + r * 0.95f, r * 0.9f, r * 0.25f), Alpha(BLACK, 0.25f));
    Sticker(pen, Circle(bx, by, r), pen.Radial(bx - r * 0.3f, by - r * 0.3f, r * 1.4f, WHITE, Hex(0xC9CFDA)));
    pen.Fill(Polygon(RegularCorners(bx, by, r * 0.38f, 5)), INK);
}

void ScreenContents::Mountains(Pen& pen, const Box& b) {
    Background(pen, b, Hex(0x86C5FF), Hex(0xFFE2C8));
    pen.Fill(Circle(b.X(0.72f), b.Y(0.3f), b.M(0.14f)), Hex(0xFFF3B8));
    // Draws one peak with its snow. Positions are fractions of the box, half is half the width of
    // the foot, and peak must be less than base because y grows downwards.
    const auto mountain = [&](float px, float peak, float half, float base, Color colour) {
        const Vector2 top{b.X(px), b.Y(peak)};
        const Vector2 left{b.X(px - half), b.Y(base)}, right{b.X(px + half), b.Y(base)};
        pen.Fill(Polygon({left, top, right}), colour);
        const float k = 0.3f;
        // The cap follows both slopes down to k, 30 percent of the way, and returns in a zigzag.
        // For the front mountain in a box of 100 by 100, taken from its peak, the edge passes
        // through (12.6, 18.6), (5.0, 14.9), (0, 19.5), (-6.3, 14.0) and (-12.6, 18.6). The points
        // on the slopes use the same factor for x and y; that is what keeps them on the triangle's
        // sides.
        pen.Fill(Polygon({top,
                          {top.x + (right.x - top.x) * k, top.y + (right.y - top.y) * k},
                          {top.x + (right.x - top.x) * k * 0.4f, top.y + (right.y - top.y) * k * 0.8f},
                          {top.x, top.y + (right.y - top.y) * k * 1.05f},
                          {top.x + (left.x - top.x) * k * 0.5f, top.y + (left.y - top.y) * k * 0.75f},
                          {top.x + (left.x - top.x) * k, top.y + (left.y - top.y) * k}}),
                 WHITE);
    };
    // The two rear mountains come first and the tallest last, so it overlaps both. All feet end at
    // 0.8, slightly below the waterline at 0.78, and the water drawn next covers them.
    mountain(0.25f, 0.28f, 0.45f, 0.8f, Hex(0x9A88E0));
    mountain(0.78f, 0.36f, 0.4f, 0.8f, Hex(0x8674D0));
    mountain(0.5f, 0.18f, 0.42f, 0.8f, Hex(0x5B4FB0));
    pen.Fill(Rect(b.x, b.Y(0.78f), b.w, b.h * 0.24f),
             pen.Down(b.Y(0.78f), Hex(0x6FB8F5), b.y + b.h, Hex(0x3A78C8)));
    for (int i = 0; i < 3; ++i) {
        const float fi = static_cast<float>(i);
        pen.Fill(RoundRect(b.X(0.2f + 0.22f * fi), b.Y(0.84f + 0.04f * fi), b.w * 0.16f, 2, 1),
                 Alpha(WHITE, 0.7f));
    }
}

void ScreenContents::Fireworks(Pen& pen, const Box& b) {
    Background(pen, b, Hex(0x10174E), Hex(0x38226E));
    Stars(pen, b, 14, 9, 0.9f);
    // Draws one burst: a glow, twelve spokes from 0.3 r to 0.85 r, a lighter dot beyond each at r,
    // and a white core. Spokes and dots have minimum sizes so that they do not vanish when the box
    // is small.
    const auto burst = [&](float fx, float fy, float fr, Color colour) {
        const float cx = b.X(fx), cy = b.Y(fy), r = b.M(fr);
        pen.Glow(cx, cy, r * 0.9f, Alpha(colour, 0.35f));
        for (int i = 0; i < 12; ++i) {
            const float a = Rad(30.0f * static_cast<float>(i));
            pen.Fill(Segment(cx + std::cos(a) * r * 0.3f, cy + std::sin(a) * r * 0.3f,
                             cx + std::cos(a) * r * 0.85f, cy + std::sin(a) * r * 0.85f,
                             std::max(2.0f, r * 0.08f)),
                     colour);
            pen.Fill(Circle(cx + std::cos(a) * r, cy + std::sin(a) * r, std::max(1.5f, r * 0.06f)),
                     Lighter(colour, 0.5f));
        }
        pen.Fill(Circle(cx, cy, r * 0.12f), WHITE);
    };
    burst(0.28f, 0.35f, 0.3f, Hex(0xFF5FA2));
    burst(0.72f, 0.3f, 0.26f, Hex(0xFFD23F));
    burst(0.55f, 0.64f, 0.22f, Hex(0x5CE1FF));
    // These are roof positions measured from the top, unlike the heights in SepiaSkyline, so the
    // smallest value, 0.76, is the tallest building.
    const std::array<float, 7> roofs{0.86f, 0.8f, 0.9f, 0.76f, 0.84f, 0.88f, 0.8f};
    for (size_t i = 0; i < roofs.size(); ++i) {
        // Each building is a full box height tall, so it surely reaches past the bottom whatever
        // its roof position. The skyline follows the bursts in order to stand in front of them.
        // The 7 in the width has to match the number of roofs.
        pen.Fill(Rect(b.x + b.w / 7 * static_cast<float>(i) - 0.5f, b.Y(roofs[i]), b.w / 7 + 1, b.h),
                 Hex(0x0A0A26));
    }
}

void ScreenContents::Ocean(Pen& pen, const Box& b) {
    Background(pen, b, Hex(0x4FC3FF), Hex(0xCFF2FF));
    pen.Fill(Circle(b.X(0.74f), b.Y(0.42f), b.M(0.16f)), Hex(0xFFE27A));
    // The sea is painted after the sun, so any part of the sun below 0.58 would be hidden by it.
    // Its height of b.h runs well past the bottom edge.
    pen.Fill(Rect(b.x - 2, b.Y(0.58f), b.w + 4, b.h),
             pen.Down(b.Y(0.58f), Hex(0x2A8BE0), b.y + b.h, Hex(0x0B4C9E)));
    for (int i = 0; i < 3; ++i) {
        const float fi = static_cast<float>(i);
        pen.Fill(Wave(b.x, b.x + b.w, b.Y(0.68f + 0.1f * fi), 1.5f + fi * 0.5f, b.w * 0.16f, 2.2f, fi),
                 Alpha(WHITE, 0.6f));
    }
    // The boat is anchored on the waterline at 0.58. Its hull reaches from 0.03 s above that line
    // to 0.05 s below it, so it has to be drawn after the sea.
    const float bx = b.X(0.3f), by = b.Y(0.58f), s = b.M(1);
    Sticker(pen,
            Polygon({{bx - s * 0.16f, by - s * 0.03f},
                     {bx + s * 0.16f, by - s * 0.03f},
                     {bx + s * 0.11f, by + s * 0.05f},
                     {bx - s * 0.11f, by + s * 0.05f}}),
            pen.Flat(Hex(0xD94B3B)), 2);
    // The two sails stand back to back, with upright edges at -0.01 s and 0.02 s. The 0.03 s
    // between them, and the same gap above the hull, are left unpainted.
    Sticker(pen,
            Polygon({{bx - s * 0.01f, by - s * 0.36f},
                     {bx - s * 0.01f, by - s * 0.06f},
                     {bx - s * 0.16f, by - s * 0.06f}}),
            pen.Flat(WHITE), 2);
    Sticker(pen,
            Polygon({{bx + s * 0.02f, by - s * 0.3f},
                     {bx + s * 0.02f, by - s * 0.06f},
                     {bx + s * 0.13f, by - s * 0.06f}}),
            pen.Flat(Hex(0xFFE27A)), 2);
    for (int i = 0; i < 2; ++i) {
        const float gx = b.X(0.55f + 0.15f * static_cast<float>(i)),
                    gy = b.Y(0.2f + 0.07f * static_cast<float>(i)), g = s * 0.05f;
        // A bird is two strokes meeting at (gx, gy), with both outer ends raised by half of g,
        // which forms a shallow V.
        pen.Fill(Segment(gx - g, gy - g * 0.5f, gx, gy, 2), INK);
        pen.Fill(Segment(gx, gy, gx + g, gy - g * 0.5f, 2), INK);
    }
}

void ScreenContents::Plasma(Pen& pen, const Box& b) {
    Background(pen, b, Hex(0x2E0B52), Hex(0x12042A));
    // One blob is a wide glow with a solid core of 0.45 of its radius. The core's gradient is
    // centred up and to the left by 0.15 of that radius, so the blob looks lit from there.
    const auto blob = [&](float fx, float fy, float fr, Color c) {
        pen.Glow(b.X(fx), b.Y(fy), b.M(fr), Alpha(c, 0.9f));
        pen.Fill(Circle(b.X(fx), b.Y(fy), b.M(fr) * 0.45f),
                 pen.Radial(b.X(fx) - b.M(fr) * 0.15f, b.Y(fy) - b.M(fr) * 0.15f, b.M(fr) * 0.6f,
                            Lighter(c, 0.5f), c));
    };
    // Blobs run from large to small, so the small ones are not buried under the glow of the big
    // ones.
    blob(0.72f, 0.62f, 0.5f, Hex(0xFF9A3C));
    blob(0.28f, 0.38f, 0.5f, Hex(0xFF3FD2));
    blob(0.58f, 0.22f, 0.34f, Hex(0x8A5CFF));
    blob(0.16f, 0.82f, 0.32f, Hex(0x3CE0FF));
    blob(0.9f, 0.18f, 0.24f, Hex(0xFFE45C));
}

void ScreenContents::Aurora(Pen& pen, const Box& b) {
    Background(pen, b, Hex(0x061433), Hex(0x1A4468));
    Stars(pen, b, 16, 21, 0.9f);
    // The bands are translucent and overlap, so their colours mix with the sky, the stars and each
    // other, and the order affects the result. All of them start and end 4 units outside the box.
    pen.Fill(Wave(b.x - 4, b.x + b.w + 4, b.Y(0.34f), b.M(0.1f), b.w * 0.8f, b.M(0.2f), 0.3f),
             Hex(0x3CF0A0, 0.55f));
    pen.Fill(Wave(b.x - 4, b.x + b.w + 4, b.Y(0.3f), b.M(0.08f), b.w * 0.6f, b.M(0.06f), 1.2f),
             Hex(0xC8FFE6, 0.6f));
    pen.Fill(Wave(b.x - 4, b.x + b.w + 4, b.Y(0.5f), b.M(0.08f), b.w * 0.7f, b.M(0.12f), 2.2f),
             Hex(0xB47CFF, 0.45f));
    for (int i = 0; i < 9; ++i) {
        // Dividing by 8 spreads nine trees from one edge to the other, with the first and last
        // centred on the edges and cut in half there. Sizes repeat in threes: 0.22, 0.29, 0.36.
        const float x = b.X(static_cast<float>(i) / 8.0f), h = b.M(0.22f + 0.07f * static_cast<float>(i % 3));
        pen.Fill(Polygon({{x - h * 0.35f, b.Y(0.9f)}, {x, b.Y(0.9f) - h}, {x + h * 0.35f, b.Y(0.9f)}}),
                 Hex(0x08202A));
    }
    // The ground starts at 0.88, above the trees' feet at 0.9, and has the same colour, so trees
    // and ground merge into one silhouette.
    pen.Fill(Rect(b.x, b.Y(0.88f), b.w, b.h), Hex(0x08202A));
}

void ScreenContents::TreePainting(Pen& pen, const Box& b) {
    Background(pen, b, Hex(0xFFF1CF), Hex(0xF8D096));
    pen.Glow(b.X(0.8f), b.Y(0.2f), b.M(0.3f), Hex(0xFFE07A));
    pen.Fill(Circle(b.X(0.8f), b.Y(0.2f), b.M(0.09f)), Hex(0xFFC93C));
    Sticker(pen, Ellipse(b.Cx(), b.Y(1.02f), b.w * 0.75f, b.h * 0.26f), pen.Flat(Hex(0x8BCB5A)), 2,
            Hex(0x4E7A2E));
    const float cx = b.X(0.42f), s = b.M(1);
    // The trunk stands on the hill, whose crown is at 0.76, and its top at 0.45 lies behind the
    // canopy, which is why the canopy comes afterwards.
    Sticker(pen,
            Polygon({{cx - s * 0.05f, b.Y(0.86f)},
                     {cx - s * 0.03f, b.Y(0.45f)},
                     {cx + s * 0.03f, b.Y(0.45f)},
                     {cx + s * 0.06f, b.Y(0.86f)}}),
            pen.Flat(Hex(0x8A5A2E)));
    // Joining the circles into one shape gives the canopy a single outline. As separate stickers,
    // each circle would show its own edge inside the foliage.
    const Shape canopy =
        Union({Circle(cx, b.Y(0.32f), s * 0.2f), Circle(cx - s * 0.18f, b.Y(0.45f), s * 0.15f),
               Circle(cx + s * 0.19f, b.Y(0.44f), s * 0.16f), Circle(cx, b.Y(0.5f), s * 0.15f)});
    Sticker(pen, canopy, pen.Radial(cx - s * 0.08f, b.Y(0.28f), s * 0.42f, Hex(0x6CCB5F), Hex(0x2E8B3E)));
    // The two numbers use different scales: x is an offset from the trunk in multiples of s, y a
    // fraction of the box height. The apple {-0.1, 0.3} sits at cx - 0.1 s and b.Y(0.3).
    const std::array<Vector2, 5> apples{
        {{-0.1f, 0.3f}, {0.1f, 0.38f}, {-0.2f, 0.47f}, {0.2f, 0.5f}, {0.02f, 0.52f}}};
    for (const Vector2& a : apples)
        Sticker(pen, Circle(cx + s * a.x, b.Y(a.y), s * 0.035f), pen.Flat(Hex(0xE8413B)), 1.5f);
}

void ScreenContents::NeonSwirl(Pen& pen, const Box& b) {
    pen.Fill(b.All(), Hex(0x0A0614));
    // Three large glows overlap on the near-black fill, and the later ones lie over the earlier.
    // The translucent white wave and rings follow, so the colours shine through them.
    pen.Glow(b.X(0.25f), b.Y(0.3f), b.M(0.62f), Hex(0xFF3D8B));
    pen.Glow(b.X(0.8f), b.Y(0.75f), b.M(0.66f), Hex(0x3D7BFF));
    pen.Glow(b.X(0.62f), b.Y(0.18f), b.M(0.42f), Hex(0xFFA63D));
    pen.Fill(Wave(b.x - 4, b.x + b.w + 4, b.Y(0.6f), b.M(0.14f), b.w * 0.9f, b.M(0.1f)),
             Hex(0xFFFFFF, 0.35f));
    pen.Fill(Ring(b.X(0.36f), b.Y(0.44f), b.M(0.26f), b.M(0.03f)), Alpha(WHITE, 0.85f));
    pen.Fill(Ring(b.X(0.7f), b.Y(0.52f), b.M(0.16f), b.M(0.025f)), Alpha(WHITE, 0.6f));
    pen.Fill(Circle(b.X(0.7f), b.Y(0.52f), b.M(0.06f)), Alpha(WHITE, 0.9f));
}

void ScreenContents::MusicNotes(Pen& pen, const Box& b) {
    Background(pen, b, Hex(0x25D8BC), Hex(0x1472B0));
    Dice dice(13);
    const float bw = b.w / 11;
    for (int i = 0; i < 11; ++i) {
        // One roll per bar sets its height, between 0.08 and 0.3 of the box. The notes use no
        // rolls, so changing them leaves the bars as they are.
        const float h = b.h * dice.Range(0.08f, 0.3f);
        // A bar takes the middle 0.7 of its slot, with 0.15 free on each side. The 4 extra units
        // push its lower end out of the box, so only the top corners look rounded.
        pen.Fill(RoundRect(b.x + bw * static_cast<float>(i) + bw * 0.15f, b.y + b.h - h, bw * 0.7f, h + 4, 2),
                 Alpha(WHITE, 0.45f));
    }
    const float s = b.M(1);
    // Draws one note around its head at (fx, fy), scaled by size. The stem stands at 0.1 k, inside
    // the head's half width of 0.12 k, and the flag starts at the stem's top, so the pieces touch
    // and the union gets one outline.
    const auto note = [&](float fx, float fy, float size, Color c) {
        const float x = b.X(fx), y = b.Y(fy), k = s * size;
        const Shape head = Ellipse(x, y, k * 0.12f, k * 0.085f, -22);
        const Shape stem = Segment(x + k * 0.1f, y - k * 0.02f, x + k * 0.1f, y - k * 0.5f, k * 0.05f);
        const Shape flag = Polygon({{x + k * 0.08f, y - k * 0.52f},
                                    {x + k * 0.3f, y - k * 0.34f},
                                    {x + k * 0.26f, y - k * 0.28f},
                                    {x + k * 0.12f, y - k * 0.38f}});
        Sticker(pen, Union({head, stem, flag}), pen.Flat(c), 2.5f);
    };
    note(0.3f, 0.6f, 0.9f, WHITE);
    note(0.68f, 0.48f, 0.7f, Hex(0xFFE45C));
    Sparkle(pen, b.X(0.85f), b.Y(0.2f), b.M(0.08f));
    Sparkle(pen, b.X(0.14f), b.Y(0.2f), b.M(0.06f));
}

// There is no background fill here: outside the translucent glow and globe, whatever was painted
// beforehand stays visible.
void ScreenContents::WireGlobe(Pen& pen, const Box& b) {
    const float cx = b.Cx(), cy = b.Cy(), r = b.M(0.42f);
    const Color cyan = Hex(0x7FF7FF);
    pen.Glow(cx, cy, r * 1.4f, Alpha(cyan, 0.35f));
    const Shape globe = Circle(cx, cy, r);
    pen.Fill(globe, Alpha(cyan, 0.18f));
    pen.Clip(globe);
    for (int i = -2; i <= 2; ++i) {
        // The latitude lines lie at 0, 0.36 r and 0.72 r on both sides of the centre. Each is
        // drawn at the full width of 2 r, and the clip shortens it to the globe's width at that
        // height.
        pen.Fill(Rect(cx - r, cy + r * 0.36f * static_cast<float>(i) - 1.2f, 2 * r, 2.4f),
                 Alpha(cyan, 0.85f));
    }
    for (int i = 1; i <= 3; ++i) {
        // The meridians keep the full height r while their half widths grow from 0.3 r to 0.9 r,
        // so they all meet at the two poles.
        pen.Fill(EllipseRing(cx, cy, r * 0.3f * static_cast<float>(i), r, 2.4f), Alpha(cyan, 0.85f));
    }
    pen.Fill(Ellipse(cx - r * 0.2f, cy - r * 0.1f, r * 0.28f, r * 0.2f), Alpha(cyan, 0.45f));
    pen.Fill(Ellipse(cx + r * 0.32f, cy + r * 0.3f, r * 0.22f, r * 0.14f), Alpha(cyan, 0.45f));
    // The clip ends before the rim so that none of the ring's thickness is cut away. The scan
    // lines that follow therefore have to be trimmed to the globe one by one with Meet.
    pen.Unclip();
    pen.Fill(Ring(cx, cy, r, 3), cyan);
    for (float y = b.y; y < b.y + b.h; y += 6)
        pen.Fill(Meet(Rect(b.x, y, b.w, 1.6f), globe), Alpha(WHITE, 0.18f));
}

// A blue butterfly over a meadow at dusk.
void ScreenContents::Butterfly(Pen& pen, const Box& b) {
    pen.Fill(b.All(), pen.Down(b.y, Hex(0x4B2AA8), b.Y(0.8f), Hex(0xFF7E8E)));
    pen.Glow(b.X(0.78f), b.Y(0.7f), b.M(0.5f), Hex(0xFFE08A, 0.85f));
    pen.Fill(Circle(b.X(0.78f), b.Y(0.7f), b.M(0.12f)), Hex(0xFFF1B8));
    // A box of only the top 35 percent is handed over here, which keeps the stars out of the
    // bright lower sky and away from the hills.
    Stars(pen, Box{b.x, b.y, b.w, b.h * 0.35f}, 8, 59, 0.8f);
    const Color hill = Hex(0x1F3F66), nearHill = Hex(0x15294A);
    pen.Fill(Ellipse(b.X(0.2f), b.Y(1.05f), b.w * 0.5f, b.h * 0.3f), hill);
    pen.Fill(Ellipse(b.X(0.85f), b.Y(1.1f), b.w * 0.55f, b.h * 0.3f), nearHill);
    Dice dice(61);
    for (int i = 0; i < 6; ++i) {
        const float x = b.X(dice.Range(0.05f, 0.95f)), y = b.Y(dice.Range(0.86f, 0.96f));
        pen.Fill(Circle(x, y, b.M(0.025f)), i % 2 == 0 ? Hex(0xFFE45C) : Hex(0xFF9BD8));
    }
    const float cx = b.X(0.42f), cy = b.Y(0.46f), s = b.M(1);
    // Each pass adds an upper wing and then a lower one, so even indices are upper wings and odd
    // ones lower. The colouring further down depends on that order. Multiplying offsets and
    // rotation by f mirrors the right side from the left.
    std::vector<Shape> wings;
    for (int side = -1; side <= 1; side += 2) {
        const float f = static_cast<float>(side);
        wings.push_back(Ellipse(cx + f * s * 0.17f, cy - s * 0.1f, s * 0.18f, s * 0.13f, f * 30));
        wings.push_back(Ellipse(cx + f * s * 0.13f, cy + s * 0.13f, s * 0.12f, s * 0.1f, -f * 30));
    }
    // Outlines for all four wings come before any fill, so that no outline crosses a neighbouring
    // wing where they overlap.
    for (const Shape& w : wings)
        pen.Fill(Frame(w, 2.5f), INK);
    for (size_t i = 0; i < wings.size(); ++i) {
        pen.Fill(wings[i], i % 2 == 0 ? pen.Radial(cx, cy, s * 0.36f, Hex(0xC8FDFF), Hex(0x2F6BFF))
                                      : pen.Radial(cx, cy, s * 0.26f, Hex(0xFFF3A0), Hex(0xFFA620)));
    }
    pen.Fill(Circle(cx - s * 0.22f, cy - s * 0.12f, s * 0.04f), Alpha(WHITE, 0.9f));
    pen.Fill(Circle(cx + s * 0.22f, cy - s * 0.12f, s * 0.04f), Alpha(WHITE, 0.9f));
    // The body goes on after the wings because it hides the place where they meet. The antennae
    // start at its upper end, 0.16 s above the centre.
    pen.Fill(Segment(cx, cy - s * 0.16f, cx, cy + s * 0.18f, s * 0.055f), INK);
    pen.Fill(Segment(cx, cy - s * 0.16f, cx - s * 0.08f, cy - s * 0.3f, 2), INK);
    pen.Fill(Segment(cx, cy - s * 0.16f, cx + s * 0.08f, cy - s * 0.3f, 2), INK);
    pen.Fill(Circle(cx - s * 0.08f, cy - s * 0.3f, 2.5f), INK);
    pen.Fill(Circle(cx + s * 0.08f, cy - s * 0.3f, 2.5f), INK);
}

// Depth comes from splitting the ring in two: its upper half is painted, then the planet over it,
// then the lower half over the planet. Drawing the ring in one piece would put it wholly in front
// or wholly behind.
void ScreenContents::RingedPlanet(Pen& pen, const Box& b) {
    Vignette(pen, b, Hex(0x32187A), Hex(0x080420));
    Stars(pen, b, 16, 17, 1);
    // The same tilt goes to the ring and to the lines that split it. If they differed, the halves
    // would be divided away from the ring's long axis.
    const float cx = b.Cx(), cy = b.Cy(), r = b.M(0.25f), tilt = -16;
    const Shape ring = EllipseRing(cx, cy, r * 1.75f, r * 0.42f, r * 0.2f, tilt);
    const Color ringColour = Hex(0xF7E3B5);
    // A copy grown by 2 units in ink goes under each half as its outline, so every ink fill must
    // come directly before its coloured one.
    pen.Fill(Meet(Grow(ring, 2), Above(cx, cy, tilt)), INK);
    pen.Fill(Meet(ring, Above(cx, cy, tilt)), ringColour);
    const Shape planet = Circle(cx, cy, r);
    Sticker(pen, planet, pen.Down(cy - r, Hex(0xFFC56B), cy + r, Hex(0xE0603A)));
    // The stripes are plain rectangles as wide as the planet, cut to the disc with Meet so that
    // they end on its edge.
    pen.Fill(Meet(planet, Rect(cx - r, cy - r * 0.45f, 2 * r, r * 0.18f)), Hex(0xFFE0A0, 0.7f));
    pen.Fill(Meet(planet, Rect(cx - r, cy + r * 0.15f, 2 * r, r * 0.14f)), Hex(0xB8402A, 0.5f));
    pen.Fill(Meet(Grow(ring, 2), Below(cx, cy, tilt)), INK);
    pen.Fill(Meet(ring, Below(cx, cy, tilt)), ringColour);
}

void ScreenContents::Radar(Pen& pen, const Box& b) {
    Vignette(pen, b, Hex(0x0E5A24), Hex(0x03200D));
    const float cx = b.Cx(), cy = b.Cy(), r = b.M(0.44f);
    const Color green = Hex(0x6CFF8A);
    for (int i = 1; i <= 3; ++i)
        pen.Fill(Ring(cx, cy, r * static_cast<float>(i) / 3, 1.8f), Alpha(green, 0.55f));
    pen.Fill(Segment(cx - r * 1.3f, cy, cx + r * 1.3f, cy, 1.6f), Alpha(green, 0.45f));
    pen.Fill(Segment(cx, cy - r, cx, cy + r, 1.6f), Alpha(green, 0.45f));
    // The sweep lies in the upper right, between 70 and 20 degrees above the horizontal.
    const float a0 = Rad(-70), a1 = Rad(-20);
    // The wedge has only straight sides. Its extra corner at -0.78 radians, about -45 degrees and
    // so halfway, is pushed out to 1.1 r; a straight line between the two ends would come as close
    // as 0.91 r to the centre.
    pen.Fill(Polygon({{cx, cy},
                      {cx + std::cos(a0) * r, cy + std::sin(a0) * r},
                      {cx + std::cos(-0.78f) * r * 1.1f, cy + std::sin(-0.78f) * r * 1.1f},
                      {cx + std::cos(a1) * r, cy + std::sin(a1) * r}}),
             pen.Slant(cx + std::cos(a0) * r, cy + std::sin(a0) * r, Alpha(green, 0.05f),
                       cx + std::cos(a1) * r, cy + std::sin(a1) * r, Alpha(green, 0.6f)));
    // The bright line lies on the a1 side, where the gradient is strongest at 0.6, so the wedge
    // reads as its fading trail.
    pen.Fill(Segment(cx, cy, cx + std::cos(a1) * r, cy + std::sin(a1) * r, 2.5f), Hex(0xC8FFD0));
    // Offsets from the centre in multiples of r. Keep their length under 1 so that the blips stay
    // on the dial; the farthest here is about 0.57.
    const std::array<Vector2, 3> blips{{{0.3f, -0.3f}, {-0.45f, 0.2f}, {0.15f, 0.55f}}};
    for (const Vector2& p : blips) {
        pen.Glow(cx + r * p.x, cy + r * p.y, r * 0.18f, Alpha(green, 0.6f));
        pen.Fill(Circle(cx + r * p.x, cy + r * p.y, r * 0.06f), Hex(0xDFFFE4));
    }
}

void ScreenContents::MoonStars(Pen& pen, const Box& b) {
    Vignette(pen, b, Hex(0xC9A4FF), Hex(0x2A0F66));
    const float cx = b.Cx(), cy = b.Cy(), s = b.M(1);
    pen.Fill(Meet(Ring(cx, cy, s * 0.36f, s * 0.05f), Above(cx, cy + s * 0.1f, 20)), Alpha(WHITE, 0.18f));
    pen.Fill(Meet(Ring(cx, cy, s * 0.28f, s * 0.04f), Below(cx, cy - s * 0.1f, 20)), Alpha(WHITE, 0.15f));
    // The crescent is a disc with a slightly smaller one cut out. The cutter is shifted right and
    // up by 0.1 s and 0.08 s, so the opening faces the upper right, and a larger shift would make
    // the crescent fatter.
    const Shape moon = Cut(Circle(cx - s * 0.06f, cy - s * 0.02f, s * 0.2f),
                           Circle(cx + s * 0.04f, cy - s * 0.1f, s * 0.17f));
    pen.Glow(cx - s * 0.08f, cy, s * 0.32f, Hex(0xFFE8A0, 0.5f));
    Sticker(pen, moon, pen.Down(cy - s * 0.2f, Hex(0xFFF1A8), cy + s * 0.2f, Hex(0xFFC93C)), 2.5f,
            Hex(0x6A3E12));
    Sticker(pen, Star(cx + s * 0.2f, cy + s * 0.12f, s * 0.09f, s * 0.04f, 5), pen.Flat(Hex(0xFFE45C)), 2,
            Hex(0x6A3E12));
    Sticker(pen, Star(cx + s * 0.24f, cy - s * 0.22f, s * 0.055f, s * 0.025f, 5, 15), pen.Flat(Hex(0xFFE45C)),
            1.5f, Hex(0x6A3E12));
    Sparkle(pen, cx - s * 0.28f, cy + s * 0.26f, s * 0.06f);
    Stars(pen, b, 10, 29, 0.9f);
}

void ScreenContents::RobotFace(Pen& pen, const Box& b) {
    Background(pen, b, Hex(0x15294A), Hex(0x08121F));
    const Color cyan = Hex(0x5CF2FF);
    const float s = b.M(1);
    // One pass for the left and one for the right: side mirrors the eye and the cheek about the
    // centre. The white highlight is always shifted to the right, so both eyes seem lit from the
    // same direction.
    for (int side = -1; side <= 1; side += 2) {
        const float x = b.Cx() + static_cast<float>(side) * b.w * 0.2f;
        pen.Glow(x, b.Y(0.4f), s * 0.22f, Alpha(cyan, 0.45f));
        // The corner radius of 0.07 s is half the eye's width, which turns the rectangle into an
        // upright capsule.
        pen.Fill(RoundRect(x - s * 0.07f, b.Y(0.4f) - s * 0.12f, s * 0.14f, s * 0.24f, s * 0.07f), cyan);
        pen.Fill(Circle(x + s * 0.02f, b.Y(0.4f) - s * 0.05f, s * 0.03f), WHITE);
        pen.Fill(Ellipse(b.Cx() + static_cast<float>(side) * b.w * 0.33f, b.Y(0.66f), s * 0.07f, s * 0.04f),
                 Hex(0xFF6FA8, 0.7f));
    }
    pen.Fill(Smile(b.Cx(), b.Y(0.52f), s * 0.18f, s * 0.06f), cyan);
}

void ScreenContents::Spectrum(Pen& pen, const Box& b) {
    Vignette(pen, b, Hex(0x2A1660), Hex(0x0E0624));
    const float cx = b.Cx(), cy = b.Y(0.62f);
    // A wide faint stroke under a narrow white one makes the beam look soft at the edges. It
    // enters from 4 units left of the box and ends where the colours fan out.
    pen.Fill(Segment(b.x - 4, b.Y(0.82f), cx, cy, b.M(0.07f)), Alpha(WHITE, 0.35f));
    pen.Fill(Segment(b.x - 4, b.Y(0.82f), cx, cy, b.M(0.03f)), WHITE);
    const std::array<uint32_t, 6> colours{0xFF3B3B, 0xFF9A2A, 0xFFE13B, 0x4CE05A, 0x3BA8FF, 0xA45CFF};
    // The fan covers 0.3 to 0.9 of the height, so each of the six colours gets a tenth of the box
    // at the right edge. The 6 must match the number of colours.
    const float top = b.Y(0.3f), bottom = b.Y(0.9f), step = (bottom - top) / 6;
    for (size_t i = 0; i < colours.size(); ++i) {
        const float y = top + step * static_cast<float>(i);
        // All triangles share the corner at (cx, cy) and spread towards the right edge. The extra
        // 0.6 tucks each one under the next and avoids gaps between colours.
        pen.Fill(Polygon({{cx, cy}, {b.x + b.w + 4, y}, {b.x + b.w + 4, y + step + 0.6f}}),
                 Hex(colours[i], 0.9f));
    }
    // Last, so that the glow covers the tip where the beam and the six triangles meet.
    pen.Glow(cx, cy, b.M(0.2f), Alpha(WHITE, 0.8f));
}

void ScreenContents::Rainbow(Pen& pen, const Box& b) {
    Background(pen, b, Hex(0x8FD3FF), Hex(0xEAF8FF));
    const std::array<uint32_t, 6> colours{0xFF4F5E, 0xFF9A3C, 0xFFE45C, 0x5CD65C, 0x4FA8FF, 0xA66CFF};
    // The arcs are full rings centred on the bottom edge, so only their upper halves lie within
    // the box.
    const float cx = b.Cx(), cy = b.Y(1.0f), w = b.M(0.075f);
    for (size_t i = 0; i < colours.size(); ++i) {
        // Rings run from the outermost inwards, each w smaller than the one before, and are 0.6
        // thicker than that step to close the seams. The clouds drawn afterwards sit over the feet
        // of the arc.
        pen.Fill(Ring(cx, cy, b.M(0.78f) - w * static_cast<float>(i), w + 0.6f), Hex(colours[i]));
    }
    Sticker(pen, Cloud(b.X(0.16f), b.Y(0.84f), b.M(0.2f)), pen.Flat(WHITE), 2, Hex(0x9AB6D9));
    Sticker(pen, Cloud(b.X(0.84f), b.Y(0.84f), b.M(0.2f)), pen.Flat(WHITE), 2, Hex(0x9AB6D9));
    Sparkle(pen, b.X(0.5f), b.Y(0.3f), b.M(0.08f));
}

void ScreenContents::ClockFace(Pen& pen, const Box& b) {
    Vignette(pen, b, Hex(0xFFFBEE), Hex(0xE8CB92));
    const float cx = b.Cx(), cy = b.Cy(), r = b.M(0.46f);
    const Color dark = Hex(0x5A3A1E);
    for (int i = 0; i < 12; ++i) {
        const float a = Rad(30.0f * static_cast<float>(i));
        // Angle 0 points right, so indices 0, 3, 6 and 9 are the marks at 3, 6, 9 and 12 o'clock.
        // They begin further in, at 0.68 r instead of 0.76 r, and are twice as thick, while all
        // marks end at 0.86 r.
        const bool quarter = i % 3 == 0;
        const float r0 = r * (quarter ? 0.68f : 0.76f);
        pen.Fill(Segment(cx + std::cos(a) * r0, cy + std::sin(a) * r0, cx + std::cos(a) * r * 0.86f,
                         cy + std::sin(a) * r * 0.86f, quarter ? r * 0.09f : r * 0.045f),
                 dark);
    }
    // Angles count clockwise from 3 o'clock, so 12 o'clock is -90. The hour hand at -150 points to
    // 10 and the minute hand at -30 to 2, which reads ten past ten. The thin hand at 80 is 170
    // degrees past the top, about 28 seconds.
    const float h = Rad(-150), m = Rad(-30), sec = Rad(80);
    pen.Fill(Segment(cx, cy, cx + std::cos(h) * r * 0.42f, cy + std::sin(h) * r * 0.42f, r * 0.1f), dark);
    pen.Fill(Segment(cx, cy, cx + std::cos(m) * r * 0.62f, cy + std::sin(m) * r * 0.62f, r * 0.07f), dark);
    // This hand starts 0.15 r behind the centre, giving it a short tail on the far side. The hub
    // drawn last covers the point where all three hands cross.
    pen.Fill(Segment(cx - std::cos(sec) * r * 0.15f, cy - std::sin(sec) * r * 0.15f,
                     cx + std::cos(sec) * r * 0.7f, cy + std::sin(sec) * r * 0.7f, r * 0.03f),
             Hex(0xE8413B));
    Sticker(pen, Circle(cx, cy, r * 0.09f), pen.Flat(Hex(0xE8413B)), 2, dark);
}

void ScreenContents::PlasmaOrb(Pen& pen, const Box& b) {
    Vignette(pen, b, Hex(0x1E3290), Hex(0x050A2A));
    const float cx = b.Cx(), cy = b.Cy(), s = b.M(1);
    const Color cyan = Hex(0x6FF0FF);
    Dice dice(31);
    for (int i = 0; i < 7; ++i) {
        // Seven bolts at 51.4 degrees make 359.8, practically a full turn, so they are evenly
        // spread.
        float a = Rad(51.4f * static_cast<float>(i) + 10);
        Vector2 p{cx, cy};
        for (int k = 1; k <= 4; ++k) {
            const float r = s * 0.16f * static_cast<float>(k);
            // Each joint strays up to 0.35 radians, about 20 degrees, from the bolt's own
            // direction a and not from the previous joint. The errors do not add up, so a bolt
            // zigzags but keeps its course.
            const float j = a + dice.Range(-0.35f, 0.35f);
            const Vector2 q{cx + std::cos(j) * r, cy + std::sin(j) * r};
            pen.Fill(Segment(p.x, p.y, q.x, q.y, s * 0.06f), Alpha(cyan, 0.25f));
            pen.Fill(Segment(p.x, p.y, q.x, q.y, s * 0.022f), Lighter(cyan, 0.6f));
            // The next piece starts where this one ended, which keeps the bolt unbroken. The first
            // starts at the centre, under the orb drawn afterwards.
            p = q;
        }
    }
    pen.Glow(cx, cy, s * 0.34f, Alpha(cyan, 0.9f));
    pen.Fill(Circle(cx, cy, s * 0.13f),
             pen.Radial(cx - s * 0.03f, cy - s * 0.03f, s * 0.14f, WHITE, Hex(0xA8F8FF)));
}

void ScreenContents::Vortex(Pen& pen, const Box& b) {
    // The longer side sets the size of the gradient and the spirals, so that they also spread
    // along the long direction of a box that is not square.
    const float cx = b.Cx(), cy = b.Cy(), e = std::max(b.w, b.h);
    pen.Fill(b.All(), pen.Radial(cx, cy, e * 0.6f, Hex(0xE07BFF), Hex(0x1E0848)));
    pen.Fill(Spiral(cx, cy, e, 3, 1.3f, 0.42f), Alpha(WHITE, 0.3f));
    pen.Fill(Spiral(cx, cy, e, 3, 1.3f, 0.16f, 1, 1.0f), Hex(0xFF7BD0, 0.45f));
    pen.Glow(cx, cy, b.M(0.35f), Alpha(WHITE, 0.95f));
    Stars(pen, b, 12, 37, 1);
}

void ScreenContents::Tesseract(Pen& pen, const Box& b) {
    Vignette(pen, b, Hex(0x3B23A0), Hex(0x0B0626));
    const float cx = b.Cx(), cy = b.Cy(), s = b.M(1);
    const Color cyan = Hex(0x7FF7FF), pink = Hex(0xFF7BD8);
    const float o = s * 0.3f, i = s * 0.14f;
    // Both squares list their corners in the same order, from the top left clockwise. The loop
    // joins outer[k] to inner[k], so changing the order of one alone would cross the connecting
    // lines.
    const std::array<Vector2, 4> outer{
        {{cx - o, cy - o}, {cx + o, cy - o}, {cx + o, cy + o}, {cx - o, cy + o}}};
    const std::array<Vector2, 4> inner{
        {{cx - i, cy - i}, {cx + i, cy - i}, {cx + i, cy + i}, {cx - i, cy + i}}};
    pen.Glow(cx, cy, s * 0.45f, Alpha(pink, 0.45f));
    for (size_t k = 0; k < 4; ++k) {
        // The remainder wraps the last corner back to the first: for k = 3 the next one is 0,
        // which closes each square.
        const Vector2 a = outer[k], c = outer[(k + 1) % 4], p = inner[k], q = inner[(k + 1) % 4];
        // The thin connector is drawn before the edges that start at its corners, so their thicker
        // strokes cover both of its ends.
        pen.Fill(Segment(a.x, a.y, p.x, p.y, 2.5f), Alpha(WHITE, 0.8f));
        pen.Fill(Segment(a.x, a.y, c.x, c.y, s * 0.05f), cyan);
        pen.Fill(Segment(p.x, p.y, q.x, q.y, s * 0.04f), pink);
    }
    pen.Fill(Circle(cx, cy, s * 0.05f), WHITE);
}

void ScreenContents::Nebula(Pen& pen, const Box& b) {
    pen.Fill(b.All(), Hex(0x0B0530));
    // Four coloured glows are blended over the dark fill before the stars, so the stars stay
    // crisp. The white glow and the sparkle share one position and form the bright core on top.
    pen.Glow(b.X(0.35f), b.Y(0.4f), b.M(0.55f), Hex(0xFF5FA8, 0.85f));
    pen.Glow(b.X(0.65f), b.Y(0.62f), b.M(0.5f), Hex(0x4F7BFF, 0.9f));
    pen.Glow(b.X(0.55f), b.Y(0.3f), b.M(0.3f), Hex(0x5CFFE0, 0.6f));
    pen.Glow(b.X(0.3f), b.Y(0.7f), b.M(0.28f), Hex(0xFFB35C, 0.6f));
    Stars(pen, b, 26, 41, 1);
    pen.Glow(b.X(0.58f), b.Y(0.45f), b.M(0.14f), Alpha(WHITE, 0.9f));
    Sparkle(pen, b.X(0.58f), b.Y(0.45f), b.M(0.16f));
}

void ScreenContents::Galaxy(Pen& pen, const Box& b) {
    pen.Fill(b.All(), Hex(0x06041F));
    Stars(pen, b, 24, 43, 1);
    // The height to width ratio is passed to both spirals so that they flatten with the box: 200
    // by 100 gives 0.5. The core ellipse gets the same effect by using b.h for its vertical
    // radius.
    const float cx = b.Cx(), cy = b.Cy(), sy = b.h / b.w;
    // The gradient ends fully transparent at 0.48 of the width, just inside the 0.5 given to the
    // spiral, so the arms fade out instead of stopping at a hard edge. The second spiral and the
    // core fade in the same way.
    pen.Fill(Spiral(cx, cy, b.w * 0.5f, 2, 1.6f, 0.34f, sy),
             pen.Radial(cx, cy, b.w * 0.48f, Hex(0xB8C8FF, 0.9f), Hex(0x6A5CFF, 0)));
    pen.Fill(Spiral(cx, cy, b.w * 0.5f, 2, 1.6f, 0.14f, sy, 0.9f),
             pen.Radial(cx, cy, b.w * 0.45f, Hex(0xFF9BE8, 0.7f), Hex(0xFF9BE8, 0)));
    pen.Fill(Ellipse(cx, cy, b.w * 0.2f, b.h * 0.2f),
             pen.Radial(cx, cy, b.w * 0.2f, Hex(0xFFF6D8), Hex(0xFFD36E, 0)));
    pen.Fill(Circle(cx, cy, b.M(0.07f)), WHITE);
}

void ScreenContents::Horizon(Pen& pen, const Box& b) {
    const float cx = b.Cx(), cy = b.Cy(), s = b.M(1);
    pen.Fill(b.All(), pen.Radial(cx, cy, s * 0.55f, Hex(0xFFB347), Hex(0x3A0A12)));
    Stars(pen, b, 14, 47, 1);
    pen.Glow(cx, cy, s * 0.48f, Hex(0xFFE0A0, 0.8f));
    // The black disc goes over the glow and leaves only its outer part visible. The thin bright
    // ring at 0.28 s then traces the disc's 0.27 s edge.
    pen.Fill(Circle(cx, cy, s * 0.27f), BLACK);
    pen.Fill(Ring(cx, cy, s * 0.28f, s * 0.025f), Hex(0xFFF0C8));
}

void ScreenContents::Earth(Pen& pen, const Box& b) {
    Vignette(pen, b, Hex(0x1B2B6B), Hex(0x060A22));
    Stars(pen, b, 12, 53, 0.9f);
    const float cx = b.Cx(), cy = b.Cy(), r = b.M(0.36f);
    pen.Glow(cx, cy, r * 1.3f, Hex(0x7FD8FF, 0.6f));
    const Shape earth = Circle(cx, cy, r);
    Sticker(pen, earth, pen.Down(cy - r, Hex(0x4FB8FF), cy + r, Hex(0x1A5FD0)), 2.5f, Hex(0x0E2A6B));
    // Land, clouds and shade are all confined to the disc from here on, so their ellipses may
    // reach over its edge. The small moon lies mostly outside the disc, so the clip must be lifted
    // before it is drawn.
    pen.Clip(earth);
    const Color land = Hex(0x4CC25A);
    pen.Fill(Union({Ellipse(cx - r * 0.4f, cy - r * 0.3f, r * 0.35f, r * 0.25f, 20),
                    Ellipse(cx - r * 0.2f, cy + r * 0.2f, r * 0.18f, r * 0.35f, 15)}),
             land);
    pen.Fill(Union({Ellipse(cx + r * 0.45f, cy - r * 0.05f, r * 0.3f, r * 0.4f, -10),
                    Ellipse(cx + r * 0.2f, cy - r * 0.5f, r * 0.3f, r * 0.14f)}),
             land);
    pen.Fill(Ellipse(cx - r * 0.1f, cy - r * 0.05f, r * 0.25f, r * 0.07f, -8), Alpha(WHITE, 0.75f));
    pen.Fill(Ellipse(cx + r * 0.3f, cy + r * 0.55f, r * 0.3f, r * 0.07f, 6), Alpha(WHITE, 0.75f));
    // Cutting away a copy of the disc moved left and up leaves a crescent along the lower right
    // edge. Darkening it makes the light seem to come from the upper left, and because it follows
    // the land and clouds it shades them too.
    pen.Fill(Cut(earth, Move(earth, -r * 0.25f, -r * 0.2f)), Alpha(BLACK, 0.25f));
    pen.Unclip();
    Sticker(pen, Circle(b.X(0.84f), b.Y(0.22f), r * 0.22f), pen.Flat(Hex(0xD8D8E6)), 1.5f, Hex(0x3A3A55));
}

}  // namespace quorvane::art
