#include "platform/web/WebCanvas.h"

#include <emscripten.h>
#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#endif

#include <algorithm>

namespace quorvane {

// The page's side is JavaScript, laid out by hand.
// clang-format off
EM_JS(void, quorvane_canvas_resize, (int w, int h), { Module.quorvanePage.ResizeCanvas(w, h); });
EM_JS(void, quorvane_canvas_put, (const uint8_t* rgba, int x, int y, int w, int h),
      { Module.quorvanePage.Put(HEAPU8.subarray(rgba, rgba + w * h * 4), x, y, w, h); });
// clang-format on

namespace {

// A row of the picture's ARGB8888 pixels as the canvas's bytes (red, green, blue, alpha): on wasm's
// little-endian memory one word 0xAABBGGRR. The page is opaque: what shows is the colour, whatever the
// picture's alpha.
void ToCanvasBytes(const uint32_t* row, uint32_t* out, int count) {
    int x = 0;
#ifdef __wasm_simd128__
    // Four at a time: blue and red change places in each pixel's bytes.
    const v128_t opaque = wasm_i32x4_splat(static_cast<int32_t>(0xFF000000u));
    for (; x + 4 <= count; x += 4) {
        const v128_t p = wasm_v128_load(row + x);
        const v128_t swapped = wasm_i8x16_shuffle(p, p, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
        wasm_v128_store(out + x, wasm_v128_or(swapped, opaque));
    }
#endif
    for (; x < count; ++x) {
        const uint32_t p = row[x];
        out[x] = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
    }
}

}  // namespace

void WebCanvas::Resize(int width, int height) {
    width_ = width;
    height_ = height;
    quorvane_canvas_resize(width, height);
}

void WebCanvas::Show(const uint32_t* pixels, int pitch, const std::vector<Rect>& rects) {
    for (const Rect& r : rects) {
        const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
        const int x1 = std::min(r.x + r.w, width_), y1 = std::min(r.y + r.h, height_);
        if (x1 <= x0 || y1 <= y0)
            continue;
        const int w = x1 - x0, h = y1 - y0;
        // Only grown: a vector grown back after shrinking would clear its pixels first, every time.
        const size_t needed = static_cast<size_t>(w) * static_cast<size_t>(h);
        if (rgba_.size() < needed)
            rgba_.resize(needed);
        uint32_t* out = rgba_.data();
        for (int y = y0; y < y1; ++y) {
            const uint32_t* row = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(pixels) +
                                                                    static_cast<std::ptrdiff_t>(y) * pitch) +
                                  x0;
            ToCanvasBytes(row, out, w);
            out += w;
        }
        quorvane_canvas_put(reinterpret_cast<const uint8_t*>(rgba_.data()), x0, y0, w, h);
        sent_ += static_cast<long long>(w) * h;
    }
}

}  // namespace quorvane
