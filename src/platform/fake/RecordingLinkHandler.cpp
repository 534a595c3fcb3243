/*
 * Appends each address, repeats included, and always reports success.
 */
#include "platform/fake/RecordingLinkHandler.h"

namespace quorvane {

bool RecordingLinkHandler::OpenURL(const std::string& url) {
    opened.push_back(url);
    return true;
}

}  // namespace quorvane
