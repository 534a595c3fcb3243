#pragma once

#include <functional>
#include <map>
#include <string>

#include "render/Canvas.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace quorvane {

// The game's pictures by name, each made by our own code: a painter paints it into an RGBA picture the
// first time it is drawn, and the texture is kept from then on.
class PictureRegistry {
  public:
    using Painter = std::function<void(Canvas&)>;

    // How a registered picture is made and stretched.
    struct Picture {
        Painter painter;
        int width = 256;
        int height = 256;
        // Nine-slice border in picture pixels (0: the picture is stretched as a whole). The corners keep
        // their shape on elements of any size: they are drawn this many logical pixels wide.
        int sliceBorder = 0;
        // Every pixel opaque white (the built-in "white"): drawn as a plain fill of the element's colour,
        // which gives the same pixels as stretching it.
        bool solidWhite = false;
    };

    // Textures are made with this renderer; it must outlive the registry's textures (see ReleaseTextures).
    explicit PictureRegistry(SDL_Renderer* renderer = nullptr) : renderer_(renderer) {}
    ~PictureRegistry();
    PictureRegistry(const PictureRegistry&) = delete;
    PictureRegistry& operator=(const PictureRegistry&) = delete;

    // Registers (or replaces) a picture painted at width x height pixels.
    void RegisterPicture(const std::string& name, Painter painter, int width = 256, int height = 256,
                         int sliceBorder = 0);
    bool Has(const std::string& name) const { return pictures_.count(name) > 0; }
    // The registration of a picture, or null.
    const Picture* Find(const std::string& name) const;

    // The picture's texture, painted on first use; null for a name never registered.
    SDL_Texture* Texture(const std::string& name);
    // Drops every texture (they are painted again on next use), e.g. before the renderer goes away.
    void ReleaseTextures();
    void SetRenderer(SDL_Renderer* renderer);
    // Told of every texture just before it is destroyed (so that what was made from it can go too).
    void SetTextureDropped(std::function<void(SDL_Texture*)> dropped) {
        textureDropped_ = std::move(dropped);
    }

    // Paints a picture into a fresh canvas without making a texture (for tests and tools).
    bool Paint(const std::string& name, Canvas& canvas) const;
    // How many times a picture was painted for a texture.
    int PaintCount() const { return paintCount_; }

    // The pictures every scene can use, white so that an element's colour tints them:
    // "white", "rounded" (nine-sliced), "roundedOutline" (nine-sliced), "circle", "ring", "dot" (soft),
    // "glow", "sparkle", "star", "shadow"; and in colour: "coin", "gem", "box", "goldenBox".
    void RegisterBuiltIns();

  private:
    void DestroyTexture(SDL_Texture* texture);

    SDL_Renderer* renderer_;
    std::map<std::string, Picture> pictures_;
    std::map<std::string, SDL_Texture*> textures_;
    int paintCount_ = 0;
    std::function<void(SDL_Texture*)> textureDropped_;
};

}  // namespace quorvane
