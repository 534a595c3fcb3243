// quorvane-art: paints every television of the catalogue into one contact sheet, for review.
// usage: quorvane-art OUT.png [--cell PIXELS] [--dark] [--tiers FIRST-LAST]

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "art/Canvas.h"
#include "art/PictureBook.h"
#include "art/TvPictures.h"
#include "content/TvCatalogue.h"
#include "render/TextCache.h"

namespace quorvane {
namespace {

constexpr const char* USAGE =
    "usage: quorvane-art OUT.png [--cell PIXELS] [--dark] [--tiers FIRST-LAST]\n"
    "\n"
    "Paints every tier's picture and writes them as one PNG, up to eight to a row, each with its tier\n"
    "number and name underneath. --cell shows the pictures at that size (default 200; the pictures\n"
    "are painted at 256 and scaled down smoothly); --dark puts them on a dark background;\n"
    "--tiers shows only those tiers, numbered as on the badges (1 is the first).\n";

constexpr int COLUMNS = 8;

// A picture scaled to `size` pixels by averaging the source pixels under each target pixel.
std::vector<float> Downscale(const Canvas& canvas, int size) {
    // The width serves as the bound on both axes, so the canvas has to be square.
    const int n = canvas.Width();
    std::vector<float> out(static_cast<size_t>(size) * size * 4, 0);
    const float step = static_cast<float>(n) / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Target pixel x covers source columns x0 up to but not including x1. From 256 to 200
            // pixels the step is 1.28, so x = 3 averages columns 3 and 4 (3.84 to 5.12). When
            // enlarging, the step is below 1 and both floors can coincide; x0 + 1 then keeps one
            // source pixel, so `count` is not zero.
            const int x0 = static_cast<int>(std::floor(x * step)),
                      x1 = std::max(x0 + 1, static_cast<int>(std::floor((x + 1) * step)));
            const int y0 = static_cast<int>(std::floor(y * step)),
                      y1 = std::max(y0 + 1, static_cast<int>(std::floor((y + 1) * step)));
            float r = 0, g = 0, b = 0, a = 0;
            int count = 0;
            for (int sy = y0; sy < y1 && sy < n; ++sy) {
                for (int sx = x0; sx < x1 && sx < n; ++sx) {
                    const Color c = canvas.Pixel(sx, sy);
                    // Premultiplied, so that clear pixels do not darken the edges.
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                    ++count;
                }
            }
            float* p = &out[(static_cast<size_t>(y) * size + x) * 4];
            // The colours stay premultiplied in the result; the blending in Run() depends on that
            // and must not multiply by alpha again.
            p[0] = r / count;
            p[1] = g / count;
            p[2] = b / count;
            p[3] = a / count;
        }
    }
    return out;
}

