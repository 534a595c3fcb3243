/*
 * Keeps a picture in memory that a software renderer draws into, and brings it to the window
 * through a streaming texture. Fit makes the picture, Upload copies changed rectangles into the
 * texture, and Show presents it. Without a window renderer, Upload gathers the rectangles for
 * TakeShown instead. The flag whole_ runs through all of this: it is set whenever the texture or
 * the picture's memory is replaced, and makes the next transfer cover the full picture. DrawInto
 * and LeaveImage switch the surface between its own memory and another image's.
 */
#include "render/WindowCanvas.h"

#include <algorithm>
#include <cstring>

namespace quorvane {

WindowCanvas::WindowCanvas(SDL_Renderer* window) : window_(window) {}

WindowCanvas::~WindowCanvas() {
    if (texture_) {
        SDL_DestroyTexture(texture_);
    }
    Free(picture_);
}

void WindowCanvas::Free(Picture& picture) {
    // The renderer draws into the surface and the surface borrows the memory, so they are released
    // in that order. A half-made picture may be passed, as Fit does on failure.
    if (picture.renderer) {
        SDL_DestroyRenderer(picture.renderer);
    }
    if (picture.surface) {
        SDL_FreeSurface(picture.surface);
    }
    SDL_SIMDFree(picture.own);
    picture = {};
}

bool WindowCanvas::Fit(int width, int height,
                       const std::function<void(SDL_Renderer*, SDL_Surface*)>& moveTo) {
    // A size of 0 or less, as a minimised window may report, becomes 1, so a picture can still be
    // made.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (picture_.surface && picture_.surface->w == width && picture_.surface->h == height) {
        return true;
    }
    Picture fresh;
    // ARGB8888: the format the compositor blends into by hand and the pictures' textures come in.
    // Its memory is its own (the surface only borrows it), so that it may draw into another's for a while.
    const int pitch = width * 4;
    fresh.own = SDL_SIMDAlloc(static_cast<size_t>(pitch) * height);
    if (fresh.own) {
        fresh.surface =
            SDL_CreateRGBSurfaceWithFormatFrom(fresh.own, width, height, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    }
    if (fresh.surface) {
        fresh.renderer = SDL_CreateSoftwareRenderer(fresh.surface);
    }
    if (!fresh.renderer) {
        error_ = std::string("Cannot make the window's picture: ") + SDL_GetError();
        Free(fresh);
        return false;
    }
    // Both pictures exist at this point, so the callback can carry things over from the old
    // renderer before it is destroyed. A failure above leaves the old picture in use.
    if (moveTo) {
        moveTo(fresh.renderer, fresh.surface);
    }
    Free(picture_);
    picture_ = fresh;
    // The new surface starts on its own memory, whatever image the old one was drawing into.
    drawingInto_ = nullptr;
    if (texture_) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    whole_ = true;
    return true;
}

void WindowCanvas::SetWindowRenderer(SDL_Renderer* window) {
    TextureLost();
    window_ = window;
}

void WindowCanvas::TextureLost() {
    // The renderer has let go of the texture's contents; the texture itself is still its to destroy.
    if (texture_) {
        SDL_DestroyTexture(texture_);
    }
    texture_ = nullptr;
    whole_ = true;
}

bool WindowCanvas::MakeTexture() {
    texture_ = SDL_CreateTexture(window_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 picture_.surface->w, picture_.surface->h);
    if (!texture_) {
        error_ = std::string("Cannot make the window's texture: ") + SDL_GetError();
        return false;
    }
    // The copy replaces what is in the window, so the picture's alpha plays no part.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    return true;
}

bool WindowCanvas::Upload(const std::vector<SDL_Rect>& rects) {
    SDL_Surface* s = picture_.surface;
    if (!window_) {
        // Kept until shown: the whole picture, or what changed.
        if (!whole_) {
            pending_.insert(pending_.end(), rects.begin(), rects.end());
        }
        return s && (whole_ || !pending_.empty());
    }
    if (!s || (!texture_ && !MakeTexture())) {
        return false;
    }
    const SDL_Rect all{0, 0, s->w, s->h};
    auto send = [this, s](const SDL_Rect& r) {
        // Four bytes a pixel: in a picture 100 wide (pitch 400), a rectangle at x 10, y 2 starts
        // at byte 840.
        const auto* pixels = static_cast<const Uint8*>(s->pixels) + r.y * s->pitch + r.x * 4;
        SDL_UpdateTexture(texture_, &r, pixels, s->pitch);
        uploaded_ += static_cast<long long>(r.w) * r.h;
    };
    if (whole_) {
        send(all);
        whole_ = false;
        return true;
    }
    bool any = false;
    for (const SDL_Rect& r : rects) {
        SDL_Rect inside;
        // Clipping keeps the read within the picture's memory: x -5 with width 20 becomes x 0 with
        // width 15.
        if (r.w <= 0 || r.h <= 0 || !SDL_IntersectRect(&r, &all, &inside)) {
            continue;
        }
        send(inside);
        any = true;
    }
    return any;
}

std::vector<SDL_Rect> WindowCanvas::TakeShown() {
    std::vector<SDL_Rect> shown;
    // A full rectangle stands for all pending ones, which are then discarded.
    if (whole_ && picture_.surface) {
        shown.push_back({0, 0, picture_.surface->w, picture_.surface->h});
    } else {
        shown.swap(pending_);
    }
    pending_.clear();
    whole_ = false;
    return shown;
}

bool WindowCanvas::DrawInto(SDL_Surface* image) {
    SDL_Surface* s = picture_.surface;
    if (!s || DrawsInto(image)) {
        return true;
    }
    // What was drawn into an image that is no longer the window's is gone with it.
    const bool kept = drawingInto_ == nullptr;
    // Only the pixel pointer is swapped, while the surface keeps its size, pitch and format, so
    // the image must match in these. Its alpha mask is not compared, so XRGB8888 passes too.
    const bool fits = image && image->pixels && image->w == s->w && image->h == s->h &&
                      image->pitch == s->pitch && image->format->BytesPerPixel == 4 &&
                      image->format->Rmask == 0x00FF0000 && image->format->Gmask == 0x0000FF00 &&
                      image->format->Bmask == 0x000000FF;
    if (fits && kept) {
        std::memcpy(image->pixels, s->pixels, static_cast<size_t>(s->pitch) * s->h);
    }
    drawingInto_ = fits ? image->pixels : nullptr;
    s->pixels = fits ? image->pixels : picture_.own;
    whole_ = true;
    // False tells the caller that the earlier drawing was not carried over and the picture must be
    // drawn anew.
    return kept;
}

void WindowCanvas::LeaveImage() {
    SDL_Surface* s = picture_.surface;
    if (!s || !drawingInto_) {
        return;
    }
    // Copies the drawing back, so this has to run while the image's pixels can still be read.
    std::memcpy(picture_.own, drawingInto_, static_cast<size_t>(s->pitch) * s->h);
    s->pixels = picture_.own;
    drawingInto_ = nullptr;
    whole_ = true;
}

void WindowCanvas::Show() {
    if (whole_) {
        // With whole_ set the list is not looked at, so an empty one sends the full picture.
        Upload({});
    }
    if (!texture_) {
        return;
    }
    // The window's buffer holds nothing dependable after a present: the whole texture goes on each time.
    SDL_RenderSetClipRect(window_, nullptr);
    SDL_RenderCopy(window_, texture_, nullptr, nullptr);
    SDL_RenderPresent(window_);
}

}  // namespace quorvane
