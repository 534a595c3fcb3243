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

void Compositor::SetOutput(bool keepsPixels, SDL_Surface* output) {
    keepsPixels_ = keepsPixels;
    output_ = output && output->format->format == SDL_PIXELFORMAT_ARGB8888 ? output : nullptr;
    retained_.Invalidate();
}

void Compositor::Add(DrawCommand& c, const void* owner, int part, const SDL_Rect& clip) {
    c.owner = owner;
    c.part = part;
    c.clip = clip;
    if (c.kind == DrawCommand::Kind::Fill) {
        c.drawDst = c.dst;
        c.drawTexture = nullptr;
    }
    StretchCache::Facts facts;
    c.turnedKept = TurnedCopy(c, facts);
    c.turnedReach = facts.reach;
    c.turnedSolid = facts.solid;
    c.bounds = Bounds(c, c.exact);
    SDL_Rect core{0, 0, 0, 0};
    Meet(c.drawCore, c.bounds, core);
    c.drawCore = core;
    retained_.Add(c);
}

void Compositor::SetRenderer(SDL_Renderer* renderer) {
    renderer_ = renderer;
    retained_.Invalidate();
}

void Compositor::Finish(int width, int height) {
    Replay(width, height);
    retained_.End();
}

SDL_Rect Compositor::Bounds(const DrawCommand& c, bool& exact) const {
    // The pixels the software renderer covers: x, y, width and height each cut to a whole number.
    SDL_Rect r{static_cast<int>(c.drawDst.x), static_cast<int>(c.drawDst.y), static_cast<int>(c.drawDst.w),
               static_cast<int>(c.drawDst.h)};
    exact = true;
    if (c.kind == DrawCommand::Kind::Fill) {
        r.w = std::max(r.w, 1);
        r.h = std::max(r.h, 1);
    } else if (c.kind == DrawCommand::Kind::Copy && c.drawKept) {
        // A kept copy is made at the very size it is drawn at.
        exact = true;
    } else if (c.kind == DrawCommand::Kind::Copy) {
        int tw = 0, th = 0;
        SDL_QueryTexture(c.drawTexture, nullptr, nullptr, &tw, &th);
        const int sw = c.drawWhole ? tw : c.source.w, sh = c.drawWhole ? th : c.source.h;
        exact = r.w == sw && r.h == sh;
        if (!exact) {
            r = {r.x - 1, r.y - 1, r.w + 2, r.h + 2};
        }
    } else if (c.turnedKept && c.turnedReach >= 0) {
        // Turned by hand: within the reach of the kept copy's pixels, and a margin.
        exact = false;
        const PixelTurn::Box box =
            PixelTurn::Extent(static_cast<int>(c.drawDst.w), static_cast<int>(c.drawDst.h), Placed(c));
        r = {box.x0 - 1, box.y0 - 1, box.x1 - box.x0 + 2, box.y1 - box.y0 + 2};
    } else {
        // Turned about the pivot: within the circle through the farthest corner, and a margin for rounding.
        exact = false;
        const float px = c.drawDst.x + c.pivot.x, py = c.drawDst.y + c.pivot.y;
        const float dx = std::max(std::abs(c.pivot.x), std::abs(c.drawDst.w - c.pivot.x));
        const float dy = std::max(std::abs(c.pivot.y), std::abs(c.drawDst.h - c.pivot.y));
        const int reach = static_cast<int>(std::ceil(std::sqrt(dx * dx + dy * dy))) + 3;
        r = {static_cast<int>(std::floor(px)) - reach, static_cast<int>(std::floor(py)) - reach,
             2 * reach + 1, 2 * reach + 1};
    }
    SDL_Rect inside{0, 0, 0, 0};
    if (r.w <= 0 || r.h <= 0 || c.clip.w <= 0 || c.clip.h <= 0 || !SDL_IntersectRect(&r, &c.clip, &inside)) {
        return {0, 0, 0, 0};
    }
    return inside;
}

