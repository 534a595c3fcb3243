#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace quorvane::rects {

// Rectangle sums on output pixels, asked many times in every frame: kept here, where they inline, rather
// than asked of SDL. A rectangle with no width or height is empty and meets nothing.

inline bool Empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

// The overlap of two rectangles; false when they do not overlap (then `out` is left as it is).
inline bool Meet(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (Empty(a) || Empty(b) || x1 <= x0 || y1 <= y0) {
        return false;
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

inline bool Meets(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect unused;
    return Meet(a, b, unused);
}

// Whether `inner` lies wholly inside `outer`.
inline bool Holds(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The smallest rectangle holding both (an empty one adds nothing).
inline SDL_Rect Joined(const SDL_Rect& a, const SDL_Rect& b) {
    if (Empty(a)) {
        return b;
    }
    if (Empty(b)) {
        return a;
    }
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Adds the parts of `area` outside `hole` (up to four bands) to `out`.
inline void Subtract(const SDL_Rect& area, const SDL_Rect& hole, std::vector<SDL_Rect>& out) {
    SDL_Rect cut;
    if (!SDL_IntersectRect(&area, &hole, &cut)) {
        out.push_back(area);
        return;
    }
    const int right = area.x + area.w, bottom = area.y + area.h;
    if (cut.y > area.y) {
        out.push_back({area.x, area.y, area.w, cut.y - area.y});
    }
    if (cut.y + cut.h < bottom) {
        out.push_back({area.x, cut.y + cut.h, area.w, bottom - cut.y - cut.h});
    }
    if (cut.x > area.x) {
        out.push_back({area.x, cut.y, cut.x - area.x, cut.h});
    }
    if (cut.x + cut.w < right) {
        out.push_back({cut.x + cut.w, cut.y, right - cut.x - cut.w, cut.h});
    }
}

// The parts of `area` outside every one of `holes`, as rectangles none overlapping another (none when the
// holes cover it all); false when they would be more than maxPieces.
inline bool Uncover(const SDL_Rect& area, const std::vector<SDL_Rect>& holes, std::vector<SDL_Rect>& pieces,
                    size_t maxPieces) {
    pieces.assign(1, area);
    std::vector<SDL_Rect> next;
    for (const SDL_Rect& hole : holes) {
        next.clear();
        for (const SDL_Rect& piece : pieces) {
            Subtract(piece, hole, next);
        }
        pieces.swap(next);
        if (pieces.empty()) {
            return true;
        }
        if (pieces.size() > maxPieces) {
            return false;
        }
    }
    return true;
}

}  // namespace quorvane::rects
