#pragma once

#include <cstdint>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace quorvane {

// A font file read once into memory (through the one file reader, so a pipe or a huge file in the font's
// place stalls nothing), opened from there at any point size. The bytes stay while fonts opened from
// them are in use: keep the face longer than its fonts.
class FontFace {
  public:
    // A font file is a few megabytes at most.
    static constexpr uint64_t MAX_FONT_BYTES = 64ull << 20;

    // Reads the file; Ok() tells whether it could be, Error() why not.
    explicit FontFace(const std::string& path);

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    // The font at a point size (close it with TTF_CloseFont), or null (TTF_GetError says why).
    TTF_Font* Open(int pointSize) const;

  private:
    std::string bytes_;
    std::string error_;
};

}  // namespace quorvane
