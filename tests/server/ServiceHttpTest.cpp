#include <gtest/gtest.h>

#include <algorithm>

#include <boost/asio/ssl.hpp>
#include <boost/beast/ssl.hpp>

#include <pthread.h>
#include <sched.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

#include "ServerHarness.h"
#include "ShortNumberText.h"
#include "online/PlayerName.h"

namespace quorvane::server::testing {
namespace {

using boost::beast::http::verb;

nlohmann::json Json(const http::response<http::string_body>& response) {
    return nlohmann::json::parse(response.body());
}

class ServiceHttpTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        SkipWithoutRedis(GetParam());
        store_.emplace(GetParam(), 3);
        // Limits of 0 are none, so a test can send as much as it likes from one address. The list
        // length of 3 is passed here as well as to the store, because both default to 50.
        service_.emplace(store_->Get(), Options(0, 0, 3));
    }
    uint16_t Port() const { return service_->Port(); }
    Store& GetStore() { return store_->Get(); }

  private:
    // Declared before the service so that it is destroyed after it: members go in reverse order,
    // and the service's threads may use the store until the service's destructor has stopped and
    // joined them.
    std::optional<StoreUnderTest> store_;
    std::optional<ServiceUnderTest> service_;
};

TEST_P(ServiceHttpTest, ScoresAreRankedAndAnsweredWithTheGamesNumberTexts) {
    Connection c(Port());
    ASSERT_EQ(c.Put("device-aaaa", SignedBody("device-aaaa", "Ann", 1234567.84)).result_int(), 200);
    ASSERT_EQ(c.Put("device-bbbb", SignedBody("device-bbbb", "Bob", 500.0)).result_int(), 200);
    ASSERT_EQ(c.Put("device-cccc", SignedBody("device-cccc", "Cy", 500.0)).result_int(), 200);
    ASSERT_EQ(c.Put("device-dddd", SignedBody("device-dddd", "Di", 2.5e15)).result_int(), 200);

    // A lower score keeps the best one and renames the player; equal earnings share a place and are
    // listed by device identifier.
    const auto response = c.Put("device-aaaa", SignedBody("device-aaaa", "Annie", 3.0));
    ASSERT_EQ(response.result_int(), 200) << response.body();
    EXPECT_EQ(response[http::field::content_type], "application/json");
    // Di's 2.5e15 leads and 1234567.84 follows as 1.23M, not the 3.0 just sent. Bob and Cy tie at
    // 500, and device-bbbb sorts before device-cccc, so Bob takes the last of the three places.
    EXPECT_EQ(Json(response), nlohmann::json::parse(R"({
        "leaderboard": [{"name": "Di", "earned": "2.50aa"}, {"name": "Annie", "earned": "1.23M"},
                        {"name": "Bob", "earned": "500"}],
        "player": {"name": "Annie", "ranking": 2, "earned": "1.23M"}})"));
    // Ties the literal text expected above to the shared formatter, so the two cannot drift apart
    // unnoticed.
    EXPECT_EQ(ShortNumberText(2.5e15), "2.50aa");

    // A player outside the list still gets a ranking. Two players earned more than 500 and Bob's
    // tie does not count, so Cy is third. Sending 0.0 under the same name asks for the standing
    // without changing it.
    const auto cy = Json(c.Put("device-cccc", SignedBody("device-cccc", "Cy", 0.0)));
    EXPECT_EQ(cy["player"], nlohmann::json::parse(R"({"name": "Cy", "ranking": 3, "earned": "500"})"));
    // Six requests came from four devices: players are counted by device, not by request or name.
    EXPECT_EQ(GetStore().PlayerCount(), 4u);
}

struct BadRequest {
    const char* label;
    std::string request;  // the whole request as sent
    unsigned status;
};

