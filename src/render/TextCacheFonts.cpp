// The fonts' half of the text cache on the desktop: SDL2_ttf with DejaVu Sans.

#include <SDL.h>
#include <SDL_ttf.h>

#include "render/TextCache.h"

namespace quorvane {

bool TextCache::StartFonts() {
    if (TTF_Init() != 0)
        return false;
    // Measure the face once, so a line height in pixels maps to the right point size.
    if (TTF_Font* probe = TTF_OpenFont(REGULAR_FONT, 100)) {
        lineHeightPerPoint_ = static_cast<float>(TTF_FontHeight(probe)) / 100.0f;
        TTF_CloseFont(probe);
    }
    return true;
}

void TextCache::StopFonts() {
    TTF_Quit();
}

TTF_Font* TextCache::Font(bool bold, int pointSize) {
    auto key = std::make_pair(bold, pointSize);
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second;
    TTF_Font* font = ttfStarted_ ? TTF_OpenFont(bold ? BOLD_FONT : REGULAR_FONT, pointSize) : nullptr;
    if (font)
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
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

}  // namespace quorvane
