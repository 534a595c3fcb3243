// The fonts' half of the text cache on the desktop: SDL2_ttf with DejaVu Sans, and Noto Color Emoji for
// the characters DejaVu lacks.

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Utf8.h"
#include "platform/Log.h"
#include "render/TextCache.h"

namespace quorvane {

bool TextCache::StartFonts() {
    if (TTF_Init() != 0) {
        return false;
    }
    // Measure the face once, so a line height in pixels maps to the right point size.
    if (TTF_Font* probe = Face(false).Open(100)) {
        lineHeightPerPoint_ = static_cast<float>(TTF_FontHeight(probe)) / 100.0f;
        TTF_CloseFont(probe);
    }
    return true;
}

const FontFace& TextCache::Face(bool bold) {
    std::optional<FontFace>& face = bold ? bold_ : regular_;
    if (!face) {
        face.emplace(bold ? BOLD_FONT : REGULAR_FONT);
    }
    return *face;
}

void TextCache::StopFonts() {
    TTF_Quit();
}

TTF_Font* TextCache::Font(bool bold, int pointSize) {
    auto key = std::make_pair(bold, pointSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second;
    }
    TTF_Font* font = ttfStarted_ ? Face(bold).Open(pointSize) : nullptr;
    if (font) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    fonts_[key] = font;
    return font;
}

void TextCache::CloseFont(TTF_Font* font) {
    TTF_CloseFont(font);
}

SDL_Surface* TextCache::RenderWhite(TTF_Font* font, const std::string& text, TextAlignment alignment) {
    TTF_SetFontWrappedAlign(font, alignment == TextAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : alignment == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                      : TTF_WRAPPED_ALIGN_CENTER);
    // Wrap length 0: lines break only at the text's own line breaks.
    return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
}

namespace {

// Characters that belong to the emoji before them: the joiner, the variation selectors, the skin tones,
// the tags of flags and the keycap.
bool JoinsEmoji(char32_t c) {
    return c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0xE0020 && c <= 0xE007F) || c == 0x20E3;
}

// A stretch of one line drawn from one font.
struct Run {
    std::string text;
    bool emoji = false;
};

// The line cut where it changes between the face and the emoji font: a character goes to the emoji font
// when the face lacks it and that font has it.
std::vector<Run> Runs(TTF_Font* face, TTF_Font* emoji, std::string_view line) {
    std::vector<Run> runs;
    size_t i = 0;
    while (i < line.size()) {
        char32_t c = 0;
        size_t length = Utf8::Decode(line, i, c);
        bool fromEmoji = false;
        if (length == 0) {
            length = 1;
        } else if (emoji != nullptr && c >= 0x20 && TTF_GlyphIsProvided32(emoji, c) != 0) {
            const bool following = !runs.empty() && runs.back().emoji && JoinsEmoji(c);
            fromEmoji = following || TTF_GlyphIsProvided32(face, c) == 0;
        }
        if (runs.empty() || runs.back().emoji != fromEmoji)
            runs.push_back({"", fromEmoji});
        runs.back().text.append(line.substr(i, length));
        i += length;
    }
    return runs;
}

// A surface in ARGB8888, the one the text's pictures are put together in.
SDL_Surface* AsArgb(SDL_Surface* surface) {
    if (surface == nullptr || surface->format->format == SDL_PIXELFORMAT_ARGB8888)
        return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

// Width of an emoji run drawn `lineHeight` pixels high.
int ScaledWidth(int width, int emojiHeight, int lineHeight) {
    return emojiHeight > 0
               ? static_cast<int>(std::lround(static_cast<double>(width) * lineHeight / emojiHeight))
               : 0;
}

// One line of runs side by side, `height` pixels high; null for an empty line.
SDL_Surface* RenderLine(TTF_Font* face, TTF_Font* emoji, std::string_view line, SDL_Color colour,
                        int height) {
    std::vector<SDL_Surface*> parts;
    int width = 0;
    bool ok = true;
    for (const Run& run : Runs(face, emoji, line)) {
        SDL_Surface* part = nullptr;
        if (!run.emoji) {
            part = AsArgb(TTF_RenderUTF8_Blended(face, run.text.c_str(), colour));
        } else if (SDL_Surface* drawn =
                       AsArgb(TTF_RenderUTF8_Blended(emoji, run.text.c_str(), {255, 255, 255, 255}))) {
            // The emoji font has one size: its glyphs are scaled to the line.
            const int w = std::max(1, ScaledWidth(drawn->w, drawn->h, height));
            part = SDL_CreateRGBSurfaceWithFormat(0, w, height, 32, SDL_PIXELFORMAT_ARGB8888);
            if (part != nullptr && SDL_SoftStretchLinear(drawn, nullptr, part, nullptr) != 0) {
                SDL_FreeSurface(part);
                part = nullptr;
            }
            SDL_FreeSurface(drawn);
        }
        if (part == nullptr) {
            ok = false;
            break;
        }
        parts.push_back(part);
        width += part->w;
    }
    SDL_Surface* out = ok && width > 0
                           ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)
                           : nullptr;
    int x = 0;
    for (SDL_Surface* part : parts) {
        if (out != nullptr) {
            // The runs lie side by side: each is copied as it is, not blended.
            SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
            SDL_Rect at{x, 0, part->w, std::min(part->h, height)};
            SDL_BlitSurface(part, nullptr, out, &at);
        }
        x += part->w;
        SDL_FreeSurface(part);
    }
    return out;
}

}  // namespace