// The length is taken from the body, so the framing is right and a refusal has to come from the
// target or the body itself.
std::string PutRequest(const std::string& target, const std::string& body) {
    return "PUT " + target +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string Put(const std::string& device, const std::string& body) {
    return PutRequest("/leaderboard/2/" + device + "/", body);
}

// A body signed correctly for what it carries, so that only the checked part is wrong.
std::string Signed(const std::string& name, const std::string& earned,
                   const std::string& device = "device-good") {
    // The key is made over the text that EarnedText gives for the value, while the body carries
    // `earned` as written. The stod call throws on text that is no number and on 1e999, which is
    // out of range for a double, so bodies like those are written out by hand in the table.
    const std::string key = LeaderboardKey::GenerateKey(
        device, name, LeaderboardKey::EarnedText(std::stod(earned)), SECRET, SUFFIX);
    // The name goes through the JSON library so that a newline is escaped and the body stays valid
    // JSON; only the name check can then refuse it. The library throws on invalid UTF-8, which is
    // why those rows do not use this function.
    return R"({"name":)" + nlohmann::json(name).dump() + R"(,"earned":)" + earned + R"(,"key":")" + key +
           "\"}";
}

std::vector<BadRequest> BadRequests() {
    const std::string key = LeaderboardKey::GenerateKey("device-good", "Ann", "0.0", SECRET, SUFFIX);
    return {
        {"NotJson", Put("device-good", "{\"name\":"), 400},
        {"NotAnObject", Put("device-good", "[1,2]"), 400},
        {"NameMissing", Put("device-good", R"({"earned":0,"key":")" + key + "\"}"), 400},
        {"NameNotText", Put("device-good", R"({"name":7,"earned":0,"key":")" + key + "\"}"), 400},
        {"EarnedText", Put("device-good", R"({"name":"Ann","earned":"0","key":")" + key + "\"}"), 400},
        {"EarnedBoolean", Put("device-good", R"({"name":"Ann","earned":false,"key":")" + key + "\"}"), 400},
        {"EarnedNaN", Put("device-good", R"({"name":"Ann","earned":NaN,"key":")" + key + "\"}"), 400},
        {"EarnedInfinite", Put("device-good", R"({"name":"Ann","earned":1e999,"key":")" + key + "\"}"), 400},
        {"EarnedNegative", Put("device-good", Signed("Ann", "-1")), 400},
        {"KeyMissing", Put("device-good", R"({"name":"Ann","earned":0})"), 400},
        {"NameEmpty", Put("device-good", Signed("", "0")), 400},
        {"NameOf33Characters", Put("device-good", Signed(std::string(33, 'n'), "0")), 400},
        {"NameOf33Accents",
         Put("device-good", Signed(
                                [] {
                                    std::string s;
                                    for (int i = 0; i < 33; ++i)
                                        s += "\u00e9";
                                    return s;
                                }(),
                                "0")),
         400},
        {"NameNotUtf8", Put("device-good", "{\"name\":\"\xc3\x28\",\"earned\":0,\"key\":\"" + key + "\"}"),
         400},
        {"NameOverlongUtf8",
         Put("device-good", "{\"name\":\"\xc0\xaf\",\"earned\":0,\"key\":\"" + key + "\"}"), 400},
        {"NameWithControl", Put("device-good", Signed("Ann\n", "0")), 400},
        {"NameWithDelete", Put("device-good", Signed("Ann\x7f", "0")), 400},
        {"NameWithC1Control", Put("device-good", Signed("Ann\u0085", "0")), 400},
        {"NameOnlyBlanks", Put("device-good", Signed("   ", "0")), 400},
        {"NameWithZeroWidthSpace", Put("device-good", Signed("A\u200Bnn", "0")), 400},
        {"NameWithDirectionOverride", Put("device-good", Signed("\u202Enna", "0")), 400},
        {"NameWithByteOrderMark", Put("device-good", Signed("\uFEFFAnn", "0")), 400},
        {"NameWithSoftHyphen", Put("device-good", Signed("An\u00ADn", "0")), 400},
        {"DeviceTooShort", Put("device1", Signed("Ann", "0", "device1")), 400},
        {"DeviceTooLong", Put(std::string(65, 'd'), Signed("Ann", "0", std::string(65, 'd'))), 400},
        {"DeviceWithDot", Put("device.good", Signed("Ann", "0", "device.good")), 400},
        {"DeviceEscaped", Put("device%41good", Signed("Ann", "0", "device%41good")), 400},
        {"WrongKey", Put("device-good", Signed("Ann", "0", "device-other")), 403},
        {"KeyForOtherLength", Put("device-good", R"({"name":"Ann","earned":10,"key":")" + key + "\"}"), 403},
        {"KeyInUpperCase",
         Put("device-good", Signed("Ann", "0")
                                .replace(Signed("Ann", "0").find(key.substr(0, 8)), 8,
                                         [&] {
                                             std::string k = key.substr(0, 8);
                                             for (char& ch : k)
                                                 ch = static_cast<char>(toupper(ch));
                                             return k;
                                         }())),
         403},
        {"UnknownPath", PutRequest("/leaderboard/3/device-good/", Signed("Ann", "0")), 404},
        {"NoDevice", PutRequest("/leaderboard/2/", Signed("Ann", "0")), 404},
        {"DeeperPath", PutRequest("/leaderboard/2/device-good/more/", Signed("Ann", "0")), 404},
        {"NoTrailingSlash", PutRequest("/leaderboard/2/device-good", Signed("Ann", "0")), 404},
        {"QueryString", PutRequest("/leaderboard/2/device-good/?x=1", Signed("Ann", "0")), 404},
        {"PostScore", "POST /leaderboard/2/device-good/ HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n",
         405},
        {"GetScore", "GET /leaderboard/2/device-good/ HTTP/1.1\r\nHost: x\r\n\r\n", 405},
        {"DeleteHealth", "DELETE /healthz HTTP/1.1\r\nHost: x\r\n\r\n", 405},
        {"BodyOver4KiB", Put("device-good", std::string(4097, ' ')), 413},
        {"HeadersOver8KiB",
         "PUT /leaderboard/2/device-good/ HTTP/1.1\r\nHost: x\r\nX-Pad: " + std::string(8200, 'p') +
             "\r\nContent-Length: 0\r\n\r\n",
         431},
        {"NotHttp", "HELLO\r\n\r\n", 400},
    };
}

