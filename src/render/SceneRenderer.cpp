/*
 * Draws a scene by turning each element into draw requests in output pixels. Draw fits the
 * letterbox, begins the compositor's frame, fills bars and background, then walks the draw list:
 * Resolve works out an element's Look, the method for its kind splits it into pictures and texts,
 * and DrawAt or Fill build requests that Issue passes to the compositor, which Finish completes.
 * The members owner_, part_, shade_ and clip_ describe the element in hand and must be set before
 * anything is issued for it. Copies and retained commands know textures by address, so they are
 * told when one goes.
 */
#include "render/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

#include "art/BuiltInPictures.h"
#include "draw/OnScreen.h"
#include "engine/Bar.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Element.h"
#include "engine/Image.h"
#include "engine/ParticleEffect.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/TextInput.h"
#include "platform/Log.h"

namespace quorvane {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// The highlight laid over selected text in a text input.
constexpr Color SELECTION{0.25f, 0.5f, 1.0f, 0.35f};

Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// A stable pseudo-random number in [0, 1) for particle i of a burst.
float Jitter(const void* owner, double start, int i, int salt) {
    // Nothing is stored per particle: the same owner, start, index and salt give the same number
    // in every frame, so a particle keeps its path. The salt separates the several numbers one
    // particle needs, and a new start time scatters the next burst differently.
    uint64_t h = reinterpret_cast<uintptr_t>(owner) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<uint64_t>(start * 1000.0) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
    h ^= static_cast<uint64_t>(i * 7919 + salt * 104729) + (h << 6) + (h >> 2);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    // The remainder is at most 99999, so the result stays below 1.
    return static_cast<float>(h % 100000) / 100000.0f;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer)
    : renderer_(renderer),
      stretched_(renderer),
      compositor_(renderer, stretched_),
      pictures_(renderer),
      texts_(renderer) {
    // Stays false without a renderer. Kept stretched copies and solid fills in place of white
    // pictures are used just when this is true.
    SDL_RendererInfo info{};
    software_ =
        renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // The callbacks capture this object, so the destructor has to take them off again before its
    // members are destroyed.
    pictures_.SetTextureDropped([this](SDL_Texture* texture) { Dropped(texture); });
    texts_.SetTextureDropped([this](SDL_Texture* texture) { Dropped(texture); });
    BuiltInPictures::Register(pictures_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    int w = 0, h = 0;
    // This first letterbox holds until Draw compares it with the scene's camera and fits it anew
    // if they differ.
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0)
        SetOutputSize(w, h, 1080, 1920);
}

SceneRenderer::~SceneRenderer() {
    for (auto& [key, entry] : composed_)
        SDL_DestroyTexture(entry.texture);
    // The copies go first, so that the pictures and texts have nothing left to report.
    stretched_.Clear();
    // PictureRegistry's destructor destroys its textures through the callback, which would
    // otherwise reach into members of this object that may already be gone.
    pictures_.SetTextureDropped({});
    texts_.SetTextureDropped({});
}

void SceneRenderer::SetRenderer(SDL_Renderer* renderer) {
    if (renderer == renderer_)
        return;
    // Call this while the old renderer still exists: its textures are destroyed here, and SDL
    // destroys a renderer's textures along with it, which would leave these pointers dangling.
    ReleaseTextures();
    renderer_ = renderer;
    SDL_RendererInfo info{};
    software_ =
        renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    stretched_.SetRenderer(renderer);
    pictures_.SetRenderer(renderer);
    texts_.SetRenderer(renderer);
    compositor_.SetRenderer(renderer);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SceneRenderer::SetOutputSize(int width, int height, float logicalWidth, float logicalHeight) {
    const Letterbox fitted = Letterbox::Fit(logicalWidth, logicalHeight, width, height);
    if (fitted.outputWidth != letterbox_.outputWidth || fitted.outputHeight != letterbox_.outputHeight ||
        fitted.logicalWidth != letterbox_.logicalWidth || fitted.logicalHeight != letterbox_.logicalHeight) {
        // Done just on a real change, so that calling again with the same sizes does not cost a
        // full redraw.
        compositor_.Invalidate();
    }
    letterbox_ = fitted;
}

void SceneRenderer::SetRetained(bool keepsPixels, SDL_Surface* output) {
    // The surface is passed on for the software renderer alone; with another renderer the
    // compositor gets null.
    compositor_.SetOutput(keepsPixels, software_ ? output : nullptr);
}

// A later texture may come at the same address, and would then be taken for this one by the
// stretched copies or the retained commands.
void SceneRenderer::Dropped(SDL_Texture* texture) {
    stretched_.Forget(texture);
    compositor_.TextureDropped(texture);
}

void SceneRenderer::WarnMissing(const std::string& picture) {
    // The insert fails for a name already warned about, so a picture missing in every frame is
    // logged once.
    if (!warned_.insert(picture).second)
        return;
    LogWarning("No picture is registered under the name \"" + picture + "\".");
}

// Places an element on the output: centre, turn, size in pixels and the effects showing on it.
// Returns false for an element that is not shown, and look is then left as it was.
bool SceneRenderer::Resolve(const Element& element, const Camera& camera, Look& look) const {
    const OnScreen::Showing showing = OnScreen::Of(element, camera);
    if (!showing.shown)
        return false;
    const Vector2 screen =
        letterbox_.LogicalToOutput(camera.WorldToScreen({showing.center.x, showing.center.y, 0}));
    // With 100 pixels per unit and a letterbox scale of 0.5 this is 50, so an element 2 units wide
    // at scale 1.5 comes out 150 pixels wide.
    const float pixels = camera.pixelsPerUnit * letterbox_.scale;
    const Vector2 size = showing.worldSize;
    // The angle is negated because SDL turns clockwise for positive angles on an output whose y
    // runs down, while the world's y runs up.
    look.frame = {screen.x, screen.y, -(showing.worldRotation + showing.rotation)};
    // A negative scale gives the same size as a positive one; it does not mirror the picture.
    look.width = std::abs(size.x * showing.scaleX) * pixels;
    look.height = std::abs(size.y * showing.scaleY) * pixels;
    look.scaleX = std::abs(showing.scaleX);
    look.scaleY = std::abs(showing.scaleY);
    look.alpha = showing.alpha;
    look.flash = showing.flash;
    look.shade = showing.shade;
    look.clip = showing.clip;
    return true;
}

// Looks for a kept copy of the texture already at the size to be drawn, with the tint in its
// pixels. On true, copy, at and facts describe it; on false the caller must draw the original
// texture and leave those three alone.
bool SceneRenderer::Unstretched(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dst,
                                StretchCache::Tint tint, SDL_Texture*& copy, SDL_FRect& at,
                                StretchCache::Facts& facts) {
    if (!software_)
        return false;
    // The pixels the software renderer covers: each of x, y, width and height cut to a whole number.
    const SDL_Rect cell{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                        static_cast<int>(dst.h)};
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0)
        return false;
    const SDL_Rect part = source ? *source : SDL_Rect{0, 0, tw, th};
    const bool stretched = cell.w != part.w || cell.h != part.h;
    // Unstretched and untinted, a copy is only worth keeping for blending by hand.
    if (cell.w <= 0 || cell.h <= 0 || (!stretched && tint.IsWhite() && !compositor_.BlendsByHand()))
        return false;
    // A copy cut by the clipping is stretched by the renderer from a cut source, which picks other pixels
    // than the whole copy would: that one is drawn as before. One crossing the output's edge is stretched
    // whole and then cut, just as the kept copy is.
    const bool crossesEdge = cell.x < 0 || cell.y < 0 || cell.x + cell.w > letterbox_.outputWidth ||
                             cell.y + cell.h > letterbox_.outputHeight;
    const bool insideClip = cell.x >= clip_.x && cell.y >= clip_.y && cell.x + cell.w <= clip_.x + clip_.w &&
                            cell.y + cell.h <= clip_.y + clip_.h;
    // A cell from x 50 to 150 under a clip ending at 120 is refused if it is stretched, but
    // accepted at its own size, where each output pixel has one source pixel whatever the cut.
    if (stretched && !crossesEdge && !insideClip)
        return false;
    copy = stretched_.Get(texture, {part.x, part.y, part.w, part.h}, cell.w, cell.h, tint, &facts);
    if (!copy)
        return false;
    // The whole-number cell is used instead of dst, so that the copy is laid down pixel for pixel:
    // a dst at 10.7 with width 99.9 becomes 10 and 99.
    at = {static_cast<float>(cell.x), static_cast<float>(cell.y), static_cast<float>(cell.w),
          static_cast<float>(cell.h)};
    return true;
}

// Requests one copy of a texture, and a second one for the flash. The position is counted from the
// frame's centre before turning, so x and y are usually negative for the top left corner.
void SceneRenderer::DrawAt(SDL_Texture* texture, const SDL_Rect* source, const Frame& frame, float x, float y,
                           float w, float h, Color color, float flash) {
    if (!texture || w <= 0 || h <= 0)
        return;
    DrawRequest q;
    q.texture = texture;
    q.hasSource = source != nullptr;
    if (source)
        q.source = *source;
    q.dst = {frame.cx + x, frame.cy + y, w, h};
    // An unturned copy takes the renderer's plain path, which the software renderer does far faster.
    q.kind = frame.angle == 0 ? DrawRequest::Kind::Copy : DrawRequest::Kind::CopyTurned;
    // SDL counts the pivot from the top left of the destination. For a 100 by 40 picture at -50,
    // -20 it is 50, 20, the middle; for one slice of a larger picture it may lie outside that
    // slice.
    q.angle = frame.angle;
    // Turning about the element's centre keeps every part of it in place as it turns.
    q.pivot = {-x, -y};
    const float alpha = std::clamp(color.a, 0.0f, 1.0f);
    // A fully faded element issues no normal copy, but can still flash below.
    if (alpha > 0) {
        q.r = ToByte(color.r * shade_);
        q.g = ToByte(color.g * shade_);
        q.b = ToByte(color.b * shade_);
        q.a = ToByte(alpha);
        q.blend = SDL_BLENDMODE_BLEND;
        Issue(q, KeptCopyPlan(q, {q.r, q.g, q.b}));
    }
    if (flash > 0) {
        // Light added on top of the same shape.
        q.r = q.g = q.b = 255;
        // The floor of 0.35 keeps a flash visible on a faded element: at full flash and alpha 0 it
        // is still added with alpha 89.
        q.a = ToByte(flash * std::max(alpha, 0.35f));
        q.blend = SDL_BLENDMODE_ADD;
        Issue(q, KeptCopyPlan(q, {}));
    }
}

// Starts a plan for the request: the original texture as asked, or a kept copy if one can be had.
// It changes nothing in the request itself.
DrawPlan SceneRenderer::KeptCopyPlan(const DrawRequest& q, StretchCache::Tint tint) {
    DrawPlan p;
    p.texture = q.texture;
    p.whole = !q.hasSource;
    p.dst = q.dst;
    p.r = q.r;
    p.g = q.g;
    p.b = q.b;
    // Kept copies are unturned, so a turned request keeps the plain plan.
    if (q.kind != DrawRequest::Kind::Copy)
        return p;
    const SDL_Rect* source = q.hasSource ? &q.source : nullptr;
    // Two tries are made: a copy with the tint in its pixels, then an untinted one that is
    // coloured as it is drawn. For a white tint both would be the same copy, so the second is
    // skipped.
    SDL_Texture* copy = nullptr;
    SDL_FRect at{};
    StretchCache::Facts facts;
    // Drawn at its own size and untinted, a kept copy skips the renderer's stretching and tinting.
    if (Unstretched(q.texture, source, q.dst, tint, copy, at, facts)) {
        // The copy already holds the tint. Applied again, a tint of 128 would take white to 128
        // and then to about 64. The untinted copy of the second try keeps the request's colour
        // instead.
        p.r = p.g = p.b = 255;
    } else if (tint.IsWhite() || !Unstretched(q.texture, source, q.dst, {}, copy, at, facts)) {
        return p;
    }
    p.texture = copy;
    p.whole = true;
    p.kept = true;
    p.opaque = facts.opaque;
    p.uniform = facts.uniform;
    p.colour = facts.colour;
    p.dst = at;
    p.spans = facts.spans;
    if (facts.core.w > 0 && facts.core.h > 0) {
        // The core is given within the copy and is moved to the output here: a core at 8, 8 in a
        // copy drawn at 100, 50 lies at 108, 58.
        p.core = {static_cast<int>(at.x) + facts.core.x, static_cast<int>(at.y) + facts.core.y, facts.core.w,
                  facts.core.h};
    }
    return p;
}

void SceneRenderer::Fill(const SDL_FRect& rect, Color color, SDL_BlendMode blend) {
    DrawRequest q;
    q.kind = DrawRequest::Kind::Fill;
    q.dst = rect;
    // The shade darkens the colour and leaves alpha alone: white under a shade of 0.5 becomes 128
    // in each channel.
    q.r = ToByte(color.r * shade_);
    q.g = ToByte(color.g * shade_);
    q.b = ToByte(color.b * shade_);
    q.a = ToByte(color.a);
    q.blend = blend;
    Issue(q);
}

void SceneRenderer::Issue(DrawRequest& request, const DrawPlan& started) {
    // Owner and part together name a request from frame to frame, which is how RetainedFrame finds
    // its counterpart. The counter restarts for each element, so an extra request, such as a
    // flash, shifts the numbers of those after it in that element alone.
    request.owner = owner_;
    request.part = part_++;
    request.clip = {clip_.x, clip_.y, clip_.w, clip_.h};
    compositor_.Add(request, started);
}

// Picks the cheapest way to draw a picture in the given box: a plain fill, a solid fill for a
// white picture, a single copy, or nine slices when the picture has a border. The box is counted
// from the element's centre, as in DrawAt.
void SceneRenderer::DrawPicture(const std::string& picture, const Look& look, Color color, float x, float y,
                                float w, float h) {
    if (picture.empty() && look.frame.angle == 0 && look.flash <= 0) {
        // A plain unturned rectangle needs no texture.
        const SDL_FRect rect{look.frame.cx + x, look.frame.cy + y, w, h};
        const Uint8 alpha = ToByte(color.a);
        if (alpha == 0)
            return;
        // A solid fill skips blending: the software renderer fills many times faster that way.
        Fill(rect, color, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        return;
    }
    std::string name = picture.empty() ? "white" : picture;
    SDL_Texture* texture = pictures_.Texture(name);
    if (!texture) {
        // A missing picture is replaced by plain white in the element's colour, so its place stays
        // visible. The name changes too, so that the lookup below finds the size and border of
        // what is really drawn.
        WarnMissing(name);
        texture = pictures_.Texture("white");
        name = "white";
    }
    const PictureRegistry::Picture* info = pictures_.Find(name);
    // FillSolid issues a single unturned rectangle, so turned or flashing elements go on to the
    // texture path.
    if (software_ && texture && info && info->solidWhite && look.frame.angle == 0 && look.flash <= 0) {
        FillSolid(look, color, x, y, w, h);
        return;
    }
    const int border = info ? info->sliceBorder : 0;
    if (border <= 0) {
        DrawAt(texture, nullptr, look.frame, x, y, w, h, color, look.flash);
        return;
    }
    // Nine slices: the corners keep their shape, the edges and the middle stretch.
    const float b = std::min(
        {static_cast<float>(border) * letterbox_.scale * std::min(look.scaleX, look.scaleY), w / 2, h / 2});
    // The drawn border is held to half of each side so that corners do not overlap: a border of 20
    // at scale 2 wants 40 pixels, but a box 60 wide allows 30. The cuts in the source stay at the
    // full border, so the corners shrink instead of being cropped.
    const int pw = info->width, ph = info->height;
    const int sx[4] = {0, border, pw - border, pw};
    const int sy[4] = {0, border, ph - border, ph};
    if (look.frame.angle != 0) {
        // Turned slices would show their smoothed edges as seams: the picture is put together unturned
        // once, at its size, and that is turned as a whole.
        const int cw = static_cast<int>(std::lround(w)), ch = static_cast<int>(std::lround(h));
        // If no whole picture can be put together, the slices below are turned one by one.
        if (SDL_Texture* whole = Composed(name, texture, *info, cw, ch, static_cast<int>(std::lround(b)))) {
            DrawAt(whole, nullptr, look.frame, x, y, w, h, color, look.flash);
            return;
        }
    }
    float dx[4] = {x, x + b, x + w - b, x + w};
    float dy[4] = {y, y + b, y + h - b, y + h};
    // Edges are rounded as output positions and moved back: with the centre at 100.3, an edge at
    // -50 lies at 50.3, is rounded to 50 and becomes -50.3. Neighbouring slices read the same
    // array entry and therefore share the edge.
    if (look.frame.angle == 0) {
        // Slices meet on whole pixels, so that no seam shows between them even in see-through pictures.
        for (float& v : dx)
            v = std::round(look.frame.cx + v) - look.frame.cx;
        for (float& v : dy)
            v = std::round(look.frame.cy + v) - look.frame.cy;
    }
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            // In a box no wider than two borders the middle column has no width, and DrawAt leaves
            // it out.
            DrawAt(texture, &src, look.frame, dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row],
                   color, look.flash);
        }
    }
}

