/*
 * Gathers a frame's drawing calls and then paints them in order, leaving out work that later calls
 * would hide. Add completes the plan of a call (turned copy, bounds, opaque core) and stores it in
 * the retained frame; Finish has Replay walk the stored calls once per changed rectangle. Covers
 * lists the areas that hide earlier calls, Uncovered cuts a call down to what still shows, and
 * Execute paints it, writing straight into output_ where one of the by-hand methods accepts it and
 * through the SDL renderer otherwise. Both routes end in the same picture, so the renderer's queue
 * is flushed before pixels are written by hand.
 */
#include "render/Compositor.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "draw/PixelBlend.h"
#include "draw/PixelTurn.h"
#include "render/Rects.h"

namespace quorvane {

using rects::Meet;
using rects::Meets;

Compositor::Compositor(SDL_Renderer* renderer, StretchCache& stretched)
    : renderer_(renderer), stretched_(stretched) {}

// Turned calls look at output_ when they are added, so a picture set after Add does not bring the
// calls already added to TurnByHand.
void Compositor::SetOutput(bool keepsPixels, SDL_Surface* output) {
    keepsPixels_ = keepsPixels;
    // The by-hand loops write 32-bit ARGB pixels directly. With another format output_ stays null,
    // the by-hand methods return false and the renderer draws.
    output_ = output && output->format->format == SDL_PIXELFORMAT_ARGB8888 ? output : nullptr;
    retained_.Invalidate();
}

// The order of the steps matters: Bounds reads turnedKept and turnedReach, so the turned copy is
// looked up first, and the core is cut last because it needs the finished bounds.
void Compositor::Add(const DrawRequest& request, const DrawPlan& started) {
    DrawCommand c{request, started};
    if (c.asked.kind == DrawRequest::Kind::Fill) {
        // A fill has no started plan worth keeping: its place comes from the request, whatever
        // `started` held.
        c.plan.dst = c.asked.dst;
        c.plan.texture = nullptr;
    }
    StretchCache::Facts facts;
    c.plan.turnedKept = TurnedCopy(c, facts);
    c.plan.turnedReach = facts.reach;
    c.plan.turnedSolid = facts.solid;
    c.plan.bounds = Bounds(c, c.plan.exact);
    SDL_Rect core{0, 0, 0, 0};
    // Covers offers the core as ground that hides earlier calls. Outside the bounds this call
    // changes nothing, so a core reaching past them would hide pixels that nobody then paints.
    Meet(c.plan.core, c.plan.bounds, core);
    c.plan.core = core;
    retained_.Add(c);
}

void Compositor::SetRenderer(SDL_Renderer* renderer) {
    renderer_ = renderer;
    retained_.Invalidate();
}

void Compositor::Finish(int width, int height) {
    // Replay reads the changes and the calls from the retained frame, so it runs before End closes
    // that frame.
    Replay(width, height);
    retained_.End();
}

// Works out the rectangle by kind of call, then cuts it to the call's clip. Replay relies on it to
// skip calls and Covers to hide others, so it may not be smaller than what is painted, and for an
// exact call not larger either.
SDL_Rect Compositor::Bounds(const DrawCommand& c, bool& exact) const {
    // The pixels the software renderer covers: x, y, width and height each cut to a whole number.
    SDL_Rect r{static_cast<int>(c.plan.dst.x), static_cast<int>(c.plan.dst.y), static_cast<int>(c.plan.dst.w),
               static_cast<int>(c.plan.dst.h)};
    exact = true;
    if (c.asked.kind == DrawRequest::Kind::Fill) {
        // A thin fill still paints a pixel: a width of 0.4 cuts to 0 and is raised to 1.
        r.w = std::max(r.w, 1);
        r.h = std::max(r.h, 1);
    } else if (c.asked.kind == DrawRequest::Kind::Copy && c.plan.kept) {
        // A kept copy is made at the very size it is drawn at.
        exact = true;
    } else if (c.asked.kind == DrawRequest::Kind::Copy) {
        int tw = 0, th = 0;
        SDL_QueryTexture(c.plan.texture, nullptr, nullptr, &tw, &th);
        const int sw = c.plan.whole ? tw : c.asked.source.w, sh = c.plan.whole ? th : c.asked.source.h;
        // Sizes are compared after cutting: a 64 x 32 source drawn at 64.9 x 32.2 counts as
        // unstretched.
        exact = r.w == sw && r.h == sh;
        if (!exact) {
            // Stretching may touch a neighbouring pixel, so one is added on each side: {10, 10,
            // 50, 20} becomes {9, 9, 52, 22}.
            r = {r.x - 1, r.y - 1, r.w + 2, r.h + 2};
        }
    } else if (c.plan.turnedKept && c.plan.turnedReach >= 0) {
        // Turned by hand: within the reach of the kept copy's pixels, and a margin.
        exact = false;
        const PixelTurn::Box box =
            PixelTurn::Extent(static_cast<int>(c.plan.dst.w), static_cast<int>(c.plan.dst.h), Placed(c));
        // One pixel of margin on both sides: x0 = 10 and x1 = 20 give x = 9 and a width of 12.
        r = {box.x0 - 1, box.y0 - 1, box.x1 - box.x0 + 2, box.y1 - box.y0 + 2};
    } else {
        // Turned about the pivot: within the circle through the farthest corner, and a margin for rounding.
        exact = false;
        // The pivot is counted from dst's corner, so adding the two gives the centre of the circle
        // in output pixels.
        const float px = c.plan.dst.x + c.asked.pivot.x, py = c.plan.dst.y + c.asked.pivot.y;
        const float dx = std::max(std::abs(c.asked.pivot.x), std::abs(c.plan.dst.w - c.asked.pivot.x));
        const float dy = std::max(std::abs(c.asked.pivot.y), std::abs(c.plan.dst.h - c.asked.pivot.y));
        // For a 30 x 40 copy turned about its corner, dx = 30 and dy = 40 give a distance of 50, a
        // reach of 53 and a square of 107 pixels a side. The angle plays no part.
        const int reach = static_cast<int>(std::ceil(std::sqrt(dx * dx + dy * dy))) + 3;
        r = {static_cast<int>(std::floor(px)) - reach, static_cast<int>(std::floor(py)) - reach,
             2 * reach + 1, 2 * reach + 1};
    }
    SDL_Rect inside{0, 0, 0, 0};
    if (r.w <= 0 || r.h <= 0 || c.asked.clip.w <= 0 || c.asked.clip.h <= 0 ||
        !SDL_IntersectRect(&r, &c.asked.clip, &inside)) {
        return {0, 0, 0, 0};
    }
    return inside;
}

// Each by-hand method takes a different kind of call, so their order is free. False means that
// nothing was painted and the renderer must do it; true also stands for a call with no pixels
// inside the clip.
void Compositor::Execute(const DrawCommand& c, const SDL_Rect& clip) {
    if (FillByHand(c, clip) || BlendByHand(c, clip) || TurnByHand(c, clip)) {
        return;
    }
    SDL_RenderSetClipRect(renderer_, &clip);
    if (c.asked.kind == DrawRequest::Kind::Fill) {
        SDL_SetRenderDrawBlendMode(renderer_, c.asked.blend);
        SDL_SetRenderDrawColor(renderer_, c.asked.r, c.asked.g, c.asked.b, c.asked.a);
        SDL_RenderFillRectF(renderer_, &c.plan.dst);
        return;
    }
    SDL_Texture* texture = c.plan.texture;
    SDL_SetTextureBlendMode(texture, c.asked.blend);
    // The tint is the plan's, not the request's: a kept copy that already has the tint in it
    // carries white here, and using the request's would tint it twice.
    SDL_SetTextureColorMod(texture, c.plan.r, c.plan.g, c.plan.b);
    SDL_SetTextureAlphaMod(texture, c.asked.a);
    const SDL_Rect* source = c.plan.whole ? nullptr : &c.asked.source;
    if (c.asked.kind == DrawRequest::Kind::Copy) {
        SDL_RenderCopyF(renderer_, texture, source, &c.plan.dst);
    } else {
        SDL_RenderCopyExF(renderer_, texture, source, &c.plan.dst, c.asked.angle, &c.asked.pivot,
                          SDL_FLIP_NONE);
    }
    // The blend mode stays with the texture after the draw, so it is put back for whoever uses the
    // texture next.
    if (c.asked.blend != SDL_BLENDMODE_BLEND) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
}

bool Compositor::FillByHand(const DrawCommand& c, const SDL_Rect& clip) {
    // A fill that replaces what is there (every pixel becomes the colour), or one laid over it with the
    // renderer's blended fill sums.
    if (!output_ || c.asked.kind != DrawRequest::Kind::Fill ||
        (c.asked.blend != SDL_BLENDMODE_NONE && c.asked.blend != SDL_BLENDMODE_BLEND)) {
        return false;
    }
    const SDL_Rect whole{0, 0, output_->w, output_->h};
    SDL_Rect inClip, area;
    if (!SDL_IntersectRect(&c.plan.bounds, &clip, &inClip) || !SDL_IntersectRect(&inClip, &whole, &area)) {
        // Nothing to paint counts as done; false would send the call on to the renderer for no
        // pixels.
        return true;
    }
    // SDL may still hold earlier draws in its queue. Without the flush they would land after this
    // fill and paint over it.
    SDL_RenderFlush(renderer_);
    // Packed as ARGB8888: a = 255, r = 16, g = 32, b = 48 make 0xFF102030.
    const Uint32 colour =
        (Uint32{c.asked.a} << 24) | (Uint32{c.asked.r} << 16) | (Uint32{c.asked.g} << 8) | Uint32{c.asked.b};
    for (int y = area.y; y < area.y + area.h; ++y) {
        // Rows are pitch bytes apart, which can be more than width times 4, so the step down is
        // made in bytes before the cast to pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(output_->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * output_->pitch);
        if (c.asked.blend == SDL_BLENDMODE_NONE) {
            std::fill_n(row + area.x, area.w, colour);
        } else {
            PixelBlend::FillRow(row + area.x, area.w, c.asked.r, c.asked.g, c.asked.b, c.asked.a);
        }
    }
    return true;
}

// Expects output_ to be set, `area` to lie inside it and the renderer to be flushed; BlendByHand
// sees to these before calling.
void Compositor::FillUniform(const DrawCommand& c, const SDL_Rect& area) {
    // Laying one colour over with a see-through is the blended fill's sums with the colour's alpha taken
    // times it; an opaque one replaces, a clear one leaves all as it is.
    const Uint32 colour = c.plan.colour;
    // Both alphas count: a colour alpha of 128 under a see-through of 128 gives 16384 / 255, about
    // 64.
    const Uint32 alpha = c.asked.a == 255 ? colour >> 24 : PixelBlend::Div255((colour >> 24) * c.asked.a);
    if (alpha == 0) {
        return;
    }
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(output_->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * output_->pitch) +
                    area.x;
        if (alpha == 255) {
            std::fill_n(row, area.w, colour | 0xFF000000u);
        } else {
            PixelBlend::FillRow(row, area.w, static_cast<Uint8>(colour >> 16),
                                static_cast<Uint8>(colour >> 8), static_cast<Uint8>(colour),
                                static_cast<Uint8>(alpha));
        }
    }
}