TEST_P(ServiceHttpTest, BadRequestsGetClearAnswersAndChangeNothing) {
    size_t refusedNames = 0;
    for (const BadRequest& bad : BadRequests()) {
        SCOPED_TRACE(bad.label);
        Connection c(Port());
        const auto response = c.Raw(bad.request);
        EXPECT_EQ(response.result_int(), bad.status) << response.body();
        const auto body = nlohmann::json::parse(response.body(), nullptr, false);
        EXPECT_TRUE(body.is_object() && body.contains("error") && body["error"].is_string())
            << response.body();
        if (bad.status == 405) {
            EXPECT_FALSE(response[http::field::allow].empty());
        }
        // A name refused by its content is told as such (bytes that are not UTF-8 already fail the JSON).
        const std::string_view label = bad.label;
        if ((label.substr(0, 8) == "NameWith" || label.substr(0, 8) == "NameOnly" || label == "NameEmpty" ||
             label.substr(0, 6) == "NameOf") &&
            body.is_object()) {
            EXPECT_NE(body.value("error", "").find("\"name\""), std::string::npos) << response.body();
            ++refusedNames;
        }
    }
    EXPECT_EQ(GetStore().PlayerCount(), 0u);
    // Each name refused for what it holds is counted for the operator.
    EXPECT_GE(refusedNames, 10u);
    const auto metrics = Connection(Port()).Request(verb::get, "/metrics").body();
    EXPECT_NE(metrics.find("\nquorvane_leaderboard_names_refused_total " + std::to_string(refusedNames) + "\n"),
              std::string::npos)
        << metrics;

    // The same connection still serves a good request after a refused one that was read to its end.
    Connection c(Port());
    EXPECT_EQ(c.Raw(Put("device-good", Signed("Ann", "0", "device-other"))).result_int(), 403);
    EXPECT_EQ(c.Raw(Put("device-good", Signed("Ann", "0"))).result_int(), 200);
    EXPECT_EQ(c.Raw(Put("device-good", Signed(std::string(32, 'n'), "0"))).result_int(), 200);
    EXPECT_EQ(GetStore().PlayerCount(), 1u);
}

