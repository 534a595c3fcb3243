#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/HttpClient.h"

namespace quorvane {

// The HTTP client on libcurl's multi interface: transfers move on only inside Poll, which the app calls
// once a frame, so completions come on the main thread between frames. Certificates are always
// verified; plain HTTP goes only to a loopback address; a loopback address is reached without any proxy;
// redirects are not followed.
class CurlHttpClient : public HttpClient {
  public:
    struct Limits {
        long connectTimeoutMs = 5000;
        long totalTimeoutMs = 15000;
        // Answers longer than this are refused.
        size_t maxAnswerBytes = 64 * 1024;
    };

    CurlHttpClient();
    explicit CurlHttpClient(Limits limits);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Put(const std::string& url, const std::string& jsonBody, Completion completion) override;
    void Poll() override;
    int InFlight() const override;

    // Why the client will not send to `url` ("" when it will): only https, or http to a loopback host.
    static std::string RefusalReason(const std::string& url);

  private:
    struct Transfer;
    void Finish(Transfer& transfer, int curlCode);

    Limits limits_;
    void* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    // Refused requests, completed at the next Poll.
    std::vector<std::pair<Completion, HttpResult>> refused_;
};

}  // namespace quorvane
