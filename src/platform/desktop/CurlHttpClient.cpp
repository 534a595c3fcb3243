/*
 * Sends JSON bodies with PUT over libcurl and reports each outcome through a completion. Put
 * checks the address, then either queues a refusal or sets up a Transfer and hands its easy handle
 * to the shared multi handle. Poll completes the refusals, moves the transfers on and passes the
 * ended ones to Finish, which turns curl's outcome into an HttpResult. Both lists are updated
 * before completions run, so a completion may call Put again.
 */
#include "platform/desktop/CurlHttpClient.h"

#include <curl/curl.h>

#include <arpa/inet.h>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>

namespace quorvane {

namespace {

// libcurl's global setup has to come before its other calls, and the flag lets several clients
// share one setup.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Judges the text alone, without a name lookup: a name other than localhost counts as remote even
// if it resolves to this machine.
bool IsLoopbackHost(std::string host) {
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    if (host == "localhost") {
        return true;
    }
    // An IPv6 host in a URL stands in brackets, which inet_pton does not accept.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) {
        return std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0;
    }
    return false;
}

}  // namespace

// One request with everything libcurl points into while it runs: body, headers, error buffer and
// the object itself. It is held by unique_ptr so that these addresses stay put when transfers_
// grows.
struct CurlHttpClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::string answer;
    Completion completion;
    size_t maxAnswer = 0;
    bool tooLong = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy != nullptr) {
            // The handle goes first, since it still refers to the header list.
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headers);
    }

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // A chunk that would pass the limit is dropped whole: with 65000 bytes held and a limit of
        // 65536, 1000 more end the transfer, while an answer of exactly 65536 passes.
        if (t->answer.size() + bytes > t->maxAnswer) {
            t->tooLong = true;
            // Any count other than the one given ends the transfer.
            return 0;
        }
        t->answer.append(data, bytes);
        return bytes;
    }
};

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Limits{}) {}

CurlHttpClient::CurlHttpClient(Limits limits) : limits_(limits) {
    GlobalInit();
    multi_ = curl_multi_init();
}

// Each easy handle leaves the multi handle before it is cleaned up. Requests still waiting are
// dropped without their completions being called.
CurlHttpClient::~CurlHttpClient() {
    for (auto& t : transfers_) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    }
    transfers_.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

namespace {

// The scheme and the host of an address; nullopt when it is not one.
struct Address {
    std::string scheme;
    std::string host;
};

// Uses libcurl's own URL parser, so the host that is checked is the host the transfer will go to.
// With no flags set, an address without a scheme is rejected.
std::optional<Address> ParseAddress(const std::string& url) {
    CURLU* parts = curl_url();
    char* scheme = nullptr;
    char* host = nullptr;
    std::optional<Address> address;
    if (curl_url_set(parts, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parts, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(parts, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        // Copies both strings, because curl's own are freed below.
        address = Address{scheme, host};
    }
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(parts);
    return address;
}

}  // namespace

std::string CurlHttpClient::RefusalReason(const std::string& url) {
    const std::optional<Address> address = ParseAddress(url);
    if (!address) {
        return "not a valid address";
    }
    if (address->scheme == "https") {
        return "";
    }
    if (address->scheme == "http") {
        return IsLoopbackHost(address->host) ? "" : "plain HTTP is only sent to this computer; use https";
    }
    return "the scheme " + address->scheme + " is not supported";
}

void CurlHttpClient::Put(const std::string& url, const std::string& jsonBody, Completion completion) {
    const std::string reason = RefusalReason(url);
    if (!reason.empty() || multi_ == nullptr) {
        HttpResult r;
        r.error = "refused " + url + ": " + (reason.empty() ? "the HTTP client did not start" : reason);
        // Even a refusal waits for Poll, so a caller never has its completion run inside its own
        // Put.
        refused_.emplace_back(std::move(completion), std::move(r));
        return;
    }
    auto t = std::make_unique<Transfer>();
    t->easy = curl_easy_init();
    t->body = jsonBody;
    t->completion = std::move(completion);
    t->maxAnswer = limits_.maxAnswerBytes;
    t->headers = curl_slist_append(t->headers, "Content-Type: application/json");
    t->headers = curl_slist_append(t->headers, "Accept: application/json");
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    // Changes only the method word; the body comes from the POSTFIELDS options, which alone would
    // make this a POST.
    curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
    // libcurl keeps this pointer without copying the text, so it must point at the Transfer's copy
    // and not at the caller's string. The explicit size sends a body with zero bytes in it whole.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.c_str());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // This computer is reached directly: a proxy (http_proxy, ALL_PROXY) would take plain HTTP off the
    // machine, or reach its own loopback instead of ours. Other hosts may go through the user's proxy.
    if (IsLoopbackHost(ParseAddress(url)->host)) {
        curl_easy_setopt(e, CURLOPT_PROXY, "");
    }
    // RefusalReason has checked only this address, not one a server might redirect to. A 302
    // therefore ends as the error "HTTP status 302".
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
    // Stops an answer whose announced length is over the limit; Write catches one that gives no
    // length beforehand.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxAnswerBytes));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    // Lets Poll find the Transfer again from the bare easy handle.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
    transfers_.push_back(std::move(t));
}

void CurlHttpClient::Poll() {
    // Taken out first: a completion may call Put and be refused again, and that refusal then waits
    // for the next Poll.
    auto refused = std::move(refused_);
    refused_.clear();
    for (auto& [completion, result] : refused) {
        completion(result);
    }
    if (transfers_.empty()) {
        return;
    }
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    // Does whatever can be done without waiting, so a slow server does not hold up the frame.
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) {
            continue;
        }
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        // The result is passed by value because the message is no longer valid once Finish removes
        // the handle.
        Finish(*t, static_cast<int>(msg->data.result));
    }
}

void CurlHttpClient::Finish(Transfer& t, int curlCode) {
    HttpResult r;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    r.body = t.answer;
    const auto code = static_cast<CURLcode>(curlCode);
    // Tested first, since a transfer stopped by Write ends with a general write error that would
    // hide the real cause.
    if (t.tooLong || code == CURLE_FILESIZE_EXCEEDED) {
        r.error = "the answer is longer than " + std::to_string(limits_.maxAnswerBytes) + " bytes";
    } else if (code != CURLE_OK) {
        r.error = t.errorBuffer[0] != '\0' ? t.errorBuffer : curl_easy_strerror(code);
    } else if (r.status < 200 || r.status > 299) {
        r.error = "HTTP status " + std::to_string(r.status);
    } else {
        r.ok = true;
    }
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
    Completion completion = std::move(t.completion);
    // Taken out of the list before the completion runs, which may start new transfers.
    auto it =
        std::find_if(transfers_.begin(), transfers_.end(), [&t](const auto& p) { return p.get() == &t; });
    // Keeps the Transfer, and so the reference t, alive until this method returns.
    std::unique_ptr<Transfer> owned = std::move(*it);
    transfers_.erase(it);
    completion(r);
}

// Counts refusals too, so a caller polling until this reaches 0 does not miss their completions.
int CurlHttpClient::InFlight() const {
    return static_cast<int>(transfers_.size() + refused_.size());
}

}  // namespace quorvane
