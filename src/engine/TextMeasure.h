#pragma once

#include <string_view>

namespace quorvane {

// How wide a line of text is drawn, so that a text field can tell which character lies under the pointer.
// The renderer answers from its fonts; tests give a stand-in.
class TextMeasure {
  public:
    virtual ~TextMeasure() = default;
    // Width of one line of UTF-8 text in the regular face, in line heights (times the font size in board
    // units gives its width in board units).
    virtual float Width(std::string_view utf8) = 0;
};

}  // namespace quorvane
