#include "render/FontFace.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/FileReader.h"

namespace quorvane {

FontFace::FontFace(const std::string& path) {
    FileReader::Result read = FileReader::Read(path, {MAX_FONT_BYTES, false});
    if (read.Ok()) {
        bytes_ = std::move(read.content);
    } else {
        error_ = read.error;
    }
}

TTF_Font* FontFace::Open(int pointSize) const {
    if (!Ok()) {
        TTF_SetError("%s", error_.c_str());
        return nullptr;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    // The font owns the memory view (closed with the font); the bytes themselves stay here.
    return source != nullptr ? TTF_OpenFontRW(source, 1, pointSize) : nullptr;
}

}  // namespace quorvane