void SceneRenderer::FillSolid(const Look& look, Color color, float x, float y, float w, float h) {
    // The same pixels as the stretched copy would cover, and the same sums: a tinted opaque white laid over
    // what is there is the tint laid over it.
    const SDL_Rect cell{static_cast<int>(look.frame.cx + x), static_cast<int>(look.frame.cy + y),
                        static_cast<int>(w), static_cast<int>(h)};
    // A small alpha can round to nothing: 0.001 gives 0.255 and so 0, and no request is made.
    const Uint8 alpha = ToByte(color.a);
    if (cell.w <= 0 || cell.h <= 0 || alpha == 0 || color.a <= 0)
        return;
    const SDL_FRect rect{static_cast<float>(cell.x), static_cast<float>(cell.y), static_cast<float>(cell.w),
                         static_cast<float>(cell.h)};
    Fill(rect, color, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// Puts a nine-slice picture together at one size in a texture of its own and keeps it by name,
// size and border. Returns null when the size is out of range or the renderer cannot draw into
// textures; the caller must then manage without. The cache owns the result.
SDL_Texture* SceneRenderer::Composed(const std::string& name, SDL_Texture* texture,
                                     const PictureRegistry::Picture& info, int w, int h, int b) {
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096 || !SDL_RenderTargetSupported(renderer_))
        return nullptr;
    const ComposedKey key{name, w, h, b};
    if (auto it = composed_.find(key); it != composed_.end()) {
        // Marks the picture as in use, which keeps Draw from letting it go.
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    SDL_Texture* target =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target)
        return nullptr;
    // The target in use is remembered and set back below, or the rest of the frame would land in
    // this texture.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, target) != 0) {
        SDL_DestroyTexture(target);
        return nullptr;
    }
    // A new target's content is undefined, so it is cleared to fully see-through first.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // Copied, not blended: the slices keep their own see-through, and they meet on whole pixels.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    // Colour and alpha settings stay on a texture between uses, and a tint left from an earlier
    // draw would be baked into the picture.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const int border = info.sliceBorder;
    const int sx[4] = {0, border, info.width - border, info.width};
    const int sy[4] = {0, border, info.height - border, info.height};
    const int dx[4] = {0, b, w - b, w};
    const int dy[4] = {0, b, h - b, h};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const SDL_Rect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            // Rounding can leave the middle less than nothing: a width of 61 with a border of 30.5
            // rounded to 31 gives a middle of -1, which is skipped.
            if (dst.w > 0 && dst.h > 0)
                SDL_RenderCopy(renderer_, texture, &src, &dst);
        }
    }
    // The source texture is shared with ordinary drawing, so it goes back to blending.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(target, SDL_ScaleModeLinear);
    composed_[key] = {target, frame_};
    return target;
}

