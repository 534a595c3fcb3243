#pragma once

#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace quorvane {

struct Letterbox;

// Where a frame is drawn: a window (SdlWindow) or a picture in memory (OffscreenTarget).
class RenderTarget {
  public:
    virtual ~RenderTarget() = default;
    virtual SDL_Renderer* Renderer() const = 0;
    // Shows what was drawn (a window swaps its buffers; a picture in memory has nothing to do).
    virtual void Present() = 0;
    // The drawable size in pixels.
    void OutputSize(int& width, int& height) const;
};

// Drawing without a window or display: SDL's software renderer on a surface in memory. Needs no video
// driver at all (works with SDL_VIDEODRIVER=dummy or offscreen, or without initialising video).
class OffscreenTarget : public RenderTarget {
  public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget() override;
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // False when the surface or renderer could not be made (see Error).
    bool IsReady() const { return renderer_ != nullptr; }
    const std::string& Error() const { return error_; }
    SDL_Renderer* Renderer() const override { return renderer_; }
    void Present() override {}
    // The pixels drawn so far.
    SDL_Surface* Surface() const { return surface_; }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string error_;
};

// Screenshots to PNG files.
class Screenshot {
  public:
    // Saves what the renderer has drawn since its last present (call before presenting). With a
    // letterbox, saves only the logical screen, scaled to the logical size, so screenshots from any
    // window size match; without one, the whole output. Returns false with a message on failure.
    static bool Save(SDL_Renderer* renderer, const Letterbox* letterbox, const std::string& path,
                     std::string* error = nullptr);
    // Saves a surface as it is.
    static bool SaveSurface(SDL_Surface* surface, const std::string& path, std::string* error = nullptr);
};

}  // namespace quorvane
