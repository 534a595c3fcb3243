#include "render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace quorvane {

void TextCache::DestroyTexture(SDL_Texture* texture) {
    if (!texture)
        return;
    if (textureDropped_)
        textureDropped_(texture);
    SDL_DestroyTexture(texture);
}

TextCache::~TextCache() {
    Clear();
    if (ttfStarted_)
        TTF_Quit();
}

bool TextCache::Ready() {
    if (!triedStart_) {
        triedStart_ = true;
        ttfStarted_ = TTF_Init() == 0;
        if (ttfStarted_) {
            // Measure the face once, so a line height in pixels maps to the right point size.
            if (TTF_Font* probe = TTF_OpenFont(REGULAR_FONT, 100)) {
                lineHeightPerPoint_ = static_cast<float>(TTF_FontHeight(probe)) / 100.0f;
                TTF_CloseFont(probe);
            }
        }
    }
    return ttfStarted_ && Font(false, 24) && Font(true, 24);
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

void TextCache::Rasterise(Entry& entry) {
    if (entry.texture)
        DestroyTexture(entry.texture);
    entry.texture = nullptr;
    entry.width = entry.height = 0;
    ++rasterCount_;
    if (!Ready() || entry.key.text.empty() || entry.key.linePixels <= 0 || !renderer_)
        return;
    const int linePixels = std::min(entry.key.linePixels, MAX_LINE_PIXELS);
    const int points = std::max(1, static_cast<int>(std::lround(linePixels / lineHeightPerPoint_)));
    TTF_Font* font = Font(entry.key.bold, points);
    if (!font)
        return;
    TTF_SetFontWrappedAlign(font, entry.key.alignment == TextAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : entry.key.alignment == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                                : TTF_WRAPPED_ALIGN_CENTER);
    // Wrap length 0: lines break only at the text's own line breaks.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, entry.key.text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!surface)
        return;
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        // Drawn at the asked line height even when rasterised smaller.
        const float grow = static_cast<float>(entry.key.linePixels) / static_cast<float>(linePixels);
        entry.width = static_cast<int>(std::lround(surface->w * grow));
        entry.height = static_cast<int>(std::lround(surface->h * grow));
    }
    SDL_FreeSurface(surface);
}

const TextCache::Entry& TextCache::Get(const void* element, const Key& key) {
    auto [it, added] = entries_.try_emplace(element);
    Entry& entry = it->second;
    entry.lastUsed = frame_;
    if (added || !(entry.key == key)) {
        entry.key = key;
        Rasterise(entry);
    }
    return entry;
}

void TextCache::Forget(const void* element) {
    auto it = entries_.find(element);
    if (it == entries_.end())
        return;
    if (it->second.texture)
        DestroyTexture(it->second.texture);
    entries_.erase(it);
}

void TextCache::EndFrame(long idleFrames) {
    ++frame_;
    if (frame_ % 60 != 0)
        return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > idleFrames) {
            if (it->second.texture)
                DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextCache::Clear() {
    for (auto& [element, entry] : entries_) {
        if (entry.texture)
            DestroyTexture(entry.texture);
    }
    entries_.clear();
    for (auto& [key, font] : fonts_) {
        if (font)
            TTF_CloseFont(font);
    }
    fonts_.clear();
}

void TextCache::SetRenderer(SDL_Renderer* renderer) {
    if (renderer == renderer_)
        return;
    Clear();
    renderer_ = renderer;
}

}  // namespace quorvane
