/*
 * Paints a six-sector wheel and a pointer from plain shapes and registers both painters by name.
 * PaintWheel works from the back to the front: rim disc, sector wedges, dividers, studs, hub. Its
 * angles pass through At, so the wedges and the lines between them agree on where a sector ends.
 */
#include "art/WheelPictures.h"

#include <array>
#include <cmath>
#include <vector>

#include "art/Canvas.h"

namespace quorvane {

namespace {

constexpr float PI = 3.14159265f;
constexpr float SECTOR_DEGREES = 360.0f / WheelPictures::SECTORS;

Color Rgb(int r, int g, int b, float a = 1) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

// The canvas point `radius` from the centre at `degrees` counter-clockwise from the top.
Vector2 At(Vector2 centre, float radius, float degrees) {
    // Since y grows downwards, 0 degrees gives centre.y - radius, the top, and 90 gives centre.x -
    // radius, the left.
    const float a = degrees * PI / 180.0f;
    return {centre.x - radius * std::sin(a), centre.y - radius * std::cos(a)};
}

void PaintWheel(Canvas& c) {
    // Half the width serves for both axes, so the canvas has to be square.
    const float r = c.Size().x / 2;
    const Vector2 centre{r, r};
    const std::array<Color, WheelPictures::SECTORS> colors{Rgb(236, 72, 112), Rgb(255, 196, 54),
                                                           Rgb(64, 170, 255), Rgb(250, 128, 40),
                                                           Rgb(60, 200, 120), Rgb(150, 92, 240)};
    c.FillCircle(r, r, r - 2, Paint::Solid(Rgb(52, 40, 110)));
    const float inner = r - 16;
    for (int k = 0; k < WheelPictures::SECTORS; ++k) {
        const float mid = k * SECTOR_DEGREES;
        std::vector<Vector2> wedge{centre};
        // Thirteen points in steps of 5 degrees draw the arc; sector 0 runs from -30 to 30.
        for (int s = 0; s <= 12; ++s) {
            wedge.push_back(At(centre, inner, mid - SECTOR_DEGREES / 2 + s * SECTOR_DEGREES / 12));
        }
        c.FillPolygon(wedge, Paint::Solid(colors[static_cast<size_t>(k)]));
    }
    const Paint divider = Paint::Solid({1, 1, 1, 0.85f});
    for (int k = 0; k < WheelPictures::SECTORS; ++k) {
        const Vector2 edge = At(centre, inner, k * SECTOR_DEGREES + SECTOR_DEGREES / 2);
        c.DrawLine(centre.x, centre.y, edge.x, edge.y, 5, divider);
    }
    // Studs on the rim between the sectors, and the hub.
    for (int k = 0; k < WheelPictures::SECTORS * 2; ++k) {
        // Twelve studs, 30 degrees apart: k = 0 falls on the divider at 30, k = 1 at 60, in the
        // middle of sector 1.
        const Vector2 stud = At(centre, r - 9, k * SECTOR_DEGREES / 2 + SECTOR_DEGREES / 2);
        c.FillCircle(stud.x, stud.y, 5, Paint::Solid(Rgb(255, 232, 150)));
    }
    c.FillCircle(r, r, r * 0.16f, Paint::Solid(Rgb(52, 40, 110)));
    c.FillCircle(r, r, r * 0.1f, Paint::Solid(Rgb(255, 214, 90)));
}

void PaintWheelPointer(Canvas& c) {
    const float w = c.Size().x, h = c.Size().y;
    c.FillPolygon({{w * 0.08f, h * 0.06f}, {w * 0.92f, h * 0.06f}, {w * 0.5f, h * 0.96f}},
                  Paint::Solid(Color::White()));
}

}  // namespace

void WheelPictures::Register(PictureBook& book) {
    book.RegisterPicture("wheel", PaintWheel, 512, 512);
    book.RegisterPicture("wheelPointer", PaintWheelPointer, 96, 96);
}

}  // namespace quorvane