void Compositor::Execute(const DrawCommand& c, const SDL_Rect& clip) {
    if (FillByHand(c, clip) || BlendByHand(c, clip) || TurnByHand(c, clip)) {
        return;
    }
    SDL_RenderSetClipRect(renderer_, &clip);
    if (c.kind == DrawCommand::Kind::Fill) {
        SDL_SetRenderDrawBlendMode(renderer_, c.blend);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &c.drawDst);
        return;
    }
    SDL_Texture* texture = c.drawTexture;
    SDL_SetTextureBlendMode(texture, c.blend);
    SDL_SetTextureColorMod(texture, c.drawR, c.drawG, c.drawB);
    SDL_SetTextureAlphaMod(texture, c.a);
    const SDL_Rect* source = c.drawWhole ? nullptr : &c.source;
    if (c.kind == DrawCommand::Kind::Copy) {
        SDL_RenderCopyF(renderer_, texture, source, &c.drawDst);
    } else {
        SDL_RenderCopyExF(renderer_, texture, source, &c.drawDst, c.angle, &c.pivot, SDL_FLIP_NONE);
    }
    if (c.blend != SDL_BLENDMODE_BLEND) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
}

bool Compositor::FillByHand(const DrawCommand& c, const SDL_Rect& clip) {
    // A fill that replaces what is there (every pixel becomes the colour), or one laid over it with the
    // renderer's blended fill sums.
    if (!output_ || c.kind != DrawCommand::Kind::Fill ||
        (c.blend != SDL_BLENDMODE_NONE && c.blend != SDL_BLENDMODE_BLEND)) {
        return false;
    }
    const SDL_Rect whole{0, 0, output_->w, output_->h};
    SDL_Rect inClip, area;
    if (!SDL_IntersectRect(&c.bounds, &clip, &inClip) || !SDL_IntersectRect(&inClip, &whole, &area)) {
        return true;
    }
    SDL_RenderFlush(renderer_);
    const Uint32 colour = (Uint32{c.a} << 24) | (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | Uint32{c.b};
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(output_->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * output_->pitch);
        if (c.blend == SDL_BLENDMODE_NONE) {
            std::fill_n(row + area.x, area.w, colour);
        } else {
            PixelBlend::FillRow(row + area.x, area.w, c.r, c.g, c.b, c.a);
        }
    }
    return true;
}

void Compositor::FillUniform(const DrawCommand& c, const SDL_Rect& area) {
    // Laying one colour over with a see-through is the blended fill's sums with the colour's alpha taken
    // times it; an opaque one replaces, a clear one leaves all as it is.
    const Uint32 colour = c.drawColour;
    const Uint32 alpha = c.a == 255 ? colour >> 24 : PixelBlend::Div255((colour >> 24) * c.a);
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

bool Compositor::BlendByHand(const DrawCommand& c, const SDL_Rect& clip) {
    if (!output_ || !c.drawKept || c.kind != DrawCommand::Kind::Copy || c.blend != SDL_BLENDMODE_BLEND ||
        c.drawR != 255 || c.drawG != 255 || c.drawB != 255) {
        return false;
    }
    Uint32 format = 0;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(c.drawTexture, &format, nullptr, &tw, &th) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888) {
        return false;
    }
    const SDL_Rect cell{static_cast<int>(c.drawDst.x), static_cast<int>(c.drawDst.y), tw, th};
    const SDL_Rect whole{0, 0, output_->w, output_->h};
    SDL_Rect inClip, area;
    if (!SDL_IntersectRect(&cell, &clip, &inClip) || !SDL_IntersectRect(&inClip, &whole, &area)) {
        return true;
    }
    if (c.drawUniform) {
        SDL_RenderFlush(renderer_);
        FillUniform(c, area);
        return true;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(c.drawTexture, nullptr, &pixels, &pitch) != 0) {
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
        if (!c.drawSpans) {
            PixelBlend::Row(src + from, row + area.x, area.w, c.a);
            continue;
        }
        const uint16_t* spans = c.drawSpans + static_cast<std::ptrdiff_t>(y - cell.y) * 4;
        for (int k = 0; k < 4; k += 2) {
            const int left = std::max<int>(from, spans[k]), right = std::min<int>(to, spans[k + 1]);
            if (left < right) {
                PixelBlend::Row(src + left, row + cell.x + left, right - left, c.a);
            }
        }
    }
    SDL_UnlockTexture(c.drawTexture);
    return true;
}

