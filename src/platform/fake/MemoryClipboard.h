#pragma once

#include <string>

#include "platform/Clipboard.h"

namespace quorvane {

// A clipboard that keeps its text in memory.
class MemoryClipboard : public Clipboard {
  public:
    std::string GetText() override { return text; }
    void SetText(const std::string& utf8) override { text = utf8; }

    std::string text;
};

}  // namespace quorvane