void SceneRenderer::ReleaseTextures() {
    for (auto& [key, entry] : composed_)
        SDL_DestroyTexture(entry.texture);
    // The stretched copies are cleared before the pictures and texts they were made from, and the
    // compositor is invalidated last, since its retained commands still name textures that are now
    // gone.
    composed_.clear();
    stretched_.Clear();
    pictures_.ReleaseTextures();
    texts_.Clear();
    compositor_.Invalidate();
}

void SceneRenderer::DrawImage(const Image& image, const Look& look, Color color) {
    // An invisible image is still drawn while it flashes, as DrawAt adds the flash even at alpha
    // 0.
    if (color.a <= 0 && look.flash <= 0)
        return;
    DrawPicture(image.picture, look, color, -look.width / 2, -look.height / 2, look.width, look.height);
}

// Draws one text fitted into the element's box and returns the left edge and width of its letters
// as drawn, counted from the centre in output pixels. The span is empty if nothing was drawn.
// DrawTextInput uses it to place the cursor and selection.
SceneRenderer::TextSpan SceneRenderer::DrawText(const void* key, const std::string& text, float fontSize,
                                                float worldScale, bool bold, int alignment, Color color,
                                                const Look& look, float padding, TextOutline outline) {
    if (text.empty())
        return {};
    // The texture follows the element's own size; animations only scale it as it is drawn.
    const float unit = std::abs(worldScale) * cameraPixels_ * letterbox_.scale;
    // A font size of 0.5 at 100 pixels per unit and a letterbox scale of 0.5 gives lines of 25
    // pixels. A size that rounds to 0 draws nothing.
    const int linePixels = static_cast<int>(std::lround(fontSize * unit));
    if (linePixels <= 0)
        return {};
    TextCache::Key wanted{text, linePixels, bold, static_cast<TextAlignment>(alignment)};
    auto argb = [](Color c) {
        return (Uint32{ToByte(c.a)} << 24) | (Uint32{ToByte(c.r)} << 16) | (Uint32{ToByte(c.g)} << 8) |
               Uint32{ToByte(c.b)};
    };
    if (outline.width <= 0 && texts_.HasColourGlyphs(key, text, bold)) {
        // Colour emoji would take the tint too: the text's colour is in the picture, laid on untinted.
        wanted.colour = argb({color.r, color.g, color.b, 1});
        // The picture was asked for in an opaque colour, so the fading is left to this alpha and
        // counts once.
        color = {1, 1, 1, color.a};
    } else if (outline.width > 0) {
        // Moved along the diagonals by the outline's width, each copy stands that far off the letters.
        wanted.outlinePixels = std::max(1, static_cast<int>(std::lround(outline.width * unit * 0.70710678f)));
        // The step is taken along both axes: an outline of 4 pixels gives 2.83, rounded to 3,
        // which on the diagonal lies 4.24 pixels away. The minimum of 1 keeps a thin outline from
        // vanishing.
        wanted.colour = argb(outline.text);
        wanted.outlineColour = argb(outline.color);
        // The colours are in the picture: it is laid on untinted, only faded.
        color = {1, 1, 1, look.alpha};
    }
    const TextCache::Entry& entry = texts_.Get(key, wanted);
    if (!entry.texture)
        return {};
    // The letters' own size, without the outline round them.
    const float insetX = static_cast<float>(entry.inset) * look.scaleX;
    const float insetY = static_cast<float>(entry.inset) * look.scaleY;
    float w = static_cast<float>(entry.width) * look.scaleX - 2 * insetX;
    float h = static_cast<float>(entry.height) * look.scaleY - 2 * insetY;
    // If the padding uses up the whole width this is 0, and the text is then neither shrunk to the
    // width nor aligned to a side, but centred.
    const float boxW = std::max(0.0f, look.width - 2 * padding * look.scaleX);
    const float boxH = look.height;
    // A text longer than its box is shrunk to fit rather than spilling over.
    float fit = 1;
    // Letters 300 wide in a box of 200 get a fit of 2/3, which shrinks their height as well and so
    // keeps their shape.
    if (boxW > 0 && w > boxW)
        fit = boxW / w;
    // The height may pass the box by a quarter: a box of 40 lets 50 through, while letters 60 high
    // are scaled by 50/60. The smaller of the two fits wins.
    if (boxH > 0 && h * fit > boxH * 1.25f)
        fit = std::min(fit, boxH * 1.25f / h);
    w *= fit;
    h *= fit;
    float x = -w / 2;
    if (boxW > 0) {
        if (alignment == static_cast<int>(TextAlignment::Left))
            x = -boxW / 2;
        if (alignment == static_cast<int>(TextAlignment::Right))
            x = boxW / 2 - w;
    }
    // Fitting and alignment used the letters alone. The outline's margin is put back here on all
    // sides, so that the letters land at x while the outline reaches past them.
    const float ox = insetX * fit, oy = insetY * fit;
    DrawAt(entry.texture, nullptr, look.frame, x - ox, -h / 2 - oy, w + 2 * ox, h + 2 * oy, color,
           look.flash);
    return {x, w};
}

