#pragma once

#include <SDL.h>

#include <set>
#include <vector>

namespace quorvane {

// One drawing call of a frame, as the scene renderer asked for it.
struct DrawCommand {
    enum class Kind { Fill, Copy, CopyTurned };

    // Who drew it: the element and the how-manieth call of that element in the frame.
    const void* owner = nullptr;
    int part = 0;

    Kind kind = Kind::Fill;
    SDL_Texture* texture = nullptr;
    bool hasSource = false;
    SDL_Rect source{0, 0, 0, 0};
    SDL_FRect dst{0, 0, 0, 0};
    double angle = 0;
    SDL_FPoint pivot{0, 0};
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_Rect clip{0, 0, 0, 0};

    // How it is carried out: the texture really drawn (a kept stretched copy, or `texture`), its tint (none
    // when the copy has it already) and where.
    SDL_Texture* drawTexture = nullptr;
    Uint8 drawR = 255, drawG = 255, drawB = 255;
    bool drawWhole = false;
    // Whether drawTexture is a kept copy (of the size it is drawn at, its pixels readable), and whether
    // every pixel of it is opaque.
    bool drawKept = false;
    bool drawOpaque = false;
    // Whether every pixel of the kept copy is drawColour (ARGB8888): it lays on like a fill of it.
    bool drawUniform = false;
    Uint32 drawColour = 0;
    // Where each row of the kept copy is not clear (see StretchCache::Facts::spans), or null.
    const uint16_t* drawSpans = nullptr;
    // Where the kept copy's pixels are all opaque (output pixels, within the bounds; w 0: nowhere known).
    SDL_Rect drawCore{0, 0, 0, 0};
    // A turned call laid on by hand: its kept copy at its size (null: not laid by hand), looked up once
    // when the call is added, and how far from the copy's centre its pixels reach and are all opaque
    // (see StretchCache::Facts).
    SDL_Texture* turnedKept = nullptr;
    float turnedReach = -1;
    float turnedSolid = 0;
    SDL_FRect drawDst{0, 0, 0, 0};
    // The output pixels it can change.
    SDL_Rect bounds{0, 0, 0, 0};
    // Whether drawing it under a smaller clipping changes exactly the clipped pixels and no others (plain
    // copies and fills). Stretched and turned copies are laid out from their clipped part, so they are only
    // ever drawn whole.
    bool exact = true;

    // Whether two commands draw the same pixels (the parts that decide them, as they are carried out).
    bool SameAs(const DrawCommand& other) const;
};

// The parts of `area` outside every one of `holes`, as rectangles none overlapping another (none when the
// holes cover it all); false when they would be more than maxPieces.
bool Uncover(const SDL_Rect& area, const std::vector<SDL_Rect>& holes, std::vector<SDL_Rect>& pieces,
             size_t maxPieces);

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