// PixelBlend::Row is given a see-through but no tint, so a copy whose plan still has a tint other
// than white is left to the renderer.
bool Compositor::BlendByHand(const DrawCommand& c, const SDL_Rect& clip) {
    if (!output_ || !c.plan.kept || c.asked.kind != DrawRequest::Kind::Copy ||
        c.asked.blend != SDL_BLENDMODE_BLEND || c.plan.r != 255 || c.plan.g != 255 || c.plan.b != 255) {
        return false;
    }
    Uint32 format = 0;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(c.plan.texture, &format, nullptr, &tw, &th) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888) {
        return false;
    }
    // The size is the texture's own, since rows and columns of the copy are indexed from this
    // rectangle.
    const SDL_Rect cell{static_cast<int>(c.plan.dst.x), static_cast<int>(c.plan.dst.y), tw, th};
    const SDL_Rect whole{0, 0, output_->w, output_->h};
    SDL_Rect inClip, area;
    if (!SDL_IntersectRect(&cell, &clip, &inClip) || !SDL_IntersectRect(&inClip, &whole, &area)) {
        return true;
    }
    // One colour needs no reading of pixels, so the lock is spared.
    if (c.plan.uniform) {
        SDL_RenderFlush(renderer_);
        FillUniform(c, area);
        return true;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(c.plan.texture, nullptr, &pixels, &pitch) != 0) {
        return false;
    }
    // Whatever the renderer has queued lands first.
    SDL_RenderFlush(renderer_);
    // The columns of the copy in the area; of each row only its spans that are not clear are laid on.
    const int from = area.x - cell.x, to = from + area.w;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) +
                                                          static_cast<std::ptrdiff_t>(y - cell.y) * pitch);
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(output_->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * output_->pitch);
        if (!c.plan.spans) {
            PixelBlend::Row(src + from, row + area.x, area.w, c.asked.a);
            continue;
        }
        // Four numbers a row: two spans, each a first column and the column after its last.
        const uint16_t* spans = c.plan.spans + static_cast<std::ptrdiff_t>(y - cell.y) * 4;
        for (int k = 0; k < 4; k += 2) {
            // With columns 10 to 30 wanted, spans of 0 to 12 and 25 to 40 lay on 10 to 12 and 25
            // to 30. A span that is empty or outside leaves left >= right and is skipped.
            const int left = std::max<int>(from, spans[k]), right = std::min<int>(to, spans[k + 1]);
            if (left < right) {
                PixelBlend::Row(src + left, row + cell.x + left, right - left, c.asked.a);
            }
        }
    }
    SDL_UnlockTexture(c.plan.texture);
    return true;
}