TEST_P(ServiceHttpTest, HealthAndMetricsCountWhatHappened) {
    Connection c(Port());
    EXPECT_EQ(c.Request(verb::get, "/healthz").result_int(), 200);
    EXPECT_EQ(c.Put("device-good", SignedBody("device-good", "Ann", 1.0)).result_int(), 200);
    // The key covers the device, so a body signed for device-bad is refused on device-good's path.
    EXPECT_EQ(c.Put("device-good", SignedBody("device-bad", "Ann", 1.0)).result_int(), 403);
    EXPECT_EQ(c.Request(verb::get, "/nowhere").result_int(), 404);
    // Four requests came before this one: two answered 200, one 403 and one 404. This request does
    // not appear in its own figures, so the totals below are 4.
    const auto metrics = c.Request(verb::get, "/metrics");
    ASSERT_EQ(metrics.result_int(), 200);
    const std::string& text = metrics.body();
    // The newline at the end makes each count exact: a value of 10 would not match a line that
    // ends in 1.
    for (const char* line :
         {"quorvane_leaderboard_requests_total{status=\"200\"} 2\n",  // /healthz and the score
          "quorvane_leaderboard_requests_total{status=\"403\"} 1\n",
          "quorvane_leaderboard_requests_total{status=\"404\"} 1\n", "quorvane_leaderboard_players 1\n",
          "quorvane_leaderboard_request_seconds_bucket{le=\"+Inf\"} 4\n",
          "quorvane_leaderboard_request_seconds_count 4\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << " not in\n" << text;
    }
}

// The parameter picks the store and also becomes the end of the test's name, so it may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Stores, ServiceHttpTest, ::testing::Values("sqlite", "redis"),
                         [](const auto& info) { return info.param; });

TEST(ServiceLimitsTest, DevicesAndAddressesSendingTooMuchAreToldToWait) {
    StoreUnderTest store("sqlite");
    // Three requests for a device and five for an address. The 403 counts towards the address only
    // and the next three towards both. The fifth request is the device's fourth and is refused for
    // the device, yet still counts for the address, so the sixth is refused for the address.
    ServiceUnderTest service(store.Get(), Options(3, 5));
    Connection c(service.Port());
    // A wrong key does not use up the device's requests.
    EXPECT_EQ(c.Put("device-aaaa", SignedBody("device-zzzz", "Ann", 1.0)).result_int(), 403);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c.Put("device-aaaa", SignedBody("device-aaaa", "Ann", i)).result_int(), 200);
    }
    const auto device = c.Put("device-aaaa", SignedBody("device-aaaa", "Ann", 9.0));
    EXPECT_EQ(device.result_int(), 429);
    // A missing or non-numeric header makes stoi throw and fails the test. The lower bound matters
    // because a wait of 0 would send the client straight back.
    const int wait = std::stoi(std::string(device[http::field::retry_after]));
    EXPECT_GE(wait, 1);
    EXPECT_LE(wait, 60);
    // Both limits answer 429, so the text is what tells the client which one it met.
    EXPECT_NE(device.body().find("device"), std::string::npos);
    // Five requests from this address so far; the sixth is one too many whatever the device.
    const auto address = c.Put("device-bbbb", SignedBody("device-bbbb", "Bob", 1.0));
    EXPECT_EQ(address.result_int(), 429);
    EXPECT_NE(address.body().find("address"), std::string::npos);
    EXPECT_FALSE(address[http::field::retry_after].empty());
    // Bob's score was refused by the address limit before it could be stored, which leaves only
    // Ann.
    EXPECT_EQ(store.Get().PlayerCount(), 1u);
    // Health checks are not limited.
    EXPECT_EQ(c.Request(verb::get, "/healthz").result_int(), 200);
}

// Whoever holds the secret can make up devices: an address brings only so many new ones a minute, counted
// only for requests with a right key, while the devices already seen go on.
TEST(ServiceLimitsTest, AnAddressBringsOnlySoManyNewDevicesAMinute) {
    StoreUnderTest store("sqlite");
    ServiceOptions options = Options(6, 0);
    options.newDeviceLimit = 3;
    ServiceUnderTest service(store.Get(), options);
    Connection c(service.Port());
    EXPECT_EQ(c.Put("device-made-0", SignedBody("device-other", "Ann", 1.0)).result_int(), 403);
    for (int i = 0; i < 3; ++i) {
        const std::string device = "device-made-" + std::to_string(i);
        EXPECT_EQ(c.Put(device, SignedBody(device, "Ann", 1.0)).result_int(), 200) << device;
    }
    const auto refused = c.Put("device-made-3", SignedBody("device-made-3", "Ann", 1.0));
    EXPECT_EQ(refused.result_int(), 429);
    EXPECT_NE(refused.body().find("new devices"), std::string::npos) << refused.body();
    EXPECT_FALSE(refused[http::field::retry_after].empty());
    EXPECT_EQ(c.Put("device-made-0", SignedBody("device-made-0", "Ann", 2.0)).result_int(), 200);
    // Another address is not held to this one's count.
    Connection other(service.Port(), "127.0.0.2");
    EXPECT_EQ(other.Put("device-made-3", SignedBody("device-made-3", "Ann", 1.0)).result_int(), 200);
    EXPECT_EQ(store.Get().PlayerCount(), 4u);
}

