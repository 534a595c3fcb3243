/*
 * Turns an element's text into a texture and keeps it under the element's pointer. Get compares
 * the wanted key with the stored one and calls Rasterise on a difference, which goes from font to
 * white surface, optional outline and texture. Get also stamps the entry with the current frame,
 * and EndFrame uses that stamp to drop idle ones. Textures are destroyed through DestroyTexture,
 * so the callback hears of them first.
 */
#include "render/TextCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace quorvane {

void TextCache::DestroyTexture(SDL_Texture* texture) {
    if (!texture)
        return;
    // Called while the pointer is still valid, so the listener can look up what it made from this
    // texture.
    if (textureDropped_)
        textureDropped_(texture);
    SDL_DestroyTexture(texture);
}

TextCache::~TextCache() {
    // Fonts have to be closed before SDL2_ttf stops. The dropped-texture callback can still run
    // here, so whatever it uses must outlive the cache.
    Clear();
    if (ttfStarted_)
        StopFonts();
}

bool TextCache::Ready() {
    // Starting is tried once, and a failure is remembered. Fonts closed by Clear are opened again
    // by the Font calls below.
    if (!triedStart_) {
        triedStart_ = true;
        ttfStarted_ = StartFonts();
    }
    return ttfStarted_ && Font(false, 24) && Font(true, 24);
}

void TextCache::Rasterise(Entry& entry) {
    if (entry.texture)
        DestroyTexture(entry.texture);
    entry.texture = nullptr;
    entry.width = entry.height = entry.inset = 0;
    ++rasterCount_;
    if (!Ready() || entry.key.text.empty() || entry.key.linePixels <= 0 || !renderer_)
        return;
    const int linePixels = std::min(entry.key.linePixels, MAX_LINE_PIXELS);
    // With 1.164 pixels per point, a 24 pixel line gives 20.6, rounded to 21 points. At least 1,
    // since tiny lines would round to 0.
    const int points = std::max(1, static_cast<int>(std::lround(linePixels / lineHeightPerPoint_)));
    TTF_Font* font = Font(entry.key.bold, points);
    if (!font)
        return;
    SDL_Surface* surface = RenderWhite(font, entry.key.text, entry.key.alignment);
    if (!surface)
        return;
    // Drawn at the asked line height even when rasterised smaller.
    const float grow = static_cast<float>(entry.key.linePixels) / static_cast<float>(linePixels);
    if (entry.key.outlinePixels > 0) {
        // The outline is scaled down with the letters: 800 pixel lines are rasterised at 400, so
        // grow is 2, an outline of 6 is laid 3 wide, and inset comes back as 6.
        const int outline = std::max(1, static_cast<int>(std::lround(entry.key.outlinePixels / grow)));
        SDL_Surface* outlined = Outlined(surface, outline, entry.key.colour, entry.key.outlineColour);
        SDL_FreeSurface(surface);
        if (!outlined)
            return;
        surface = outlined;
        entry.inset = static_cast<int>(std::lround(outline * grow));
    }
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        entry.width = static_cast<int>(std::lround(surface->w * grow));
        entry.height = static_cast<int>(std::lround(surface->h * grow));
    }
    SDL_FreeSurface(surface);
}

SDL_Surface* TextCache::Outlined(SDL_Surface* white, int outline, uint32_t colour, uint32_t outlineColour) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, white->w + 2 * outline, white->h + 2 * outline, 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
    if (!out)
        return nullptr;
    // Clear, in the outline's colour: the letters' soft edges blend towards the outline, not towards black.
    SDL_FillRect(out, nullptr, outlineColour & 0x00FFFFFFu);
    auto lay = [&](uint32_t argb, int x, int y) {
        SDL_SetSurfaceBlendMode(white, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(white, static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                               static_cast<Uint8>(argb));
        SDL_SetSurfaceAlphaMod(white, static_cast<Uint8>(argb >> 24));
        SDL_Rect at{x, y, white->w, white->h};
        return SDL_BlitSurface(white, nullptr, out, &at) == 0;
    };
    // With an outline of 2 the copies land at 0 and 4 on both axes and the text at 2. The text
    // goes last to lie on top, and the first failed blit stops the rest.
    const bool laid = lay(outlineColour, 0, 0) && lay(outlineColour, 2 * outline, 0) &&
                      lay(outlineColour, 0, 2 * outline) && lay(outlineColour, 2 * outline, 2 * outline) &&
                      lay(colour, outline, outline);
    if (!laid) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

const TextCache::Entry& TextCache::Get(const void* element, const Key& key) {
    auto [it, added] = entries_.try_emplace(element);
    Entry& entry = it->second;
    entry.lastUsed = frame_;
    // The key is stored even when rasterising yields no texture, so an empty or failed text is not
    // tried again until its key changes or its entry is dropped.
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
    // Sweeps come every 60 frames, so entries can outstay the limit: with 600 idle frames, one
    // last used in frame 10 survives frame 600 (590 idle) and goes in frame 660.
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
            CloseFont(font);
    }
    fonts_.clear();
}

void TextCache::SetRenderer(SDL_Renderer* renderer) {
    if (renderer == renderer_)
        return;
    // Textures belong to the renderer that made them, so they go before the pointer changes, while
    // the old renderer still exists.
    Clear();
    renderer_ = renderer;
}

}  // namespace quorvane
