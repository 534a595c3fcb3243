/*
 * Keeps ready-made copies of texture parts, smoothly stretched to an exact pixel size and, for
 * ARGB8888 sources, with a tint worked in, so that a stretch is paid for once rather than on every
 * draw. Get looks a request up through Find; on a miss Make renders the part into a target
 * texture, and Readable reads it back, tints it and measures the facts handed out with the copy.
 * Entries leave through Drop, which keeps the map, the key lists by source, the byte count and the
 * remembered lookups in step. Ages and the lookup order count in frames, so EndFrame has to follow
 * each frame, and Forget has to be told when a source goes away.
 */
#include "render/StretchCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace quorvane {

namespace {

// Bounds a copy to 4096 x 4096 x 4 bytes (64 MiB) and keeps the column numbers in the spans, at
// most 4096, within 16 bits.
constexpr int MAX_SIDE = 4096;

}  // namespace

StretchCache::~StretchCache() {
    Clear();
}

SDL_Texture* StretchCache::Get(SDL_Texture* source, const Part& from, int w, int h) {
    return Get(source, from, w, h, Tint{});
}

// On failure the Get below leaves facts untouched, so opaque is then written from a Facts at its
// defaults: check the returned texture first.
SDL_Texture* StretchCache::Get(SDL_Texture* source, const Part& from, int w, int h, Tint tint, bool* opaque) {
    Facts facts;
    SDL_Texture* copy = Get(source, from, w, h, tint, &facts);
    if (opaque) {
        *opaque = facts.opaque;
    }
    return copy;
}

// Returns nullptr when no copy can be had, and the caller then draws the source itself. A failure
// is not remembered, so the same request is tried in full again next time. The texture stays owned
// by the cache and lasts until its entry is dropped.
SDL_Texture* StretchCache::Get(SDL_Texture* source, const Part& from, int w, int h, Tint tint, Facts* facts) {
    if (!source || !renderer_ || w <= 0 || h <= 0 || w > MAX_SIDE || h > MAX_SIDE || from.w <= 0 ||
        from.h <= 0) {
        return nullptr;
    }
    const Key key{source, from, w, h, tint};
    // A caller that never ends a frame still remembers only so many lookups.
    constexpr size_t MOST_LOOKUPS = 1u << 16;
    if (now_.size() >= MOST_LOOKUPS) {
        now_.clear();
    }
    if (Entry* found = Find(key)) {
        found->lastUsed = frame_;
        // Remembered in calling order, which is what lets Find guess the next frame's lookups.
        now_.push_back({key, found});
        if (facts) {
            *facts = found->facts;
        }
        return found->texture;
    }
    Facts found;
    std::vector<uint16_t> spans;
    SDL_Texture* texture = Make(source, from, w, h, tint, found, spans);
    if (!texture) {
        return nullptr;
    }
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    // The map's elements stay where they are when it grows, so the pointers kept in now_ and
    // before_ hold until Drop erases the entry.
    Entry& entry = entries_[key];
    now_.push_back({key, &entry});
    bySource_[source].push_back(key);
    entry = {texture, bytes, frame_, found, std::move(spans)};
    // Set only after the spans have moved into the entry: the pointer handed out must point at the
    // entry's own storage, not at the local vector. It is valid as long as the entry is.
    entry.facts.spans = entry.spans.empty() ? nullptr : entry.spans.data();
    if (facts) {
        *facts = entry.facts;
    }
    bytes_ += bytes;
    ++made_;
    // Cannot drop the copy just made, since its lastUsed is this frame.
    KeepWithinBudget();
    return texture;
}

