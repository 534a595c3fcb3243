/*
 * Answers preflights and file requests ahead of the API, each only when its option is set. Answer
 * marks file answers for the allowed origin itself; after a nullopt the caller answers and calls
 * Mark.
 */
#include "WebFront.h"

namespace quorvane::server {

WebFront::WebFront(const std::string& webRoot, const std::string& allowOrigin) {
    if (!webRoot.empty()) {
        files_.emplace(webRoot);
    }
    if (!allowOrigin.empty()) {
        allowedOrigin_.emplace(allowOrigin);
    }
}

std::optional<HttpAnswer> WebFront::Answer(const Request& request) const {
    // Comes before the files, since a preflight may name any target, the API's included.
    if (allowedOrigin_ && CrossOrigin::IsPreflight(request.method, request.preflightMethod)) {
        return allowedOrigin_->Preflight(request.origin);
    }
    if (!files_ || !StaticFiles::Serves(request.target)) {
        return std::nullopt;
    }
    HttpAnswer answer =
        files_->Answer({request.method, request.target, request.acceptEncoding, request.ifNoneMatch});
    Mark(request.origin, answer);
    return answer;
}

void WebFront::Mark(std::string_view origin, HttpAnswer& answer) const {
    if (allowedOrigin_) {
        allowedOrigin_->Mark(origin, answer);
    }
}

}  // namespace quorvane::server
