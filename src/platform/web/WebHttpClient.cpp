/*
 * Sends PUT requests through emscripten's fetch and gives the results to the callers' completions
 * in Poll. Put checks the address, then starts a Transfer that transfers_ owns while the fetch
 * runs; Ended turns the finished fetch into an HttpResult, and Finished moves it with its
 * completion into ended_. A refused address goes straight into ended_, so its completion waits for
 * Poll as well and never runs inside Put.
 */
#include "platform/web/WebHttpClient.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/web/WebPage.h"

namespace quorvane {

// What has to outlive Put while the fetch runs. The request points at the body's bytes and at the
// Transfer itself, so it is held by unique_ptr: its address stays the same when transfers_ grows.
struct WebHttpClient::Transfer {
    WebHttpClient* client = nullptr;
    std::string url;
    std::string body;
    Completion completion;
    emscripten_fetch_t* fetch = nullptr;
};

namespace {

// Name and value in turn, closed by a null pointer, as emscripten's fetch reads them.
const char* const JSON_HEADERS[] = {"Content-Type", "application/json", nullptr};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The scheme and the host (with its port) of an absolute address; false when it is not one.
bool Split(const std::string& url, std::string& scheme, std::string& authority) {
    const size_t colon = url.find("://");
    if (colon == std::string::npos || colon == 0)
        return false;
    scheme = Lower(url.substr(0, colon));
    const size_t start = colon + 3;
    const size_t end = url.find_first_of("/?#", start);
    authority = Lower(url.substr(start, end == std::string::npos ? std::string::npos : end - start));
    // Credentials in the address are never sent.
    return !authority.empty() && authority.find('@') == std::string::npos;
}

bool IsLoopback(const std::string& authority) {
    std::string host = authority;
    if (!host.empty() && host[0] == '[') {
        // An IPv6 host has colons of its own, so it is cut after the bracket: "[::1]:8080" gives
        // "[::1]". Without a closing bracket, npos + 1 wraps to 0 and the host is empty, which is
        // not loopback.
        host = host.substr(0, host.find(']') + 1);
        return host == "[::1]";
    }
    host = host.substr(0, host.find(':'));
    return host == "localhost" || host.rfind("127.", 0) == 0;
}

void Ended(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<WebHttpClient::Transfer*>(fetch->userData);
    HttpResult r;
    r.status = fetch->status;
    // Copied, because Finished closes the fetch and its data goes with it.
    if (fetch->data && fetch->numBytes > 0)
        r.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    r.ok = fetch->status >= 200 && fetch->status < 300;
    if (!r.ok)
        r.error = fetch->status == 0 ? "no answer from " + transfer->url
                                     : "HTTP " + std::to_string(fetch->status) + " " + fetch->statusText;
    transfer->client->Finished(transfer, std::move(r));
}

}  // namespace

// The page's side is JavaScript, laid out by hand.
// clang-format off
EM_JS(char*, quorvane_page_origin, (), { return Module.quorvaneNewString(location.origin || ""); });
// clang-format on

std::string WebHttpClient::PageOrigin() {
    return WebPage::Adopt(quorvane_page_origin());
}

std::string WebHttpClient::RefusalReason(const std::string& url, const std::string& pageOrigin) {
    std::string scheme, authority, pageScheme, pageAuthority;
    if (!Split(url, scheme, authority))
        return "not a valid address";
    if (scheme == "https")
        return "";
    if (scheme != "http")
        return "the scheme " + scheme + " is not supported";
    const bool samePage =
        Split(pageOrigin, pageScheme, pageAuthority) && pageScheme == scheme && pageAuthority == authority;
    return samePage || IsLoopback(authority)
               ? ""
               : "plain HTTP is only sent to the page's own origin or this computer; use https";
}

WebHttpClient::WebHttpClient() : WebHttpClient(Limits{}) {}

WebHttpClient::WebHttpClient(Limits limits) : limits_(limits) {}

WebHttpClient::~WebHttpClient() {
    // Requests still under way are called off; their callbacks never come.
    for (auto& t : transfers_) {
        if (t->fetch)
            emscripten_fetch_close(t->fetch);
    }
}

void WebHttpClient::Put(const std::string& url, const std::string& jsonBody, Completion completion) {
    // Counted before the check, since Poll takes one off for a refused request too.
    ++inFlight_;
    const std::string reason = RefusalReason(url, PageOrigin());
    if (!reason.empty()) {
        HttpResult r;
        r.error = "refused " + url + ": " + reason;
        ended_.emplace_back(std::move(completion), std::move(r));
        return;
    }
    auto t = std::make_unique<Transfer>();
    t->client = this;
    t->url = url;
    t->body = jsonBody;
    t->completion = std::move(completion);
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "PUT");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    attr.requestHeaders = JSON_HEADERS;
    attr.requestData = t->body.data();
    attr.requestDataSize = t->body.size();
    attr.timeoutMSecs = limits_.totalTimeoutMs;
    attr.userData = t.get();
    attr.onsuccess = Ended;
    attr.onerror = Ended;
    Transfer* raw = t.get();
    transfers_.push_back(std::move(t));
    raw->fetch = emscripten_fetch(&attr, raw->url.c_str());
}

void WebHttpClient::Finished(Transfer* transfer, HttpResult result) {
    // With the default limit 65536 bytes still pass; one more turns even a 200 into an error with
    // an empty body, though the status stays.
    if (result.body.size() > limits_.maxAnswerBytes) {
        result.ok = false;
        result.error = "the answer from " + transfer->url + " is too long";
        result.body.clear();
    }
    // The completion is moved out first, because the erase below destroys the transfer.
    ended_.emplace_back(std::move(transfer->completion), std::move(result));
    if (transfer->fetch)
        emscripten_fetch_close(transfer->fetch);
    transfer->fetch = nullptr;
    transfers_.erase(std::remove_if(transfers_.begin(), transfers_.end(),
                                    [transfer](const auto& t) { return t.get() == transfer; }),
                     transfers_.end());
}

void WebHttpClient::Poll() {
    std::vector<std::pair<Completion, HttpResult>> ended;
    // Swapped out, so a completion may call Put again: a refusal it causes joins the new ended_
    // and waits for the next Poll, leaving this loop undisturbed.
    ended.swap(ended_);
    for (auto& [completion, result] : ended) {
        // Lowered first, so a completion reading InFlight no longer counts its own request.
        --inFlight_;
        if (completion)
            completion(result);
    }
}

}  // namespace quorvane