// Frames tend to ask for the same copies in the same order, so the place after the last match is
// tried before hashing the key. With next_ at 10, places 10 to 13 are compared; a match at 12
// moves next_ to 13. When none matches, next_ stays and the map decides.
StretchCache::Entry* StretchCache::Find(const Key& key) {
    // A call left out since the frame before skips one; a few more are looked at.
    constexpr size_t AHEAD = 4;
    for (size_t k = next_; k < before_.size() && k < next_ + AHEAD; ++k) {
        if (before_[k].entry && before_[k].key == key) {
            next_ = k + 1;
            return before_[k].entry;
        }
    }
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

SDL_Texture* StretchCache::Make(SDL_Texture* source, const Part& from, int w, int h, Tint tint, Facts& facts,
                                std::vector<uint16_t>& spans) {
    facts = {};
    Uint32 format = 0;
    int access = 0, sw = 0, sh = 0;
    SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
    SDL_BlendMode blendMode = SDL_BLENDMODE_BLEND;
    if (SDL_QueryTexture(source, &format, &access, &sw, &sh) != 0 ||
        SDL_GetTextureScaleMode(source, &scaleMode) != 0 ||
        SDL_GetTextureBlendMode(source, &blendMode) != 0) {
        return nullptr;
    }
    // Nearest stretching is done by the renderer inside the blending itself: a copy made beforehand would
    // pick other pixels. Only smooth stretching is kept.
    if (scaleMode != SDL_ScaleModeLinear || from.x < 0 || from.y < 0 || from.x + from.w > sw ||
        from.y + from.h > sh || !SDL_RenderTargetSupported(renderer_)) {
        return nullptr;
    }
    // A tint is worked in by Readable, which handles ARGB8888 pixels only; another format would
    // come back untinted under a tinted key.
    if (!tint.IsWhite() && format != SDL_PIXELFORMAT_ARGB8888) {
        return nullptr;
    }
    SDL_Texture* copy = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) {
        return nullptr;
    }
    // The caller may be drawing into a texture of its own, so its target is put back before
    // returning.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, copy) != 0) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    // The source is shared with other drawing: its modulation and blending are borrowed for the
    // copy and restored below, whether or not the copy succeeds.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    // Stretched as it stands, untinted and unblended: tint, see-through and blending come when it is drawn.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    const SDL_Rect part{from.x, from.y, from.w, from.h};
    bool made = SDL_RenderCopy(renderer_, source, &part, nullptr) == 0;
    SDL_Texture* kept = copy;
    if (made && format == SDL_PIXELFORMAT_ARGB8888) {
        // Has to run while the copy is still the render target, because that is where the pixels
        // are read from. Other formats skip this and keep the target texture itself, with default
        // facts and no spans.
        kept = Readable(w, h, tint, facts, spans);
        made = kept != nullptr;
    }
    SDL_SetTextureBlendMode(source, blendMode);
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, a);
    SDL_SetRenderTarget(renderer_, previous);
    // The drawn-into copy goes once its pixels are in the readable one (or when making it failed).
    if (kept != copy || !made) {
        SDL_DestroyTexture(copy);
    }
    if (!made) {
        return nullptr;
    }
    copy = kept;
    // The copy blends and scales as its source does, so it can be drawn in its place.
    SDL_SetTextureBlendMode(copy, blendMode);
    SDL_SetTextureScaleMode(copy, scaleMode);
    return copy;
}