// Null sends the call to the renderer. `facts` may be filled even then, when the copy exists but
// has another format, which is why Bounds and SolidBands test turnedKept before they use reach or
// solid.
SDL_Texture* Compositor::TurnedCopy(const DrawCommand& c, StretchCache::Facts& facts) const {
    if (!output_ || c.asked.kind != DrawRequest::Kind::CopyTurned || c.asked.blend != SDL_BLENDMODE_BLEND) {
        return nullptr;
    }
    // The renderer turns a copy stretched to the whole pixels the call covers, as the kept copy is.
    const int w = static_cast<int>(c.plan.dst.w), h = static_cast<int>(c.plan.dst.h);
    int tw = 0, th = 0;
    if (w < 2 || h < 2 || SDL_QueryTexture(c.plan.texture, nullptr, nullptr, &tw, &th) != 0) {
        return nullptr;
    }
    const SDL_Rect part = c.plan.whole ? SDL_Rect{0, 0, tw, th} : c.asked.source;
    // The call's own tint is not passed to the cache; Placed hands it to PixelTurn, which applies
    // it while turning.
    SDL_Texture* copy =
        stretched_.Get(c.plan.texture, {part.x, part.y, part.w, part.h}, w, h, StretchCache::Tint{}, &facts);
    Uint32 format = 0;
    if (!copy || SDL_QueryTexture(copy, &format, nullptr, nullptr, nullptr) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888) {
        return nullptr;
    }
    return copy;
}

