// Our own software renderer behind the drawing calls of SDL.h (see there), for the browser build.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "SDL.h"
#include "draw/PixelBlend.h"
#include "draw/PixelTurn.h"

// Draws on the processor into 32-bit ARGB pixels in memory, either a caller's surface or a texture
// chosen as render target. A drawing call finds its pixels with TargetOf, cuts its rectangle to
// what Drawable allows, and then writes row by row. Straight copies and surface blits meet in
// LayRow, which applies tint, alpha and blend mode; turned copies are stretched here and then
// handed to PixelTurn. Draw colour, clipping and target are kept in the renderer, while tint,
// alpha and scale mode belong to the picture drawn. Pixels are changed before a call returns, so
// nothing has to be flushed, presented or unlocked.
struct SDL_Texture {
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    int access = SDL_TEXTUREACCESS_STATIC;
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    Uint8 r = 255, g = 255, b = 255, a = 255;
};

// Holds bare pointers to the surface and the target and frees neither, so both must outlive their
// use here. The draw colour and blend mode serve fills, and clearing takes the colour alone;
// copies go by the texture's own settings.
struct SDL_Renderer {
    SDL_Surface* surface = nullptr;
    SDL_Texture* target = nullptr;
    // The clipping of the surface (kept while a texture is drawn into, which has none).
    bool clipped = false;
    SDL_Rect clip{0, 0, 0, 0};
    Uint8 r = 0, g = 0, b = 0, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
};

namespace {

using quorvane::PixelBlend;

// One message shared by every renderer, surface and texture. A call that succeeds does not clear
// it, so it means something only right after a failure.
std::string lastError;

// Returns -1 so that the int calls can fail in one statement. The calls that make something drop
// this result and return null themselves.
int Fail(const char* what) {
    lastError = what;
    return -1;
}

// The pixels a call draws into.
struct View {
    uint32_t* pixels = nullptr;
    int pitch = 0;  // in pixels
    int w = 0, h = 0;
    uint32_t* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * pitch; }
};

// A texture set as target takes the place of the surface. Texture rows lie packed, so their pitch
// is the width; a surface's pitch is in bytes and may include padding, so it is divided by 4: 416
// bytes for a width of 100 gives 104 pixels a row. The view borrows the pixels and must not
// outlive them.
View TargetOf(SDL_Renderer* r) {
    if (r->target)
        return {r->target->pixels.data(), r->target->w, r->target->w, r->target->h};
    SDL_Surface* s = r->surface;
    return {static_cast<uint32_t*>(s->pixels), s->pitch / 4, s->w, s->h};
}

// Where a call may change pixels: the target, within the clipping.
SDL_Rect Drawable(SDL_Renderer* r) {
    const View v = TargetOf(r);
    SDL_Rect all{0, 0, v.w, v.h};
    if (!r->target && r->clipped) {
        SDL_Rect inside{0, 0, 0, 0};
        // A clip that misses the surface gives an empty rectangle, which SDL_IntersectRect then
        // refuses in the fills and straight copies, so they draw nothing.
        if (!SDL_IntersectRect(&all, &r->clip, &inside))
            return {0, 0, 0, 0};
        return inside;
    }
    return all;
}

// Scales each colour by its tint over 255 and keeps alpha as it is. The products stay within 255 *
// 255, and a tint of 255 leaves a channel unchanged.
uint32_t Tinted(uint32_t p, Uint8 r, Uint8 g, Uint8 b) {
    const uint32_t cr = PixelBlend::Div255(((p >> 16) & 0xFF) * r);
    const uint32_t cg = PixelBlend::Div255(((p >> 8) & 0xFF) * g);
    const uint32_t cb = PixelBlend::Div255((p & 0xFF) * b);
    return (p & 0xFF000000u) | (cr << 16) | (cg << 8) | cb;
}

// Adds the source colours, weighted by source alpha times the extra alpha, and leaves the target's
// alpha alone. With a source pixel's alpha at 128 and the extra alpha at 255 the weight is 128: a
// channel of 255 adds 128 to a 200 already there, and the 328 is held to 255. Without that limit
// the sum would spill into the next channel.
uint32_t Added(uint32_t source, uint32_t there, uint32_t alpha) {
    const uint32_t sa = PixelBlend::Div255((source >> 24) * alpha);
    auto channel = [&](int shift) {
        const uint32_t sum = ((there >> shift) & 0xFF) + PixelBlend::Div255(((source >> shift) & 0xFF) * sa);
        return std::min<uint32_t>(sum, 255) << shift;
    };
    return (there & 0xFF000000u) | channel(16) | channel(8) | channel(0);
}

