#pragma once

#include <string>

namespace quorvane {

// The system's clipboard, for copying and pasting text.
class Clipboard {
  public:
    virtual ~Clipboard() = default;
    // The clipboard's text, UTF-8 ("" when it holds none or cannot be read).
    virtual std::string GetText() = 0;
    // Puts text on the clipboard.
    virtual void SetText(const std::string& utf8) = 0;
};

}  // namespace quorvane