// Parses the arguments, paints the chosen tiers, lays them out on one surface and saves it.
// Returns the process exit code: 0 on success or for the help text, 1 for bad arguments or a
// failed step.
int Run(int argc, char** argv) {
    std::string outPath;
    int cell = 200;
    bool dark = false;
    int first = 1, last = TvCatalogue::COUNT;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last without its value fails the `i + 1 < argc` test and ends up in the
        // "unexpected argument" branch. A value that is not a number reads as 0 here, which the
        // range check after the loop refuses.
        if (arg == "--cell" && i + 1 < argc) {
            cell = std::atoi(argv[++i]);
        } else if (arg == "--dark") {
            dark = true;
        } else if (arg == "--tiers" && i + 1 < argc) {
            // Ensures 1 <= first <= last <= COUNT, which the slice of the catalogue below relies
            // on. A single number such as "3" converts only one field and is refused.
            if (std::sscanf(argv[++i], "%d-%d", &first, &last) != 2 || first < 1 ||
                last > TvCatalogue::COUNT || first > last) {
                std::fprintf(stderr, "error: --tiers wants FIRST-LAST within 1-%d\n", TvCatalogue::COUNT);
                return 1;
            }
        } else if (arg == "-h" || arg == "--help") {
            std::fputs(USAGE, stdout);
            return 0;
        } else if (outPath.empty() && !arg.empty() && arg[0] != '-') {
            // Only the first plain argument is the output path; a second one is reported as
            // unexpected.
            outPath = arg;
        } else {
            std::fprintf(stderr, "error: unexpected argument \"%s\"\n%s", arg.c_str(), USAGE);
            return 1;
        }
    }
    if (outPath.empty()) {
        std::fputs(USAGE, stderr);
        return 1;
    }
    if (cell < 16 || cell > 1024) {
        std::fprintf(stderr, "error: --cell must be between 16 and 1024\n");
        return 1;
    }

    PictureBook registry;
    TvPictures::RegisterAll(registry);
    const std::vector<ObjectInfo> all = TvCatalogue::Entries();
    // Tiers count from 1 and `last` is included: "3-5" takes indices 2, 3 and 4.
    const std::vector<ObjectInfo> entries(all.begin() + (first - 1), all.begin() + last);

    // Painting is what the game pays for when its textures are made: time it alone.
    std::vector<Canvas> canvases;
    // Reserved up front so the vector does not grow and move canvases while the clock runs.
    canvases.reserve(entries.size());
    const auto start = std::chrono::steady_clock::now();
    for (const ObjectInfo& entry : entries) {
        const PictureBook::Picture* picture = registry.Find(entry.objectSprite);
        if (!picture) {
            std::fprintf(stderr, "error: no picture \"%s\" for %s\n", entry.objectSprite.c_str(),
                         entry.name.c_str());
            return 1;
        }
        canvases.emplace_back(picture->width, picture->height);
        registry.Paint(entry.objectSprite, canvases.back());
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    // At the default cell of 200 the label strip is 28 pixels and the padding 10, which makes each
    // tile 220 by 248. The minimums keep the text legible for small cells.
    const int label = std::max(18, cell / 7);
    const int pad = std::max(6, cell / 20);
    const int columns = std::min(COLUMNS, static_cast<int>(entries.size()));
    // Rounds up, so 10 pictures in 8 columns take 2 rows. At least one entry is certain after the
    // range check, so `columns` is not zero.
    const int rows = (static_cast<int>(entries.size()) + columns - 1) / columns;
    const int cellW = cell + 2 * pad, cellH = cell + label + 2 * pad;
    // RGBA32 means the bytes lie in memory as R, G, B, A on every platform; the per-byte blending
    // below needs that order.
    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, columns * cellW, rows * cellH, 32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) {
        std::fprintf(stderr, "error: %s\n", SDL_GetError());
        return 1;
    }
    const Color background = dark ? Color{0.12f, 0.1f, 0.2f, 1} : Color{0.82f, 0.85f, 0.93f, 1};
    const Color tile = dark ? Color{0.18f, 0.16f, 0.28f, 1} : Color{0.93f, 0.94f, 0.98f, 1};
    // Draws straight into the surface's pixels, so the sheet has to outlive this canvas.
    Canvas out(static_cast<uint8_t*>(sheet->pixels), sheet->w, sheet->h, sheet->pitch);
    out.Clear(background);

    if (TTF_Init() != 0) {
        std::fprintf(stderr, "error: %s\n", TTF_GetError());
        return 1;
    }
    const FontFace face(TextCache::BOLD_FONT);
    TTF_Font* font = face.Open(std::max(9, label * 5 / 9));
    if (!font) {
        std::fprintf(stderr, "error: %s\n", TTF_GetError());
        return 1;
    }
    for (size_t i = 0; i < canvases.size(); ++i) {
        // The remainder gives the column and the quotient the row: with 8 columns, picture 10 sits
        // in column 2 of row 1, at (440, 248) for the default cell.
        const int cx = static_cast<int>(i) % columns * cellW, cy = static_cast<int>(i) / columns * cellH;
        out.FillRoundedRect(static_cast<float>(cx + 3), static_cast<float>(cy + 3),
                            static_cast<float>(cellW - 6), static_cast<float>(cellH - 6),
                            static_cast<float>(pad), Paint::Solid(tile));
        const std::vector<float> small = Downscale(canvases[i], cell);
        for (int y = 0; y < cell; ++y) {
            uint8_t* row = static_cast<uint8_t*>(sheet->pixels) + (cy + pad + y) * sheet->pitch;
            for (int x = 0; x < cell; ++x) {
                const float* s = &small[(static_cast<size_t>(y) * cell + x) * 4];
                uint8_t* d = row + (cx + pad + x) * 4;
                for (int k = 0; k < 3; ++k) {
                    // Source-over blending with a premultiplied source: 0.25 at alpha 0.5 over a
                    // byte of 237 gives 0.25 + 0.929 * 0.5 = 0.715, stored as 182. The clamp keeps
                    // rounding errors from wrapping in the byte. The alpha byte is left alone, as
                    // the tile below is opaque already.
                    d[k] = static_cast<uint8_t>(
                        std::lround(std::clamp(s[k] + d[k] / 255.0f * (1 - s[3]), 0.0f, 1.0f) * 255));
                }
            }
        }
        // Adding `first` keeps the catalogue's numbering: with "--tiers 5-8" the first picture is
        // labelled 5.
        const std::string text = std::to_string(static_cast<int>(i) + first) + "  " + entries[i].objectName;
        const SDL_Color ink = dark ? SDL_Color{240, 236, 255, 255} : SDL_Color{42, 31, 61, 255};
        if (SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), ink)) {
            // Centres the text across the tile and within the label strip under the picture.
            SDL_Rect at{cx + (cellW - rendered->w) / 2, cy + pad + cell + (label - rendered->h) / 2,
                        rendered->w, rendered->h};
            SDL_BlitSurface(rendered, nullptr, sheet, &at);
            SDL_FreeSurface(rendered);
        }
    }
    // The font must be closed before TTF_Quit() shuts down the library it belongs to.
    TTF_CloseFont(font);
    TTF_Quit();

    // The result is kept so that the sheet is freed on both outcomes before the error is reported.
    const int saved = IMG_SavePNG(sheet, outPath.c_str());
    SDL_FreeSurface(sheet);
    if (saved != 0) {
        std::fprintf(stderr, "error: cannot write %s: %s\n", outPath.c_str(), IMG_GetError());
        return 1;
    }
    std::printf("painted %zu pictures in %.1f ms; wrote %s\n", canvases.size(), ms, outPath.c_str());
    return 0;
}

}  // namespace
}  // namespace quorvane

// SDL.h renames main on some platforms and calls it from its own entry point, so both parameters
// have to stay.
int main(int argc, char** argv) {
    return quorvane::Run(argc, argv);
}