// Bounds, SolidBands and TurnByHand share this placing, so the area claimed, the area hidden and
// the pixels painted follow from the same numbers. It reads turnedReach, which Add must have set
// by then.
PixelTurn::Placing Compositor::Placed(const DrawCommand& c) {
    PixelTurn::Placing placing;
    // The corner is cut to a whole pixel (10.7 becomes 10) while the pivot keeps its fraction.
    placing.x = static_cast<float>(static_cast<int>(c.plan.dst.x));
    placing.y = static_cast<float>(static_cast<int>(c.plan.dst.y));
    placing.pivotX = c.asked.pivot.x;
    placing.pivotY = c.asked.pivot.y;
    placing.angle = c.asked.angle;
    placing.r = c.plan.r;
    placing.g = c.plan.g;
    placing.b = c.plan.b;
    placing.alpha = c.asked.a;
    placing.reach = c.plan.turnedReach;
    return placing;
}

bool Compositor::TurnByHand(const DrawCommand& c, const SDL_Rect& clip) {
    SDL_Texture* copy = c.plan.turnedKept;
    if (!output_ || !copy) {
        return false;
    }
    const SDL_Rect whole{0, 0, output_->w, output_->h};
    SDL_Rect area;
    if (!SDL_IntersectRect(&clip, &whole, &area)) {
        return true;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(copy, nullptr, &pixels, &pitch) != 0) {
        return false;
    }
    SDL_RenderFlush(renderer_);
    // The same cut width and height with which TurnedCopy asked for the copy, so they describe the
    // pixels that were locked.
    const PixelTurn::Picture picture{static_cast<const uint32_t*>(pixels), pitch,
                                     static_cast<int>(c.plan.dst.w), static_cast<int>(c.plan.dst.h)};
    const PixelTurn::Target target{
        static_cast<uint32_t*>(output_->pixels), output_->pitch, area.x, area.y, area.w, area.h};
    PixelTurn::Blend(picture, target, Placed(c));
    SDL_UnlockTexture(copy);
    return true;
}

