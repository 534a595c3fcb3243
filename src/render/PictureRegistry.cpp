/*
 * Turns painted pictures into SDL textures on demand and keeps them by name. Texture() looks in
 * the map first; on a miss it takes pixels painted ahead, or runs the picture's painter on a
 * cleared surface, and makes the texture from them. PaintAhead hands work to an AheadPainter, and
 * Registered discards what belongs to a replaced picture. Textures are destroyed through
 * DestroyTexture, so that the callback hears of each one while its address still means that
 * texture.
 */
#include "render/PictureRegistry.h"

#include <SDL.h>

#include <optional>

namespace quorvane {

void PictureRegistry::DestroyTexture(SDL_Texture* texture) {
    if (!texture) {
        return;
    }
    if (textureDropped_) {
        textureDropped_(texture);
    }
    SDL_DestroyTexture(texture);
}

PictureRegistry::~PictureRegistry() {
    ReleaseTextures();
}

void PictureRegistry::Registered(const std::string& name) {
    if (ahead_) {
        ahead_->Forget(name);
    }
    if (auto it = textures_.find(name); it != textures_.end()) {
        DestroyTexture(it->second);
        textures_.erase(it);
    }
}

SDL_Texture* PictureRegistry::Texture(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) {
        return it->second;
    }
    const Picture* picture = Find(name);
    if (!picture || !renderer_) {
        return nullptr;
    }
    // The surface made from these pixels borrows their memory without copying it, so ahead has to
    // live until the surface is freed below.
    std::optional<AheadPainter::Pixels> ahead = ahead_ ? ahead_->Take(name) : std::nullopt;
    SDL_Surface* surface =
        ahead
            ? SDL_CreateRGBSurfaceWithFormatFrom(ahead->rgba.data(), ahead->width, ahead->height, 32,
                                                 ahead->width * 4, SDL_PIXELFORMAT_RGBA32)
            : SDL_CreateRGBSurfaceWithFormat(0, picture->width, picture->height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return nullptr;
    }
    if (!ahead) {
        SDL_FillRect(surface, nullptr, 0);
        Canvas canvas(static_cast<uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch);
        if (picture->painter) {
            picture->painter(canvas);
        }
    }
    ++paintCount_;
    // Kept in ARGB8888, the format the fonts come in and the software renderer blends fastest.
    SDL_Surface* native = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // If the conversion fails, the unconverted surface serves instead; freeing a null surface does
    // nothing.
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, native ? native : surface);
    SDL_FreeSurface(native);
    SDL_FreeSurface(surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    // A null from a failed creation is kept too: later calls return it without painting again
    // until the name is registered anew or the textures are released.
    textures_[name] = texture;
    return texture;
}

void PictureRegistry::PaintAhead(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const Picture* picture = Find(name);
        if (!picture || textures_.count(name)) {
            continue;
        }
        if (!ahead_) {
            ahead_ = std::make_unique<AheadPainter>();
        }
        ahead_->Add(name, *picture);
    }
}

void PictureRegistry::ReleaseTextures() {
    for (auto& [name, texture] : textures_) {
        if (texture) {
            DestroyTexture(texture);
        }
    }
    textures_.clear();
}

void PictureRegistry::SetRenderer(SDL_Renderer* renderer) {
    if (renderer == renderer_) {
        return;
    }
    // Textures belong to the renderer that made them, so they go before the pointer changes.
    ReleaseTextures();
    renderer_ = renderer;
}

}  // namespace quorvane