void SceneRenderer::DrawTextElement(const Text& text, const Look& look) {
    // This faded colour serves the plain case. An outlined text takes its unfaded colour through
    // the outline settings and is faded as a whole by the look's alpha, so the text's own alpha is
    // not counted twice.
    Color color = text.color;
    color.a *= look.alpha;
    DrawText(&text, text.text, text.fontSize, text.WorldScale(), text.bold, static_cast<int>(text.alignment),
             color, look, 0, {text.outline, text.outlineColor, text.color});
}

void SceneRenderer::DrawTextInput(const TextInput& input, const Look& look, double time) {
    Color back = input.color;
    back.a *= look.alpha;
    DrawImage(input, look, back);
    // A placeholder is shown at half the alpha while there is no text.
    const bool empty = input.text.empty();
    Color color = input.textColor;
    color.a *= look.alpha * (empty ? 0.5f : 1.0f);
    // In output pixels before the element's animated scale, which DrawText and DrawEditMarks each
    // multiply in themselves.
    const float padding = input.Padding() * cameraPixels_ * letterbox_.scale;
    const std::string& shown = empty ? input.placeholder : input.text;
    const TextSpan span = DrawText(&input, shown, input.fontSize, input.WorldScale(), false,
                                   static_cast<int>(TextAlignment::Left), color, look, padding);
    // With no text the marks get an empty span, or the cursor would be placed by the placeholder's
    // letters.
    if (input.IsFocused())
        DrawEditMarks(input, look, time, empty ? TextSpan{} : span, padding);
}

