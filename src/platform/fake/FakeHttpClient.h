#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/HttpClient.h"

namespace quorvane {

// An HTTP client that sends nothing: it keeps each request until the test answers it, and delivers the
// answer's completion at the next Poll, as the real client would between frames.
class FakeHttpClient : public HttpClient {
  public:
    struct Request {
        std::string url;
        std::string body;
        Completion completion;
        // Answered (its completion is queued or delivered).
        bool answered = false;
    };

    void Put(const std::string& url, const std::string& jsonBody, Completion completion) override;
    void Poll() override;
    int InFlight() const override;

    // Answers request `index` (in the order sent) with a 200 and `body`; delivered at the next Poll.
    void Answer(size_t index, const std::string& body);
    // Fails request `index` with an error message and a response text.
    void Fail(size_t index, const std::string& error, const std::string& body = "", long status = 0);

    // Every request sent, in order.
    std::vector<Request> requests;

  private:
    void Finish(size_t index, HttpResult result);
    std::deque<std::pair<size_t, HttpResult>> ready_;
};

}  // namespace quorvane
