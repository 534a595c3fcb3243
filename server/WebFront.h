#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "CrossOrigin.h"
#include "LeaderboardService.h"
#include "StaticFiles.h"

namespace quorvane::server {

// The service's side for browsers, in front of the API: the web game's files (--web-root) and the one
// page of another origin allowed in (--allow-origin). With neither set it answers nothing itself.
class WebFront {
  public:
    // What of a request it needs.
    struct Request {
        std::string_view method;
        std::string_view target;
        std::string_view origin;
        // Access-Control-Request-Method: set on a browser's preflight.
        std::string_view preflightMethod;
        std::string_view acceptEncoding;
        std::string_view ifNoneMatch;
    };

    // `webRoot` and `allowOrigin` as the options give them ("" for none).
    WebFront(const std::string& webRoot, const std::string& allowOrigin);

    // The answer to a preflight or to a request for a file; nullopt for the API's own requests.
    std::optional<HttpAnswer> Answer(const Request& request) const;
    // Lets the allowed origin read an answer of the API.
    void Mark(std::string_view origin, HttpAnswer& answer) const;

  private:
    std::optional<StaticFiles> files_;
    std::optional<CrossOrigin> allowedOrigin_;
};

}  // namespace quorvane::server
