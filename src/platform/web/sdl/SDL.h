#pragma once

// The drawing calls the drawing layer (src/render) makes of a software renderer, served in the browser
// build by our own code (SoftRenderer.cpp), where there is no SDL: pictures in memory (ARGB8888), copies
// stretched and laid on with the blend modes, tints and see-through the drawing layer asks for, turned
// copies, fills, clipping and drawing into a picture. Only what the drawing layer calls is here; its
// names are the ones the drawing layer already speaks, so that the same drawing code serves both builds.

#include <cstddef>
#include <cstdint>

using Uint8 = uint8_t;
using Uint16 = uint16_t;
using Uint32 = uint32_t;
using Sint32 = int32_t;
using SDL_bool = bool;

struct SDL_Rect {
    int x, y, w, h;
};
struct SDL_FRect {
    float x, y, w, h;
};
struct SDL_FPoint {
    float x, y;
};
struct SDL_Color {
    Uint8 r, g, b, a;
};

enum SDL_BlendMode { SDL_BLENDMODE_NONE = 0, SDL_BLENDMODE_BLEND = 1, SDL_BLENDMODE_ADD = 2 };
enum SDL_ScaleMode { SDL_ScaleModeNearest = 0, SDL_ScaleModeLinear = 1 };
enum SDL_RendererFlip { SDL_FLIP_NONE = 0 };
enum { SDL_TEXTUREACCESS_STATIC = 0, SDL_TEXTUREACCESS_STREAMING = 1, SDL_TEXTUREACCESS_TARGET = 2 };
enum { SDL_RENDERER_SOFTWARE = 1 };

// Pixel formats: 32-bit words with alpha, red, green, blue from the top byte down (ARGB8888), or the bytes
// red, green, blue, alpha in memory (RGBA32).
constexpr Uint32 SDL_PIXELFORMAT_ARGB8888 = 1;
constexpr Uint32 SDL_PIXELFORMAT_RGBA32 = 2;

struct SDL_PixelFormat {
    Uint32 format;
    Uint8 BytesPerPixel;
    Uint32 Rmask, Gmask, Bmask, Amask;
};

struct SDL_Surface {
    SDL_PixelFormat* format;
    int w, h;
    int pitch;
    void* pixels;
    // Ours: the format held, whether the pixels are the surface's own, and how it is laid on when blitted.
    SDL_PixelFormat formatHeld;
    bool ownsPixels;
    SDL_BlendMode blend;
    Uint8 r, g, b, a;
};

struct SDL_Texture;
struct SDL_Renderer;

struct SDL_RendererInfo {
    const char* name;
    Uint32 flags;
};

const char* SDL_GetError();
void* SDL_SIMDAlloc(size_t bytes);
void SDL_SIMDFree(void* memory);
SDL_bool SDL_IntersectRect(const SDL_Rect* a, const SDL_Rect* b, SDL_Rect* result);

SDL_Surface* SDL_CreateRGBSurfaceWithFormat(Uint32 flags, int width, int height, int depth, Uint32 format);
SDL_Surface* SDL_CreateRGBSurfaceWithFormatFrom(void* pixels, int width, int height, int depth, int pitch,
                                                Uint32 format);
void SDL_FreeSurface(SDL_Surface* surface);
int SDL_FillRect(SDL_Surface* surface, const SDL_Rect* rect, Uint32 colour);
SDL_Surface* SDL_ConvertSurfaceFormat(SDL_Surface* surface, Uint32 format, Uint32 flags);
int SDL_SetSurfaceBlendMode(SDL_Surface* surface, SDL_BlendMode blend);
int SDL_SetSurfaceColorMod(SDL_Surface* surface, Uint8 r, Uint8 g, Uint8 b);
int SDL_SetSurfaceAlphaMod(SDL_Surface* surface, Uint8 a);
int SDL_BlitSurface(SDL_Surface* source, const SDL_Rect* from, SDL_Surface* target, SDL_Rect* at);

SDL_Renderer* SDL_CreateSoftwareRenderer(SDL_Surface* surface);
void SDL_DestroyRenderer(SDL_Renderer* renderer);
int SDL_GetRendererInfo(SDL_Renderer* renderer, SDL_RendererInfo* info);
int SDL_GetRendererOutputSize(SDL_Renderer* renderer, int* w, int* h);
SDL_bool SDL_RenderTargetSupported(SDL_Renderer* renderer);
int SDL_SetRenderTarget(SDL_Renderer* renderer, SDL_Texture* texture);
SDL_Texture* SDL_GetRenderTarget(SDL_Renderer* renderer);
int SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect);
int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a);
int SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode blend);
int SDL_RenderClear(SDL_Renderer* renderer);
int SDL_RenderFillRectF(SDL_Renderer* renderer, const SDL_FRect* rect);
int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* from, const SDL_Rect* to);
int SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* from, const SDL_FRect* to);
int SDL_RenderCopyExF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* from, const SDL_FRect* to,
                      double angle, const SDL_FPoint* pivot, SDL_RendererFlip flip);
int SDL_RenderReadPixels(SDL_Renderer* renderer, const SDL_Rect* rect, Uint32 format, void* pixels,
                         int pitch);
int SDL_RenderFlush(SDL_Renderer* renderer);
void SDL_RenderPresent(SDL_Renderer* renderer);

SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h);
SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface);
void SDL_DestroyTexture(SDL_Texture* texture);
int SDL_QueryTexture(SDL_Texture* texture, Uint32* format, int* access, int* w, int* h);
int SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode blend);
int SDL_GetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode* blend);
int SDL_SetTextureColorMod(SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b);
int SDL_GetTextureColorMod(SDL_Texture* texture, Uint8* r, Uint8* g, Uint8* b);
int SDL_SetTextureAlphaMod(SDL_Texture* texture, Uint8 a);
int SDL_GetTextureAlphaMod(SDL_Texture* texture, Uint8* a);
int SDL_SetTextureScaleMode(SDL_Texture* texture, SDL_ScaleMode mode);
int SDL_GetTextureScaleMode(SDL_Texture* texture, SDL_ScaleMode* mode);
int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch);
int SDL_LockTexture(SDL_Texture* texture, const SDL_Rect* rect, void** pixels, int* pitch);
void SDL_UnlockTexture(SDL_Texture* texture);
