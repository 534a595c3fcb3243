/*
 * Finds which parts of the output must be drawn again by comparing this frame's commands with the
 * last frame's. Changed collects the bounds of what differs, cuts them to the output, merges them
 * into a few separate rectangles and grows these over inexact commands they touch. End then makes
 * the current commands the ones to compare with, so Changed has to be asked before it.
 */
#include "render/RetainedFrame.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "render/Rects.h"

namespace quorvane {

namespace {

using rects::Empty;
using rects::Holds;
using rects::Joined;
using rects::Meets;

// Widened before multiplying, so that large sides do not overflow an int.
int64_t Area(const SDL_Rect& r) {
    return Empty(r) ? 0 : static_cast<int64_t>(r.w) * r.h;
}

// Joins rectangles until none overlaps another and there are at most `most` of them.
void Tidy(std::vector<SDL_Rect>& rects, size_t most) {
    std::vector<SDL_Rect> apart;
    auto place = [&apart](SDL_Rect r) {
        // Swallows every rectangle it overlaps, again after each growth, then joins the others.
        for (bool grown = true; grown;) {
            // A join can reach rectangles already passed over, so the scan starts again after each
            // one. It ends because every join takes one rectangle out of apart.
            grown = false;
            for (size_t i = 0; i < apart.size(); ++i) {
                if (Meets(apart[i], r)) {
                    r = Joined(r, apart[i]);
                    apart[i] = apart.back();
                    apart.pop_back();
                    grown = true;
                    break;
                }
            }
        }
        apart.push_back(r);
    };
    for (const SDL_Rect& r : rects) {
        if (!Empty(r)) {
            place(r);
        }
    }
    while (apart.size() > most) {
        // Too many: the pair whose join adds the least area.
        size_t bi = 0, bj = 1;
        int64_t best = INT64_MAX;
        for (size_t i = 0; i < apart.size(); ++i) {
            for (size_t j = i + 1; j < apart.size(); ++j) {
                // Two 10 by 10 squares with a gap of 10 between them join to 30 by 10: 300 less
                // 100 less 100 makes 100 extra pixels.
                const int64_t extra = Area(Joined(apart[i], apart[j])) - Area(apart[i]) - Area(apart[j]);
                if (extra < best) {
                    best = extra;
                    bi = i;
                    bj = j;
                }
            }
        }
        const SDL_Rect both = Joined(apart[bi], apart[bj]);
        // bj is greater than bi, so erasing it first leaves bi pointing at the right element.
        apart.erase(apart.begin() + static_cast<std::ptrdiff_t>(bj));
        apart.erase(apart.begin() + static_cast<std::ptrdiff_t>(bi));
        place(both);
    }
    rects.swap(apart);
}

}  // namespace

void RetainedFrame::AddChanges(std::vector<SDL_Rect>& rects) const {
    using Who = std::pair<const void*, int>;
    constexpr size_t NONE = SIZE_MAX;
    // Most frames draw what the one before drew, in the same order: each call is first looked for just
    // after the one matched last, and only otherwise among all of them, sorted when first needed.
    std::vector<std::pair<Who, size_t>> before;
    auto find = [&](const Who& who, size_t expected) {
        if (expected < previous_.size() && previous_[expected].asked.owner == who.first &&
            previous_[expected].asked.part == who.second) {
            return expected;
        }
        if (before.empty() && !previous_.empty()) {
            before.reserve(previous_.size());
            for (size_t i = 0; i < previous_.size(); ++i) {
                before.push_back({{previous_[i].asked.owner, previous_[i].asked.part}, i});
            }
            std::sort(before.begin(), before.end());
        }
        auto it = std::lower_bound(before.begin(), before.end(), who,
                                   [](const std::pair<Who, size_t>& e, const Who& w) { return e.first < w; });
        return it == before.end() || it->first != who ? NONE : it->second;
    };
    std::vector<bool> matched(previous_.size(), false);
    size_t latest = 0;
    bool any = false;
    for (const DrawCommand& now : current_) {
        // Expecting the place after the furthest match lets an unchanged frame match without
        // building the sorted list.
        const size_t index = find({now.asked.owner, now.asked.part}, any ? latest + 1 : 0);
        if (index == NONE) {
            rects.push_back(now.plan.bounds);
            continue;
        }
        const DrawCommand& then = previous_[index];
        matched[index] = true;
        // Drawn in another order than before, it may now cover what covered it.
        const bool reordered = any && index < latest;
        const bool redrawn = !dropped_.empty() && dropped_.count(now.asked.texture) > 0;
        // Both bounds are needed: the new place must be painted, and the old one must show again
        // what lay beneath.
        if (reordered || redrawn || !now.SameAs(then)) {
            rects.push_back(now.plan.bounds);
            rects.push_back(then.plan.bounds);
        }
        if (!any || index > latest) {
            // The mark only moves forward. If A, B, C becomes C, A, B, then C matches at 2, and A
            // at 0 and B at 1 both count as reordered.
            latest = index;
        }
        any = true;
    }
    // What was drawn before and is gone now leaves its old area to be repainted.
    for (size_t i = 0; i < previous_.size(); ++i) {
        if (!matched[i]) {
            rects.push_back(previous_[i].plan.bounds);
        }
    }
}

void RetainedFrame::GrowOverInexact(std::vector<SDL_Rect>& rects) const {
    for (bool grown = true; grown;) {
        grown = false;
        for (const DrawCommand& c : current_) {
            if (c.plan.exact || Empty(c.plan.bounds)) {
                continue;
            }
            for (SDL_Rect& r : rects) {
                if (Meets(r, c.plan.bounds) && !Holds(r, c.plan.bounds)) {
                    r = Joined(r, c.plan.bounds);
                    grown = true;
                }
            }
        }
        // Grown rectangles may overlap each other, and joining them may touch further inexact
        // commands, so the loop runs until a pass grows nothing.
        if (grown) {
            Tidy(rects, MAX_RECTS);
        }
    }
}

std::vector<SDL_Rect> RetainedFrame::Changed(int width, int height) const {
    const SDL_Rect whole{0, 0, width, height};
    if (whole_ || previous_.empty()) {
        return {whole};
    }
    std::vector<SDL_Rect> rects;
    AddChanges(rects);
    // Parts outside the output become empty rectangles, which Tidy drops.
    for (SDL_Rect& r : rects) {
        SDL_Rect inside;
        r = rects::Meet(r, whole, inside) ? inside : SDL_Rect{0, 0, 0, 0};
    }
    Tidy(rects, MAX_RECTS);
    GrowOverInexact(rects);
    return rects;
}

void RetainedFrame::End() {
    previous_.swap(current_);
    current_.clear();
    dropped_.clear();
    whole_ = false;
}

}  // namespace quorvane
