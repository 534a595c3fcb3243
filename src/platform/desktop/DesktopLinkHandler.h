#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/LinkHandler.h"

namespace quorvane {

class Log;

// Opens links with the desktop's own opener, xdg-open, started from an argument list (no shell, the link
// one argument of its own). A missing xdg-open fails at once; one that ends with a failure while it is
// watched (it ends with 3 or 4 when nothing on the desktop opens the link) is reported from Poll. One
// still running when the watch is over is taken to have opened the link: it may be the browser itself,
// running until the player closes it. Nothing waits for it: Poll only looks whether it has ended.
class DesktopLinkHandler : public LinkHandler {
  public:
    struct Options {
        // The folders xdg-open is looked for in; empty for the PATH of the environment.
        std::string path;
        // How long an opener's end is watched for a failure.
        std::chrono::milliseconds watch{5000};
    };

    explicit DesktopLinkHandler(Log* log = nullptr) : DesktopLinkHandler(log, Options{}) {}
    DesktopLinkHandler(Log* log, Options options) : log_(log), options_(std::move(options)) {}
    bool OpenURL(const std::string& url, Failed failed) override;
    void Poll() override;
    // How many openers are still running (watched or not).
    size_t Running() const { return openers_.size(); }

  private:
    struct Opener {
        int pid = 0;
        std::string url;
        Failed failed;
        std::chrono::steady_clock::time_point watchedUntil;
    };
    void Warn(const std::string& line) const;

    Log* log_;
    Options options_;
    std::vector<Opener> openers_;
};

}  // namespace quorvane