// Lays a row of source pixels over a row of the target with the blend mode, tint and see-through.
void LayRow(const uint32_t* source, uint32_t* there, int count, SDL_BlendMode blend, Uint8 r, Uint8 g,
            Uint8 b, Uint8 a, std::vector<uint32_t>& scratch) {
    // A tint of full white changes nothing, so the extra pass over the row is left out.
    const bool tinted = r != 255 || g != 255 || b != 255;
    if (tinted) {
        scratch.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            scratch[static_cast<size_t>(i)] = Tinted(source[i], r, g, b);
        // The tinted pixels go into the scratch row and are read from there, so the source picture
        // itself stays unchanged. The caller passes the same scratch for each row, which spares an
        // allocation per row.
        source = scratch.data();
    }
    switch (blend) {
        case SDL_BLENDMODE_NONE:
            for (int i = 0; i < count; ++i) {
                // Without blending the pixel replaces what was there, alpha included; the
                // see-through only lowers the alpha that is stored and does not mix in the old
                // colour.
                const uint32_t alpha = a == 255 ? source[i] >> 24 : PixelBlend::Div255((source[i] >> 24) * a);
                there[i] = (source[i] & 0x00FFFFFFu) | (alpha << 24);
            }
            break;
        case SDL_BLENDMODE_BLEND:
            PixelBlend::Row(source, there, count, a);
            break;
        case SDL_BLENDMODE_ADD:
            for (int i = 0; i < count; ++i)
                there[i] = Added(source[i], there[i], a);
            break;
    }
}