// Lays the selection and the cursor over the text just drawn. Its span must come from the same
// text and look, because positions are worked out as shares of that span.
void SceneRenderer::DrawEditMarks(const TextInput& input, const Look& look, double time, TextSpan span,
                                  float padding) {
    const float left = -look.width / 2 + padding * look.scaleX;
    if (span.width <= 0)
        span.x = left;
    // The same sum as in DrawText for the line height, so that widths are measured at the size the
    // letters were laid out in.
    const int linePixels = static_cast<int>(
        std::lround(input.fontSize * std::abs(input.WorldScale()) * cameraPixels_ * letterbox_.scale));
    const int whole = span.width > 0 ? texts_.LineWidth(input.text, linePixels, false) : 0;
    // A boundary's place on the drawn letters: its share of the laid-out line, on the line as drawn.
    auto at = [&](size_t boundary) {
        // Boundaries are byte positions in the text. If the line measures 200, the part before the
        // boundary 50, and the letters were shrunk to a span of 100 starting at -80, the place is
        // -80 + 100 * 50 / 200 = -55.
        if (whole <= 0 || boundary == 0)
            return span.x;
        if (boundary >= input.text.size())
            return span.x + span.width;
        const int part = texts_.LineWidth(input.text.substr(0, boundary), linePixels, false);
        return span.x + span.width * static_cast<float>(part) / static_cast<float>(whole);
    };
    const float lineH = input.fontSize * cameraPixels_ * letterbox_.scale * look.scaleY;
    SDL_Texture* white = pictures_.Texture("white");
    if (input.SelectionStart() != input.SelectionEnd()) {
        const float from = at(input.SelectionStart());
        const float to = at(input.SelectionEnd());
        // The highlight is see-through and goes over the letters, which have already been issued.
        DrawAt(white, nullptr, look.frame, from, -lineH / 2, to - from, lineH,
               {SELECTION.r, SELECTION.g, SELECTION.b, SELECTION.a * look.alpha}, 0);
    }
    // The cursor shows at once when it moves, then blinks.
    if (std::fmod(time - input.CursorMovedAt(), 1.0) >= 0.6)
        return;
    // Reached during the first 0.6 of each period of 1.0 since the cursor moved. Its place is held
    // to the right padding, so that it stays in the field after a text that fills it.
    const float x = std::min(at(input.Cursor()), look.width / 2 - padding * look.scaleX);
    Color caret = input.textColor;
    caret.a *= look.alpha;
    // At least 2 pixels wide, so that it can be seen in small text; a line of 50 pixels gives 4.
    DrawAt(white, nullptr, look.frame, x, -lineH / 2, std::max(2.0f, lineH * 0.08f), lineH, caret, 0);
}