// The bound on --top holds for the longest rows the service can send: names of the most characters, each of
// the widest UTF-8, and the longest short number text.
TEST(ServiceLimitsTest, TheLongestAnswerFitsWhatTheGameReads) {
    const size_t top = LeaderboardService::MaxTopCount();
    StoreUnderTest store("sqlite", top);
    ServiceUnderTest service(store.Get(), Options(0, 0, top));
    std::string name;
    for (size_t i = 0; i < PlayerName::MAX_CHARACTERS; ++i) {
        name += "\U0001F600";
    }
    const double earned = 999.49e15;
    ASSERT_EQ(ShortNumberText(earned), "999.49aa");
    Connection c(service.Port());
    http::response<http::string_body> last;
    for (size_t i = 0; i <= top; ++i) {
        const std::string device = "device-long-" + std::to_string(i);
        last = c.Put(device, SignedBody(device, name, earned));
        ASSERT_EQ(last.result_int(), 200);
    }
    const size_t bytes = last.body().size();
    EXPECT_EQ(Json(last)["leaderboard"].size(), top);
    EXPECT_LE(bytes, LeaderboardService::ANSWER_LIMIT);
    // Not needlessly low: one row more would not fit.
    EXPECT_GT(bytes + bytes / top, LeaderboardService::ANSWER_LIMIT);
}

// What a store that takes every score answers to it.
SubmitResult Accepted(const Score& score) {
    SubmitResult result;
    result.ok = true;
    result.standing.top = std::make_shared<const std::vector<RankedEntry>>();
    result.standing.name = score.name;
    result.standing.earned = score.earned;
    result.standing.ranking = 1;
    return result;
}

// A store that answers each score from a thread of its own, as the real ones do, the way it is told.
class ThreadPerScoreStore : public Store {
  public:
    using Answer = std::function<void(const Score&, Done&)>;

    explicit ThreadPerScoreStore(Answer answer) : answer_(std::move(answer)) {}
    ~ThreadPerScoreStore() override {
        for (std::thread& t : threads_)
            t.join();
    }
    void Submit(Score score, Done done) override {
        std::lock_guard lock(mutex_);
        threads_.emplace_back(
            [this, score = std::move(score), done = std::move(done)]() mutable { answer_(score, done); });
    }
    uint64_t PlayerCount() override { return 1; }

  private:
    Answer answer_;
    std::mutex mutex_;
    std::vector<std::thread> threads_;
};

// Runs the calling thread, and every thread started from it (or from those) meanwhile, on one processor
// and ahead of every ordinary thread, where the system allows it; for the life of the object.
class AheadOnOneProcessor {
  public:
    AheadOnOneProcessor() {
        pthread_getaffinity_np(pthread_self(), sizeof(savedCpus_), &savedCpus_);
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &savedCpus_)) {
                CPU_SET(cpu, &one);
                break;
            }
        }
        pthread_setaffinity_np(pthread_self(), sizeof(one), &one);
        pthread_getschedparam(pthread_self(), &savedPolicy_, &savedParam_);
        sched_param fifo{};
        fifo.sched_priority = 1;
        ahead_ = pthread_setschedparam(pthread_self(), SCHED_FIFO, &fifo) == 0;
    }
    ~AheadOnOneProcessor() {
        pthread_setschedparam(pthread_self(), savedPolicy_, &savedParam_);
        pthread_setaffinity_np(pthread_self(), sizeof(savedCpus_), &savedCpus_);
    }
    AheadOnOneProcessor(const AheadOnOneProcessor&) = delete;
    AheadOnOneProcessor& operator=(const AheadOnOneProcessor&) = delete;

    // Whether the system let the threads run ahead (it needs the right to real-time scheduling).
    bool Ahead() const { return ahead_; }
    // Puts the calling thread back among the ordinary ones, on the same processor.
    static void Behind() {
        sched_param normal{};
        pthread_setschedparam(pthread_self(), SCHED_OTHER, &normal);
    }

  private:
    cpu_set_t savedCpus_;
    int savedPolicy_ = SCHED_OTHER;
    sched_param savedParam_{};
    bool ahead_ = false;
};

