// The fonts' half of the text cache in the browser: stb_truetype with the DejaVu fonts the desktop uses,
// packed into the build's data at the desktop's paths. Lines are laid out as the desktop lays them: the
// line height is the face's ascent to descent, lines follow one another at that height, each line is
// aligned within the widest, and the pen moves by whole pixels (the desktop's light hinting).

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "render/TextCache.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

struct _TTF_Font {
    std::shared_ptr<const std::vector<unsigned char>> file;
    stbtt_fontinfo info{};
    float scale = 1;
    int ascent = 0;  // pixels above the baseline
    int height = 0;  // pixels from the top of a line to the top of the next
};

namespace quorvane {

namespace {

std::shared_ptr<const std::vector<unsigned char>> ReadFont(const char* path) {
    // Each face is read once and shared by all its sizes.
    static std::shared_ptr<const std::vector<unsigned char>> regular, bold;
    auto& kept = std::string(path) == TextCache::BOLD_FONT ? bold : regular;
    if (kept)
        return kept;
    std::FILE* f = std::fopen(path, "rb");
    if (!f)
        return nullptr;
    auto bytes = std::make_shared<std::vector<unsigned char>>();
    unsigned char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes->insert(bytes->end(), buffer, buffer + n);
    std::fclose(f);
    kept = bytes;
    return kept;
}

_TTF_Font* Open(const char* path, int points) {
    auto file = ReadFont(path);
    if (!file || file->empty())
        return nullptr;
    auto font = std::make_unique<_TTF_Font>();
    font->file = file;
    if (!stbtt_InitFont(&font->info, file->data(), stbtt_GetFontOffsetForIndex(file->data(), 0)))
        return nullptr;
    // A point is a pixel of the em, as the desktop's rasteriser sizes faces at 72 dots an inch.
    font->scale = stbtt_ScaleForMappingEmToPixels(&font->info, static_cast<float>(points));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &gap);
    font->ascent = static_cast<int>(std::ceil(ascent * font->scale));
    font->height = static_cast<int>(std::ceil((ascent - descent) * font->scale));
    return font.release();
}

// The code points of UTF-8 text; a byte that starts no well-formed character stands for itself.
std::vector<int> CodePoints(const std::string& text) {
    std::vector<int> out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        int cp = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(length);
    }
    return out;
}

struct Line {
    std::vector<int> glyphs;
    std::vector<int> pens;  // where each glyph's origin lies, whole pixels
    int width = 0;
};

Line Measure(const _TTF_Font& font, const std::vector<int>& glyphs) {
    Line line;
    line.glyphs = glyphs;
    float pen = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (i > 0)
            pen += stbtt_GetCodepointKernAdvance(&font.info, glyphs[i - 1], glyphs[i]) * font.scale;
        line.pens.push_back(static_cast<int>(std::lround(pen)));
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font.info, glyphs[i], &advance, &bearing);
        pen = std::round(pen) + std::round(advance * font.scale);
    }
    line.width = static_cast<int>(std::lround(pen));
    return line;
}

}  // namespace

bool TextCache::StartFonts() {
    _TTF_Font* probe = Open(REGULAR_FONT, 100);
    if (!probe)
        return false;
    lineHeightPerPoint_ = static_cast<float>(probe->height) / 100.0f;
    delete probe;
    return true;
}

void TextCache::StopFonts() {}

TTF_Font* TextCache::Font(bool bold, int pointSize) {
    auto key = std::make_pair(bold, pointSize);
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second;
    TTF_Font* font = ttfStarted_ ? Open(bold ? BOLD_FONT : REGULAR_FONT, pointSize) : nullptr;
    fonts_[key] = font;
    return font;
}

void TextCache::CloseFont(TTF_Font* font) {
    delete font;
}

SDL_Surface* TextCache::RenderWhite(TTF_Font* font, const std::string& text, TextAlignment alignment) {
    std::vector<Line> lines;
    std::vector<int> current;
    for (int cp : CodePoints(text + "\n")) {
        if (cp == '\n') {
            lines.push_back(Measure(*font, current));
            current.clear();
        } else {
            current.push_back(cp);
        }
    }
    int width = 1;
    for (const Line& line : lines)
        width = std::max(width, line.width);
    const int height = std::max(1, font->height * static_cast<int>(lines.size()));
    std::vector<unsigned char> coverage(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    std::vector<unsigned char> glyph;
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        const int left = alignment == TextAlignment::Left    ? 0
                         : alignment == TextAlignment::Right ? width - line.width
                                                             : (width - line.width) / 2;
        const int baseline = static_cast<int>(l) * font->height + font->ascent;
        for (size_t i = 0; i < line.glyphs.size(); ++i) {
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetCodepointBitmapBox(&font->info, line.glyphs[i], font->scale, font->scale, &x0, &y0, &x1,
                                        &y1);
            const int gw = x1 - x0, gh = y1 - y0;
            if (gw <= 0 || gh <= 0)
                continue;
            glyph.assign(static_cast<size_t>(gw) * static_cast<size_t>(gh), 0);
            stbtt_MakeCodepointBitmap(&font->info, glyph.data(), gw, gh, gw, font->scale, font->scale,
                                      line.glyphs[i]);
            const int ox = left + line.pens[i] + x0, oy = baseline + y0;
            for (int y = 0; y < gh; ++y) {
                if (oy + y < 0 || oy + y >= height)
                    continue;
                for (int x = 0; x < gw; ++x) {
                    if (ox + x < 0 || ox + x >= width)
                        continue;
                    unsigned char& there = coverage[static_cast<size_t>(oy + y) * width + ox + x];
                    there = static_cast<unsigned char>(
                        std::min(255, there + glyph[static_cast<size_t>(y) * gw + x]));
                }
            }
        }
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return nullptr;
    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    for (size_t i = 0; i < coverage.size(); ++i)
        pixels[i] = (uint32_t{coverage[i]} << 24) | 0x00FFFFFFu;
    return surface;
}

}  // namespace quorvane
