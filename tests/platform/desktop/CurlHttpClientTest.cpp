/*
 * Checks the HTTP client against small local servers with prepared replies, and against addresses
 * it must refuse. Put starts a request and the completion runs inside Poll, so the tests poll in
 * loops with short sleeps and a bound that ends a hung test. Parameterised cases cover the status
 * and size rules, the address rule, and the rule that requests to this computer ignore proxies.
 * The proxy cases change environment variables of the whole process, through a guard that puts
 * them back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/OneShotServer.h"
#include "platform/desktop/CurlHttpClient.h"

namespace quorvane {
namespace {

using test::OneShotServer;
using test::Reply;

// Polls as a frame loop would until the completion came, for at most 10 s.
std::optional<HttpResult> PutAndPoll(CurlHttpClient& client, const std::string& url,
                                     const std::string& body) {
    std::optional<HttpResult> result;
    client.Put(url, body, [&result](const HttpResult& r) { result = r; });
    // A request counts as in flight as soon as Put returns, before any poll has run.
    EXPECT_EQ(client.InFlight(), 1);
    // The steady clock ignores changes to the wall clock, so the bound holds. When it runs out the
    // result stays empty, and the callers' has_value checks fail.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!result && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(client.InFlight(), 0);
    return result;
}

struct AnswerCase {
    const char* name;
    int status;
    size_t bodyBytes;
    bool ok;
    // Looked for as a part of the message, so the client may put other words around it.
    const char* error;
};

class CurlAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(CurlAnswers, StatusAndSizeDecideTheOutcome) {
    const AnswerCase& c = GetParam();
    // The two quotes count as part of the size: 40 bytes are 38 letters and the quotes. A size
    // below 2 would wrap round, as the count is unsigned.
    const std::string body = "\"" + std::string(c.bodyBytes - 2, 'a') + "\"";
    OneShotServer server(Reply(c.status, body));
    CurlHttpClient client;
    const auto result = PutAndPoll(client, server.Url(), R"({"name":"n"})");
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->ok, c.ok);
    EXPECT_NE(result->error.find(c.error), std::string::npos) << result->error;
    // A refused reply still carries its status and body to the caller. For one that is too long
    // neither is checked, only the failure and its message.
    if (c.ok || c.status != 200) {
        EXPECT_EQ(result->status, c.status);
        EXPECT_EQ(result->body, body);
    }
}

// 64 * 1024 is 65536, the largest body accepted; one byte more fails even with status 200.
INSTANTIATE_TEST_SUITE_P(
    Answers, CurlAnswers,
    ::testing::Values(AnswerCase{"Ok", 200, 40, true, ""}, AnswerCase{"AtTheLimit", 200, 64 * 1024, true, ""},
                      AnswerCase{"Refused", 403, 30, false, "HTTP status 403"},
                      AnswerCase{"TooLong", 200, 64 * 1024 + 1, false, "longer than 65536"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CurlHttpClientTest, SendsAPutWithTheJsonBody) {
    OneShotServer server(Reply(200, "{}"));
    CurlHttpClient client;
    ASSERT_TRUE(PutAndPoll(client, server.Url(), R"({"name":"n","earned":1.5})").has_value());
    const std::string request = server.Request();
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix check of the request line.
    EXPECT_EQ(request.rfind("PUT /leaderboard/2/dev/ HTTP/1.1\r\n", 0), 0u) << request;
    EXPECT_NE(request.find("Content-Type: application/json\r\n"), std::string::npos);
    // The blank line ends the headers, so this also checks that the body follows them unchanged.
    EXPECT_NE(request.find("\r\n\r\n{\"name\":\"n\",\"earned\":1.5}"), std::string::npos);
}

TEST(CurlHttpClientTest, CompletionsComeOnlyFromPoll) {
    OneShotServer server(Reply(200, "{}"));
    CurlHttpClient client;
    bool done = false;
    client.Put(server.Url(), "{}", [&done](const HttpResult&) { done = true; });
    // Leaves the local server time to answer, so that a completion run from elsewhere than Poll
    // would show up here.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(done);
    // At 5 ms a round, this gives up after ten seconds or a little more.
    for (int i = 0; i < 2000 && !done; ++i) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(done);
}

TEST(CurlHttpClientTest, SeveralRequestsInFlightAllComplete) {
    OneShotServer a(Reply(200, "\"a\""));
    OneShotServer b(Reply(200, "\"b\""));
    CurlHttpClient client;
    // Both completions append to this string without a lock, because they run inside Poll on the
    // test's own thread.
    std::string got;
    client.Put(a.Url(), "{}", [&got](const HttpResult& r) { got += r.body; });
    client.Put(b.Url(), "{}", [&got](const HttpResult& r) { got += r.body; });
    EXPECT_EQ(client.InFlight(), 2);
    for (int i = 0; i < 2000 && client.InFlight() > 0; ++i) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Each body is three bytes with its quotes. The two may complete in either order, so only the
    // total of 6 is checked.
    EXPECT_EQ(got.size(), 6u) << got;
}

TEST(CurlHttpClientTest, ASilentServerTimesOut) {
    OneShotServer server("");
    CurlHttpClient::Limits limits;
    // Far below the ten seconds that PutAndPoll waits, so it is the client's own limit that ends
    // the request.
    limits.totalTimeoutMs = 300;
    CurlHttpClient client(limits);
    const auto result = PutAndPoll(client, server.Url(), "{}");
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->ok);
    // The first letter is left out so that the check does not depend on whether it is a capital.
    EXPECT_NE(result->error.find("imed out"), std::string::npos) << result->error;
}

struct AddressCase {
    const char* name;
    const char* url;
    bool accepted;
};

class CurlAddresses : public ::testing::TestWithParam<AddressCase> {};

TEST_P(CurlAddresses, PlainHttpGoesOnlyToLoopback) {
    const AddressCase& c = GetParam();
    // An accepted address gives no reason. The check works on the text alone, so the accepted
    // cases send nothing.
    EXPECT_EQ(CurlHttpClient::RefusalReason(c.url).empty(), c.accepted)
        << CurlHttpClient::RefusalReason(c.url);
    if (!c.accepted) {
        // A refused request is never sent, and still completes, at the next poll.
        CurlHttpClient client;
        std::optional<HttpResult> result;
        client.Put(c.url, "{}", [&result](const HttpResult& r) { result = r; });
        // Even a refusal known at once waits for Poll, so a completion does not run inside the
        // caller's own Put.
        EXPECT_FALSE(result.has_value());
        client.Poll();
        ASSERT_TRUE(result.has_value());
        EXPECT_FALSE(result->ok);
        // Nothing was sent, so there is no HTTP status to give and it stays 0.
        EXPECT_EQ(result->status, 0);
        EXPECT_EQ(result->error.rfind("refused ", 0), 0u) << result->error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, CurlAddresses,
    ::testing::Values(AddressCase{"Https", "https://ranks.example/leaderboard/2/", true},
                      AddressCase{"LoopbackV4", "http://127.0.0.1:8080/leaderboard/2/", true},
                      AddressCase{"LoopbackV4Range", "http://127.4.5.6/x", true},
                      AddressCase{"LoopbackV6", "http://[::1]:8080/x", true},
                      AddressCase{"Localhost", "http://LOCALHOST:8080/x", true},
                      AddressCase{"PlainHttpOutside", "http://ranks.example/x", false},
                      AddressCase{"PlainHttpPrivateAddress", "http://10.0.0.1/x", false},
                      AddressCase{"LoopbackLookalike", "http://127.0.0.1.ranks.example/x", false},
                      AddressCase{"OtherScheme", "ftp://127.0.0.1/x", false},
                      AddressCase{"NotAnAddress", "not an address", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Sets environment variables for the life of the object and puts back what they were.
class ScopedEnvironment {
  public:
    ScopedEnvironment(std::initializer_list<std::pair<const char*, std::optional<std::string>>> values) {
        for (const auto& [name, value] : values) {
            const char* before = std::getenv(name);
            // The old value is copied before Set runs, since the pointer from getenv may not
            // outlast a change to the variable. An unset variable is kept as nullopt, so that it
            // is unset again later rather than left empty.
            saved_.emplace_back(name, before != nullptr ? std::optional<std::string>(before) : std::nullopt);
            Set(name, value);
        }
    }
    ~ScopedEnvironment() {
        // Restores in the order of saving, so each name may be given only once: a repeated name
        // would have the first new value saved last, and that value would stay.
        for (const auto& [name, value] : saved_) {
            Set(name.c_str(), value);
        }
    }
    // A copy would put the same old values back a second time, at a later moment.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

struct ProxyCase {
    const char* name;
    // The variable that names the proxy, and the host the address names for this computer.
    const char* variable;
    const char* host;
};

class CurlProxies : public ::testing::TestWithParam<ProxyCase> {};

TEST_P(CurlProxies, PlainHttpToThisComputerNeverGoesThroughAProxy) {
    const ProxyCase& c = GetParam();
    // Both servers would answer with status 200, so only the body tells which of them was reached.
    OneShotServer proxy(Reply(200, "\"the proxy\""));
    OneShotServer service(Reply(200, "\"the service\""));
    // No exception list of the user's may keep the proxy away: only the client's own rule.
    ScopedEnvironment env{
        {c.variable, proxy.BaseUrl()}, {"no_proxy", std::nullopt}, {"NO_PROXY", std::nullopt}};
    // Made after the variables are set, so a client that read them at any point would find the
    // proxy.
    CurlHttpClient client;
    const auto result = PutAndPoll(client, service.Url(c.host), "{}");
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->ok) << result->error;
    EXPECT_EQ(result->body, "\"the service\"");
    EXPECT_FALSE(proxy.Asked());
}

// The plain HTTP variable is tried in lower case only, because libcurl ignores its upper-case
// form; for the general one both spellings count.
INSTANTIATE_TEST_SUITE_P(Proxies, CurlProxies,
                         ::testing::Values(ProxyCase{"HttpProxy", "http_proxy", "127.0.0.1"},
                                           ProxyCase{"AllProxy", "ALL_PROXY", "127.0.0.1"},
                                           ProxyCase{"AllProxyLowerCase", "all_proxy", "127.0.0.1"},
                                           ProxyCase{"HttpProxyToLocalhost", "http_proxy", "localhost"},
                                           ProxyCase{"AllProxyToLocalhost", "ALL_PROXY", "localhost"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
