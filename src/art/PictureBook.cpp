/*
 * Keeps a painter and its limits by name and runs it anew on each request; the painted result
 * isn't kept here.
 */
#include "art/PictureBook.h"

#include <algorithm>
#include <utility>

namespace quorvane {

void PictureBook::RegisterPicture(const std::string& name, Painter painter, int width, int height,
                                  int sliceBorder) {
    Picture picture;
    picture.painter = std::move(painter);
    picture.width = std::clamp(width, 1, 4096);
    picture.height = std::clamp(height, 1, 4096);
    picture.sliceBorder = std::clamp(sliceBorder, 0, std::min(picture.width, picture.height) / 2);
    // A fresh entry replaces the old one whole, so a name registered again loses its solid white
    // mark; the hook runs once the new entry is in place.
    pictures_[name] = std::move(picture);
    Registered(name);
}

void PictureBook::MarkSolidWhite(const std::string& name) {
    if (auto it = pictures_.find(name); it != pictures_.end())
        it->second.solidWhite = true;
}

const PictureBook::Picture* PictureBook::Find(const std::string& name) const {
    auto it = pictures_.find(name);
    return it == pictures_.end() ? nullptr : &it->second;
}

bool PictureBook::Paint(const std::string& name, Canvas& canvas) const {
    const Picture* picture = Find(name);
    if (!picture)
        return false;
    // A registered name with an empty painter leaves the canvas untouched and still gives true.
    if (picture->painter)
        picture->painter(canvas);
    return true;
}

}  // namespace quorvane
