#pragma once

#include <SDL.h>

#include <cstdint>

#include "render/DrawRequest.h"

namespace quorvane {

// How one DrawRequest is carried out. The scene renderer starts it (which kept copy an unturned copy is
// laid from); the compositor completes it when the call is added (the turned copy, the bounds) and then
// follows it: by hand into the output picture, or through the SDL renderer. The words are those of
// render/README.md.
struct DrawPlan {
    // The texture really drawn (a kept copy, or the request's texture; null for a fill), its tint (white
    // when the kept copy has the tint in it already), whether the whole of it is drawn (else the
    // request's source), and where.
    SDL_Texture* texture = nullptr;
    Uint8 r = 255, g = 255, b = 255;
    bool whole = false;
    SDL_FRect dst{0, 0, 0, 0};
    // Whether `texture` is a kept copy (of the size it is drawn at, its pixels readable), and whether
    // every pixel of it is opaque.
    bool kept = false;
    bool opaque = false;
    // Whether every pixel of the kept copy is `colour` (ARGB8888): it lays on like a fill of it.
    bool uniform = false;
    Uint32 colour = 0;
    // Where each row of the kept copy is not clear (see StretchCache::Facts::spans), or null.
    const uint16_t* spans = nullptr;
    // Where the kept copy's pixels are all opaque (output pixels, within the bounds; w 0: nowhere known).
    SDL_Rect core{0, 0, 0, 0};
    // A turned call laid on by hand: the kept copy at its size that is turned (null: not laid by hand),
    // and how far from the copy's centre its pixels reach and are all opaque (see StretchCache::Facts).
    SDL_Texture* turnedKept = nullptr;
    float turnedReach = -1;
    float turnedSolid = 0;
    // The output pixels it can change.
    SDL_Rect bounds{0, 0, 0, 0};
    // Whether drawing it under a smaller clipping changes exactly the clipped pixels and no others (plain
    // copies and fills). Stretched and turned copies are laid out from their clipped part, so they are only
    // ever drawn whole.
    bool exact = true;
};

// One call of a frame as the compositor keeps it: what was asked, and how it is carried out.
struct DrawCommand {
    DrawRequest asked;
    DrawPlan plan;

    // Whether two commands draw the same pixels (the parts that decide them, as they are carried out).
    bool SameAs(const DrawCommand& other) const;
};

}  // namespace quorvane
