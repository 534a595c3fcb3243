#include "platform/desktop/SdlWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>

#ifdef QUORVANE_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace quorvane {

SdlWindow::SdlWindow(const Options& options) {
    int width = options.width, height = options.height;
    if (width <= 0 || height <= 0) {
        // Portrait, as tall as most of the screen allows.
        SDL_Rect usable{0, 0, 1280, 800};
        // If the call fails, the size set above is what the automatic size works from.
        SDL_GetDisplayUsableBounds(0, &usable);
        // For a usable area of 1280 by 800 and the default logical size this gives a height of 704
        // and a width of 704 * 1080 / 1920 = 396.
        height = std::max(480, usable.h * 88 / 100);
        width = height * options.logicalWidth / std::max(options.logicalHeight, 1);
        // Too wide for the screen, so the width is fixed first and the height follows from it,
        // which keeps the shape.
        if (width > usable.w && usable.w > 0) {
            width = usable.w * 95 / 100;
            height = width * options.logicalHeight / std::max(options.logicalWidth, 1);
        }
    }
    // Made for GL from the start when GL may draw it, so that making the renderer later does not make the
    // window again (losing what it shows).
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool software = options.glOnCpu || (driver && SDL_strcasecmp(driver, "software") == 0);
    const Uint32 stateFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                              (options.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) |
                              (options.maximized ? SDL_WINDOW_MAXIMIZED : 0);
    window_ = SDL_CreateWindow(options.title.c_str(), options.x, options.y, width, height,
                               stateFlags | (software ? 0 : SDL_WINDOW_OPENGL));
    // A machine that cannot make a GL window may still manage a plain one, which SDL's software
    // renderer can draw to.
    if (!window_ && !software)
        window_ = SDL_CreateWindow(options.title.c_str(), options.x, options.y, width, height, stateFlags);
    if (!window_) {
        error_ = std::string("Cannot open the window: ") + SDL_GetError();
        return;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    vsync_ = options.vsync;
    later_ = options.laterRenderer;
    if (!later_)
        MakeRenderer();
}

bool SdlWindow::MakeRenderer() {
    // Calling this again is harmless: an existing renderer is kept and reported as success.
    if (renderer_ || !window_)
        return renderer_ != nullptr;
    const Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync_ ? SDL_RENDERER_PRESENTVSYNC : 0);
    // The -1 lets SDL pick the first driver that supports the flags.
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    if (!renderer_)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_)
        error_ = std::string("Cannot make a renderer for the window: ") + SDL_GetError();
    // Cleared on failure too, so that IsReady stops excusing the missing renderer and turns false.
    later_ = false;
    return renderer_ != nullptr;
}

SDL_Surface* SdlWindow::WindowSystemImage() {
    if (renderer_ || !window_ || !WindowSystemShows())
        return nullptr;
    // The surface belongs to the window and must not be freed by the caller. SDL does not allow it
    // to be combined with a renderer on the same window, hence the check above.
    return SDL_GetWindowSurface(window_);
}

bool SdlWindow::ShowThroughWindowSystem(SDL_Surface* picture, const std::vector<SDL_Rect>& rects) {
    if (!picture)
        return false;
    SDL_Surface* shown = WindowSystemImage();
    if (!shown)
        return false;
    // Only the area that both surfaces cover can be sent; their sizes may differ, for example just
    // after a resize.
    const SDL_Rect all{0, 0, std::min(picture->w, shown->w), std::min(picture->h, shown->h)};
    // A picture drawn into the image itself is there already.
    const bool there = picture->pixels == shown->pixels;
    // Copied as it is (its pixels are opaque): SDL would lay a picture with an alpha channel over what the
    // window showed, pixel by pixel, on a slower path.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetSurfaceBlendMode(picture, &mode);
    if (!there)
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    std::vector<SDL_Rect> sent;
    sent.reserve(rects.size());
    bool copied = true;
    for (const SDL_Rect& r : rects) {
        SDL_Rect inside, at;
        if (!SDL_IntersectRect(&r, &all, &inside))
            continue;
        // Picture and window share one origin, so source and target are the same. The blit writes
        // its clipped result into `at`, which leaves `inside` unchanged for the update list.
        at = inside;
        if (!there && SDL_BlitSurface(picture, &inside, shown, &at) != 0) {
            copied = false;
            break;
        }
        sent.push_back(inside);
    }
    // The caller's blend mode is put back before either return, so a failed blit does not leave
    // the picture changed.
    if (!there)
        SDL_SetSurfaceBlendMode(picture, mode);
    if (!copied)
        return false;
    // With no rectangle left inside the area there is nothing to send, and that counts as success.
    return sent.empty() ||
           SDL_UpdateWindowSurfaceRects(window_, sent.data(), static_cast<int>(sent.size())) == 0;
}

