// Paints the web app's icons with the game's own art, at build time, under node: icon-192.png,
// icon-512.png and icon-maskable-512.png in the folder given.
// usage: node paint-icons.js OUTDIR

#include <emscripten.h>

#include <cstdio>
#include <string>

#include "art/AppIcon.h"
#include "art/Canvas.h"

namespace {

// A PNG of straight RGBA rows, through node's own zlib.
// The page's side is JavaScript, laid out by hand.
// clang-format off
EM_JS(int, quorvane_write_png, (const char* path, const uint8_t* rgba, int w, int h, int pitch), {
    const fs = require("fs");
    const zlib = require("zlib");
    const rows = Buffer.alloc((w * 4 + 1) * h);
    for (let y = 0; y < h; ++y) {
        rows[y * (w * 4 + 1)] = 0;
        Buffer.from(HEAPU8.buffer, rgba + y * pitch, w * 4).copy(rows, y * (w * 4 + 1) + 1);
    }
    const table = [];
    for (let n = 0; n < 256; ++n) {
        let c = n;
        for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
        table.push(c >>> 0);
    }
    const crc = (bytes) => {
        let c = 0xFFFFFFFF;
        for (const b of bytes) c = table[(c ^ b) & 0xFF] ^ (c >>> 8);
        return (c ^ 0xFFFFFFFF) >>> 0;
    };
    const chunk = (type, data) => {
        const head = Buffer.alloc(8);
        head.writeUInt32BE(data.length, 0);
        head.write(type, 4, "ascii");
        const tail = Buffer.alloc(4);
        tail.writeUInt32BE(crc(Buffer.concat([head.subarray(4), data])), 0);
        return Buffer.concat([head, data, tail]);
    };
    const header = Buffer.alloc(13);
    header.writeUInt32BE(w, 0);
    header.writeUInt32BE(h, 4);
    header[8] = 8;   // bits a channel
    header[9] = 6;   // RGBA
    const png = Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk("IHDR", header),
                               chunk("IDAT", zlib.deflateSync(rows, { level: 9 })), chunk("IEND", Buffer.alloc(0))]);
    try {
        fs.writeFileSync(UTF8ToString(path), png);
        return 1;
    } catch (e) {
        console.error("cannot write " + UTF8ToString(path) + ": " + e.message);
        return 0;
    }
});
// clang-format on

bool Write(const std::string& path, int size, void (*paint)(quorvane::Canvas&)) {
    quorvane::Canvas canvas(size, size);
    paint(canvas);
    return quorvane_write_png(path.c_str(), canvas.Pixels(), size, size, canvas.Pitch()) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: paint-icons OUTDIR\n", stderr);
        return 2;
    }
    const std::string dir = argv[1];
    const bool ok = Write(dir + "/icon-192.png", 192, quorvane::AppIcon::Paint) &&
                    Write(dir + "/icon-512.png", 512, quorvane::AppIcon::Paint) &&
                    Write(dir + "/icon-maskable-512.png", 512, quorvane::AppIcon::PaintMaskable);
    return ok ? 0 : 1;
}
