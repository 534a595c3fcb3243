#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/Text.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace quorvane {

// Texts drawn with SDL2_ttf and DejaVu Sans: one texture per text element, made again only when what
// it shows changes (its text, line height in pixels, face or alignment). Texts are rasterised in white
// and coloured when drawn, so a change of colour or see-through costs nothing.
class TextCache {
  public:
    static constexpr const char* REGULAR_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // Lines taller than this many pixels are drawn scaled up from this size.
    static constexpr int MAX_LINE_PIXELS = 400;

    // What a text element looks like, as far as its texture goes.
    struct Key {
        std::string text;
        int linePixels = 0;
        bool bold = false;
        TextAlignment alignment = TextAlignment::Center;
        // An outline this many pixels wide round the letters (0: none). An outlined text is rasterised in
        // its colours (text, then outline: ARGB), not in white.
        int outlinePixels = 0;
        uint32_t colour = 0xFFFFFFFFu;
        uint32_t outlineColour = 0xFF000000u;
        bool operator==(const Key&) const = default;
    };
    // A text's texture and its size in pixels (null texture for an empty text).
    struct Entry {
        Key key;
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        // How far the outline reaches beyond the letters on each side, pixels (within width and height).
        int inset = 0;
        // The frame in which the element was last drawn.
        long lastUsed = 0;
    };

    explicit TextCache(SDL_Renderer* renderer = nullptr) : renderer_(renderer) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Whether both fonts could be opened (SDL2_ttf initialised and the font files present).
    bool Ready();

    // The texture of an element showing `key`, made again only when the key differs from last time.
    const Entry& Get(const void* element, const Key& key);
    // Drops the texture of an element that is gone.
    void Forget(const void* element);
    // Ends a frame: textures of elements not drawn for `idleFrames` frames are dropped (hidden and
    // removed elements, finished scenes); they are made again if drawn again.
    void EndFrame(long idleFrames = 600);
    // Drops every texture and font (e.g. before the renderer goes away).
    void Clear();
    void SetRenderer(SDL_Renderer* renderer);
    // Told of every texture just before it is destroyed (so that what was made from it can go too).
    void SetTextureDropped(std::function<void(SDL_Texture*)> dropped) {
        textureDropped_ = std::move(dropped);
    }

    // How many times a text was rasterised.
    int RasterCount() const { return rasterCount_; }
    // How many element textures are kept.
    size_t Size() const { return entries_.size(); }

  private:
    // The fonts' half, served by SDL2_ttf on the desktop (TextCacheFonts.cpp) and by stb_truetype in the
    // browser: starting the rasteriser (and measuring lineHeightPerPoint_), a face at a point size (kept in
    // fonts_), closing one, stopping, and the text's lines in white on clear (ARGB8888), each line aligned.
    bool StartFonts();
    void StopFonts();
    TTF_Font* Font(bool bold, int pointSize);
    static void CloseFont(TTF_Font* font);
    static SDL_Surface* RenderWhite(TTF_Font* font, const std::string& text, TextAlignment alignment);
    void Rasterise(Entry& entry);
    // The white letters laid four times in the outline's colour, moved along the diagonals, and once in
    // the text's colour in the middle, into one picture `outline` pixels larger on each side.
    static SDL_Surface* Outlined(SDL_Surface* white, int outline, uint32_t colour, uint32_t outlineColour);
    void DestroyTexture(SDL_Texture* texture);

    SDL_Renderer* renderer_;
    bool ttfStarted_ = false;
    bool triedStart_ = false;
    // Line height of DejaVu Sans per point of size: turns a wanted line height into a point size.
    float lineHeightPerPoint_ = 1.164f;
    std::map<std::pair<bool, int>, TTF_Font*> fonts_;
    std::map<const void*, Entry> entries_;
    int rasterCount_ = 0;
    long frame_ = 0;
    std::function<void(SDL_Texture*)> textureDropped_;
};

}  // namespace quorvane
