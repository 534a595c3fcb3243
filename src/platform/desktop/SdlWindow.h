#pragma once

#include <string>
#include <vector>

#include <SDL.h>

#include "render/RenderTarget.h"

struct SDL_Window;

namespace quorvane {

// The game's window: resizable, high-DPI aware (drawn at the drawable's full resolution), with an
// accelerated renderer when there is one and SDL's software renderer otherwise.
class SdlWindow : public RenderTarget {
  public:
    struct Options {
        std::string title = "Quorvane";
        // Window size in window coordinates; 0 picks a portrait size that fits the screen.
        int width = 0;
        int height = 0;
        // Where the window goes, in window coordinates of the whole desktop; centred when not given.
        int x = SDL_WINDOWPOS_CENTERED;
        int y = SDL_WINDOWPOS_CENTERED;
        // Opens full screen (on the desktop's own resolution) or maximised.
        bool fullScreen = false;
        bool maximized = false;
        // The shape the automatic size keeps (the logical screen).
        int logicalWidth = 1080;
        int logicalHeight = 1920;
        // Present in step with the display as well; the frame cap is ours either way.
        bool vsync = false;
        // The renderer is made by MakeRenderer (e.g. after a first picture went up with ShowEarly).
        bool laterRenderer = false;
        // GL is known to draw on the CPU here: the window is not made for GL (a renderer made for it
        // later would make the window again).
        bool glOnCpu = false;
    };

    // Needs SDL's video subsystem.
    explicit SdlWindow(const Options& options);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Whether the window (and, unless it comes later, its renderer) could be made.
    bool IsReady() const { return window_ != nullptr && (renderer_ != nullptr || later_); }
    // Makes the renderer if there is none yet; false with Error() when none can be made.
    bool MakeRenderer();
    bool HasRenderer() const { return renderer_ != nullptr; }
    // Without a renderer: puts these rectangles of `picture` (the drawable's size) on the window through
    // the window system's own images, which are ready long before a GL renderer is and cost only the
    // pixels sent. False where that is not done (another window system, or the window's picture would
    // need a renderer of its own).
    // A picture drawn straight into WindowSystemImage() is sent as it is.
    bool ShowThroughWindowSystem(SDL_Surface* picture, const std::vector<SDL_Rect>& rects);
    // Without a renderer, where pictures go up through the window system: its image of the window, which
    // shows what its pixels hold (it is made anew when the window's size changes). Null otherwise.
    SDL_Surface* WindowSystemImage();
    // Whether pictures can go up through the window system's own images (X11, unless SDL is told to show
    // the window's picture through a renderer).
    static bool WindowSystemShows();
    // Whether the renderer draws on the CPU (SDL's software renderer, or GL on a software rasteriser):
    // then showing the picture through the window system costs less than through the renderer.
    bool RendererDrawsOnCpu() const;
    // Lets the renderer go (its textures must be gone).
    void DropRenderer();
    // The drawable size in pixels, with or without a renderer.
    void PixelSize(int& width, int& height) const;
    const std::string& Error() const { return error_; }
    SDL_Renderer* Renderer() const override { return renderer_; }
    void Present() override;
    SDL_Window* Window() const { return window_; }
    // Window size in window coordinates (what mouse positions use).
    void WindowSize(int& width, int& height) const;
    // Where the window is, in window coordinates of the whole desktop.
    void Position(int& x, int& y) const;
    bool IsFullScreen() const;
    bool IsMaximized() const;
    // Full screen on the desktop's own resolution, or back to a window. Where no window manager runs
    // (a bare X server), nobody would act on the request: the window itself covers its display then.
    void SetFullScreen(bool on);
    // Whether a window manager looks after this window (always, except on an X server without one).
    bool WindowManagerRuns() const;
    // The picture the window system shows for the window (title bar, task list): RGBA rows of `size`
    // pixels square.
    void SetIcon(const unsigned char* rgba, int size);
    // Moves and sizes the window (window coordinates of the whole desktop).
    void Place(int x, int y, int width, int height);

  private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    bool later_ = false;
    // Covering the display by itself, for want of a window manager.
    bool coveringDisplay_ = false;
    std::string error_;
};

}  // namespace quorvane