SDL_Texture* Compositor::TurnedCopy(const DrawCommand& c, StretchCache::Facts& facts) const {
    if (!output_ || c.kind != DrawCommand::Kind::CopyTurned || c.blend != SDL_BLENDMODE_BLEND) {
        return nullptr;
    }
    // The renderer turns a copy stretched to the whole pixels the call covers, as the kept copy is.
    const int w = static_cast<int>(c.drawDst.w), h = static_cast<int>(c.drawDst.h);
    int tw = 0, th = 0;
    if (w < 2 || h < 2 || SDL_QueryTexture(c.drawTexture, nullptr, nullptr, &tw, &th) != 0) {
        return nullptr;
    }
    const SDL_Rect part = c.drawWhole ? SDL_Rect{0, 0, tw, th} : c.source;
    SDL_Texture* copy =
        stretched_.Get(c.drawTexture, {part.x, part.y, part.w, part.h}, w, h, StretchCache::Tint{}, &facts);
    Uint32 format = 0;
    if (!copy || SDL_QueryTexture(copy, &format, nullptr, nullptr, nullptr) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888) {
        return nullptr;
    }
    return copy;
}

PixelTurn::Placing Compositor::Placed(const DrawCommand& c) {
    PixelTurn::Placing placing;
    placing.x = static_cast<float>(static_cast<int>(c.drawDst.x));
    placing.y = static_cast<float>(static_cast<int>(c.drawDst.y));
    placing.pivotX = c.pivot.x;
    placing.pivotY = c.pivot.y;
    placing.angle = c.angle;
    placing.r = c.drawR;
    placing.g = c.drawG;
    placing.b = c.drawB;
    placing.alpha = c.a;
    placing.reach = c.turnedReach;
    return placing;
}

bool Compositor::TurnByHand(const DrawCommand& c, const SDL_Rect& clip) {
    SDL_Texture* copy = c.turnedKept;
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
    const PixelTurn::Picture picture{static_cast<const uint32_t*>(pixels), pitch,
                                     static_cast<int>(c.drawDst.w), static_cast<int>(c.drawDst.h)};
    const PixelTurn::Target target{
        static_cast<uint32_t*>(output_->pixels), output_->pitch, area.x, area.y, area.w, area.h};
    PixelTurn::Blend(picture, target, Placed(c));
    SDL_UnlockTexture(copy);
    return true;
}

std::vector<SDL_Rect> Compositor::SolidBands(const DrawCommand& c) const {
    std::vector<SDL_Rect> bands;
    if (c.a != 255 || !c.turnedKept || c.turnedSolid <= 0) {
        return bands;
    }
    // Enough bands to leave little of the disc's square drawn beneath, few enough to cut calls into few
    // pieces.
    constexpr int BANDS = 16;
    for (const PixelTurn::Box& box : PixelTurn::Covered(
             static_cast<int>(c.drawDst.w), static_cast<int>(c.drawDst.h), Placed(c), c.turnedSolid, BANDS)) {
        const SDL_Rect band{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
        SDL_Rect inside;
        if (Meet(band, c.bounds, inside)) {
            bands.push_back(inside);
        }
    }
    return bands;
}

std::vector<Compositor::Cover> Compositor::Covers(const std::vector<DrawCommand>& commands) const {
    std::vector<Cover> covers;
    for (size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& c = commands[i];
        const bool solidFill = c.kind == DrawCommand::Kind::Fill && c.blend == SDL_BLENDMODE_NONE;
        const bool laidWhole =
            c.kind == DrawCommand::Kind::Copy && c.blend == SDL_BLENDMODE_BLEND && c.a == 255 && c.exact;
        if (solidFill || (laidWhole && c.drawOpaque)) {
            covers.push_back({i, c.bounds});
        } else if (laidWhole && c.drawKept && c.drawCore.w > 0) {
            covers.push_back({i, c.drawCore});
        } else if (c.kind == DrawCommand::Kind::CopyTurned) {
            for (const SDL_Rect& band : SolidBands(c)) {
                covers.push_back({i, band});
            }
        }
    }
    return covers;
}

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
            if (!Meets(c.bounds, r) || !Meet(c.clip, r, clip) || !Meet(c.bounds, clip, reach)) {
                continue;
            }
            while (later != covers.end() && later->index <= i) {
                ++later;
            }
            if (std::any_of(later, covers.end(),
                            [&](const Cover& k) { return rects::Holds(k.rect, reach); })) {
                continue;
            }
            // A plain copy or fill is drawn only where no later cover hides it: the same pixels, fewer of
            // them.
            if (c.exact && c.kind != DrawCommand::Kind::CopyTurned &&
                Uncovered(later, covers.end(), reach, holes, pieces)) {
                for (const SDL_Rect& piece : pieces) {
                    Execute(c, piece);
                }
            } else {
                Execute(c, clip);
            }
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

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
    return Uncover(reach, holes, pieces, MAX_PIECES);
}

}  // namespace quorvane
