#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "draw/Letterbox.h"
#include "draw/OnScreen.h"
#include "engine/Color.h"
#include "engine/Element.h"
#include "render/Compositor.h"
#include "render/PictureRegistry.h"
#include "render/RetainedFrame.h"
#include "render/StretchCache.h"
#include "render/TextCache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

namespace quorvane {

class Scene;
class Element;
class Camera;
class Text;
class TextInput;
class Bar;
class Image;
class ParticleEffect;

// An outline, when a text has one: how far it stands out (board units), its colour and the text's own
// (unfaded).
struct TextOutline {
    float width = 0;
    Color color;
    Color text;
};

// Draws a scene's element tree with an SDL renderer: the logical portrait screen letterboxed into the
// renderer's output at the output's own resolution (so texts stay sharp on a high-DPI screen), in the
// scene's draw order, each element shown as the on-screen rule says (see OnScreen): moved by its
// animations (see AnimationLooks), faded by its groups' opacity, clipped by its scroll containers.
class SceneRenderer {
  public:
    // The renderer must outlive this object.
    explicit SceneRenderer(SDL_Renderer* renderer);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // The game's pictures (the built-in ones are registered already).
    PictureRegistry& Pictures() { return pictures_; }
    TextCache& Texts() { return texts_; }
    // Pictures kept at the sizes they are drawn at (with the software renderer only).
    const StretchCache& Stretched() const { return stretched_; }

    // Whether the output keeps its pixels from one frame to the next (a picture in memory): then only where
    // the frame differs from the one before is drawn again, with the same pixels as drawing it all.
    // With the output picture itself (in ARGB8888, drawn into by this software renderer), plain blends of
    // kept copies are done by hand, with the renderer's own sums, faster than the renderer does them.
    void SetRetained(bool keepsPixels, SDL_Surface* output = nullptr);
    // Draws with another renderer from now on (its textures are made again as they are drawn): for an
    // output picture in memory that was made anew at another size.
    void SetRenderer(SDL_Renderer* renderer);
    SDL_Renderer* Output() const { return renderer_; }
    // The output rectangles the last Draw drew again: none when nothing on screen changed.
    const std::vector<SDL_Rect>& Redrawn() const { return compositor_.Redrawn(); }
    // Fits the logical screen into an output of this many pixels (call when the drawable changes).
    void SetOutputSize(int width, int height, float logicalWidth, float logicalHeight);
    const Letterbox& GetLetterbox() const { return letterbox_; }

    // Clears the output (bars and background) and draws the scene. Returns how many elements drew.
    int Draw(const Scene& scene);
    // Drops every texture made so far (they are made again when next drawn): after the renderer lost
    // its textures (SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET).
    void ReleaseTextures();

    // Behind everything on the logical screen.
    Color background{0.13f, 0.15f, 0.25f, 1};
    // The bars beside the logical screen.
    Color bars = Color::Black();

  private:
    // A place on the output: the centre of an element and its turn (degrees clockwise, SDL's way).
    struct Frame {
        float cx = 0;
        float cy = 0;
        float angle = 0;
    };
    // An element's drawing state after its animations.
    struct Look {
        Frame frame;
        float width = 0;   // output pixels
        float height = 0;  // output pixels
        float scaleX = 1;  // from animations, for what is laid out inside
        float scaleY = 1;
        float alpha = 1;
        float flash = 0;
        // The scroll containers' clipping (board units), if any.
        std::optional<WorldRect> clip;
    };

    bool Resolve(const Element& element, const Camera& camera, Look& look) const;
    // A texture part drawn at a rectangle given relative to the frame's centre (output pixels, y down).
    void DrawAt(SDL_Texture* texture, const SDL_Rect* source, const Frame& frame, float x, float y, float w,
                float h, Color color, float flash);
    // For an unturned copy with the software renderer: the kept copy of the texture (part) at the pixel
    // size it lands on, with the tint in it, and where; false to draw the texture as it is.
    bool Unstretched(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dst,
                     StretchCache::Tint tint, SDL_Texture*& copy, SDL_FRect& at, StretchCache::Facts& facts);
    // How a request is laid on: from the kept copy Unstretched finds (tinted, else untinted and tinted
    // when drawn), or from its own texture.
    DrawPlan KeptCopyPlan(const DrawRequest& request, StretchCache::Tint tint);
    // A solid white picture, unturned and without a flash: a plain fill of the colour.
    void FillSolid(const Look& look, Color color, float x, float y, float w, float h);
    // A rectangle of one colour (output pixels), with the element's clipping.
    void Fill(const SDL_FRect& rect, Color color, SDL_BlendMode blend);
    // Adds a drawing call of the element being drawn to the frame, as its owner's next part, within its
    // clipping.
    void Issue(DrawRequest& request, const DrawPlan& started = {});
    // A texture of the pictures or texts is going away.
    void Dropped(SDL_Texture* texture);
    void DrawPicture(const std::string& picture, const Look& look, Color color, float x, float y, float w,
                     float h);
    void DrawImage(const Image& image, const Look& look, Color color);
    void DrawText(const void* key, const std::string& text, float fontSize, float worldScale, bool bold,
                  int alignment, Color color, const Look& look, float padding, TextOutline outline = {});
    void DrawTextElement(const Text& text, const Look& look);
    void DrawTextInput(const TextInput& input, const Look& look, double time);
    void DrawBar(const Bar& bar, const Look& look);
    void DrawParticles(const ParticleEffect& effect, const Camera& camera, const Look& look);
    // The clipping for drawing an element: the screen, within its scroll containers' clipping if any.
    void SetClip(const std::optional<WorldRect>& rect, const Camera& camera);
    // A nine-sliced picture put together at w x h pixels with corners b pixels wide, kept for reuse.
    SDL_Texture* Composed(const std::string& name, SDL_Texture* texture, const PictureRegistry::Picture& info,
                          int w, int h, int b);
    void WarnMissing(const std::string& picture);

    SDL_Renderer* renderer_;
    // Whether the renderer draws in software (where stretching is paid for on every copy).
    bool software_ = false;
    // Made before the pictures and texts and gone after them: they report their textures' end to it.
    StretchCache stretched_;
    // Carries out the frame's calls (after the copies it keeps turned copies in).
    Compositor compositor_;
    PictureRegistry pictures_;
    TextCache texts_;
    Letterbox letterbox_;
    // The camera's pixels per board unit in the frame being drawn.
    float cameraPixels_ = 100;
    // The element whose calls are being added, and how many it has added.
    const void* owner_ = nullptr;
    int part_ = 0;
    // The clipping in force for the element being drawn (output pixels).
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    PixelRect clip_;
    std::set<std::string> warned_;
    struct ComposedKey {
        std::string picture;
        int width, height, border;
        // Ordered by hand: not every standard library we build with orders strings with <=>.
        bool operator<(const ComposedKey& other) const {
            return std::tie(picture, width, height, border) <
                   std::tie(other.picture, other.width, other.height, other.border);
        }
    };
    struct ComposedEntry {
        SDL_Texture* texture = nullptr;
        long lastUsed = 0;
    };
    std::map<ComposedKey, ComposedEntry> composed_;
    long frame_ = 0;
};

}  // namespace quorvane
