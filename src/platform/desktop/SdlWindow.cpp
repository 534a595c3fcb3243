#include "platform/desktop/SdlWindow.h"

#include <SDL.h>

#include <algorithm>

namespace quorvane {

SdlWindow::SdlWindow(const Options& options) {
    int width = options.width, height = options.height;
    if (width <= 0 || height <= 0) {
        // Portrait, as tall as most of the screen allows.
        SDL_Rect usable{0, 0, 1280, 800};
        SDL_GetDisplayUsableBounds(0, &usable);
        height = std::max(480, usable.h * 88 / 100);
        width = height * options.logicalWidth / std::max(options.logicalHeight, 1);
        if (width > usable.w && usable.w > 0) {
            width = usable.w * 95 / 100;
            height = width * options.logicalHeight / std::max(options.logicalWidth, 1);
        }
    }
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = std::string("Cannot open the window: ") + SDL_GetError();
        return;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    const Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    if (!renderer_)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_)
        error_ = std::string("Cannot make a renderer for the window: ") + SDL_GetError();
}

SdlWindow::~SdlWindow() {
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (window_)
        SDL_DestroyWindow(window_);
}

void SdlWindow::Present() {
    if (renderer_)
        SDL_RenderPresent(renderer_);
}

void SdlWindow::WindowSize(int& width, int& height) const {
    width = height = 0;
    if (window_)
        SDL_GetWindowSize(window_, &width, &height);
}

unsigned SdlWindow::Id() const {
    return window_ ? SDL_GetWindowID(window_) : 0;
}

}  // namespace quorvane
