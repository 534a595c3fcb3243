#pragma once

#include <string>
#include <vector>

#include "platform/LinkHandler.h"

namespace quorvane {

// A link handler that opens nothing and keeps every address it was asked to open, in order.
class RecordingLinkHandler : public LinkHandler {
  public:
    bool OpenURL(const std::string& url) override;

    std::vector<std::string> opened;
};

}  // namespace quorvane
