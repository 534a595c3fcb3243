#pragma once

#include <string>

namespace quorvane {

// The system's handler for web and mail links: the default browser or mail program opens the address.
// Opening never runs a shell; an address the system cannot open is reported by the handler.
class LinkHandler {
  public:
    virtual ~LinkHandler() = default;
    // Asks the system to open `url`; false when it could not be handed over.
    virtual bool OpenURL(const std::string& url) = 0;
};

}  // namespace quorvane