namespace {

// How far from the picture's centre its farthest pixel that is not clear reaches, that pixel's far corner
// included.
float Reach(const std::vector<Uint32>& pixels, int w, int h) {
    float farthest = 0;
    for (int y = 0; y < h; ++y) {
        // The farther of the row's top and bottom edges counts: with h = 4, row 0 gives max(2, 1)
        // = 2. A fully opaque 4 x 4 picture thus reaches sqrt(2 * 2 + 2 * 2), about 2.83, and a
        // wholly clear one 0.
        const float dy = std::max(std::abs(y - h * 0.5f), std::abs(y + 1 - h * 0.5f));
        const Uint32* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        int first = 0, last = w - 1;
        while (first <= last && (row[first] >> 24) == 0) {
            ++first;
        }
        while (last >= first && (row[last] >> 24) == 0) {
            --last;
        }
        if (first > last) {
            continue;
        }
        const float dx = std::max(std::abs(first - w * 0.5f), std::abs(last + 1 - w * 0.5f));
        farthest = std::max(farthest, std::sqrt(dx * dx + dy * dy));
    }
    return farthest;
}

// How far from the picture's centre every pixel is opaque: the distance to the centre of the nearest pixel
// that is not, or of the nearest one beyond the picture's edges.
float Solid(const std::vector<Uint32>& pixels, int w, int h) {
    const float cx = w * 0.5f, cy = h * 0.5f;
    // Starts at the nearest pixel centre beyond an edge: for a shorter side of 10 that is 5 + 0.5
    // = 5.5. Distances are compared squared, leaving one square root at the end.
    float nearest = std::min(w, h) * 0.5f + 0.5f;
    float nearest2 = nearest * nearest;
    for (int y = 0; y < h; ++y) {
        const float dy = y + 0.5f - cy;
        // Even a pixel straight above or below the centre would be no nearer than the one already
        // found.
        if (dy * dy >= nearest2) {
            continue;
        }
        const Uint32* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        for (int x = 0; x < w; ++x) {
            if ((row[x] >> 24) == 0xFF) {
                continue;
            }
            const float dx = x + 0.5f - cx;
            nearest2 = std::min(nearest2, dx * dx + dy * dy);
        }
    }
    return std::sqrt(nearest2);
}

// Each row's pixels that are not clear, as two spans (see Facts::spans): from the first to the last of
// them, less the longest run of clear ones between.
std::vector<uint16_t> Spans(const std::vector<Uint32>& pixels, int w, int h) {
    std::vector<uint16_t> spans(static_cast<size_t>(h) * 4, 0);
    for (int y = 0; y < h; ++y) {
        const Uint32* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        // For opaque pixels at 1, 2 and 6 in a row of 8, the clear run from 3 up to 6 becomes the
        // gap and the row is stored as 1, 3, 6, 7: spans 1 to 3 and 6 to 7, ends excluded. Clear
        // pixels before the first and after the last do not count as a gap.
        int first = -1, last = -1, gapFrom = 0, gapTo = 0, clearFrom = -1;
        for (int x = 0; x < w; ++x) {
            if ((row[x] >> 24) == 0) {
                if (clearFrom < 0) {
                    clearFrom = x;
                }
                continue;
            }
            if (first < 0) {
                first = x;
            } else if (clearFrom >= 0 && x - clearFrom > gapTo - gapFrom) {
                gapFrom = clearFrom, gapTo = x;
            }
            clearFrom = -1;
            last = x;
        }
        uint16_t* out = spans.data() + static_cast<size_t>(y) * 4;
        // A wholly clear row keeps its four zeros, two empty spans.
        if (first < 0) {
            continue;
        }
        // Without a gap the second span is empty: pixels 2 to 5 are stored as 2, 6, 6, 6.
        if (gapTo <= gapFrom) {
            gapFrom = gapTo = last + 1;
        }
        out[0] = static_cast<uint16_t>(first);
        out[1] = static_cast<uint16_t>(gapFrom);
        out[2] = static_cast<uint16_t>(gapTo);
        out[3] = static_cast<uint16_t>(last + 1);
    }
    return spans;
}

// The largest rectangle all of whose pixels are opaque (each row's run lengths of opaque pixels upwards
// taken as a histogram, whose largest rectangle a stack finds), kept only when it is at least a quarter of
// the picture: a small one would only cut what lies beneath into many pieces.
StretchCache::Part Core(const std::vector<Uint32>& pixels, int w, int h) {
    std::vector<int> height(static_cast<size_t>(w), 0);
    std::vector<int> stack;
    StretchCache::Part best;
    int64_t bestArea = 0;
    for (int y = 0; y < h; ++y) {
        const Uint32* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        for (int x = 0; x < w; ++x) {
            height[static_cast<size_t>(x)] = (row[x] >> 24) == 0xFF ? height[static_cast<size_t>(x)] + 1 : 0;
        }
        stack.clear();
        // The extra step at x = w has height 0, which empties the stack so that rectangles
        // touching the right edge are measured too.
        for (int x = 0; x <= w; ++x) {
            const int here = x < w ? height[static_cast<size_t>(x)] : 0;
            // A column is popped once a column no taller ends its rectangle, and the one left
            // below it on the stack marks where it began. Heights 2, 3, 3, 1: at x = 3 the second
            // 3 is popped with left = 1, giving 3 * 2 = 6. Among equal heights the last one popped
            // measures the full width.
            while (!stack.empty() && height[static_cast<size_t>(stack.back())] >= here) {
                const int tall = height[static_cast<size_t>(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const int64_t area = static_cast<int64_t>(tall) * (x - left);
                if (area > bestArea) {
                    bestArea = area;
                    // The row y is the rectangle's bottom: y = 5 with tall = 3 starts at row 3.
                    best = {left, y - tall + 1, x - left, tall};
                }
            }
            stack.push_back(x);
        }
    }
    if (bestArea * 4 < static_cast<int64_t>(w) * h) {
        return {};
    }
    return best;
}

}  // namespace

// Reads the current render target, so Make calls it with the stretched copy set as target. The
// pixels go into a streaming texture, and the facts are measured on the way while they are at hand
// in memory. The caller discards facts and spans if this returns nullptr.
SDL_Texture* StretchCache::Readable(int w, int h, Tint tint, Facts& facts, std::vector<uint16_t>& spans) {
    std::vector<Uint32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    const int pitch = w * 4;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), pitch) != 0) {
        return nullptr;
    }
    facts.opaque = std::all_of(pixels.begin(), pixels.end(), [](Uint32 p) { return (p >> 24) == 0xFF; });
    if (!tint.IsWhite()) {
        // The renderer's own tinting: each channel times the tint's, divided by 255 (cut), alpha kept.
        auto times = [](Uint32 channel, Uint32 by) { return channel * by / 255; };
        for (Uint32& p : pixels) {
            const Uint32 red = times((p >> 16) & 0xFF, tint.r);
            const Uint32 green = times((p >> 8) & 0xFF, tint.g);
            const Uint32 blue = times(p & 0xFF, tint.b);
            p = (p & 0xFF000000u) | (red << 16) | (green << 8) | blue;
        }
    }
    // Taken after tinting, so that the colour reported is the one in the copy. The vector is not
    // empty, as Get turns away sizes below 1.
    const Uint32 first = pixels.front();
    facts.uniform = std::all_of(pixels.begin(), pixels.end(), [first](Uint32 p) { return p == first; });
    facts.colour = facts.uniform ? first : 0;
    facts.reach = Reach(pixels, w, h);
    facts.solid = Solid(pixels, w, h);
    facts.core = Core(pixels, w, h);
    spans = Spans(pixels, w, h);
    SDL_Texture* readable =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (readable && SDL_UpdateTexture(readable, nullptr, pixels.data(), pitch) != 0) {
        SDL_DestroyTexture(readable);
        readable = nullptr;
    }
    return readable;
}