// A disc of opaque pixels about the copy's centre stays opaque at any angle; it is given as
// rectangles because covers are rectangles.
std::vector<SDL_Rect> Compositor::SolidBands(const DrawCommand& c) const {
    std::vector<SDL_Rect> bands;
    if (c.asked.a != 255 || !c.plan.turnedKept || c.plan.turnedSolid <= 0) {
        return bands;
    }
    // Enough bands to leave little of the disc's square drawn beneath, few enough to cut calls into few
    // pieces.
    constexpr int BANDS = 16;
    for (const PixelTurn::Box& box :
         PixelTurn::Covered(static_cast<int>(c.plan.dst.w), static_cast<int>(c.plan.dst.h), Placed(c),
                            c.plan.turnedSolid, BANDS)) {
        const SDL_Rect band{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
        SDL_Rect inside;
        // A band is cut to the bounds so that it does not claim pixels the clip keeps this call
        // from painting.
        if (Meet(band, c.plan.bounds, inside)) {
            bands.push_back(inside);
        }
    }
    return bands;
}

// Covers come out in rising call index, several with the same index for a turned call. Replay's
// single forward walk depends on that order.
std::vector<Compositor::Cover> Compositor::Covers(const std::vector<DrawCommand>& commands) const {
    std::vector<Cover> covers;
    for (size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& c = commands[i];
        // Without blending the colour replaces what is there whatever its alpha, so even a
        // see-through fill hides earlier calls.
        const bool solidFill = c.asked.kind == DrawRequest::Kind::Fill && c.asked.blend == SDL_BLENDMODE_NONE;
        // Exactness is required because a stretched copy's bounds include a margin it may leave
        // unpainted.
        const bool laidWhole = c.asked.kind == DrawRequest::Kind::Copy &&
                               c.asked.blend == SDL_BLENDMODE_BLEND && c.asked.a == 255 && c.plan.exact;
        if (solidFill || (laidWhole && c.plan.opaque)) {
            covers.push_back({i, c.plan.bounds});
        } else if (laidWhole && c.plan.kept && c.plan.core.w > 0) {
            covers.push_back({i, c.plan.core});
        } else if (c.asked.kind == DrawRequest::Kind::CopyTurned) {
            for (const SDL_Rect& band : SolidBands(c)) {
                covers.push_back({i, band});
            }
        }
    }
    return covers;
}

// Walks the calls once for each changed rectangle, narrowing the covers to those that touch it.
// When the output does not keep its pixels, the one rectangle is the whole output.
void Compositor::Replay(int w, int h) {
    redrawn_ = keepsPixels_ ? retained_.Changed(w, h) : std::vector<SDL_Rect>{SDL_Rect{0, 0, w, h}};
    const std::vector<DrawCommand>& commands = retained_.Commands();
    // Opaque fills, and copies laid on untinted and unfaded where their pixels are opaque, cover whatever
    // was drawn before them there; turned copies laid on unfaded cover it in their opaque middle.
    const std::vector<Cover> all = Covers(commands);
    std::vector<Cover> covers;
    std::vector<SDL_Rect> holes, pieces;
    // The changed rectangles do not overlap: each is drawn on its own, with the calls and covers reaching
    // into it, in their order.
    for (const SDL_Rect& r : redrawn_) {
        covers.clear();
        for (const Cover& cover : all) {
            if (Meets(cover.rect, r)) {
                covers.push_back(cover);
            }
        }
        auto later = covers.begin();
        for (size_t i = 0; i < commands.size(); ++i) {
            const DrawCommand& c = commands[i];
            SDL_Rect clip, reach;
            // Most calls lie wholly outside the rectangle: that is asked first.
            if (!Meets(c.plan.bounds, r) || !Meet(c.asked.clip, r, clip) ||
                !Meet(c.plan.bounds, clip, reach)) {
                continue;
            }
            // Drops covers of this call and earlier ones, since a call is hidden only by what
            // comes after it. With covers of calls 2, 5 and 5, call 4 still sees two and call 5
            // none.
            while (later != covers.end() && later->index <= i) {
                ++later;
            }
            // One cover holding the whole reach is enough to leave out a call of any kind. Covers
            // that hide it only together are dealt with below, for exact calls.
            if (std::any_of(later, covers.end(),
                            [&](const Cover& k) { return rects::Holds(k.rect, reach); })) {
                continue;
            }
            // A plain copy or fill is drawn only where no later cover hides it: the same pixels, fewer of
            // them.
            if (c.plan.exact && c.asked.kind != DrawRequest::Kind::CopyTurned &&
                Uncovered(later, covers.end(), reach, holes, pieces)) {
                for (const SDL_Rect& piece : pieces) {
                    Execute(c, piece);
                }
            } else {
                // Stretched and turned calls get the full clip, not the pieces, because cutting
                // them up could change their pixels. An exact call comes here too when it would
                // fall into too many pieces.
                Execute(c, clip);
            }
        }
    }
    // Clip and blend mode persist in the renderer, so they are reset for drawing done after the
    // frame.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// `holes` and `pieces` are the caller's vectors, reused from call to call to save allocations. A
// reach of {0, 0, 100, 100} under a cover of {20, 0, 80, 100} leaves {0, 0, 20, 100}; full cover
// by several rectangles leaves no pieces, and Replay then paints nothing.
bool Compositor::Uncovered(std::vector<Cover>::const_iterator from, std::vector<Cover>::const_iterator to,
                           const SDL_Rect& reach, std::vector<SDL_Rect>& holes,
                           std::vector<SDL_Rect>& pieces) {
    // Beyond this many pieces the whole reach is drawn: cutting it further costs more than it saves.
    constexpr size_t MAX_PIECES = 256;
    holes.clear();
    for (auto it = from; it != to; ++it) {
        if (Meets(it->rect, reach)) {
            holes.push_back(it->rect);
        }
    }
    return rects::Uncover(reach, holes, pieces, MAX_PIECES);
}

}  // namespace quorvane
