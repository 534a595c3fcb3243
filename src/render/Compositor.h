#pragma once

#include <cstddef>
#include <vector>

#include "draw/PixelTurn.h"
#include "render/DrawPlan.h"
#include "render/DrawRequest.h"
#include "render/RetainedFrame.h"
#include "render/StretchCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace quorvane {

// Carries out a frame's drawing calls (DrawRequest, each with its DrawPlan) with an SDL renderer, in
// order, each within its clipping: where a later opaque call covers one it is left out; with an output
// that keeps its pixels, only where the frame differs from the one before is drawn again; and with the
// output picture in memory (the software renderer's ARGB8888), fills, kept copies and turned copies are
// laid on by hand (render/README.md says the modes and the words).
//
// What holds: leaving out what a later call covers and drawing only where the frame changed give the
// very pixels of drawing every call whole (CompositorTest, RetainedFrameTest). Laying on by hand is not the
// renderer's pixels to the bit: it uses the exact sums of SDL's blending with see-through, which SDL's own
// blitter for unfaded copies rounds a step or two otherwise, and turned copies are sampled in fixed point
// of our own. Against the renderer drawing every call itself, each colour channel is within 3 but for a
// few dozen pixels on the rims of turned copies (HandDrawingTest allows 40 a frame); the output's alpha,
// never shown, may differ further.
class Compositor {
  public:
    // Both must outlive this object; turned copies are kept in `stretched`.
    Compositor(SDL_Renderer* renderer, StretchCache& stretched);

    // Whether the output keeps its pixels between frames, and the output picture to draw into by hand (null:
    // the renderer draws everything).
    void SetOutput(bool keepsPixels, SDL_Surface* output);
    // Whether calls are laid into the output picture by hand.
    bool BlendsByHand() const { return output_ != nullptr; }
    // The next frame is drawn whole (a new output size, lost textures).
    void Invalidate() { retained_.Invalidate(); }
    // A texture is going away (one made later may come at the same address with other pixels).
    void TextureDropped(SDL_Texture* texture) { retained_.TextureDropped(texture); }

    // Starts a frame's calls.
    void Begin() { retained_.Begin(); }
    // Adds a call of the frame, with the plan the scene renderer started (which kept copy it is laid from);
    // the compositor completes the plan.
    void Add(const DrawRequest& request, const DrawPlan& started = {});
    // Carries out the frame's calls on an output of width x height pixels, and ends the frame.
    void Finish(int width, int height);
    // The output rectangles the last frame drew again (the whole output unless it keeps its pixels; none
    // when nothing on it changed).
    const std::vector<SDL_Rect>& Redrawn() const { return redrawn_; }
    // Draws with another renderer from now on (the next frame is drawn whole).
    void SetRenderer(SDL_Renderer* renderer);

  private:
    // The output pixels a call can change (within its clipping), and whether it may be clipped further.
    SDL_Rect Bounds(const DrawCommand& command, bool& exact) const;
    void Execute(const DrawCommand& command, const SDL_Rect& clip);
    // Lays a kept copy over the output picture by hand, within the clip; false when it is not one to do so.
    bool BlendByHand(const DrawCommand& command, const SDL_Rect& clip);
    // Lays a kept copy of one colour over the output picture within `area`, as a fill of that colour.
    void FillUniform(const DrawCommand& command, const SDL_Rect& area);
    // Lays a turned copy over the output picture by hand (from a kept copy at its size), within the clip;
    // false when it is not one to do so.
    bool TurnByHand(const DrawCommand& command, const SDL_Rect& clip);
    // The kept copy at its size a turned call is laid from by hand, and what is known of its pixels; null
    // when it is not one to lay by hand. Looked up once, when the call is added (DrawPlan::turnedKept).
    SDL_Texture* TurnedCopy(const DrawCommand& command, StretchCache::Facts& facts) const;
    static PixelTurn::Placing Placed(const DrawCommand& command);
    // Output rectangles, within a turned call's bounds, on which laying it by hand leaves none of what was
    // drawn beneath (none unless it is laid unfaded and its copy's middle is opaque).
    std::vector<SDL_Rect> SolidBands(const DrawCommand& command) const;
    // A rectangle on which a call lays its own pixels whole, whatever was drawn beneath.
    struct Cover {
        size_t index = 0;
        SDL_Rect rect{0, 0, 0, 0};
    };
    // The frame's covers, in the order of their calls.
    std::vector<Cover> Covers(const std::vector<DrawCommand>& commands) const;
    // The parts of `reach` outside the covers from..to (into `pieces`); false when they are too many to be
    // worth it (the whole reach is drawn then).
    static bool Uncovered(std::vector<Cover>::const_iterator from, std::vector<Cover>::const_iterator to,
                          const SDL_Rect& reach, std::vector<SDL_Rect>& holes, std::vector<SDL_Rect>& pieces);
    // Fills an opaque rectangle into the output picture by hand; false when it is not one to do so.
    bool FillByHand(const DrawCommand& command, const SDL_Rect& clip);
    // Carries out the frame's calls: all of them, or with a retained output those reaching into what changed.
    void Replay(int width, int height);

    SDL_Renderer* renderer_;
    StretchCache& stretched_;
    RetainedFrame retained_;
    bool keepsPixels_ = false;
    SDL_Surface* output_ = nullptr;
    std::vector<SDL_Rect> redrawn_;
};

}  // namespace quorvane
