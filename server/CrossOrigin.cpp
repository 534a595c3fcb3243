/*
 * Lets pages from one configured origin use the service from a browser. Preflight answers the
 * browser's question before the real request, and Mark adds the headers to an ordinary answer.
 * Both compare the origin byte for byte with `origin_`, so it must be spelt as browsers send it,
 * which IsValidOrigin checks in part.
 */
#include "CrossOrigin.h"

namespace quorvane::server {

bool CrossOrigin::IsValidOrigin(std::string_view origin) {
    size_t start = 0;
    if (origin.substr(0, 7) == "http://") {
        start = 7;
    } else if (origin.substr(0, 8) == "https://") {
        start = 8;
    } else {
        return false;
    }
    const std::string_view host = origin.substr(start);
    if (host.empty() || host.front() == ':') {
        return false;
    }
    for (char c : host) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
                             c == ':' || c == '[' || c == ']';
        // Browsers send the host in lower case and never a path, a user or a trailing slash.
        if (!allowed) {
            return false;
        }
    }
    return true;
}

bool CrossOrigin::IsPreflight(std::string_view method, std::string_view requestMethod) {
    // An OPTIONS request that names no method to ask about is not a preflight.
    return method == "OPTIONS" && !requestMethod.empty();
}

HttpAnswer CrossOrigin::Preflight(std::string_view origin) const {
    if (origin != origin_) {
        return LeaderboardService::Error(403, "this origin may not use the service");
    }
    HttpAnswer answer;
    answer.status = 204;
    answer.headers.emplace_back("Access-Control-Allow-Origin", origin_);
    answer.headers.emplace_back("Access-Control-Allow-Methods", "GET, HEAD, PUT");
    answer.headers.emplace_back("Access-Control-Allow-Headers", "Content-Type");
    answer.headers.emplace_back("Access-Control-Max-Age", "600");
    answer.headers.emplace_back("Vary", "Origin");
    return answer;
}

void CrossOrigin::Mark(std::string_view origin, HttpAnswer& answer) const {
    if (origin == origin_) {
        answer.headers.emplace_back("Access-Control-Allow-Origin", origin_);
    }
    // The answer differs by origin, so a shared cache must not hand one origin's answer to another.
    for (auto& [name, value] : answer.headers) {
        if (name == "Vary") {
            // Extends the header already there, so "Accept-Encoding" becomes "Accept-Encoding,
            // Origin". This happens for a foreign origin too, whose answer lacks the allowing
            // header.
            value += ", Origin";
            return;
        }
    }
    answer.headers.emplace_back("Vary", "Origin");
}

}  // namespace quorvane::server
