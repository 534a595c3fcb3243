#pragma once

#include <functional>
#include <map>
#include <string>

#include "art/Canvas.h"

namespace quorvane {

// The game's pictures by name, each made by our own code: how each is painted into an RGBA picture, at
// what size, and how it is stretched.
class PictureBook {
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

    PictureBook() = default;
    virtual ~PictureBook() = default;
    PictureBook(const PictureBook&) = delete;
    PictureBook& operator=(const PictureBook&) = delete;

    // Registers (or replaces) a picture painted at width x height pixels (each 1 to 4096; the slice border
    // at most half the smaller).
    void RegisterPicture(const std::string& name, Painter painter, int width = 256, int height = 256,
                         int sliceBorder = 0);
    // Says that every pixel of a registered picture is opaque white.
    void MarkSolidWhite(const std::string& name);
    bool Has(const std::string& name) const { return pictures_.count(name) > 0; }
    // The registration of a picture, or null.
    const Picture* Find(const std::string& name) const;
    // Paints a picture into a canvas (of its registered size, for the same pixels); false for a name never
    // registered.
    bool Paint(const std::string& name, Canvas& canvas) const;

  protected:
    // Told whenever a picture is registered, so that what was made from an earlier one can go.
    virtual void Registered(const std::string& name) { (void)name; }

  private:
    std::map<std::string, Picture> pictures_;
};

}  // namespace quorvane
