#pragma once

#include <string>
#include <vector>

#include "platform/LinkHandler.h"

namespace quorvane {

// A link handler that opens nothing and keeps every address it was asked to open, in order. A test can
// make it fail at once, or later: then the next Poll reports each link handed over as not opened.
class RecordingLinkHandler : public LinkHandler {
  public:
    bool OpenURL(const std::string& url, Failed failed) override;
    void Poll() override;

    std::vector<std::string> opened;
    // Whether OpenURL refuses every link.
    bool failAtOnce = false;
    // Whether the links handed over turn out, at the next Poll, not to open.
    bool failLater = false;

  private:
    std::vector<Failed> pending_;
};

}  // namespace quorvane
