/*
 * Draws button icons, a pointing hand and a present as layered smooth-edged shapes, then enters
 * the painters in the picture book by name. Each painter takes the canvas width as its unit `s`
 * and gives positions and sizes as fractions of it; the height is not read, so the canvas must be
 * square. Shapes are laid over one another, so the order of calls decides what shows: the body
 * comes first, marks and covering pieces after it. Most icons are a white body with translucent
 * dark marks, while the present and the hand bring colours of their own. No state is kept between
 * painters.
 */
#include "art/GamePictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "art/Canvas.h"
#include "art/PictureBook.h"
#include "art/TvPictures.h"
#include "art/WheelPictures.h"

namespace quorvane {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr Color WHITE = Color::White();
// Inner lines of an icon: a see-through darkening that reads on any button colour.
constexpr Color SHADE{0, 0, 0, 0.28f};

Paint White() {
    return Paint::Solid(WHITE);
}

// A shopping cart.
void PaintShop(Canvas& c) {
    const float s = c.Size().x;
    c.DrawLine(s * 0.08f, s * 0.2f, s * 0.24f, s * 0.2f, s * 0.07f, White());
    c.FillPolygon(
        {{s * 0.22f, s * 0.28f}, {s * 0.9f, s * 0.28f}, {s * 0.8f, s * 0.64f}, {s * 0.32f, s * 0.64f}},
        White());
    c.DrawLine(s * 0.24f, s * 0.2f, s * 0.34f, s * 0.72f, s * 0.07f, White());
    // The rail starts 0.02 s below the handle's end; the round ends of both lines overlap there
    // and join them.
    c.DrawLine(s * 0.34f, s * 0.74f, s * 0.82f, s * 0.74f, s * 0.06f, White());
    c.FillCircle(s * 0.4f, s * 0.86f, s * 0.07f, White());
    c.FillCircle(s * 0.76f, s * 0.86f, s * 0.07f, White());
    c.DrawLine(s * 0.5f, s * 0.34f, s * 0.5f, s * 0.58f, s * 0.04f, Paint::Solid(SHADE));
    // The second bar leans from 0.66 to 0.64 to follow the basket's tapering right side.
    c.DrawLine(s * 0.66f, s * 0.34f, s * 0.64f, s * 0.58f, s * 0.04f, Paint::Solid(SHADE));
}

// A prize wheel with its pointer.
void PaintSpin(Canvas& c) {
    const float s = c.Size().x;
    const float cx = s * 0.5f, cy = s * 0.55f, r = s * 0.38f;
    c.FillCircle(cx, cy, r, White());
    // Steps of two shade every other eighth: 0 to 45 degrees, 90 to 135 and so on, leaving four
    // white wedges between them.
    for (int i = 0; i < 8; i += 2) {
        const float a0 = i * PI / 4, a1 = (i + 1) * PI / 4;
        // The corner at the middle angle bends the outer edge, so that it follows the circle more
        // closely than one straight chord would. The factor 0.92 keeps a white rim of 0.08 r,
        // about 4 pixels at a width of 128.
        c.FillPolygon({{cx, cy},
                       {cx + r * 0.92f * std::cos(a0), cy + r * 0.92f * std::sin(a0)},
                       {cx + r * 0.92f * std::cos((a0 + a1) / 2), cy + r * 0.92f * std::sin((a0 + a1) / 2)},
                       {cx + r * 0.92f * std::cos(a1), cy + r * 0.92f * std::sin(a1)}},
                      Paint::Solid(SHADE));
    }
    c.FillCircle(cx, cy, s * 0.07f, White());
    // The tip reaches down to 0.22 s while the wheel's top is at 0.17 s, so the pointer must come
    // after the wedges to lie over them.
    c.FillPolygon({{cx - s * 0.09f, s * 0.04f}, {cx + s * 0.09f, s * 0.04f}, {cx, s * 0.22f}}, White());
}

// A calendar page.
void PaintDaily(Canvas& c) {
    const float s = c.Size().x;
    c.FillRoundedRect(s * 0.12f, s * 0.18f, s * 0.76f, s * 0.7f, s * 0.08f, White());
    c.FillRect(s * 0.12f, s * 0.34f, s * 0.76f, s * 0.04f, Paint::Solid(SHADE));
    // The binding rings run from 0.08 to 0.28 s and the page starts at 0.18 s: white on white,
    // only their upper halves stand out.
    c.FillRoundedRect(s * 0.28f, s * 0.08f, s * 0.08f, s * 0.2f, s * 0.04f, White());
    c.FillRoundedRect(s * 0.64f, s * 0.08f, s * 0.08f, s * 0.2f, s * 0.04f, White());
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            // The last cell ends at 0.2 + 3 * 0.16 + 0.1 = 0.78 s across and 0.45 + 2 * 0.13 +
            // 0.08 = 0.79 s down, inside the page's edges at 0.88 s. More rows or columns need
            // smaller steps.
            c.FillRoundedRect(s * (0.2f + col * 0.16f), s * (0.45f + row * 0.13f), s * 0.1f, s * 0.08f,
                              s * 0.02f, Paint::Solid(SHADE));
        }
    }
}

