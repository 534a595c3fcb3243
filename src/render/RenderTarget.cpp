/*
 * Provides a renderer that draws into memory and saves what a renderer has drawn as PNG.
 * OffscreenTarget pairs a surface with a software renderer drawing on it; if either cannot be
 * made, the renderer stays null and the error text tells why. Screenshot::Save reads back the
 * output or the letterboxed part of it, scales that to the logical size where the two differ, and
 * hands the surface to SaveSurface.
 */
#include "render/RenderTarget.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <memory>

#include "draw/Letterbox.h"

namespace quorvane {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Returns false so that a caller can report and leave in one statement. It reads SDL's last error,
// so no other SDL call should come between the failure and this.
bool Fail(std::string* error, const std::string& what) {
    if (error) {
        *error = what + ": " + SDL_GetError();
    }
    return false;
}

}  // namespace

void RenderTarget::OutputSize(int& width, int& height) const {
    width = height = 0;
    if (Renderer()) {
        SDL_GetRendererOutputSize(Renderer(), &width, &height);
    }
}

OffscreenTarget::OffscreenTarget(int width, int height) {
    // ARGB8888: the format SDL's software blitters have their fast paths for (blending, tinting), and the
    // one the fonts and the pictures' textures come in, so that no copy converts pixels as it blends.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        error_ = std::string("Cannot make the offscreen picture: ") + SDL_GetError();
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        error_ = std::string("Cannot make the software renderer: ") + SDL_GetError();
    }
}

// The renderer draws on the surface, so it is destroyed first. Either may be null after a failed
// constructor.
OffscreenTarget::~OffscreenTarget() {
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
}

bool Screenshot::SaveSurface(SDL_Surface* surface, const std::string& path, std::string* error) {
    if (!surface) {
        if (error) {
            *error = "Nothing to save";
        }
        return false;
    }
    if (IMG_SavePNG(surface, path.c_str()) != 0) {
        if (error) {
            *error = "Cannot write " + path + ": " + IMG_GetError();
        }
        return false;
    }
    return true;
}

bool Screenshot::Save(SDL_Renderer* renderer, const Letterbox* letterbox, const std::string& path,
                      std::string* error) {
    int w = 0, h = 0;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0) {
        return Fail(error, "No renderer to read");
    }
    SDL_Rect area{0, 0, w, h};
    if (letterbox) {
        letterbox->Viewport(area.x, area.y, area.w, area.h);
        SDL_Rect whole{0, 0, w, h};
        // The viewport may reach past the output, where there are no pixels to read. With no
        // overlap the area comes out without width or height and is refused below.
        SDL_IntersectRect(&area, &whole, &area);
    }
    if (area.w <= 0 || area.h <= 0) {
        if (error) {
            *error = "The screen has no area to save";
        }
        return false;
    }
    SurfacePtr read(SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!read) {
        return Fail(error, "Cannot make the screenshot picture");
    }
    // Clipping left on the renderer would not limit reading, but a viewport would: read the whole output.
    if (SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_RGBA32, read->pixels, read->pitch) != 0) {
        return Fail(error, "Cannot read the screen");
    }
    if (!letterbox) {
        return SaveSurface(read.get(), path, error);
    }
    // With a logical size of 1080 by 1920, a viewport of 540 by 960 is scaled up by two, while one
    // of exactly 1080 by 1920 is saved unscaled.
    const int lw = static_cast<int>(std::lround(letterbox->logicalWidth));
    const int lh = static_cast<int>(std::lround(letterbox->logicalHeight));
    if (lw == area.w && lh == area.h) {
        return SaveSurface(read.get(), path, error);
    }
    SurfacePtr scaled(SDL_CreateRGBSurfaceWithFormat(0, lw, lh, 32, SDL_PIXELFORMAT_RGBA32));
    if (!scaled) {
        return Fail(error, "Cannot make the screenshot picture");
    }
    // SDL's linear stretch needs both surfaces in the same 32-bit format, which is why both are
    // made as RGBA32.
    if (SDL_SoftStretchLinear(read.get(), nullptr, scaled.get(), nullptr) != 0) {
        return Fail(error, "Cannot scale the screenshot");
    }
    return SaveSurface(scaled.get(), path, error);
}

}  // namespace quorvane
