#pragma once

#include <cstdint>
#include <vector>

namespace quorvane {

// The page's <canvas>, showing the game's picture: only the rectangles that changed are sent, converted
// from the picture's ARGB8888 to the canvas's RGBA. The canvas's own pixels are the picture's (device
// pixels, so the page stays sharp on a dense screen); the page stretches it over the viewport.
class WebCanvas {
  public:
    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    // Makes the canvas width x height pixels (it then shows nothing until the next Show).
    void Resize(int width, int height);
    // Sends these rectangles of an ARGB8888 picture of the canvas's size (`pitch` bytes a row).
    void Show(const uint32_t* pixels, int pitch, const std::vector<Rect>& rects);
    // How many pixels were sent so far.
    long long SentPixels() const { return sent_; }

  private:
    int width_ = 0, height_ = 0;
    std::vector<uint32_t> rgba_;
    long long sent_ = 0;
};

}  // namespace quorvane