// A clipboard with ticked lines.
void PaintTasks(Canvas& c) {
    const float s = c.Size().x;
    c.FillRoundedRect(s * 0.16f, s * 0.12f, s * 0.68f, s * 0.8f, s * 0.08f, White());
    c.FillRoundedRect(s * 0.36f, s * 0.06f, s * 0.28f, s * 0.12f, s * 0.04f, Paint::Solid(SHADE));
    for (int i = 0; i < 3; ++i) {
        const float y = s * (0.36f + i * 0.17f);
        c.DrawLine(s * 0.26f, y, s * 0.32f, y + s * 0.05f, s * 0.04f, Paint::Solid(SHADE));
        c.DrawLine(s * 0.32f, y + s * 0.05f, s * 0.4f, y - s * 0.05f, s * 0.04f, Paint::Solid(SHADE));
        c.DrawLine(s * 0.48f, y, s * 0.74f, y, s * 0.045f, Paint::Solid(SHADE));
    }
}

// A trophy.
void PaintLeaderboard(Canvas& c) {
    const float s = c.Size().x;
    // The handles are whole rings; the cup painted next covers their inner sides.
    c.StrokeCircle(s * 0.26f, s * 0.34f, s * 0.12f, s * 0.06f, White());
    c.StrokeCircle(s * 0.74f, s * 0.34f, s * 0.12f, s * 0.06f, White());
    c.FillShape(
        s * 0.2f, s * 0.1f, s * 0.8f, s * 0.7f,
        [s](float x, float y) {
            // A cup: the lower half of an ellipse under a flat brim.
            const float dx = (x - s * 0.5f) / (s * 0.28f), dy = (y - s * 0.16f) / (s * 0.48f);
            // Scaling by the half width turns the ratio back into pixels, exact at the sides and
            // less than the true distance towards the bottom, where the half height is 0.48 s.
            const float bowl = (std::sqrt(dx * dx + dy * dy) - 1) * s * 0.28f;
            // The larger of two distances keeps only what is inside both. At (0.5 s, 0.4 s) they
            // are -0.14 s and -0.24 s, so the point is filled; at (0.5 s, 0.1 s) the brim gives
            // +0.06 s and cuts it off, although the ellipse contains it.
            return std::max(bowl, s * 0.16f - y);
        },
        White());
    // The stem starts above the cup's lowest point at 0.64 s, so the two overlap without a gap.
    c.FillRect(s * 0.45f, s * 0.6f, s * 0.1f, s * 0.16f, White());
    c.FillRoundedRect(s * 0.28f, s * 0.76f, s * 0.44f, s * 0.14f, s * 0.04f, White());
    c.FillStar(s * 0.5f, s * 0.34f, s * 0.1f, s * 0.045f, 5, 0, Paint::Solid(SHADE));
}

// A cog wheel.
void PaintSettings(Canvas& c) {
    const float s = c.Size().x;
    const float cx = s * 0.5f, cy = s * 0.5f;
    c.FillShape(
        0, 0, s, s,
        [=](float x, float y) {
            const float dx = x - cx, dy = y - cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::atan2(dy, dx);
            // Eight teeth: the rim swells where the wave is high, squared off at the tips.
            const float wave = std::clamp(std::cos(8 * a) * 2.2f, -1.0f, 1.0f);
            // The rim lies at 0.43 s on a tooth and at 0.29 s in a gap.
            const float outer = s * (0.36f + 0.07f * wave);
            // The second term cuts the hub out: at d = 0.05 s it is +0.08 s, outside the shape, so
            // the middle stays unpainted instead of being shaded.
            return std::max(d - outer, s * 0.13f - d);
        },
        White());
}

// A lightning bolt.
void PaintBoost(Canvas& c) {
    const float s = c.Size().x;
    // The corners walk once round a concave outline, with notches at (0.46, 0.56) and (0.53, 0.4).
    // Keep their order when moving them: FillPolygon does not allow crossing edges.
    c.FillPolygon({{s * 0.58f, s * 0.04f},
                   {s * 0.2f, s * 0.56f},
                   {s * 0.46f, s * 0.56f},
                   {s * 0.36f, s * 0.96f},
                   {s * 0.8f, s * 0.4f},
                   {s * 0.53f, s * 0.4f},
                   {s * 0.66f, s * 0.04f}},
                  White());
}

