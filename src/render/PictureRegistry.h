#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "art/AheadPainter.h"
#include "art/PictureBook.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace quorvane {

// The game's pictures with their textures: a picture is painted into an RGBA picture the first time it
// is drawn, and the texture is kept from then on.
class PictureRegistry : public PictureBook {
  public:
    // Textures are made with this renderer; it must outlive the registry's textures (see ReleaseTextures).
    explicit PictureRegistry(SDL_Renderer* renderer = nullptr) : renderer_(renderer) {}
    ~PictureRegistry() override;

    // The picture's texture, painted on first use; null for a name never registered.
    SDL_Texture* Texture(const std::string& name);
    // Drops every texture (they are painted again on next use), e.g. before the renderer goes away.
    void ReleaseTextures();
    void SetRenderer(SDL_Renderer* renderer);
    // Told of every texture just before it is destroyed (so that what was made from it can go too).
    void SetTextureDropped(std::function<void(SDL_Texture*)> dropped) {
        textureDropped_ = std::move(dropped);
    }

    // How many times a picture was painted for a texture.
    int PaintCount() const { return paintCount_; }

    // Starts painting these pictures on threads of their own, in this order, so that their first use only
    // makes the texture (with the same pixels); names not registered or whose texture exists are left out.
    void PaintAhead(const std::vector<std::string>& names);

  protected:
    // A replaced picture is painted afresh.
    void Registered(const std::string& name) override;

  private:
    void DestroyTexture(SDL_Texture* texture);

    SDL_Renderer* renderer_;
    std::map<std::string, SDL_Texture*> textures_;
    int paintCount_ = 0;
    // Made with the first picture painted ahead.
    std::unique_ptr<AheadPainter> ahead_;
    std::function<void(SDL_Texture*)> textureDropped_;
};

}  // namespace quorvane