// The connection an answer went out on is not kept alive by the store's thread: stopping the service right
// after the answer leaves no part of it to end after the service (under the sanitizers, a connection ended
// after its service's timers are gone is an error).
TEST(ServiceLimitsTest, AStoreLettingGoOfItsCallbackLateKeepsNoConnectionAlive) {
    // The store lets go of the answer's callback only a while after calling it, when the service may have
    // stopped.
    ThreadPerScoreStore store([](const Score& score, Store::Done& done) {
        done(Accepted(score));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        done = nullptr;
    });
    {
        ServiceUnderTest service(store, Options(0, 0));
        Connection c(service.Port());
        EXPECT_EQ(c.Put("device-late", SignedBody("device-late", "Ann", 1.0)).result_int(), 200);
    }
}

// The service stops only once the store's thread that answered is done with the connection: its handles on
// the connection's strand end before the io_context does (under the sanitizers, a strand handle ended
// after its io_context is an error; elsewhere it may crash or hang).
TEST(ServiceLimitsTest, TheServiceStopsOnlyOnceTheStoresThreadIsDoneWithTheConnection) {
    AheadOnOneProcessor ahead;
    // The store answers from an ordinary thread: beside the threads kept ahead on its processor, it is
    // stopped for as long as any of them can run, from the moment its answer wakes one of them. Whatever it
    // does after handing the answer over, it does once the service has had every chance to stop.
    ThreadPerScoreStore store([](const Score& score, Store::Done& done) {
        AheadOnOneProcessor::Behind();
        done(Accepted(score));
    });
    for (int round = 0; round < 10; ++round) {
        ServiceUnderTest service(store, Options(0, 0));
        Connection c(service.Port());
        const std::string device = "device-" + std::to_string(100 + round);
        ASSERT_EQ(c.Put(device, SignedBody(device, "Ann", 1.0)).result_int(), 200);
    }
    if (!ahead.Ahead()) {
        std::puts(
            "(without real-time scheduling the store's thread may finish early; the race is not forced)");
    }
}

TEST(ServiceLimitsTest, ASlowClientTimesOutWithoutHoldingOthersUp) {
    StoreUnderTest store("sqlite");
    HttpOptions http;
    // Kept short because the test waits below until the service has dropped all the stalled
    // connections.
    http.timeout = std::chrono::milliseconds(300);
    ServiceUnderTest service(store.Get(), Options(0, 0), http);
    std::vector<std::unique_ptr<Connection>> slow;
    // Four stalled clients against two service threads: if a waiting connection occupied its
    // thread, the quick client would find none free.
    for (int i = 0; i < 4; ++i) {
        slow.push_back(std::make_unique<Connection>(service.Port()));
        // Stops in the middle of a header name, so the service cannot finish reading the headers
        // and has to wait for more.
        slow.back()->Send("PUT /leaderboard/2/device-slow/ HTTP/1.1\r\nHost: x\r\nContent-Le");
    }
    Connection quick(service.Port());
    EXPECT_EQ(quick.Put("device-good", SignedBody("device-good", "Ann", 1.0)).result_int(), 200);
    for (auto& c : slow) {
        EXPECT_TRUE(c->ClosedWithin(std::chrono::seconds(5)));
    }
    // An idle keep-alive connection times out like a slow one, so the service is asked afresh.
    Connection again(service.Port());
    EXPECT_EQ(again.Put("device-good", SignedBody("device-good", "Ann", 2.0)).result_int(), 200);
}

