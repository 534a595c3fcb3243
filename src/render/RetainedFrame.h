#pragma once

#include <SDL.h>

#include <set>
#include <vector>

#include "render/DrawPlan.h"

namespace quorvane {

// The drawing of the frame before and the one being made, for an output that keeps its pixels between
// frames (a picture in memory): only the rectangles where the two differ need drawing again, each with
// every command that reaches into it, in order, clipped to it.
class RetainedFrame {
  public:
    // Rectangles kept apart at most; beyond it the closest are joined.
    static constexpr size_t MAX_RECTS = 12;

    // Starts a frame's commands (the previous frame's are kept for comparing).
    void Begin() { current_.clear(); }
    void Add(const DrawCommand& command) { current_.push_back(command); }
    // A texture was destroyed (one made later may come at the same address with other pixels).
    void TextureDropped(SDL_Texture* texture) { dropped_.insert(texture); }
    // The next frame is drawn whole (a new output size, lost textures, the first frame).
    void Invalidate() { whole_ = true; }

    // The rectangles of a width x height output to draw again, none overlapping another; every stretched or
    // turned command lies wholly inside any rectangle it reaches into.
    std::vector<SDL_Rect> Changed(int width, int height) const;
    // Ends the frame: its commands become the ones to compare the next frame with.
    void End();

    const std::vector<DrawCommand>& Commands() const { return current_; }

  private:
    void AddChanges(std::vector<SDL_Rect>& rects) const;
    void GrowOverInexact(std::vector<SDL_Rect>& rects) const;

    std::vector<DrawCommand> previous_;
    std::vector<DrawCommand> current_;
    std::set<SDL_Texture*> dropped_;
    bool whole_ = true;
};

}  // namespace quorvane