// A rocket rising: the body with its window, two fins and the flame under it.
void PaintRocket(Canvas& c) {
    const float s = c.Size().x;
    c.FillPolygon({{s * 0.5f, s * 0.04f},
                   {s * 0.66f, s * 0.26f},
                   {s * 0.66f, s * 0.7f},
                   {s * 0.34f, s * 0.7f},
                   {s * 0.34f, s * 0.26f}},
                  White());
    c.FillPolygon({{s * 0.34f, s * 0.46f}, {s * 0.18f, s * 0.74f}, {s * 0.34f, s * 0.68f}}, White());
    c.FillPolygon({{s * 0.66f, s * 0.46f}, {s * 0.82f, s * 0.74f}, {s * 0.66f, s * 0.68f}}, White());
    c.FillCircle(s * 0.5f, s * 0.36f, s * 0.08f, Paint::Solid(SHADE));
    // The flame starts 0.04 s below the body; as both are white, only this gap tells them apart.
    c.FillPolygon({{s * 0.4f, s * 0.74f}, {s * 0.6f, s * 0.74f}, {s * 0.5f, s * 0.96f}}, White());
}

// A screen with a play mark: a video to watch.
void PaintAd(Canvas& c) {
    const float s = c.Size().x;
    c.FillRoundedRect(s * 0.08f, s * 0.2f, s * 0.84f, s * 0.6f, s * 0.1f, White());
    // The corners' average x is (0.42 + 0.66 + 0.42) / 3 = 0.5, so the triangle balances on the
    // middle of the screen, though its extent is not centred.
    c.FillPolygon({{s * 0.42f, s * 0.35f}, {s * 0.66f, s * 0.5f}, {s * 0.42f, s * 0.65f}},
                  Paint::Solid(SHADE));
}

// A wrapped present: a red box under its lid, a gold ribbon across both and a bow on top.
void PaintPresent(Canvas& c) {
    const float s = c.Size().x;
    // Teal paper with white dots and a magenta ribbon: no box of the board wears these colours (the closed
    // box is violet and gold, the golden box gold and red), so the present never reads as one of them.
    constexpr Color WRAP{0.10f, 0.74f, 0.70f, 1};
    constexpr Color WRAP_DARK{0.05f, 0.52f, 0.52f, 1};
    constexpr Color DOT{1, 1, 1, 0.85f};
    constexpr Color RIBBON{0.93f, 0.22f, 0.62f, 1};
    constexpr Color RIBBON_DARK{0.70f, 0.10f, 0.44f, 1};
    c.FillRoundedRect(s * 0.14f, s * 0.44f, s * 0.72f, s * 0.5f, s * 0.05f, Paint::Solid(WRAP));
    // The lid, painted next, reaches down to 0.47 s and leaves only the strip from there to 0.5 s
    // visible, as the lid's shadow on the box.
    c.FillRect(s * 0.14f, s * 0.44f, s * 0.72f, s * 0.06f, Paint::Solid(WRAP_DARK));
    c.FillRoundedRect(s * 0.08f, s * 0.3f, s * 0.84f, s * 0.17f, s * 0.05f, Paint::Solid(WRAP));
    // Only the first pair spells out its type; the bare braces after it rely on that for the
    // list's element type.
    for (const auto& [x, y] : {std::pair{0.24f, 0.6f},
                               {0.32f, 0.82f},
                               {0.7f, 0.62f},
                               {0.76f, 0.84f},
                               {0.2f, 0.38f},
                               {0.8f, 0.38f}}) {
        c.FillCircle(s * x, s * y, s * 0.035f, Paint::Solid(DOT));
    }
    c.FillRect(s * 0.43f, s * 0.3f, s * 0.14f, s * 0.64f, Paint::Solid(RIBBON));
    // The ribbon has covered the lid's shadow, so a darker strip across it carries the shading on.
    c.FillRect(s * 0.43f, s * 0.44f, s * 0.14f, s * 0.04f, Paint::Solid(RIBBON_DARK));
    c.FillCircle(s * 0.36f, s * 0.2f, s * 0.12f, Paint::Solid(RIBBON));
    c.FillCircle(s * 0.64f, s * 0.2f, s * 0.12f, Paint::Solid(RIBBON));
    c.FillCircle(s * 0.36f, s * 0.2f, s * 0.05f, Paint::Solid(RIBBON_DARK));
    c.FillCircle(s * 0.64f, s * 0.2f, s * 0.05f, Paint::Solid(RIBBON_DARK));
    // The knot comes last: it bridges the gap between the loops, from 0.48 to 0.52 s, and overlaps
    // the top of the lid.
    c.FillCircle(s * 0.5f, s * 0.27f, s * 0.07f, Paint::Solid(RIBBON_DARK));
}

