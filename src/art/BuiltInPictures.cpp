/*
 * Draws a set of basic pictures in code and enters them in a picture book by name. Each painter
 * takes its measures from the canvas size and layers shapes from back to front, so the order of
 * the calls decides what covers what. Register pairs the painters with their sizes, and some
 * painters depend on that pairing: the round ones take their radius from the width alone and so
 * need a square canvas, and the tile shapes use fixed pixel radii that must fit the slice border
 * given there.
 */
#include "art/BuiltInPictures.h"

#include <algorithm>
#include <cmath>

#include "art/Canvas.h"

namespace quorvane {

namespace {

constexpr Color WHITE = Color::White();

// Takes colour channels from 0 to 255 but alpha from 0 to 1, as Color holds it.
Color Rgb(int r, int g, int b, float a = 1) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

void PaintRounded(Canvas& c) {
    c.FillRoundedRect(0, 0, c.Size().x, c.Size().y, 40, Paint::Solid(WHITE));
}

void PaintRoundedOutline(Canvas& c) {
    c.StrokeRoundedRect(0, 0, c.Size().x, c.Size().y, 40, 8, Paint::Solid(WHITE));
}

// A day's tile of the daily rewards: a cream card in a soft edge; lit, a gold card in a bright edge.
void PaintDayTile(Canvas& c, Color edge, Color face) {
    const Vector2 s = c.Size();
    c.FillRoundedRect(0, 0, s.x, s.y, 40, Paint::Solid(edge));
    // Inset by 8 with the radius cut by the same 8, from 40 to 32, so that both corners share a
    // centre and the edge is equally wide all the way round.
    c.FillRoundedRect(8, 8, s.x - 16, s.y - 16, 32, Paint::Solid(face));
}

void PaintDailyTile(Canvas& c) {
    PaintDayTile(c, Rgb(214, 196, 168), Rgb(255, 246, 228));
}

void PaintDailyTileLit(Canvas& c) {
    PaintDayTile(c, Rgb(255, 250, 214), Rgb(255, 196, 52));
}

void PaintCircle(Canvas& c) {
    const float r = c.Size().x / 2;
    // One pixel short of the canvas edge, which leaves room for the smoothed rim.
    c.FillCircle(r, r, r - 1, Paint::Solid(WHITE));
}

void PaintRing(Canvas& c) {
    const float r = c.Size().x / 2;
    // The line is centred on its radius, so at 256 pixels (r = 128) it covers 106 to 126 and stays
    // inside the canvas.
    c.StrokeCircle(r, r, r - 12, 20, Paint::Solid(WHITE));
}

void PaintDot(Canvas& c) {
    const float r = c.Size().x / 2;
    // The outer colour is white at alpha 0, not black, so only the opacity changes towards the rim
    // and a tint keeps its hue.
    c.FillCircle(r, r, r, Paint::Radial({r, r}, r, WHITE, {1, 1, 1, 0}));
}

void PaintGlow(Canvas& c) {
    const float r = c.Size().x / 2;
    c.FillCircle(r, r, r, Paint::Radial({r, r}, r, {1, 1, 1, 0.85f}, {1, 1, 1, 0}));
}

void PaintSparkle(Canvas& c) {
    const float r = c.Size().x / 2;
    // The soft halo goes first, under the star; at 128 pixels it reaches 28.8 from the centre and
    // the star's four thin points reach 62.
    c.FillCircle(r, r, r * 0.45f, Paint::Radial({r, r}, r * 0.45f, {1, 1, 1, 0.7f}, {1, 1, 1, 0}));
    c.FillStar(r, r, r - 2, r * 0.16f, 4, 0, Paint::Solid(WHITE));
}

void PaintStar(Canvas& c) {
    const float r = c.Size().x / 2;
    // A five-pointed star reaches less far down than up, so its centre is lowered. At 256 pixels
    // the centre is at 135.7, the top point at 11.7 and the lowest points near 236; centred at 128
    // the gaps would be 4 above and about 28 below.
    c.FillStar(r, r * 1.06f, r - 4, r * 0.45f, 5, 0, Paint::Solid(WHITE));
}

void PaintShadow(Canvas& c) {
    const Vector2 s = c.Size();
    // The gradient is round and turns clear at half the width, 64 on a 128 by 64 canvas, so the
    // fade ends the shadow left and right while the ellipse bounds it above and below.
    c.FillEllipse(s.x / 2, s.y / 2, s.x / 2, s.y / 2,
                  Paint::Radial({s.x / 2, s.y / 2}, s.x / 2, {0, 0, 0, 0.45f}, {0, 0, 0, 0}));
}

void PaintCoin(Canvas& c) {
    const float r = c.Size().x / 2;
    c.FillCircle(r, r + 6, r - 8, Paint::Solid(Rgb(176, 106, 18)));  // the coin's edge, seen below it
    // The face has the same radius as the edge disc but sits 6 pixels higher, so a crescent of the
    // edge shows below. At 256 pixels the edge ends at 254, still on the canvas.
    c.FillCircle(r, r, r - 8, Paint::Linear({0, 0}, Rgb(255, 226, 92), {0, 2 * r}, Rgb(236, 158, 28)));
    c.StrokeCircle(r, r, r - 34, 10, Paint::Solid(Rgb(214, 134, 20)));
    // Its radius, r - 40, ends just inside the darker ring, whose inner side is at r - 39.
    c.FillCircle(r, r, r - 40, Paint::Linear({0, 0}, Rgb(255, 208, 64), {0, 2 * r}, Rgb(250, 180, 40)));
    c.FillStar(r, r + 4, r * 0.42f, r * 0.19f, 5, 0, Paint::Solid(Rgb(255, 241, 168)));
    c.FillEllipse(r * 0.62f, r * 0.52f, r * 0.22f, r * 0.11f, Paint::Solid({1, 1, 1, 0.55f}));
}

void PaintGem(Canvas& c) {
    const float w = c.Size().x, h = c.Size().y;
    const Vector2 tl{w * 0.28f, h * 0.14f}, tr{w * 0.72f, h * 0.14f}, r{w * 0.95f, h * 0.38f},
        l{w * 0.05f, h * 0.38f}, bottom{w * 0.5f, h * 0.92f};
    // The whole outline comes first; the lighter crown and the middle facet are laid over it and
    // share its corners, so a moved corner moves them together.
    c.FillPolygon({l, tl, tr, r, bottom},
                  Paint::Linear({0, 0}, Rgb(120, 220, 255), {0, h}, Rgb(30, 90, 230)));
    c.FillPolygon({l, tl, tr, r},
                  Paint::Linear({0, 0}, Rgb(190, 245, 255), {0, h * 0.4f}, Rgb(90, 190, 255)));
    c.FillPolygon({{w * 0.36f, h * 0.38f}, {w * 0.64f, h * 0.38f}, bottom},
                  Paint::Linear({0, h * 0.4f}, Rgb(150, 230, 255), {0, h}, Rgb(60, 140, 250)));
    const Paint edge = Paint::Solid({1, 1, 1, 0.6f});
    c.DrawLine(l.x, l.y, r.x, r.y, 3, edge);
    c.DrawLine(tl.x, tl.y, w * 0.36f, h * 0.38f, 3, edge);
    c.DrawLine(tr.x, tr.y, w * 0.64f, h * 0.38f, 3, edge);
    c.FillStar(w * 0.3f, h * 0.26f, w * 0.1f, w * 0.02f, 4, 0, Paint::Solid(WHITE));
}

// A closed box in two tones with a lid and a ribbon.
void PaintBoxIn(Canvas& c, Color light, Color dark, Color ribbon, Color ribbonDark) {
    const float w = c.Size().x, h = c.Size().y;
    c.FillEllipse(w * 0.5f, h * 0.93f, w * 0.42f, h * 0.05f, Paint::Solid({0, 0, 0, 0.25f}));
    c.FillRoundedRect(w * 0.12f, h * 0.36f, w * 0.76f, h * 0.54f, w * 0.05f,
                      Paint::Linear({0, h * 0.36f}, light, {0, h * 0.9f}, dark));
    // The lid starts above the body and ends at 0.4 h, 0.04 h below the body's top, so no gap
    // shows between them; its shadow starts right where it ends.
    c.FillRoundedRect(w * 0.06f, h * 0.22f, w * 0.88f, h * 0.18f, w * 0.05f,
                      Paint::Linear({0, h * 0.22f}, light, {0, h * 0.4f}, dark));
    c.FillRect(w * 0.12f, h * 0.4f, w * 0.76f, h * 0.04f, Paint::Solid({0, 0, 0, 0.18f}));
    // Drawn after the lid and its shadow, since the ribbon runs over both, from the lid's top at
    // 0.22 h down to the body's foot at 0.9 h.
    c.FillRect(w * 0.43f, h * 0.22f, w * 0.14f, h * 0.68f,
               Paint::Linear({w * 0.43f, 0}, ribbon, {w * 0.57f, 0}, ribbonDark));
    // The bow: two loops and a knot.
    c.FillEllipse(w * 0.36f, h * 0.16f, w * 0.13f, h * 0.08f, Paint::Solid(ribbon));
    c.FillEllipse(w * 0.64f, h * 0.16f, w * 0.13f, h * 0.08f, Paint::Solid(ribbon));
    c.FillEllipse(w * 0.36f, h * 0.16f, w * 0.06f, h * 0.035f, Paint::Solid(ribbonDark));
    c.FillEllipse(w * 0.64f, h * 0.16f, w * 0.06f, h * 0.035f, Paint::Solid(ribbonDark));
    c.FillCircle(w * 0.5f, h * 0.19f, w * 0.07f, Paint::Solid(ribbonDark));
    c.FillRoundedRect(w * 0.16f, h * 0.25f, w * 0.2f, h * 0.05f, h * 0.025f, Paint::Solid({1, 1, 1, 0.35f}));
}

void PaintBox(Canvas& c) {
    PaintBoxIn(c, Rgb(140, 110, 245), Rgb(86, 62, 200), Rgb(255, 214, 90), Rgb(232, 160, 40));
}

void PaintGoldenBox(Canvas& c) {
    PaintBoxIn(c, Rgb(255, 222, 96), Rgb(228, 150, 30), Rgb(236, 66, 96), Rgb(180, 30, 70));
    const float w = c.Size().x, h = c.Size().y;
    c.FillStar(w * 0.78f, h * 0.5f, w * 0.08f, w * 0.018f, 4, 0, Paint::Solid(WHITE));
    c.FillStar(w * 0.24f, h * 0.72f, w * 0.05f, w * 0.012f, 4, 0, Paint::Solid(WHITE));
}

}  // namespace

void BuiltInPictures::Register(PictureBook& book) {
    book.RegisterPicture(
        "white", [](Canvas& c) { c.Clear(WHITE); }, 4, 4);
    // The mark holds because the painter above clears every pixel to opaque white; a change to
    // that painter must keep this true.
    book.MarkSolidWhite("white");
    // The slice border of 44 exceeds the corner radius of 40, so each corner lies whole in its
    // slice and the 8 pixels left in the middle (96 - 2 * 44) are straight edge or flat fill.
    book.RegisterPicture("rounded", PaintRounded, 96, 96, 44);
    book.RegisterPicture("roundedOutline", PaintRoundedOutline, 96, 96, 44);
    book.RegisterPicture("dailyTile", PaintDailyTile, 96, 96, 44);
    book.RegisterPicture("dailyTileLit", PaintDailyTileLit, 96, 96, 44);
    book.RegisterPicture("circle", PaintCircle, 256, 256);
    book.RegisterPicture("ring", PaintRing, 256, 256);
    book.RegisterPicture("dot", PaintDot, 64, 64);
    book.RegisterPicture("glow", PaintGlow, 256, 256);
    book.RegisterPicture("sparkle", PaintSparkle, 128, 128);
    book.RegisterPicture("star", PaintStar, 256, 256);
    book.RegisterPicture("shadow", PaintShadow, 128, 64);
    book.RegisterPicture("coin", PaintCoin, 256, 256);
    book.RegisterPicture("gem", PaintGem, 256, 256);
    book.RegisterPicture("box", PaintBox, 256, 256);
    book.RegisterPicture("goldenBox", PaintGoldenBox, 256, 256);
}

}  // namespace quorvane
