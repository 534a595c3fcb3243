// Load for a local leaderboard service: many keep-alive connections at once, each sending signed
// scores (or health checks) as fast as answers come back, for a bounded time or count. Prints the
// answers per second and the latency percentiles as one JSON line.

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "online/LeaderboardKey.h"
#include "online/LeaderboardSettings.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using quorvane::LeaderboardKey;
using quorvane::LeaderboardSettings;

namespace {

// The defaults hold for each flag that is not given. main fills this in before the threads start,
// and from then on they only read it.
struct Options {
    std::string host = "127.0.0.1";
    uint16_t port = 8080;
    std::string mode = "put";  // put, healthz or preload
    unsigned connections = 64;
    unsigned threads = 4;
    double seconds = 10;
    uint64_t players = 1'000'000;
    LeaderboardSettings keys;
};

// One object is used by the clients of all threads. The end is set before the threads start, so it
// needs no lock; the two counters change while they run and are atomic.
struct Shared {
    const Options& options;
    Clock::time_point end;
    std::atomic<uint64_t> next{0};
    std::atomic<uint64_t> errors{0};
};

// Pads the number to twelve digits, so 42 gives "bench-000000000042". The same number always names
// the same device, so a put run can hit the devices an earlier preload made.
std::string Device(uint64_t n) {
    char text[32];
    std::snprintf(text, sizeof text, "bench-%012llu", static_cast<unsigned long long>(n));
    return text;
}

// One connection with at most one request under way. Each pending handler holds a shared pointer
// to the client, so it lives as long as it waits for something and is freed once no new operation
// is started.
class Client : public std::enable_shared_from_this<Client> {
  public:
    // The latency list is shared by the clients of one io_context. Only one thread runs that
    // context, so they append without a lock.
    Client(asio::io_context& io, Shared& shared, std::vector<uint32_t>& latencies, uint64_t seed)
        : shared_(shared), stream_(io), latencies_(latencies), rng_(seed) {}

    // The client must already be owned by a shared_ptr, or shared_from_this throws. A failed
    // connection counts as one error and is not tried again.
    void Start(const tcp::endpoint& endpoint) {
        stream_.expires_after(std::chrono::seconds(10));
        stream_.async_connect(endpoint, [self = shared_from_this()](beast::error_code ec) {
            if (ec) {
                self->shared_.errors.fetch_add(1);
                return;
            }
            // Small requests go out at once instead of waiting for earlier data to be
            // acknowledged, a wait that would show up as latency.
            self->stream_.socket().set_option(tcp::no_delay(true));
            self->Send();
        });
    }

  private:
    // Builds the next request, or returns false when this client is done. The timed modes look at
    // the clock only here, so a request sent just before the end still gets its answer counted.
    bool Next() {
        const Options& o = shared_.options;
        request_ = {};
        request_.version(11);
        request_.set(http::field::host, o.host);
        if (o.mode == "healthz") {
            if (Clock::now() >= shared_.end) {
                return false;
            }
            request_.method(http::verb::get);
            request_.target("/healthz");
            request_.prepare_payload();
            return true;
        }
        uint64_t n;
        if (o.mode == "preload") {
            // The shared counter hands out each number once across all threads. With 3 players, 0,
            // 1 and 2 are sent and whoever draws 3 or more stops; the time limit plays no part.
            n = shared_.next.fetch_add(1);
            if (n >= o.players) {
                return false;
            }
        } else {
            if (Clock::now() >= shared_.end) {
                return false;
            }
            n = rng_() % o.players;
        }
        const std::string device = Device(n);
        const std::string name = "Player " + std::to_string(n % 100000);
        // The key and the JSON number are both made from this one rounded value, so they describe
        // the same score.
        const double earned =
            LeaderboardKey::RoundEarned(std::uniform_real_distribution<double>(0, 1e12)(rng_));
        char number[64];
        // to_chars writes the shortest text that reads back as the same double, whatever the
        // locale. It adds no terminating zero, so the end pointer marks the length.
        const auto end = std::to_chars(number, number + sizeof number, earned).ptr;
        const std::string key = LeaderboardKey::GenerateKey(device, name, LeaderboardKey::EarnedText(earned),
                                                            o.keys.secret, o.keys.suffix);
        request_.method(http::verb::put);
        request_.target("/leaderboard/2/" + device + "/");
        request_.set(http::field::content_type, "application/json");
        request_.body() =
            "{\"name\":\"" + name + "\",\"earned\":" + std::string(number, end) + ",\"key\":\"" + key + "\"}";
        // Sets Content-Length from the body, so it has to come after the body is filled.
        request_.prepare_payload();
        return true;
    }

    // One turn of the loop: build, write, read, then OnAnswer calls this again. When Next has
    // nothing more, no operation is started and the client goes away.
    void Send() {
        if (!Next()) {
            beast::error_code ignored;
            stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
            return;
        }
        // Taken after the request is built, so the cost of signing is not part of the latency.
        started_ = Clock::now();
        // One deadline covers both the write and the read of its answer; without renewing it, the
        // connection would time out ten seconds after it was opened.
        stream_.expires_after(std::chrono::seconds(10));
        http::async_write(stream_, request_, [self = shared_from_this()](beast::error_code ec, size_t) {
            if (ec) {
                self->shared_.errors.fetch_add(1);
                return;
            }
            // The answer starts empty each time, but the buffer is kept, since it may already hold
            // bytes read past the previous answer.
            self->response_ = {};
            http::async_read(self->stream_, self->buffer_, self->response_,
                             [self](beast::error_code ec, size_t) { self->OnAnswer(ec); });
        });
    }