// A bin with its lid.
void PaintTrash(Canvas& c) {
    const float s = c.Size().x;
    c.FillRoundedRect(s * 0.16f, s * 0.18f, s * 0.68f, s * 0.1f, s * 0.04f, White());
    c.FillRoundedRect(s * 0.4f, s * 0.08f, s * 0.2f, s * 0.12f, s * 0.04f, White());
    // The bin starts at 0.32 s, below the lid's end at 0.28 s; the clear gap keeps the two white
    // pieces apart.
    c.FillPolygon(
        {{s * 0.22f, s * 0.32f}, {s * 0.78f, s * 0.32f}, {s * 0.72f, s * 0.92f}, {s * 0.28f, s * 0.92f}},
        White());
    for (float x : {0.38f, 0.5f, 0.62f}) {
        c.DrawLine(s * x, s * 0.42f, s * x, s * 0.82f, s * 0.045f, Paint::Solid(SHADE));
    }
}

// A pointing hand, its fingertip at the top left: white with a dark outline, so that it reads on any
// tile and any piece.
void PaintHand(Canvas& c) {
    const float s = c.Size().x;
    // Lays down the whole hand, each piece grown by `grow` * s on every side. Boxes move out by g
    // and gain 2 g in size, and radii gain g, so rounded ends stay round: the finger's 0.085 is
    // half of 0.17, and grown by 0.03 its 0.115 is half of 0.23. A line's width counts both sides,
    // hence 2 g.
    const auto shapes = [&](float grow, const Paint& paint) {
        const float g = s * grow;
        c.FillRoundedRect(s * 0.36f - g, s * 0.04f - g, s * 0.17f + 2 * g, s * 0.6f + 2 * g, s * 0.085f + g,
                          paint);
        c.FillRoundedRect(s * 0.3f - g, s * 0.4f - g, s * 0.52f + 2 * g, s * 0.42f + 2 * g, s * 0.14f + g,
                          paint);
        for (float x : {0.6f, 0.72f}) {
            c.FillCircle(s * x, s * 0.44f, s * 0.085f + g, paint);
        }
        c.DrawLine(s * 0.36f, s * 0.62f, s * 0.2f, s * 0.44f, s * 0.13f + 2 * g, paint);
        c.FillRoundedRect(s * 0.36f - g, s * 0.8f - g, s * 0.42f + 2 * g, s * 0.16f + 2 * g, s * 0.04f + g,
                          paint);
    };
    // All dark pieces go down before any white one, so the outline shows only around the joined
    // hand. Outlining piece by piece would draw dark edges across it. The fingertip starts at 0.04
    // s, so growing by more than that would run off the picture.
    shapes(0.03f, Paint::Solid(Color{0.12f, 0.1f, 0.22f, 1}));
    shapes(0, White());
    // The cuff repeats the last box of `shapes` at its ungrown size, so the two must be changed
    // together to keep the outline even.
    c.FillRoundedRect(s * 0.36f, s * 0.8f, s * 0.42f, s * 0.16f, s * 0.04f,
                      Paint::Solid(Color{0.27f, 0.45f, 0.93f, 1}));
    for (float x : {0.6f, 0.72f}) {
        c.DrawLine(s * x, s * 0.5f, s * x, s * 0.6f, s * 0.02f, Paint::Solid(SHADE));
    }
}

}  // namespace

// Every painter here gets the same width and height, which gives the square canvas their fractions
// count on. The wheel and television pictures go into the same book through their own classes, so
// one call here registers them too.
void GamePictures::Register(PictureBook& pictures) {
    pictures.RegisterPicture("iconShop", PaintShop, ICON_SIZE, ICON_SIZE);
    pictures.RegisterPicture("iconSpin", PaintSpin, ICON_SIZE, ICON_SIZE);
    pictures.RegisterPicture("iconDaily", PaintDaily, ICON_SIZE, ICON_SIZE);
    pictures.RegisterPicture("iconTasks", PaintTasks, ICON_SIZE, ICON_SIZE);
    pictures.RegisterPicture("iconLeaderboard", PaintLeaderboard, ICON_SIZE, ICON_SIZE);
    pictures.RegisterPicture("iconSettings", PaintSettings, ICON_SIZE, ICON_SIZE);
    pictures.RegisterPicture("iconBoost", PaintBoost, ICON_SIZE, ICON_SIZE);
    pictures.RegisterPicture("iconTrash", PaintTrash, ICON_SIZE, ICON_SIZE);
    pictures.RegisterPicture("iconRocket", PaintRocket, ICON_SIZE, ICON_SIZE);
    pictures.RegisterPicture("iconAd", PaintAd, ICON_SIZE, ICON_SIZE);
    pictures.RegisterPicture("hand", PaintHand, ICON_SIZE, ICON_SIZE);
    pictures.RegisterPicture("present", PaintPresent, ICON_SIZE, ICON_SIZE);
    WheelPictures::Register(pictures);
    TvPictures::RegisterAll(pictures);
}

}  // namespace quorvane
