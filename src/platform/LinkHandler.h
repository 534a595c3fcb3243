#pragma once

#include <functional>
#include <string>

namespace quorvane {

// The system's handler for web and mail links: the default browser or mail program opens the address.
// Opening never runs a shell, and only web (http, https) and mail (mailto) addresses are opened.
class LinkHandler {
  public:
    // Runs when a link that was handed over turns out not to open (on the main thread, from Poll).
    using Failed = std::function<void()>;

    virtual ~LinkHandler() = default;
    // Asks the system to open `url`; false when it cannot be handed over (the handler logs why). Where the
    // system only tells later that nothing could open it, `failed` runs then.
    virtual bool OpenURL(const std::string& url, Failed failed) = 0;
    // Runs the `failed` of links found since the last call not to open; the app calls it between frames.
    virtual void Poll() {}

    // Whether `url` is a web or mail address with nothing in it that has no place in one (blanks, control
    // characters), so that it can be handed to the system as it is.
    static bool IsOpenable(const std::string& url);
    // Whether `url` is a mail address (mailto:, in any case).
    static bool IsMail(const std::string& url);
};

}  // namespace quorvane