bool SdlWindow::WindowSystemShows() {
    // Only X11 has window pictures of its own (shared-memory images) that leave the window free for the
    // renderer afterwards; elsewhere SDL would make a renderer for the picture.
    const char* video = SDL_GetCurrentVideoDriver();
    return video && SDL_strcmp(video, "x11") == 0 &&
           !SDL_GetHintBoolean(SDL_HINT_FRAMEBUFFER_ACCELERATION, SDL_FALSE);
}

bool SdlWindow::RendererDrawsOnCpu() const {
    SDL_RendererInfo info{};
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0)
        return false;
    if (info.flags & SDL_RENDERER_SOFTWARE)
        return true;
    // Comparing six characters also matches SDL's GL ES drivers, whose names begin the same way.
    // Any other driver is taken as not drawing on the CPU.
    if (SDL_strncmp(info.name, "opengl", 6) != 0)
        return false;
    // The renderer's GL context is current on this thread once it is made.
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned GL_RENDERER_NAME = 0x1F01;
    // Looked up through SDL at run time, so the program need not link to GL itself.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const char* name = getString ? reinterpret_cast<const char*>(getString(GL_RENDERER_NAME)) : nullptr;
    if (!name)
        return false;
    // Searched for as a part of the name, because drivers add further details to it.
    for (const char* rasteriser : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
        if (SDL_strstr(name, rasteriser))
            return true;
    }
    return false;
}

// The pointer is cleared so that the destructor does not destroy the renderer twice and
// MakeRenderer can build a new one. Until it does, IsReady is false.
void SdlWindow::DropRenderer() {
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

// Gives 0 by 0 when there is no window.
void SdlWindow::PixelSize(int& width, int& height) const {
    width = height = 0;
    if (renderer_)
        OutputSize(width, height);
    else if (window_)
        SDL_GetWindowSizeInPixels(window_, &width, &height);
}

// The renderer goes first because it draws to the window.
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

void SdlWindow::Position(int& x, int& y) const {
    x = y = 0;
    if (window_)
        SDL_GetWindowPosition(window_, &x, &y);
}

bool SdlWindow::IsFullScreen() const {
    return window_ && (coveringDisplay_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0);
}

bool SdlWindow::IsMaximized() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
}

void SdlWindow::SetFullScreen(bool on) {
    if (!window_)
        return;
    if (coveringDisplay_ && !on) {
        coveringDisplay_ = false;
        SDL_SetWindowBordered(window_, SDL_TRUE);
        return;
    }
    if (on && !WindowManagerRuns()) {
        // SDL would only ask the (absent) window manager, and then draw for a screen-sized window that
        // the X server never made: the window takes the display's bounds itself.
        SDL_Rect bounds;
        const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
        if (SDL_GetDisplayBounds(display, &bounds) != 0)
            return;
        coveringDisplay_ = true;
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
        return;
    }
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlWindow::WindowManagerRuns() const {
#ifdef QUORVANE_HAVE_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window_ || !SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11)
        return true;
    // A window manager that follows the desktop's common rules names its own window on the root
    // window; without one, nothing answers a request for full screen.
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &after, &data);
    const bool named = status == Success && type == XA_WINDOW && count == 1;
    if (data != nullptr)
        XFree(data);
    return named;
#else
    return true;
#endif
}

void SdlWindow::SetIcon(const unsigned char* rgba, int size) {
    if (!window_ || rgba == nullptr || size <= 0)
        return;
    // SDL copies the pixels; the surface only lends them for the call.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(rgba), size, size, 32,
                                                           size * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon == nullptr)
        return;
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void SdlWindow::Place(int x, int y, int width, int height) {
    if (!window_)
        return;
    SDL_SetWindowSize(window_, width, height);
    SDL_SetWindowPosition(window_, x, y);
}

}  // namespace quorvane