// Samples a w x h picture from the part `from` of a texture: nearest, or linearly between the four nearest
// pixels (pixel centres matched, the edges held), with the colours and alpha mixed as they are.
std::vector<uint32_t> Stretched(const SDL_Texture& t, const SDL_Rect& from, int w, int h) {
    std::vector<uint32_t> out(static_cast<size_t>(w) * static_cast<size_t>(h));
    const uint32_t* src = t.pixels.data();
    const int pitch = t.w;
    if (t.scale == SDL_ScaleModeNearest) {
        for (int y = 0; y < h; ++y) {
            // Rounds down, so the index stays below the source size. Stretching 3 pixels to 5
            // takes the source pixels 0, 0, 1, 1, 2. The product is formed in 64 bits so that
            // large sizes do not overflow.
            const int sy = from.y + static_cast<int>(static_cast<int64_t>(y) * from.h / h);
            for (int x = 0; x < w; ++x) {
                const int sx = from.x + static_cast<int>(static_cast<int64_t>(x) * from.w / w);
                out[static_cast<size_t>(y) * w + x] = src[sy * pitch + sx];
            }
        }
        return out;
    }
    // 16.16 fixed point: where each target pixel's centre falls in the source, less half a pixel.
    auto place = [](int i, int count, int sourceCount, int& index, uint32_t& frac) {
        // Computes (i + 0.5) * sourceCount / count - 0.5 in whole numbers. Stretching 2 pixels to
        // 4 gives -0.25, 0.25, 0.75 and 1.25, which become index 0 with fraction 0, index 0 with
        // 64, index 0 with 192, and index 1 with 0. With equal sizes each pixel lands exactly on
        // its own index with fraction 0, so the picture is copied unchanged.
        const int64_t at = ((2 * static_cast<int64_t>(i) + 1) * sourceCount * 65536) / (2 * count) - 32768;
        if (at <= 0) {
            index = 0;
            frac = 0;
        } else if (at >= static_cast<int64_t>(sourceCount - 1) * 65536) {
            index = sourceCount - 1;
            frac = 0;
        } else {
            index = static_cast<int>(at >> 16);
            frac = static_cast<uint32_t>(at & 0xFFFF) >> 8;  // 0..255
        }
    };
    // The columns fall in the same places on every row, so they are worked out once before the
    // rows.
    std::vector<int> xi(static_cast<size_t>(w));
    std::vector<uint32_t> xf(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x)
        place(x, w, from.w, xi[static_cast<size_t>(x)], xf[static_cast<size_t>(x)]);
    // The weights add up to 256, so a channel reaches at most 255 * 256 = 65280 and fits its
    // 16-bit lane without carrying into the neighbour. A fraction of 0 gives back p exactly; 0
    // mixed with 255 at fraction 64 gives 63, rounded down.
    auto mix = [](uint32_t p, uint32_t q, uint32_t f) {
        // Each channel (p * (256 - f) + q * f) / 256, four channels in two lanes.
        const uint32_t rb = (((p & 0x00FF00FFu) * (256 - f) + (q & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
        // Alpha and green are moved down a byte before the multiplication, as alpha in the top
        // byte would otherwise overflow the 32 bits.
        const uint32_t ag =
            ((((p >> 8) & 0x00FF00FFu) * (256 - f) + ((q >> 8) & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
        return rb | (ag << 8);
    };
    for (int y = 0; y < h; ++y) {
        int sy = 0;
        uint32_t fy = 0;
        place(y, h, from.h, sy, fy);
        const uint32_t* row0 = src + static_cast<std::ptrdiff_t>(from.y + sy) * pitch + from.x;
        // The row below is used only when it has a share. On the last row of the part the fraction
        // is 0, so nothing past the part is read; the columns are guarded in the same way by sx1.
        const uint32_t* row1 = fy ? row0 + pitch : row0;
        uint32_t* o = out.data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            const int sx = xi[static_cast<size_t>(x)];
            const uint32_t fx = xf[static_cast<size_t>(x)];
            const int sx1 = fx ? sx + 1 : sx;
            o[x] = mix(mix(row0[sx], row0[sx1], fx), mix(row1[sx], row1[sx1], fx), fy);
        }
    }
    return out;
}

SDL_Rect WholeOf(const SDL_Texture* t) {
    return {0, 0, t->w, t->h};
}

// Cuts the wanted part to the texture, null meaning the whole of it. False means that no pixel of
// the texture is wanted; otherwise the part can be read without further bounds checks.
bool PartOf(const SDL_Texture* t, const SDL_Rect* from, SDL_Rect& part) {
    const SDL_Rect whole = WholeOf(t);
    if (!from) {
        part = whole;
        return true;
    }
    return SDL_IntersectRect(from, &whole, &part);
}

// Shared by the two straight copies. Drawing nothing counts as success: a missing texture, an
// empty size or a place outside the drawable area gives 0 and leaves the last error as it was.
int Copy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* from, const SDL_Rect& to) {
    SDL_Rect part;
    if (!r || !t || !PartOf(t, from, part) || to.w <= 0 || to.h <= 0)
        return 0;
    const SDL_Rect drawable = Drawable(r);
    SDL_Rect area;
    if (!SDL_IntersectRect(&to, &drawable, &area))
        return 0;
    std::vector<uint32_t> stretched;
    const uint32_t* source = nullptr;
    int pitch = 0;
    // At equal size the rows are read straight from the texture, with no picture built in between;
    // the scale mode would make no difference here.
    if (part.w == to.w && part.h == to.h) {
        source = t->pixels.data() + static_cast<std::ptrdiff_t>(part.y) * t->w + part.x;
        pitch = t->w;
    } else {
        // The whole destination size is built before clipping, so the work and memory follow the
        // size of the place, even when little of it shows.
        stretched = Stretched(*t, part, to.w, to.h);
        source = stretched.data();
        pitch = to.w;
    }
    const View v = TargetOf(r);
    std::vector<uint32_t> scratch;
    for (int y = area.y; y < area.y + area.h; ++y) {
        // Skips the source pixels that clipping removed. For a copy placed at x = -5, the area
        // starts at 0 and the row is read from its sixth pixel on.
        const uint32_t* row = source + static_cast<std::ptrdiff_t>(y - to.y) * pitch + (area.x - to.x);
        LayRow(row, v.Row(y) + area.x, area.w, t->blend, t->r, t->g, t->b, t->a, scratch);
    }
    return 0;
}

// The casts drop the fraction towards zero, and position and size are cut separately: x 1.6 with
// width 1.6 covers the single pixel 1, although the exact span ends at 3.2. Values must fit an
// int.
SDL_Rect Cut(const SDL_FRect& f) {
    // The pixels covered: x, y, width and height each cut to a whole number.
    return {static_cast<int>(f.x), static_cast<int>(f.y), static_cast<int>(f.w), static_cast<int>(f.h)};
}

}  // namespace

// The pointer leads into the shared message, so it is good only until the next failure replaces
// the text. Before the first failure the text is empty.
const char* SDL_GetError() {
    return lastError.c_str();
}

void* SDL_SIMDAlloc(size_t bytes) {
    // std::aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded
    // up to 16: 20 bytes become 32. The memory goes back through SDL_SIMDFree.
    return std::aligned_alloc(16, (bytes + 15) / 16 * 16);
}

void SDL_SIMDFree(void* memory) {
    std::free(memory);
}

// Right and bottom edges are exclusive, so rectangles that only touch do not meet: {0, 0, 10, 10}
// and {8, 8, 5, 5} give {8, 8, 2, 2}. When it returns false the result is left untouched. It is
// written only after both inputs were read, so it may be one of them, as in SDL_UpdateTexture.
SDL_bool SDL_IntersectRect(const SDL_Rect* a, const SDL_Rect* b, SDL_Rect* result) {
    if (!a || !b || a->w <= 0 || a->h <= 0 || b->w <= 0 || b->h <= 0)
        return false;
    const int x0 = std::max(a->x, b->x), y0 = std::max(a->y, b->y);
    const int x1 = std::min(a->x + a->w, b->x + b->w), y1 = std::min(a->y + a->h, b->y + b->h);
    if (x1 <= x0 || y1 <= y0)
        return false;
    if (result)
        *result = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// Wraps the caller's pixels without copying them. The surface does not own them, so they must stay
// alive as long as it does and SDL_FreeSurface leaves them alone. The pitch is in bytes and may be
// wider than the row, but not narrower.
SDL_Surface* SDL_CreateRGBSurfaceWithFormatFrom(void* pixels, int width, int height, int depth, int pitch,
                                                Uint32 format) {
    if (width <= 0 || height <= 0 || depth != 32 || pitch < width * 4) {
        Fail("a surface of that size or depth cannot be made");
        return nullptr;
    }
    auto* s = new SDL_Surface{};
    s->formatHeld.format = format;
    s->formatHeld.BytesPerPixel = 4;
    if (format == SDL_PIXELFORMAT_ARGB8888) {
        s->formatHeld.Rmask = 0x00FF0000u;
        s->formatHeld.Gmask = 0x0000FF00u;
        s->formatHeld.Bmask = 0x000000FFu;
        s->formatHeld.Amask = 0xFF000000u;
    } else {
        // Any format other than ARGB8888 is taken as bytes in the order red, green, blue, alpha.
        // The masks describe that order as read in a little-endian word, where the first byte is
        // the lowest.
        s->formatHeld.Rmask = 0x000000FFu;
        s->formatHeld.Gmask = 0x0000FF00u;
        s->formatHeld.Bmask = 0x00FF0000u;
        s->formatHeld.Amask = 0xFF000000u;
    }
    // The pointer leads into the surface itself, so a surface must not be copied as a plain
    // struct: the copy would still point at the first one's format.
    s->format = &s->formatHeld;
    s->w = width;
    s->h = height;
    s->pitch = pitch;
    s->pixels = pixels;
    s->blend = SDL_BLENDMODE_BLEND;
    s->r = s->g = s->b = s->a = 255;
    return s;
}

SDL_Surface* SDL_CreateRGBSurfaceWithFormat(Uint32, int width, int height, int depth, Uint32 format) {
    if (width <= 0 || height <= 0) {
        Fail("a surface of that size cannot be made");
        return nullptr;
    }
    // Zeroed memory makes a new surface fully transparent black.
    void* pixels = std::calloc(static_cast<size_t>(width) * static_cast<size_t>(height), 4);
    if (!pixels) {
        Fail("out of memory");
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, depth, width * 4, format);
    if (!s) {
        // The wrapper may still refuse, for instance a depth other than 32. Ownership has not
        // passed to a surface by then, so the pixels are freed here.
        std::free(pixels);
        return nullptr;
    }
    s->ownsPixels = true;
    return s;
}

void SDL_FreeSurface(SDL_Surface* surface) {
    if (!surface)
        return;
    if (surface->ownsPixels)
        std::free(surface->pixels);
    delete surface;
}

// Writes the colour word as it is, without blending or conversion, so it must already be in the
// surface's own pixel order. A rectangle wholly outside is a success that changes nothing.
int SDL_FillRect(SDL_Surface* s, const SDL_Rect* rect, Uint32 colour) {
    if (!s)
        return Fail("no surface");
    const SDL_Rect whole{0, 0, s->w, s->h};
    SDL_Rect area = whole;
    if (rect && !SDL_IntersectRect(rect, &whole, &area))
        return 0;
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                                static_cast<std::ptrdiff_t>(y) * s->pitch);
        std::fill_n(row + area.x, area.w, colour);
    }
    return 0;
}

// Makes a new surface that the caller must free, even when the source already is ARGB8888. Blend
// mode, tint and alpha are not carried over; the new surface has the defaults.
SDL_Surface* SDL_ConvertSurfaceFormat(SDL_Surface* s, Uint32 format, Uint32) {
    if (!s || format != SDL_PIXELFORMAT_ARGB8888) {
        Fail("only ARGB8888 can be converted to");
        return nullptr;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, format);
    if (!out)
        return nullptr;
    for (int y = 0; y < s->h; ++y) {
        const auto* from = static_cast<const uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) +
                                               static_cast<std::ptrdiff_t>(y) * out->pitch);
        if (s->format->format == SDL_PIXELFORMAT_ARGB8888) {
            std::memcpy(to, from, static_cast<size_t>(s->w) * 4);
            continue;
        }
        for (int x = 0; x < s->w; ++x) {
            const uint8_t* p = from + 4 * x;
            // Built from single bytes, so the result does not depend on the machine's byte order:
            // the bytes 10 20 30 FF in hex become the word FF102030.
            to[x] = (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | uint32_t{p[2]};
        }
    }
    return out;
}

int SDL_SetSurfaceBlendMode(SDL_Surface* s, SDL_BlendMode blend) {
    if (!s)
        return Fail("no surface");
    s->blend = blend;
    return 0;
}

int SDL_SetSurfaceColorMod(SDL_Surface* s, Uint8 r, Uint8 g, Uint8 b) {
    if (!s)
        return Fail("no surface");
    s->r = r;
    s->g = g;
    s->b = b;
    return 0;
}

int SDL_SetSurfaceAlphaMod(SDL_Surface* s, Uint8 a) {
    if (!s)
        return Fail("no surface");
    s->a = a;
    return 0;
}

// Copies pixels one to one with the source surface's blend mode, tint and alpha. Only the position
// in `at` is read; its size is ignored and nothing is written back to it.
int SDL_BlitSurface(SDL_Surface* source, const SDL_Rect* from, SDL_Surface* target, SDL_Rect* at) {
    if (!source || !target || source->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        target->format->format != SDL_PIXELFORMAT_ARGB8888)
        return Fail("only ARGB8888 surfaces are blitted");
    const SDL_Rect whole{0, 0, source->w, source->h};
    SDL_Rect part = whole;
    if (from && !SDL_IntersectRect(from, &whole, &part))
        return 0;
    const SDL_Rect to{at ? at->x : 0, at ? at->y : 0, part.w, part.h};
    const SDL_Rect bounds{0, 0, target->w, target->h};
    SDL_Rect area;
    if (!SDL_IntersectRect(&to, &bounds, &area))
        return 0;
    std::vector<uint32_t> scratch;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(source->pixels) +
                                                            static_cast<std::ptrdiff_t>(part.y + y - to.y) *
                                                                source->pitch) +
                          part.x + area.x - to.x;
        auto* there = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * target->pitch) +
                      area.x;
        LayRow(row, there, area.w, source->blend, source->r, source->g, source->b, source->a, scratch);
    }
    return 0;
}

