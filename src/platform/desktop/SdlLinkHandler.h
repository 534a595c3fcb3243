#pragma once

#include "platform/LinkHandler.h"

namespace quorvane {

class Log;

// Opens links through SDL_OpenURL, which hands them to the desktop's own handler (xdg-open and the like)
// without a shell between; a link that cannot be handed over leaves one warning in the log.
class SdlLinkHandler : public LinkHandler {
  public:
    explicit SdlLinkHandler(Log* log = nullptr) : log_(log) {}
    bool OpenURL(const std::string& url) override;

  private:
    Log* log_;
};

}  // namespace quorvane