void SceneRenderer::DrawBar(const Bar& bar, const Look& look) {
    Color back = bar.backColor;
    back.a *= look.alpha;
    if (back.a > 0)
        DrawPicture(bar.picture, look, back, -look.width / 2, -look.height / 2, look.width, look.height);
    const float fill = bar.Fill();
    if (fill <= 0)
        return;
    Color color = bar.fillColor;
    color.a *= look.alpha;
    // The fill shares the background's left edge and changes just in width: a bar 200 wide with a
    // fill of 0.25 runs from -100 to -50. The picture is laid out anew at that width, not cut, so
    // a sliced one keeps its rounded end.
    DrawPicture(bar.picture, look, color, -look.width / 2, -look.height / 2, look.width * fill, look.height);
}

// Works out every particle afresh from the burst's progress and the fixed numbers of Jitter, so
// the effect needs no stored particles and draws the same for the same progress.
void SceneRenderer::DrawParticles(const ParticleEffect& effect, const Camera& camera, const Look& look) {
    if (!effect.IsPlaying())
        return;
    const float p = effect.Progress();
    // Bounds the work of one effect, and turns a negative count into none.
    const int count = std::clamp(effect.particleCount, 0, 200);
    const float pixels = camera.pixelsPerUnit * letterbox_.scale;
    const float radius = effect.radius * std::abs(effect.WorldScale()) * pixels;
    // Particles take the element's size when it has one, else a small default.
    const float base = (effect.size.x > 0 ? effect.size.x * std::abs(effect.WorldScale()) : 0.18f) * pixels;
    std::string picture = effect.picture.empty() ? "dot" : effect.picture;
    SDL_Texture* texture = pictures_.Texture(picture);
    if (!texture) {
        WarnMissing(picture);
        texture = pictures_.Texture("dot");
    }
    for (int i = 0; i < count; ++i) {
        // Particles are spread evenly round the circle, each moved on by less than 0.6 of a step.
        // Neighbours therefore stay at least 0.4 of a step apart and do not bunch up.
        const float angle = 2 * PI *
                            (static_cast<float>(i) + 0.6f * Jitter(&effect, effect.LastPlayTime(), i, 1)) /
                            static_cast<float>(std::max(count, 1));
        // Each particle travels between 0.55 and 1 times the radius.
        const float reach = radius * (0.55f + 0.45f * Jitter(&effect, effect.LastPlayTime(), i, 2));
        // Fast at first and slowing towards the end: halfway through, 0.875 of the way is done.
        const float travel = 1 - (1 - p) * (1 - p) * (1 - p);
        // Out in a ring, then a little fall, as if thrown.
        const float x = std::cos(angle) * reach * travel;
        // The sine is negated because output y runs down. The fall is added, and grows with the
        // square of the progress up to 0.35 of the radius.
        const float y = -std::sin(angle) * reach * travel + 0.35f * radius * p * p;
        const float size = base * (0.7f + 0.5f * Jitter(&effect, effect.LastPlayTime(), i, 3)) *
                           (1 - 0.5f * p) * std::min(look.scaleX, look.scaleY);
        Color color = effect.color;
        // Fades slowly, then quickly: 0.75 is left halfway through and nothing at the end.
        color.a *= look.alpha * (1 - p * p);
        Frame frame = look.frame;
        // Moving the frame's centre to the particle makes it turn about itself instead of about
        // the element.
        frame.cx += x;
        frame.cy += y;
        // The number lies between -0.5 and 0.5, so a particle has turned by at most half a circle
        // either way at the end.
        frame.angle += 360.0f * p * (Jitter(&effect, effect.LastPlayTime(), i, 4) - 0.5f);
        DrawAt(texture, nullptr, frame, -size / 2, -size / 2, size, size, color, 0);
    }
}