SDL_Renderer* SDL_CreateSoftwareRenderer(SDL_Surface* surface) {
    if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        Fail("the software renderer draws into ARGB8888 surfaces only");
        return nullptr;
    }
    auto* r = new SDL_Renderer{};
    r->surface = surface;
    return r;
}

void SDL_DestroyRenderer(SDL_Renderer* renderer) {
    delete renderer;
}

int SDL_GetRendererInfo(SDL_Renderer* renderer, SDL_RendererInfo* info) {
    if (!renderer || !info)
        return Fail("no renderer");
    info->name = "software";
    info->flags = SDL_RENDERER_SOFTWARE;
    return 0;
}

// Gives the size of the surface even while a texture is the target.
int SDL_GetRendererOutputSize(SDL_Renderer* renderer, int* w, int* h) {
    if (!renderer)
        return Fail("no renderer");
    if (w)
        *w = renderer->surface->w;
    if (h)
        *h = renderer->surface->h;
    return 0;
}

SDL_bool SDL_RenderTargetSupported(SDL_Renderer* renderer) {
    return renderer != nullptr;
}

// Null goes back to the surface, whose clipping then applies again. The renderer keeps only the
// pointer, so the target must be changed before that texture is destroyed.
int SDL_SetRenderTarget(SDL_Renderer* renderer, SDL_Texture* texture) {
    if (!renderer)
        return Fail("no renderer");
    if (texture && texture->access != SDL_TEXTUREACCESS_TARGET)
        return Fail("the texture is not a render target");
    renderer->target = texture;
    return 0;
}

