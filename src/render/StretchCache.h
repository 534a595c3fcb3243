#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace quorvane {

// Copies of textures (or parts of them) stretched once to the exact pixel size they are drawn at, and
// tinted once with the colour they are drawn in, kept for the frames after. The software renderer otherwise
// stretches a picture again every time it is drawn at another size than its own, into a temporary picture
// it throws away, and multiplies every pixel by the tint as it blends, on a slow path of its own; drawing
// the kept copy at its own size and untinted skips both.
//
// A copy is stretched the way the renderer stretches its temporary one (the texture's own format and scale
// mode, copied without blending or tint), and tinted with the renderer's own sums (channel times tint,
// divided by 255), so what is drawn stays the same. Copies in ARGB8888 are streaming textures, so that
// their pixels can be read (SDL_LockTexture) for blending by hand. Copies not drawn for a while, and the
// least recently drawn ones once the kept pixels pass the budget, are let go.
class StretchCache {
  public:
    struct Part {
        int x = 0, y = 0, w = 0, h = 0;
        auto operator<=>(const Part&) const = default;
    };
    // A colour multiplied into the copy's red, green and blue (white: none).
    struct Tint {
        uint8_t r = 255, g = 255, b = 255;
        bool IsWhite() const { return r == 255 && g == 255 && b == 255; }
        auto operator<=>(const Tint&) const = default;
    };

    // What is known of a copy's pixels (only of copies in ARGB8888, whose pixels are read).
    struct Facts {
        // Every pixel opaque.
        bool opaque = false;
        // Every pixel the same, this one (ARGB8888, tint in it): the copy lays on like a fill of it.
        bool uniform = false;
        uint32_t colour = 0;
        // Every pixel that is not clear lies within this distance of the copy's centre, corners and all
        // (negative: not known).
        float reach = -1;
        // Every pixel whose centre lies less than this from the copy's centre is opaque (0: none known).
        float solid = 0;
        // Where each row's pixels that are not clear lie: four numbers a row, two spans [from, to) outside
        // of which every pixel of the row is clear (null: not known). Kept with the copy, as long as it is.
        const uint16_t* spans = nullptr;
        // The largest rectangle of the copy (its own pixels) all of whose pixels are opaque, when it is a
        // good part of the copy: laid on unfaded, the copy hides whatever is beneath it there (w 0: none).
        Part core;
    };

    // Copies not drawn for this many frames are let go.
    static constexpr long IDLE_FRAMES = 300;
    // Bytes of kept copies at most (the least recently drawn go first beyond it).
    static constexpr size_t DEFAULT_BUDGET = 32u << 20;

    explicit StretchCache(SDL_Renderer* renderer = nullptr, size_t budgetBytes = DEFAULT_BUDGET)
        : renderer_(renderer), budget_(budgetBytes) {}
    ~StretchCache();
    StretchCache(const StretchCache&) = delete;
    StretchCache& operator=(const StretchCache&) = delete;

    // The part `from` of `source` stretched to w x h pixels and tinted, made on first use; null when it
    // cannot be made (no render targets, a size out of range, a tint on a texture not in ARGB8888): the
    // caller then draws the source as before.
    // `opaque`, when given, tells whether every pixel of the copy is opaque.
    SDL_Texture* Get(SDL_Texture* source, const Part& from, int w, int h, Tint tint, bool* opaque = nullptr);
    // The same, telling what is known of its pixels.
    SDL_Texture* Get(SDL_Texture* source, const Part& from, int w, int h, Tint tint, Facts* facts);
    SDL_Texture* Get(SDL_Texture* source, const Part& from, int w, int h);
    // Lets go of every copy of a texture that is about to be destroyed.
    void Forget(SDL_Texture* source);
    // Ends a frame: copies idle for IDLE_FRAMES frames are let go.
    void EndFrame();
    void Clear();
    void SetRenderer(SDL_Renderer* renderer);

    size_t Size() const { return entries_.size(); }
    size_t Bytes() const { return bytes_; }
    // How many copies were made so far.
    int MadeCount() const { return made_; }

  private:
    struct Key {
        SDL_Texture* source;
        Part from;
        int w, h;
        Tint tint;
        bool operator==(const Key&) const = default;
    };
    // Looked up for every copy drawn in every frame: hashed rather than ordered.
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        size_t bytes = 0;
        long lastUsed = 0;
        Facts facts;
        std::vector<uint16_t> spans;
    };

    // The entry of a key: looked for first among the lookups of the frame before, in their order (a frame
    // asks for nearly the same copies in the same order), then in the table; null when there is none.
    Entry* Find(const Key& key);
    SDL_Texture* Make(SDL_Texture* source, const Part& from, int w, int h, Tint tint, Facts& facts,
                      std::vector<uint16_t>& spans);
    // The copy just drawn into (the render target), tinted, as a texture whose pixels can be read (locked).
    SDL_Texture* Readable(int w, int h, Tint tint, Facts& facts, std::vector<uint16_t>& spans);
    void Drop(std::unordered_map<Key, Entry, KeyHash>::iterator it);
    void KeepWithinBudget();

    SDL_Renderer* renderer_;
    size_t budget_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    // The lookups of the frame before and of this one, in their order, and where the next is expected.
    struct Lookup {
        Key key;
        Entry* entry;
    };
    std::vector<Lookup> before_, now_;
    size_t next_ = 0;
    // The keys of each source's copies: a texture going away (a text changed) lets go of its own at once.
    std::unordered_map<SDL_Texture*, std::vector<Key>> bySource_;
    size_t bytes_ = 0;
    long frame_ = 0;
    int made_ = 0;
};

}  // namespace quorvane
