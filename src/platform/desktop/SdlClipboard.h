#pragma once

#include "platform/Clipboard.h"

namespace quorvane {

// The desktop's clipboard through SDL (it needs SDL's video to be running; without it the clipboard is
// empty and a copy is lost).
class SdlClipboard : public Clipboard {
  public:
    std::string GetText() override;
    void SetText(const std::string& utf8) override;
};

}  // namespace quorvane