SDL_Texture* SDL_GetRenderTarget(SDL_Renderer* renderer) {
    return renderer ? renderer->target : nullptr;
}

int SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    if (!renderer)
        return Fail("no renderer");
    // Null lifts the clipping, while an empty rectangle keeps it on and lets nothing through to
    // the surface. The rectangle is copied, so the caller need not keep it.
    renderer->clipped = rect != nullptr;
    if (rect)
        renderer->clip = *rect;
    return 0;
}

int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    if (!renderer)
        return Fail("no renderer");
    renderer->r = r;
    renderer->g = g;
    renderer->b = b;
    renderer->a = a;
    return 0;
}

int SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode blend) {
    if (!renderer)
        return Fail("no renderer");
    renderer->blend = blend;
    return 0;
}

int SDL_RenderClear(SDL_Renderer* renderer) {
    if (!renderer)
        return Fail("no renderer");
    // The whole target, whatever the clipping.
    const View v = TargetOf(renderer);
    const uint32_t colour = (uint32_t{renderer->a} << 24) | (uint32_t{renderer->r} << 16) |
                            (uint32_t{renderer->g} << 8) | uint32_t{renderer->b};
    for (int y = 0; y < v.h; ++y)
        std::fill_n(v.Row(y), v.w, colour);
    return 0;
}

