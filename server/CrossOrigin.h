#pragma once

#include <string>
#include <string_view>

#include "LeaderboardService.h"

namespace quorvane::server {

// Lets one page hosted on another origin use the service: answers its browser's preflight (OPTIONS)
// and marks answers to that origin as readable by it. Any other origin gets no such mark, so its
// browser keeps the answers from its page.
class CrossOrigin {
  public:
    // `origin` as a browser sends it: "https://game.example" or "http://host:port".
    explicit CrossOrigin(std::string origin) : origin_(std::move(origin)) {}

    // Whether `origin` has the form a browser's Origin header has: scheme, host and an optional port,
    // nothing more.
    static bool IsValidOrigin(std::string_view origin);
    // Whether a request is a preflight: OPTIONS with Access-Control-Request-Method.
    static bool IsPreflight(std::string_view method, std::string_view requestMethod);
    // The answer to a preflight: 204 with what the page may send for the allowed origin, 403 otherwise.
    HttpAnswer Preflight(std::string_view origin) const;
    // Adds the header that lets the allowed origin read `answer` (nothing for another origin).
    void Mark(std::string_view origin, HttpAnswer& answer) const;

  private:
    std::string origin_;
};

}  // namespace quorvane::server
