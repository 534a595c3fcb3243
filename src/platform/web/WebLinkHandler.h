#pragma once

#include "platform/LinkHandler.h"

namespace quorvane {

class Log;

// Links in the browser: a web address opens in a new tab (without a way back to the game's page), a mail
// address in the player's mail program; any other kind of address is refused.
class WebLinkHandler : public LinkHandler {
  public:
    explicit WebLinkHandler(Log* log) : log_(log) {}
    bool OpenURL(const std::string& url) override;

  private:
    Log* log_;
};

}  // namespace quorvane