int SDL_RenderFillRectF(SDL_Renderer* renderer, const SDL_FRect* rect) {
    if (!renderer)
        return Fail("no renderer");
    const View v = TargetOf(renderer);
    SDL_Rect to = rect ? Cut(*rect) : SDL_Rect{0, 0, v.w, v.h};
    // A fill covers at least one pixel each way: a bar 0.4 wide is cut to 0 and raised to 1, so
    // thin lines do not vanish. The copies differ: a place cut to 0 draws nothing there.
    to.w = std::max(to.w, 1);
    to.h = std::max(to.h, 1);
    const SDL_Rect drawable = Drawable(renderer);
    SDL_Rect area;
    if (!SDL_IntersectRect(&to, &drawable, &area))
        return 0;
    const uint32_t colour = (uint32_t{renderer->a} << 24) | (uint32_t{renderer->r} << 16) |
                            (uint32_t{renderer->g} << 8) | uint32_t{renderer->b};
    for (int y = area.y; y < area.y + area.h; ++y) {
        uint32_t* row = v.Row(y) + area.x;
        if (renderer->blend == SDL_BLENDMODE_NONE) {
            std::fill_n(row, area.w, colour);
        } else if (renderer->blend == SDL_BLENDMODE_BLEND) {
            PixelBlend::FillRow(row, area.w, renderer->r, renderer->g, renderer->b, renderer->a);
        } else {
            // The colour word already carries the draw alpha, so the extra alpha is 255; passing
            // the draw alpha again would apply it twice.
            for (int i = 0; i < area.w; ++i)
                row[i] = Added(colour, row[i], 255);
        }
    }
    return 0;
}

