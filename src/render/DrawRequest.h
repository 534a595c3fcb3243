#pragma once

#include <SDL.h>

namespace quorvane {

// One drawing call of a frame as the scene renderer asks for it: a fill of a rectangle, or a copy of a
// texture (part) to a rectangle, unturned or turned, tinted, faded and blended, within a clipping. It
// says nothing of how the call is carried out: that is the compositor's DrawPlan.
struct DrawRequest {
    enum class Kind { Fill, Copy, CopyTurned };

    // Who drew it: the element and the how-manieth call of that element in the frame (the retained
    // frame matches calls across frames by these two).
    const void* owner = nullptr;
    int part = 0;

    Kind kind = Kind::Fill;
    // The texture copied (null for a fill), and its part (the whole texture without a source).
    SDL_Texture* texture = nullptr;
    bool hasSource = false;
    SDL_Rect source{0, 0, 0, 0};
    // Where, in output pixels.
    SDL_FRect dst{0, 0, 0, 0};
    // Degrees clockwise, about the pivot (from dst's top-left corner); only for CopyTurned.
    double angle = 0;
    SDL_FPoint pivot{0, 0};
    // A fill's colour, or a copy's tint; a is the see-through of both.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    // The output pixels it may change (the element's scroll clipping, or the whole output).
    SDL_Rect clip{0, 0, 0, 0};
};

}  // namespace quorvane
