#pragma once

#include <functional>
#include <string>

namespace quorvane {

// How one HTTP request ended. `ok` only for an answer with a 2xx status that arrived whole; otherwise
// `error` says why (the transfer's failure, or the status line) and `body` holds whatever text came back.
struct HttpResult {
    bool ok = false;
    // The HTTP status, 0 when no answer arrived.
    long status = 0;
    std::string error;
    std::string body;
};

// The platform's HTTP client. Requests run in the background; their completions are delivered only by
// Poll, which the app calls once a frame on the main thread, between frames. Several requests may be in
// flight at once; each completion is called exactly once.
class HttpClient {
  public:
    using Completion = std::function<void(const HttpResult&)>;

    virtual ~HttpClient() = default;
    // Starts a PUT of a JSON body to `url`. A request the client refuses (an address it does not accept)
    // still completes, with an error, at the next Poll.
    virtual void Put(const std::string& url, const std::string& jsonBody, Completion completion) = 0;
    // Moves the transfers on and calls the completions of those that ended.
    virtual void Poll() = 0;
    // Requests started whose completion has not been called yet.
    virtual int InFlight() const = 0;
};

}  // namespace quorvane