// Sets the clip that Issue gives to the requests that follow. It starts from the viewport, so
// elements do not reach into the bars even without a rectangle of their own.
void SceneRenderer::SetClip(const std::optional<WorldRect>& rect, const Camera& camera) {
    int vx, vy, vw, vh;
    letterbox_.Viewport(vx, vy, vw, vh);
    SDL_Rect clip{vx, vy, vw, vh};
    if (rect) {
        // The world's y runs up, so the top edge is the centre plus half the height and the bottom
        // edge the centre minus it.
        const Vector2 topLeft = letterbox_.LogicalToOutput(
            camera.WorldToScreen({rect->center.x - rect->size.x / 2, rect->center.y + rect->size.y / 2, 0}));
        const Vector2 bottomRight = letterbox_.LogicalToOutput(
            camera.WorldToScreen({rect->center.x + rect->size.x / 2, rect->center.y - rect->size.y / 2, 0}));
        const SDL_Rect inner{static_cast<int>(std::floor(topLeft.x)), static_cast<int>(std::floor(topLeft.y)),
                             static_cast<int>(std::ceil(bottomRight.x - topLeft.x)),
                             static_cast<int>(std::ceil(bottomRight.y - topLeft.y))};
        SDL_Rect both;
        if (!SDL_IntersectRect(&clip, &inner, &both))
            both = {vx, vy, 0, 0};
        // When the rectangle misses the viewport, this is a clip without width or height at its
        // corner.
        clip = both;
    }
    clip_ = {clip.x, clip.y, clip.w, clip.h};
}

