#include "platform/fake/FakeHttpClient.h"

#include <stdexcept>

namespace quorvane {

void FakeHttpClient::Put(const std::string& url, const std::string& jsonBody, Completion completion) {
    requests.push_back(Request{url, jsonBody, std::move(completion), false});
}

void FakeHttpClient::Poll() {
    // A completion may send a new request; only those ready before this poll are delivered now.
    auto ready = std::move(ready_);
    ready_.clear();
    for (auto& [index, result] : ready) {
        // Copied out: the completion may add requests and move the list.
        Completion completion = requests[index].completion;
        completion(result);
    }
}

int FakeHttpClient::InFlight() const {
    int count = 0;
    for (const Request& r : requests) {
        count += r.answered ? 0 : 1;
    }
    return count + static_cast<int>(ready_.size());
}

void FakeHttpClient::Answer(size_t index, const std::string& body) {
    HttpResult r;
    r.ok = true;
    r.status = 200;
    r.body = body;
    Finish(index, std::move(r));
}

void FakeHttpClient::Fail(size_t index, const std::string& error, const std::string& body, long status) {
    HttpResult r;
    r.status = status;
    r.error = error;
    r.body = body;
    Finish(index, std::move(r));
}

void FakeHttpClient::Finish(size_t index, HttpResult result) {
    if (index >= requests.size() || requests[index].answered) {
        throw std::logic_error("no unanswered request " + std::to_string(index));
    }
    requests[index].answered = true;
    ready_.emplace_back(index, std::move(result));
}

}  // namespace quorvane
