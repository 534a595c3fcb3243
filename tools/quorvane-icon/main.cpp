// quorvane-icon: paints the game's icons with its own art and writes them as PNGs in the layout of an
// icon theme, ready to install under share/icons/hicolor.
// usage: quorvane-icon OUTDIR

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "art/AppIcon.h"
#include "art/Canvas.h"
#include "art/Palette.h"

namespace quorvane {
namespace {

constexpr const char* USAGE =
    "usage: quorvane-icon OUTDIR\n"
    "\n"
    "Paints the game's icon at every standard size (16 to 512 pixels) as "
    "OUTDIR/SIZExSIZE/apps/quorvane.png,\n"
    "and the two notification icons as OUTDIR/48x48/apps/quorvane-icon_0.png (small: a white\n"
    "television) and OUTDIR/256x256/apps/quorvane-icon_1.png (large: the game's icon).\n";

constexpr int APP_SIZES[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
constexpr int SMALL_NOTIFICATION_SIZE = 48;
constexpr int LARGE_NOTIFICATION_SIZE = 256;
// Makes a rectangle of the canvas clear: a hole in what is painted there.
void Cut(Canvas& canvas, float x0, float y0, float x1, float y1) {
    for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y) {
        for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x)
            canvas.Pixels()[y * canvas.Pitch() + x * 4 + 3] = 0;
    }
}

// The small notification icon: a white television on clear, as desktops tint small icons themselves.
void PaintSmallIcon(Canvas& canvas) {
    const float s = static_cast<float>(canvas.Width());
    const Paint white = Paint::Solid(art::WHITE);
    canvas.DrawLine(s * 0.36f, s * 0.1f, s * 0.5f, s * 0.26f, s * 0.06f, white);
    canvas.DrawLine(s * 0.64f, s * 0.1f, s * 0.5f, s * 0.26f, s * 0.06f, white);
    canvas.FillRoundedRect(s * 0.08f, s * 0.26f, s * 0.84f, s * 0.6f, s * 0.12f, white);
    // The screen and a knob are holes, so the shape reads as a television at any tint.
    Cut(canvas, s * 0.17f, s * 0.34f, s * 0.7f, s * 0.78f);
    Cut(canvas, s * 0.77f, s * 0.41f, s * 0.85f, s * 0.49f);
}

bool Write(const std::filesystem::path& dir, int size, const std::string& name, void (*paint)(Canvas&)) {
    const std::filesystem::path folder = dir / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "error: cannot make %s: %s\n", folder.c_str(), ec.message().c_str());
        return false;
    }
    Canvas canvas(size, size);
    paint(canvas);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(canvas.Pixels(), size, size, 32, canvas.Pitch(),
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        std::fprintf(stderr, "error: %s\n", SDL_GetError());
        return false;
    }
    const std::filesystem::path file = folder / (name + ".png");
    const int saved = IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
    if (saved != 0) {
        std::fprintf(stderr, "error: cannot write %s: %s\n", file.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

int Run(int argc, char** argv) {
    if (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help")) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs(USAGE, stderr);
        return 1;
    }
    const std::filesystem::path dir = argv[1];
    for (int size : APP_SIZES) {
        if (!Write(dir, size, "quorvane", AppIcon::Paint))
            return 1;
    }
    if (!Write(dir, SMALL_NOTIFICATION_SIZE, "quorvane-icon_0", PaintSmallIcon) ||
        !Write(dir, LARGE_NOTIFICATION_SIZE, "quorvane-icon_1", AppIcon::Paint))
        return 1;
    return 0;
}

}  // namespace
}  // namespace quorvane

int main(int argc, char** argv) {
    return quorvane::Run(argc, argv);
}