TTF_Font* TextCache::EmojiFont() {
    if (!triedEmoji_) {
        triedEmoji_ = true;
        if (!emojiFace_)
            emojiFace_.emplace(EMOJI_FONT);
        emojiFont_ = emojiFace_->Ok() ? emojiFace_->Open(EMOJI_POINTS) : nullptr;
        if (!emojiFont_)
            LogInfo(std::string("No colour emoji font (") + EMOJI_FONT + ": " + TTF_GetError() +
                    "): characters the text font lacks are drawn as boxes");
    }
    return emojiFont_;
}

bool TextCache::NeedsFallback(TTF_Font* font, const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        char32_t c = 0;
        const size_t length = Utf8::Decode(text, i, c);
        if (length == 0) {
            ++i;
            continue;
        }
        // DejaVu has every letter of ASCII; only a character the face lacks opens the emoji font (some
        // megabytes) to look it up.
        if (c >= 0x80 && TTF_GlyphIsProvided32(font, c) == 0) {
            TTF_Font* emoji = EmojiFont();
            if (emoji != nullptr && TTF_GlyphIsProvided32(emoji, c) != 0)
                return true;
        }
        i += length;
    }
    return false;
}

SDL_Surface* TextCache::RenderMixed(TTF_Font* font, const std::string& text, TextAlignment alignment,
                                    uint32_t colour) {
    const SDL_Color tint{static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                         static_cast<Uint8>(colour), 255};
    const int height = TTF_FontHeight(font);
    const int skip = TTF_FontLineSkip(font);
    std::vector<SDL_Surface*> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(
            RenderLine(font, EmojiFont(), std::string_view(text).substr(start, end - start), tint, height));
        if (end >= text.size())
            break;
        start = end + 1;
    }
    int width = 1;
    for (SDL_Surface* line : lines)
        width = std::max(width, line != nullptr ? line->w : 0);
    const int total = height + skip * static_cast<int>(lines.size() - 1);
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, width, std::max(total, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    for (size_t l = 0; l < lines.size(); ++l) {
        SDL_Surface* line = lines[l];
        if (line == nullptr)
            continue;
        if (out != nullptr) {
            const int left = alignment == TextAlignment::Left    ? 0
                             : alignment == TextAlignment::Right ? width - line->w
                                                                 : (width - line->w) / 2;
            SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
            SDL_Rect at{left, static_cast<int>(l) * skip, line->w, line->h};
            SDL_BlitSurface(line, nullptr, out, &at);
        }
        SDL_FreeSurface(line);
    }
    return out;
}

int TextCache::MeasureLine(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (!NeedsFallback(font, text))
        return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : 0;
    TTF_Font* emoji = EmojiFont();
    int width = 0;
    for (const Run& run : Runs(font, emoji, text)) {
        if (TTF_SizeUTF8(run.emoji ? emoji : font, run.text.c_str(), &w, &h) != 0)
            continue;
        width += run.emoji ? ScaledWidth(w, TTF_FontHeight(emoji), TTF_FontHeight(font)) : w;
    }
    return width;
}

}  // namespace quorvane