// Draws one frame and returns how many elements were handed to a draw method. That counts some
// that added nothing, such as an empty text, but not hidden elements, plain ones or groups.
int SceneRenderer::Draw(const Scene& scene) {
    // Drawing moves nothing: each element's place is worked out once for the whole frame.
    const Element::StillScenes still;
    const Camera& camera = scene.camera;
    cameraPixels_ = camera.pixelsPerUnit;
    // Asked in every frame, so that a resized output or a changed camera is noticed before
    // anything is placed. If the size cannot be read, the last letterbox stays.
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 &&
        (w != letterbox_.outputWidth || h != letterbox_.outputHeight ||
         letterbox_.logicalWidth != camera.logicalWidth ||
         letterbox_.logicalHeight != camera.logicalHeight)) {
        SetOutputSize(w, h, camera.logicalWidth, camera.logicalHeight);
    }
    compositor_.Begin();
    // The bars over the whole output, then the background over the logical screen.
    owner_ = nullptr;
    // Set back here because the last element of the frame before leaves its own shade and clip
    // behind.
    shade_ = 1;
    part_ = 0;
    clip_ = {0, 0, letterbox_.outputWidth, letterbox_.outputHeight};
    Fill({0, 0, static_cast<float>(letterbox_.outputWidth), static_cast<float>(letterbox_.outputHeight)},
         {bars.r, bars.g, bars.b, 1}, SDL_BLENDMODE_NONE);
    int vx, vy, vw, vh;
    letterbox_.Viewport(vx, vy, vw, vh);
    Fill({static_cast<float>(vx), static_cast<float>(vy), static_cast<float>(vw), static_cast<float>(vh)},
         {background.r, background.g, background.b, 1}, SDL_BLENDMODE_NONE);

    int drawn = 0;
    for (Element* element : scene.DrawList()) {
        const ElementKind kind = element->Kind();
        // These two kinds have no picture of their own to draw.
        if (kind == ElementKind::Element || kind == ElementKind::Group)
            continue;
        Look look;
        if (!Resolve(*element, camera, look))
            continue;
        // Set together before the switch, because the draw methods read them through Fill, DrawAt
        // and Issue.
        owner_ = element;
        part_ = 0;
        shade_ = look.shade;
        SetClip(look.clip, camera);
        switch (kind) {
            case ElementKind::Image:
            case ElementKind::Panel:
            case ElementKind::ScrollContainer: {
                // All three kinds are cast to Image, so a kind added to these labels must derive
                // from it.
                const auto& image = static_cast<const Image&>(*element);
                Color color = image.color;
                color.a *= look.alpha;
                DrawImage(image, look, color);
                break;
            }
            case ElementKind::Button: {
                const auto& button = static_cast<const Button&>(*element);
                Color color = button.color;
                if (!button.IsInteractable()) {
                    // The usual look of a control that cannot be pressed now: greyed and see-through (the
                    // darkening is the shade that OnScreen gives it and what lies on it).
                    const float grey = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
                    // Moves a channel part of the way to the grey: for pure red the grey is 0.3,
                    // and a share of one half would take the red channel from 1 to 0.65 and the
                    // others from 0 to 0.15.
                    auto toGrey = [grey](float c) { return c + (grey - c) * Button::OFF_GREY; };
                    color = {toGrey(color.r), toGrey(color.g), toGrey(color.b), color.a * Button::OFF_ALPHA};
                }
                color.a *= look.alpha;
                DrawImage(button, look, color);
                break;
            }
            case ElementKind::Text:
                DrawTextElement(static_cast<const Text&>(*element), look);
                break;
            case ElementKind::TextInput:
                DrawTextInput(static_cast<const TextInput&>(*element), look, scene.time);
                break;
            case ElementKind::Bar:
                DrawBar(static_cast<const Bar&>(*element), look);
                break;
            case ElementKind::ParticleEffect:
                DrawParticles(static_cast<const ParticleEffect&>(*element), camera, look);
                break;
            default:
                break;
        }
        ++drawn;
    }
    compositor_.Finish(letterbox_.outputWidth, letterbox_.outputHeight);
    // The caches end their frame after Finish, as the requests added above name their textures
    // until then.
    texts_.EndFrame();
    stretched_.EndFrame();
    // Put-together pictures not drawn for a few seconds (a size left behind by a resize) are let go.
    ++frame_;
    for (auto it = composed_.begin(); it != composed_.end();) {
        if (frame_ - it->second.lastUsed > 300) {
            // The compositor is told before the address can be used again. The stretched copies
            // need no word, since these pictures are drawn turned and KeptCopyPlan makes no copies
            // for turned requests.
            compositor_.TextureDropped(it->second.texture);
            SDL_DestroyTexture(it->second.texture);
            it = composed_.erase(it);
        } else {
            ++it;
        }
    }
    return drawn;
}

}  // namespace quorvane
