#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/HttpClient.h"

namespace quorvane {

// The HTTP client in the browser, on the browser's own requests (emscripten's fetch): answers arrive
// between frames and wait for Poll, so completions come where the game expects them. Addresses go out
// over https, or over plain http only to the page's own origin or to this computer; redirects are the
// browser's to follow, answers are cut at a size, and a request that takes too long ends with an error.
class WebHttpClient : public HttpClient {
  public:
    struct Limits {
        unsigned totalTimeoutMs = 15000;
        // Answers longer than this are refused.
        size_t maxAnswerBytes = 64 * 1024;
    };

    WebHttpClient();
    explicit WebHttpClient(Limits limits);
    ~WebHttpClient() override;
    WebHttpClient(const WebHttpClient&) = delete;
    WebHttpClient& operator=(const WebHttpClient&) = delete;

    void Put(const std::string& url, const std::string& jsonBody, Completion completion) override;
    void Poll() override;
    int InFlight() const override { return inFlight_; }

    // Why the client will not send to `url` ("" when it will), for a page of `pageOrigin`
    // ("https://example.org").
    static std::string RefusalReason(const std::string& url, const std::string& pageOrigin);
    // The page's origin.
    static std::string PageOrigin();

    // One request under way (public for the browser's callbacks).
    struct Transfer;
    void Finished(Transfer* transfer, HttpResult result);

  private:
    Limits limits_;
    int inFlight_ = 0;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    // Ended requests, completed at the next Poll.
    std::vector<std::pair<Completion, HttpResult>> ended_;
};

}  // namespace quorvane