int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* from, const SDL_Rect* to) {
    if (!renderer)
        return Fail("no renderer");
    const View v = TargetOf(renderer);
    return Copy(renderer, texture, from, to ? *to : SDL_Rect{0, 0, v.w, v.h});
}

int SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* from, const SDL_FRect* to) {
    if (!renderer)
        return Fail("no renderer");
    const View v = TargetOf(renderer);
    return Copy(renderer, texture, from, to ? Cut(*to) : SDL_Rect{0, 0, v.w, v.h});
}

int SDL_RenderCopyExF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* from, const SDL_FRect* to,
                      double angle, const SDL_FPoint* pivot, SDL_RendererFlip) {
    SDL_Rect part;
    if (!renderer || !texture || !to)
        return Fail("no renderer, texture or place");
    if (!PartOf(texture, from, part))
        return 0;
    // Stretched to the whole pixels it covers, then turned and laid on with the turned copies' own sums.
    const SDL_Rect cell = Cut(*to);
    if (cell.w <= 0 || cell.h <= 0)
        return 0;
    std::vector<uint32_t> stretched = Stretched(*texture, part, cell.w, cell.h);
    const SDL_Rect drawable = Drawable(renderer);
    const View v = TargetOf(renderer);
    quorvane::PixelTurn::Placing placing;
    placing.x = static_cast<float>(cell.x);
    placing.y = static_cast<float>(cell.y);
    // The pivot is measured from the top left corner of the place. Without one the middle is taken
    // from the uncut size, so a width of 5.5 turns about 2.75 although the picture is 5 pixels
    // wide.
    placing.pivotX = pivot ? pivot->x : to->w / 2;
    placing.pivotY = pivot ? pivot->y : to->h / 2;
    placing.angle = angle;
    placing.r = texture->r;
    placing.g = texture->g;
    placing.b = texture->b;
    placing.alpha = texture->a;
    // PixelTurn is given pitches in bytes, while View counts pixels, hence the factors of 4. The
    // picture only borrows the stretched pixels, which live until this call returns.
    const quorvane::PixelTurn::Picture picture{stretched.data(), cell.w * 4, cell.w, cell.h};
    const quorvane::PixelTurn::Target target{v.pixels,   v.pitch * 4, drawable.x,
                                             drawable.y, drawable.w,  drawable.h};
    quorvane::PixelTurn::Blend(picture, target, placing);
    return 0;
}

// Reads from the current target, which may be a texture, and pays no heed to clipping. The pitch
// is that of the caller's buffer, in bytes. Unlike the drawing calls, a rectangle wholly outside
// is a failure here.
int SDL_RenderReadPixels(SDL_Renderer* renderer, const SDL_Rect* rect, Uint32 format, void* pixels,
                         int pitch) {
    if (!renderer || format != SDL_PIXELFORMAT_ARGB8888)
        return Fail("pixels are read as ARGB8888 only");
    const View v = TargetOf(renderer);
    const SDL_Rect whole{0, 0, v.w, v.h};
    SDL_Rect area = whole;
    if (rect && !SDL_IntersectRect(rect, &whole, &area))
        return Fail("the rectangle lies outside the target");
    for (int y = 0; y < area.h; ++y)
        std::memcpy(static_cast<uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch,
                    v.Row(area.y + y) + area.x, static_cast<size_t>(area.w) * 4);
    return 0;
}

int SDL_RenderFlush(SDL_Renderer*) {
    // Every call is carried out at once: nothing waits.
    return 0;
}

// The drawing calls have already changed the surface's pixels, so there is nothing left to show.
void SDL_RenderPresent(SDL_Renderer*) {}

// The renderer is only checked, not remembered, so a texture is not tied to it. The pixels start
// as transparent black and the blend mode as none. The side limit keeps the pixel count at or
// below 2^28, or 1 GiB of pixels.
SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
    if (!renderer || format != SDL_PIXELFORMAT_ARGB8888 || w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        Fail("a texture of that format or size cannot be made");
        return nullptr;
    }
    auto* t = new SDL_Texture{};
    t->format = format;
    t->access = access;
    t->w = w;
    t->h = h;
    t->pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    return t;
}

SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!surface) {
        Fail("no surface");
        return nullptr;
    }
    // A surface in the other format goes through a temporary copy, which is freed below whether or
    // not the texture could be made. If the conversion fails, the null passed to SDL_FreeSurface
    // does nothing.
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Texture* t = argb ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                              surface->w, surface->h)
                          : nullptr;
    if (t) {
        SDL_UpdateTexture(t, nullptr, argb->pixels, argb->pitch);
        // Textures made from a surface blend by default, unlike those from SDL_CreateTexture. The
        // surface's own blend mode, tint and alpha are not taken over.
        t->blend = SDL_BLENDMODE_BLEND;
    }
    if (argb != surface)
        SDL_FreeSurface(argb);
    return t;
}

void SDL_DestroyTexture(SDL_Texture* texture) {
    delete texture;
}

int SDL_QueryTexture(SDL_Texture* t, Uint32* format, int* access, int* w, int* h) {
    if (!t)
        return Fail("no texture");
    if (format)
        *format = t->format;
    if (access)
        *access = t->access;
    if (w)
        *w = t->w;
    if (h)
        *h = t->h;
    return 0;
}

int SDL_SetTextureBlendMode(SDL_Texture* t, SDL_BlendMode blend) {
    if (!t)
        return Fail("no texture");
    t->blend = blend;
    return 0;
}

int SDL_GetTextureBlendMode(SDL_Texture* t, SDL_BlendMode* blend) {
    if (!t || !blend)
        return Fail("no texture");
    *blend = t->blend;
    return 0;
}

int SDL_SetTextureColorMod(SDL_Texture* t, Uint8 r, Uint8 g, Uint8 b) {
    if (!t)
        return Fail("no texture");
    t->r = r;
    t->g = g;
    t->b = b;
    return 0;
}

int SDL_GetTextureColorMod(SDL_Texture* t, Uint8* r, Uint8* g, Uint8* b) {
    if (!t)
        return Fail("no texture");
    if (r)
        *r = t->r;
    if (g)
        *g = t->g;
    if (b)
        *b = t->b;
    return 0;
}

int SDL_SetTextureAlphaMod(SDL_Texture* t, Uint8 a) {
    if (!t)
        return Fail("no texture");
    t->a = a;
    return 0;
}

int SDL_GetTextureAlphaMod(SDL_Texture* t, Uint8* a) {
    if (!t || !a)
        return Fail("no texture");
    *a = t->a;
    return 0;
}

int SDL_SetTextureScaleMode(SDL_Texture* t, SDL_ScaleMode mode) {
    if (!t)
        return Fail("no texture");
    t->scale = mode;
    return 0;
}

int SDL_GetTextureScaleMode(SDL_Texture* t, SDL_ScaleMode* mode) {
    if (!t || !mode)
        return Fail("no texture");
    *mode = t->scale;
    return 0;
}

// Overwrites the pixels without blending, whatever the texture's access. The source pitch is in
// bytes, and its rows must be ARGB8888, as nothing is converted.
int SDL_UpdateTexture(SDL_Texture* t, const SDL_Rect* rect, const void* pixels, int pitch) {
    if (!t || !pixels)
        return Fail("no texture");
    SDL_Rect area = WholeOf(t);
    if (rect && !SDL_IntersectRect(rect, &area, &area))
        return 0;
    for (int y = 0; y < area.h; ++y)
        std::memcpy(t->pixels.data() + static_cast<std::ptrdiff_t>(area.y + y) * t->w + area.x,
                    static_cast<const uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch,
                    static_cast<size_t>(area.w) * 4);
    return 0;
}

// Hands out a pointer straight into the texture, so writes count at once and the old pixels can
// still be read. The rectangle is not cut and must lie inside the texture. The pitch spans a whole
// texture row, even when a narrower part is locked, so rows must be stepped by it.
int SDL_LockTexture(SDL_Texture* t, const SDL_Rect* rect, void** pixels, int* pitch) {
    if (!t || !pixels || !pitch || t->access != SDL_TEXTUREACCESS_STREAMING)
        return Fail("only streaming textures are locked");
    const SDL_Rect area = rect ? *rect : WholeOf(t);
    *pixels = t->pixels.data() + static_cast<std::ptrdiff_t>(area.y) * t->w + area.x;
    *pitch = t->w * 4;
    return 0;
}

// Nothing to copy back, since SDL_LockTexture gave out the texture's own pixels.
void SDL_UnlockTexture(SDL_Texture*) {}
