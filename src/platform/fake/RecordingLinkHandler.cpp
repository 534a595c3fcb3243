/*
 * Records each link and answers by the two flags, holding late failures in pending_ until Poll
 * runs them.
 */
#include "platform/fake/RecordingLinkHandler.h"

namespace quorvane {

bool RecordingLinkHandler::OpenURL(const std::string& url, Failed failed) {
    opened.push_back(url);
    if (failAtOnce) {
        return false;
    }
    if (failLater && failed) {
        pending_.push_back(std::move(failed));
    }
    return true;
}

void RecordingLinkHandler::Poll() {
    std::vector<Failed> due;
    // Swapped out first, so a link opened from a callback waits for the next Poll.
    due.swap(pending_);
    for (Failed& f : due) {
        f();
    }
}

}  // namespace quorvane