size_t StretchCache::KeyHash::operator()(const Key& k) const {
    uint64_t h = reinterpret_cast<uintptr_t>(k.source);
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001B3ull + (h >> 29); };
    // Casting to 32 bits unsigned first keeps a negative number from spreading its sign over the
    // other half.
    mix(static_cast<uint32_t>(k.from.x) | (uint64_t{static_cast<uint32_t>(k.from.y)} << 32));
    mix(static_cast<uint32_t>(k.from.w) | (uint64_t{static_cast<uint32_t>(k.from.h)} << 32));
    mix(static_cast<uint32_t>(k.w) | (uint64_t{static_cast<uint32_t>(k.h)} << 32));
    mix(k.tint.r | (uint32_t{k.tint.g} << 8) | (uint32_t{k.tint.b} << 16));
    return static_cast<size_t>(h ^ (h >> 32));
}

// Invalidates only the given iterator. The erase comes last because the entry's key and address
// are needed until then.
void StretchCache::Drop(std::unordered_map<Key, Entry, KeyHash>::iterator it) {
    if (it->second.texture) {
        SDL_DestroyTexture(it->second.texture);
    }
    bytes_ -= it->second.bytes;
    // Lookups remembered with it would find it gone.
    for (std::vector<Lookup>* lookups : {&before_, &now_}) {
        for (Lookup& lookup : *lookups) {
            if (lookup.entry == &it->second) {
                lookup.entry = nullptr;
            }
        }
    }
    if (auto keys = bySource_.find(it->first.source); keys != bySource_.end()) {
        std::erase(keys->second, it->first);
        if (keys->second.empty()) {
            bySource_.erase(keys);
        }
    }
    entries_.erase(it);
}

void StretchCache::KeepWithinBudget() {
    while (bytes_ > budget_ && entries_.size() > 1) {
        // The least recently drawn first; what this frame draws stays.
        auto oldest = std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUsed < b.second.lastUsed;
        });
        // If even the oldest was used this frame, all were, and the cache stays over budget until
        // a later frame rather than destroying a texture that may still be waiting to be drawn.
        if (oldest->second.lastUsed >= frame_) {
            break;
        }
        Drop(oldest);
    }
}

// Keys hold the source's address, so a new texture at the same address would otherwise be given
// the old one's copies.
void StretchCache::Forget(SDL_Texture* source) {
    if (!source) {
        return;
    }
    auto keys = bySource_.find(source);
    if (keys == bySource_.end()) {
        return;
    }
    // A copy of the list, because Drop removes keys from the original and erases it with the last
    // one.
    const std::vector<Key> gone = keys->second;
    for (const Key& key : gone) {
        if (auto it = entries_.find(key); it != entries_.end()) {
            Drop(it);
        }
    }
    bySource_.erase(source);
}

void StretchCache::EndFrame() {
    ++frame_;
    before_.swap(now_);
    now_.clear();
    next_ = 0;
    // Idle copies are swept every 60th frame only, so one may outstay IDLE_FRAMES by up to 59
    // frames.
    if (frame_ % 60 != 0) {
        return;
    }
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > IDLE_FRAMES) {
            // Stepped on before the drop, which invalidates the old position.
            Drop(it++);
        } else {
            ++it;
        }
    }
}

void StretchCache::Clear() {
    // Emptied first, so that Drop has no remembered lookups to search for each entry.
    before_.clear();
    now_.clear();
    next_ = 0;
    while (!entries_.empty()) {
        Drop(entries_.begin());
    }
}

void StretchCache::SetRenderer(SDL_Renderer* renderer) {
    if (renderer == renderer_) {
        return;
    }
    // Textures belong to the renderer that made them and cannot be drawn by another, so the copies
    // go before the switch.
    Clear();
    renderer_ = renderer;
}

}  // namespace quorvane