    // An answer other than 200 is an error, yet the connection still works and goes on. A failed
    // read or write ends the client.
    void OnAnswer(beast::error_code ec) {
        if (ec || response_.result_int() != 200) {
            shared_.errors.fetch_add(1);
            if (ec) {
                return;
            }
        } else {
            // Stored in tenths of a microsecond: 1.5 ms is 1,500,000 ns, kept as 15,000. The
            // ten-second deadline keeps this far below what 32 bits hold.
            latencies_.push_back(static_cast<uint32_t>(
                std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - started_).count() / 100));
        }
        Send();
    }

    Shared& shared_;
    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    http::request<http::string_body> request_;
    http::response<http::string_body> response_;
    std::vector<uint32_t>& latencies_;
    std::mt19937_64 rng_;
    Clock::time_point started_;
};

// The whole text must be digits: "80x", "-1" and an empty text are refused. A number outside the
// limits is refused too, though out has then been changed.
bool ParseUnsigned(const char* text, uint64_t low, uint64_t high, uint64_t& out) {
    const char* end = text + std::char_traits<char>::length(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end && out >= low && out <= high;
}

// Returns 2 for a run that could not start, apart from the 1 that main gives for a run with
// errors.
int Fail(const std::string& message) {
    std::fprintf(stderr, "error: %s\n", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--help") {
            std::puts(
                "usage: quorvane-leaderboard-load --port N [--mode put|healthz|preload] [--connections N]\n"
                "       [--threads N] [--seconds S] [--players N]\n"
                "Talks only to 127.0.0.1. put and healthz run for --seconds (at most 120); preload sends "
                "one\n"
                "score for each of --players devices. The key settings come from the same variables as the\n"
                "service's (QUORVANE_LEADERBOARD_SECRET or _SECRET_FILE, and _SUFFIX or _SUFFIX_FILE).");
            return 0;
        }
        if (i + 1 >= argc) {
            return Fail(flag + " needs a value");
        }
        const char* value = argv[++i];
        uint64_t n = 0;
        // Each branch tests the value along with the flag, so a known flag with a bad value falls
        // through to the same message as an unknown one.
        if (flag == "--port" && ParseUnsigned(value, 1, 65535, n)) {
            o.port = static_cast<uint16_t>(n);
        } else if (flag == "--mode" && (std::string(value) == "put" || std::string(value) == "healthz" ||
                                        std::string(value) == "preload")) {
            o.mode = value;
        } else if (flag == "--connections" && ParseUnsigned(value, 1, 4096, n)) {
            o.connections = static_cast<unsigned>(n);
        } else if (flag == "--threads" && ParseUnsigned(value, 1, 64, n)) {
            o.threads = static_cast<unsigned>(n);
        } else if (flag == "--seconds" && ParseUnsigned(value, 1, 120, n)) {
            o.seconds = static_cast<double>(n);
        } else if (flag == "--players" && ParseUnsigned(value, 1, 100'000'000, n)) {
            o.players = n;
        } else {
            return Fail("bad option " + flag + " " + value + " (see --help)");
        }
    }
    std::string error;
    auto keys = LeaderboardSettings::Load(error);
    if (!keys) {
        return Fail(error);
    }
    o.keys = std::move(*keys);
    // No thread is left without a client: 2 connections with 4 threads run on 2.
    o.threads = std::min(o.threads, o.connections);

    Shared shared{o, {}};
    const auto begin = Clock::now();
    shared.end =
        begin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.seconds));
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), o.port);
    // Sized before the threads start and never resized, so the references the clients hold to
    // their lists stay valid.
    std::vector<std::vector<uint32_t>> latencies(o.threads);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < o.threads; ++t) {
        threads.emplace_back([&, t] {
            asio::io_context io;
            // Room for about a million answers up front keeps the list from being copied in the
            // middle of the measurement until then.
            latencies[t].reserve(1 << 20);
            // Deals the connections out in turn: with 64 on 4 threads, thread 1 takes 1, 5, 9 and
            // so on up to 61. The seed differs for each connection but is the same in every run.
            for (unsigned c = t; c < o.connections; c += o.threads) {
                std::make_shared<Client>(io, shared, latencies[t], 7919 * c + 1)->Start(endpoint);
            }
            // Returns by itself once the last client of this thread has nothing pending.
            io.run();
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();

    std::vector<uint32_t> all;
    for (auto& l : latencies) {
        all.insert(all.end(), l.begin(), l.end());
    }
    std::sort(all.begin(), all.end());
    // Picks from the sorted list by position: of 1000 answers, 0.50 takes index 500. The min keeps
    // the index inside the list, and the division by 10 turns the stored unit into microseconds.
    const auto percentile = [&](double p) {
        return all.empty() ? 0.0 : all[std::min(all.size() - 1, static_cast<size_t>(p * all.size()))] / 10.0;
    };
    // Only answers with status 200 count as answered. The elapsed time runs from before the
    // connections were opened until the last thread finished, so it can exceed the time asked for.
    nlohmann::json report = {{"mode", o.mode},
                             {"connections", o.connections},
                             {"answered", all.size()},
                             {"errors", shared.errors.load()},
                             {"seconds", elapsed},
                             {"per_second", static_cast<double>(all.size()) / elapsed},
                             {"p50_us", percentile(0.50)},
                             {"p99_us", percentile(0.99)},
                             {"max_us", all.empty() ? 0.0 : all.back() / 10.0}};
    std::puts(report.dump().c_str());
    return shared.errors.load() == 0 ? 0 : 1;
}