// A line per request with what an operator looks for, and nothing of the request key, the body or a query.
TEST(ServiceAccessLogTest, EachRequestGetsALineWithoutKeyOrBody) {
    TempDir dir;
    const std::string log = dir / "access.log";
    StoreUnderTest store("sqlite");
    HttpOptions http;
    http.accessLog = log;
    const std::string body = SignedBody("device-log1", "Zelda", 42.0);
    const std::string key = nlohmann::json::parse(body)["key"];
    size_t answerBytes = 0;
    {
        ServiceUnderTest service(store.Get(), Options(0, 0), http);
        Connection c(service.Port());
        answerBytes = c.Put("device-log1", body).body().size();
        EXPECT_EQ(c.Request(verb::get, "/healthz?token=hidden").result_int(), 404);
        EXPECT_EQ(c.Raw("GET /a\\b\"\xC3\xA9 HTTP/1.1\r\nHost: x\r\n\r\n").result_int(), 404);
        EXPECT_EQ(Connection(service.Port()).Raw("HELLO\r\n\r\n").result_int(), 400);
        // A rotation moves the file away; the service is told to open it again.
        std::filesystem::rename(log, dir / "access.log.1");
        EXPECT_EQ(service.Server().ReopenAccessLog(), "");
        EXPECT_EQ(c.Request(verb::get, "/healthz").result_int(), 200);
    }
    const std::string before = TempDir::Read(dir / "access.log.1");
    const std::string after = TempDir::Read(log);
    const std::regex line(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z 127\.0\.0\.1 (\S+) (\S+) (\d{3}) (\d+) \d+\.\d{6})");
    std::vector<std::string> seen;
    std::istringstream lines(before + after);
    for (std::string text; std::getline(lines, text);) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(text, match, line)) << text;
        seen.push_back(match[1].str() + " " + match[2].str() + " " + match[3].str());
        if (match[2] == "/leaderboard/2/device-log1/") {
            EXPECT_EQ(match[4], std::to_string(answerBytes));
        }
    }
    // A line is written once its answer has gone, so answers on two connections may log in either order.
    std::vector<std::string> expected = {"PUT /leaderboard/2/device-log1/ 200", "GET /healthz 404",
                                         "GET /a\\x5cb\\x22\\xc3\\xa9 404", "- - 400", "GET /healthz 200"};
    std::sort(seen.begin(), seen.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(seen, expected);
    // Lines not yet written when the file moved go to the new one, with what came after.
    EXPECT_NE(after.find(" GET /healthz 200 "), std::string::npos) << after;
    for (const std::string& hidden : {key, std::string("Zelda"), std::string("hidden"), SECRET}) {
        EXPECT_EQ((before + after).find(hidden), std::string::npos) << hidden;
    }
}

TEST(ServiceTlsTest, ScoresOverTlsWithACertificateTheClientVerifies) {
    TempDir dir;
    WriteSelfSignedPair(dir);
    StoreUnderTest store("sqlite");
    HttpOptions http;
    http.certificateFile = dir / "cert.pem";
    http.keyFile = dir / "key.pem";
    ServiceUnderTest service(store.Get(), Options(0, 0), http);

    boost::asio::io_context io;
    boost::asio::ssl::context tls(boost::asio::ssl::context::tls_client);
    // A self-signed certificate is its own root, so loading it here lets the client verify the
    // service. With verify_peer set, a failed check makes the handshake below throw.
    tls.load_verify_file(dir / "cert.pem");
    tls.set_verify_mode(boost::asio::ssl::verify_peer);
    boost::beast::ssl_stream<boost::beast::tcp_stream> stream(io, tls);
    boost::beast::get_lowest_layer(stream).expires_after(std::chrono::seconds(10));
    boost::beast::get_lowest_layer(stream).connect(
        boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), service.Port()));
    // Has to follow the TCP connection and precede the first request, which travels inside the TLS
    // session.
    stream.handshake(boost::asio::ssl::stream_base::client);

    http::request<http::string_body> request{verb::put, "/leaderboard/2/device-tls1/", 11};
    request.set(http::field::host, "127.0.0.1");
    request.body() = SignedBody("device-tls1", "Tia", 42.0);
    request.prepare_payload();
    http::write(stream, request);
    boost::beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(stream, buffer, response);
    EXPECT_EQ(response.result_int(), 200);
    EXPECT_EQ(Json(response)["player"]["earned"], "42");

    // A plain HTTP client gets no answer from the TLS port.
    Connection plain(service.Port());
    // These bytes are no TLS handshake. ClosedWithin accepts only an end of stream or a reset, so
    // a single byte sent in reply would fail the check.
    plain.Send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_TRUE(plain.ClosedWithin(std::chrono::seconds(5)));
}

}  // namespace
}  // namespace quorvane::server::testing
