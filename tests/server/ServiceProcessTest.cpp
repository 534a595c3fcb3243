/*
 * Runs the leaderboard binary as a child process and checks it from outside: what survives a kill,
 * how it answers signals, descriptor shortage, bad settings, operator commands and a Redis outage.
 * A test makes a temporary directory, starts the service over a store in it or over Redis, and
 * waits for the line that reports the chosen port and the number of stored players. HTTP or TLS
 * clients then talk to that port while signals go to the child. What was stored is often proved by
 * stopping the service and starting another over the same store, whose player count is read
 * afresh. Waits on the service are loops or calls with a time limit, so a hang becomes a failure.
 */
#include <gtest/gtest.h>

#include <boost/asio/ssl.hpp>
#include <boost/beast/ssl.hpp>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>
#include <tuple>

#include "ServerHarness.h"
#include "ShortNumberText.h"
#include "common/Subprocess.h"

namespace quorvane::server::testing {
namespace {

using test::BinDir;
using test::ProcessOptions;
using test::RunProcess;

// The environment of a start that is meant to work. The table of bad starts below passes altered
// copies of it.
const std::map<std::string, std::string> KEYS = {{"QUORVANE_LEADERBOARD_SECRET", SECRET},
                                                 {"QUORVANE_LEADERBOARD_SUFFIX", SUFFIX}};

// The service as its own process on a loopback port it picks, over a store ("sqlite:PATH", or a bare
// path for a SQLite file, or "redis:...").
class ServiceProcess {
  public:
    // `run` names this start's output files, so that no start reads another's. `shell`, when set, is a
    // shell command line that ends by running the service with the arguments it is given ("$0" "$@").
    ServiceProcess(const TempDir& dir, const std::string& database, const std::string& run,
                   const std::vector<std::string>& extra = {}, const std::string& shell = "")
        : out_(dir / (run + ".out")),
          err_(dir / (run + ".err")),
          process_(Arguments(database, extra, shell), KEYS, out_, err_) {
        // Group 1 is the port and group 2 the player count. The dot does not match a newline, so
        // both come from one line, and a line still being written does not match until its end is
        // there.
        const std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+) .*, ([0-9]+) players\\)");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::smatch match;
        // Declared outside the loop because `match` holds iterators into it, which are read after
        // the loop. Assigning it inside the call also passes a named string, as regex_search
        // refuses to fill a match from a temporary.
        std::string text;
        while (!std::regex_search(text = TempDir::Read(out_), match, listening)) {
            // A wait of zero only asks whether the process has exited, so a failed start is
            // reported at once instead of after 20 s. When this throws, `process_` is already
            // built and is destroyed like any finished member.
            if (std::chrono::steady_clock::now() > deadline || process_.Wait(std::chrono::milliseconds(0))) {
                throw std::runtime_error("the service did not start: " + TempDir::Read(err_));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        port_ = static_cast<uint16_t>(std::stoi(match[1]));
        players_ = std::stoull(match[2]);
    }
    uint16_t Port() const { return port_; }
    // The count from the start line, never updated afterwards. To see what later requests stored,
    // a test has to start another service over the same store.
    uint64_t PlayersAtStart() const { return players_; }
    // The processor time the service has used so far, from /proc.
    std::chrono::duration<double> CpuTime() const {
        // The name can itself contain spaces and parentheses, so the fields are counted from the
        // last ')'. Adding 2 steps over it and the space behind it.
        const std::string stat = TempDir::Read("/proc/" + std::to_string(process_.Pid()) + "/stat");
        // After the name in parentheses: state is the first field, user and system time the 12th and 13th.
        std::istringstream fields(stat.substr(stat.rfind(')') + 2));
        std::string field;
        double ticks = 0;
        // Fields are read as text because the first one, the state, is a letter. Only the 12th and
        // 13th are turned into numbers and added up.
        for (int i = 1; i <= 13 && fields >> field; ++i) {
            if (i >= 12) {
                ticks += std::stod(field);
            }
        }
        // The kernel reports clock ticks: at 100 ticks a second, 120 user and 30 system ticks make
        // 1.5 s.
        return std::chrono::duration<double>(ticks / static_cast<double>(sysconf(_SC_CLK_TCK)));
    }
    ChildProcess& Process() { return process_; }
    // Reads the whole file again on each call, so the size of one result can serve as the starting
    // offset for what is written later.
    std::string Errors() const { return TempDir::Read(err_); }

  private:
    // Static because it runs in the constructor's initializer list, where `process_` does not
    // exist yet.
    static std::vector<std::string> Arguments(const std::string& store, const std::vector<std::string>& extra,
                                              const std::string& shell) {
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. A bare path such as "/tmp/x/scores.sqlite" matches neither and gets "sqlite:" put
        // in front.
        const bool named = store.rfind("redis:", 0) == 0 || store.rfind("sqlite:", 0) == 0;
        // Port 0 lets the system pick a free port, so starts never compete for one. It is also why
        // the constructor has to learn the port from the output.
        std::vector<std::string> args = {BinDir() + "/quorvane-leaderboard", "--listen", "127.0.0.1:0", "--store",
                                         named ? store : "sqlite:" + store, "--device-limit", "0",
                                         "--address-limit", "0", "--threads", "4"};
        args.insert(args.end(), extra.begin(), extra.end());
        if (!shell.empty()) {
            // With `sh -c`, the first argument after the command line becomes $0 and the rest $@.
            // The service's path and flags already stand there in that order, so `exec "$0" "$@"`
            // runs it under the same process id, the one that signals and CpuTime use.
            args.insert(args.begin(), {"/bin/sh", "-c", shell});
        }
        return args;
    }

    // The two paths must stay declared before `process_`: members are initialized in declaration
    // order, and the child is started with both of them.
    std::string out_;
    std::string err_;
    ChildProcess process_;
    uint16_t port_ = 0;
    uint64_t players_ = 0;
};

// Eight clients store scores while the process gets SIGKILL, then a second process over the same
// file must still hold each score that was answered with 200. The promise goes one way: a score
// may be stored without its answer having arrived, but not the reverse.
TEST(ServiceProcessTest, EveryAnsweredScoreSurvivesAKillDuringLoad) {
    TempDir dir;
    const std::string database = dir / "scores.sqlite";
    constexpr int CLIENTS = 8;
    // Makes 32000 scores in all, with the kill due once 8000 have been sent.
    constexpr int PER_CLIENT = 4000;
    std::mutex mutex;
    std::vector<std::pair<std::string, int>> answered;  // device, earnings
    {
        // The inner block ends this process before the restart below, since two services cannot
        // share one file.
        ServiceProcess service(dir, database, "first");
        // Counts requests about to be sent, not answers, so the kill falls while some are still
        // under way.
        std::atomic<int> sent{0};
        std::vector<std::thread> clients;
        for (int t = 0; t < CLIENTS; ++t) {
            // `t` is captured by value because the loop changes it while the threads run. The rest
            // is shared by reference, which holds because the threads are joined inside this
            // block.
            clients.emplace_back([&, t] {
                try {
                    Connection c(service.Port());
                    for (int i = 0; i < PER_CLIENT; ++i) {
                        // Each device sends one score, so players and stored scores are the same
                        // number, which the comparison after the restart relies on. Earnings run
                        // from 1 to 9999: client 3 at i = 0 sends 1 + 12000 % 9999 = 2002.
                        const std::string device = "kill-" + std::to_string(t) + "-" + std::to_string(i);
                        // Whole numbers below 10000 come back with every digit.
                        const int earnings = 1 + (t * PER_CLIENT + i) % 9999;
                        sent.fetch_add(1);
                        // Recorded only after a 200 has arrived. A request cut off by the kill
                        // throws before this point and is not demanded later.
                        if (c.Put(device, SignedBody(device, "K", earnings)).result_int() == 200) {
                            std::lock_guard lock(mutex);
                            answered.emplace_back(device, earnings);
                        }
                    }
                } catch (const std::exception&) {
                    // The service was killed under this client.
                }
            });
        }
        // Kill it in the middle of the load, after a fair number of scores went out.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The deadline lets the kill go ahead even if the clients stall before reaching 8000.
        while (sent.load() < CLIENTS * PER_CLIENT / 4 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // SIGKILL cannot be caught, so the process gets no chance to write anything out: what is
        // found later was already in the file.
        service.Process().Signal(SIGKILL);
        // The joins come before the first ASSERT, which returns from the test: destroying a thread
        // that is still joinable would end the whole test program. After them `answered` can be
        // read without the lock.
        for (auto& c : clients) {
            c.join();
        }
        ASSERT_TRUE(service.Process().Wait(std::chrono::seconds(5)));
        // If all 32000 were answered, the kill interrupted nothing and the test would prove
        // nothing. The check for an empty list below guards the other end.
        ASSERT_LT(answered.size(), static_cast<size_t>(CLIENTS * PER_CLIENT)) << "the kill came too late";
    }
    ASSERT_GT(answered.size(), 0u);

    ServiceProcess restarted(dir, database, "again");
    // At least, not exactly: scores stored just before the kill may have lost their answer.
    EXPECT_GE(restarted.PlayersAtStart(), answered.size());
    std::vector<std::thread> checkers;
    std::atomic<size_t> missing{0};
    for (int t = 0; t < CLIENTS; ++t) {
        checkers.emplace_back([&, t] {
            // Each checker takes every eighth entry, so checker 2 looks at 2, 10, 18 and so on,
            // and no entry is checked twice. The index lives outside the try block so that the
            // handler knows where the check stopped.
            size_t checked = static_cast<size_t>(t);
            try {
                Connection c(restarted.Port());
                for (; checked < answered.size(); checked += CLIENTS) {
                    const auto& [device, earnings] = answered[checked];
                    // A lower score answers with the stored best one.
                    const auto response = c.Put(device, SignedBody(device, "K", 0.0));
                    const auto body = nlohmann::json::parse(response.body(), nullptr, false);
                    // The status is tested first, so the body is looked into only for a 200. A
                    // refusal whose body is not JSON still ends up in the report, as parsing was
                    // told not to throw.
                    if (response.result_int() != 200 ||
                        body["player"]["earned"] != ShortNumberText(earnings)) {
                        // Only the first loss is described. The others are just counted, which
                        // keeps a large loss from flooding the log.
                        if (missing.fetch_add(1) == 0) {
                            ADD_FAILURE() << device << " answered " << response.result_int() << " "
                                          << response.body() << " after it stored " << earnings;
                        }
                    }
                }
            } catch (const std::exception& e) {
                ADD_FAILURE() << "the check stopped: " << e.what();
                // Counts this checker's unchecked entries as missing, rounding up: stopped at 10
                // of 20, it still had 10 and 18 to do, and (20 - 10 + 7) / 8 = 2.
                missing.fetch_add((answered.size() - checked + CLIENTS - 1) / CLIENTS);
            }
        });
    }
    for (auto& c : checkers) {
        c.join();
    }
    EXPECT_EQ(missing.load(), 0u) << "of " << answered.size() << " answered scores";
}

TEST(ServiceProcessTest, TerminationFinishesWhatIsInFlightAndExitsCleanly) {
    TempDir dir;
    const std::string database = dir / "scores.sqlite";
    {
        ServiceProcess service(dir, database, "first");
        // Left open with nothing under way after its one answer, to contrast with `partial`, which
        // is halfway through a request when the signal comes.
        Connection idle(service.Port());
        ASSERT_EQ(idle.Put("device-term", SignedBody("device-term", "T", 77.0)).result_int(), 200);
        Connection partial(service.Port());
        const std::string body = SignedBody("device-late", "L", 5.0);
        // The headers announce a body that is held back, so the service has begun a request it
        // cannot finish yet.
        partial.Send("PUT /leaderboard/2/device-late/ HTTP/1.1\r\nHost: x\r\nContent-Length: " +
                     std::to_string(body.size()) + "\r\n\r\n");
        // Gives the service time to read the headers before the signal. Otherwise the connection
        // might not count as having a request in flight.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        service.Process().Signal(SIGTERM);
        // The request already begun is still answered; the idle connection is closed.
        const auto late = partial.Raw(body);
        EXPECT_EQ(late.result_int(), 200);
        EXPECT_TRUE(partial.ClosedWithin(std::chrono::seconds(5)));
        EXPECT_TRUE(idle.ClosedWithin(std::chrono::seconds(5)));
        // Comparing with an optional holding 0 rejects both an exit with another status and no
        // exit within the time, which leaves the optional empty.
        EXPECT_EQ(service.Process().Wait(std::chrono::seconds(10)), std::optional<int>(0))
            << service.Errors();
    }
    ServiceProcess restarted(dir, database, "again");
    // The idle connection's score and the late one: the request finished after SIGTERM was stored,
    // not merely answered.
    EXPECT_EQ(restarted.PlayersAtStart(), 2u);
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with a macro, Clang through __has_feature. That query sits in a
// nested #if because a preprocessor without it could not parse the call, even behind a defined()
// test on the same line.
constexpr bool SANITIZED = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif
#else
constexpr bool SANITIZED = false;
#endif

// A connection from `source` to the local port that sends nothing, or -1 when it is not made within 5 s.
int IdleConnection(uint16_t port, const char* source = "127.0.0.1") {
    // Non-blocking, so that connect returns at once and poll can bound the wait. Close-on-exec
    // keeps the descriptor out of child processes. On success the caller owns it and has to close
    // it.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, source, &from.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    pollfd wait{fd, POLLOUT, 0};
    // EINPROGRESS is the normal result of a non-blocking connect, and the socket becomes writable
    // once the attempt is over. Poll gives 0 on timeout and -1 on error, so anything but 1 gives
    // up.
    if (bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        (connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS) ||
        poll(&wait, 1, 5000) != 1) {
        close(fd);
        return -1;
    }
    return fd;
}

// The first status line a fresh connection from `source` gets for GET `target`, trying again for up to
// 5 s while connections are turned away; "" if none came.
std::string FirstAnswer(uint16_t port, const char* source, const std::string& target, std::string* body = nullptr) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        // Only an exception leads to another try, with a new connection. Any HTTP answer ends the
        // loop, so a 503 is returned as "503" rather than retried.
        try {
            Connection c(port, source);
            const auto answer = c.Request(http::verb::get, target);
            if (body != nullptr) {
                *body = answer.body();
            }
            return std::to_string(answer.result_int());
        } catch (const std::exception&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    return "";
}

// The value of the sample `name` in a /metrics text, -1 when it is not there.
double MetricValue(const std::string& text, const std::string& name) {
    // The newline and the space pin the whole name, so neither a longer name with the same
    // beginning nor a comment line matches. They are also the 2 added to reach the number: for
    // "\nfoo 12" that is offset 5 from the newline.
    const size_t at = text.find("\n" + name + " ");
    return at == std::string::npos ? -1 : std::stod(text.substr(at + name.size() + 2));
}

// The service's share of one processor over a second.
double CpuShareOverASecond(const ServiceProcess& service) {
    const auto before = service.CpuTime();
    const auto started = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // Measured rather than taken as one second, since a sleep can overrun. The result is a ratio:
    // 0.5 is half a processor, and several busy threads can push it above 1.
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;
    return (service.CpuTime() - before) / wall;
}

// At its descriptor limit, many idle connections from one address take no more than that address's share,
// and a service that runs out anyway waits rather than spins, then serves again once descriptors are free.
TEST(ServiceProcessTest, AtItsDescriptorLimitTheServiceStaysQuietAndServesOthers) {
    TempDir dir;
    // More than the 128 descriptors either service below may have.
    constexpr int IDLE = 200;
    std::vector<int> idle;
    // Clears the list as well, because the second half fills it again and would otherwise close
    // the old numbers a second time.
    auto closeIdle = [&] {
        for (int fd : idle) {
            close(fd);
        }
        idle.clear();
    };
    {
        // A soft limit below the hard one is raised to it.
        ServiceProcess capped(dir, dir / "capped.sqlite", "capped", {},
                              "ulimit -Sn 64 && ulimit -Hn 128 && exec \"$0\" \"$@\"");
        // These connects succeed even where the service will not keep the connection: the kernel
        // completes the handshake and queues it before the service accepts.
        for (int i = 0; i < IDLE; ++i) {
            idle.push_back(IdleConnection(capped.Port()));
            ASSERT_GE(idle.back(), 0);
        }
        std::string metrics;
        EXPECT_EQ(FirstAnswer(capped.Port(), "127.0.0.2", "/healthz"), "200");
        EXPECT_LT(CpuShareOverASecond(capped), 0.5);
        EXPECT_EQ(FirstAnswer(capped.Port(), "127.0.0.3", "/metrics", &metrics), "200");
        // Reports the hard limit of 128 although the shell set the soft one to 64, which shows
        // that the service raised it.
        EXPECT_EQ(MetricValue(metrics, "quorvane_leaderboard_descriptors_limit"), 128) << metrics;
        // The 64 idle ones the address may hold, this one, and maybe the one before still closing.
        EXPECT_GE(MetricValue(metrics, "quorvane_leaderboard_connections_open"), 65) << metrics;
        EXPECT_LE(MetricValue(metrics, "quorvane_leaderboard_connections_open"), 66) << metrics;
        // Of the 200 idle connections 64 are kept, which leaves 136 refused.
        EXPECT_EQ(MetricValue(metrics, "quorvane_leaderboard_connections_refused_total"), IDLE - 64) << metrics;
        // More than 64 open at once would be impossible had the soft limit stayed where the shell
        // put it.
        EXPECT_GT(MetricValue(metrics, "quorvane_leaderboard_descriptors_open"), 64) << metrics;
        closeIdle();
    }
    if (SANITIZED) {
        // Past here the service truly runs out of descriptors, and the sanitizers' check of a virtual call
        // then fails on its own: it probes memory through a pipe, which it cannot open.
        return;
    }
    // A plain `ulimit -n` sets the soft and the hard limit together, so the service cannot raise
    // its own. With no share per address, the idle connections can use up its descriptors.
    ServiceProcess uncapped(dir, dir / "uncapped.sqlite", "uncapped", {"--connections-per-address", "0"},
                            "ulimit -n 128 && exec \"$0\" \"$@\"");
    for (int i = 0; i < IDLE; ++i) {
        idle.push_back(IdleConnection(uncapped.Port()));
        ASSERT_GE(idle.back(), 0);
    }
    // Connections that cannot be accepted stay queued and keep the listening socket ready, so a
    // loop that simply retried would use a full processor here.
    EXPECT_LT(CpuShareOverASecond(uncapped), 0.5);
    // Has to come before the requests below, which need free descriptors in the service.
    closeIdle();
    std::string metrics;
    EXPECT_EQ(FirstAnswer(uncapped.Port(), "127.0.0.2", "/healthz"), "200");
    EXPECT_EQ(FirstAnswer(uncapped.Port(), "127.0.0.2", "/metrics", &metrics), "200");
    // Shows that the shortage really happened. Without it, the low processor share above could
    // come from a service that never reached its limit.
    EXPECT_GT(MetricValue(metrics, "quorvane_leaderboard_accept_pauses_total"), 0) << metrics;
}

// Whether a TLS client trusting only `trusted` completes a handshake with the local port and gets /healthz.
bool ServesTlsTrustedBy(uint16_t port, const std::string& trusted) {
    boost::asio::io_context io;
    boost::asio::ssl::context tls(boost::asio::ssl::context::tls_client);
    // The file is the client's only trust root, so a service presenting another self-signed
    // certificate fails the handshake.
    tls.load_verify_file(trusted);
    // Without this the client would accept whatever certificate it is shown, and the checks that
    // expect false could not hold.
    tls.set_verify_mode(boost::asio::ssl::verify_peer);
    boost::beast::ssl_stream<boost::beast::tcp_stream> stream(io, tls);
    boost::beast::get_lowest_layer(stream).expires_after(std::chrono::seconds(10));
    try {
        boost::beast::get_lowest_layer(stream).connect(
            boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port));
        stream.handshake(boost::asio::ssl::stream_base::client);
        http::request<http::string_body> request{http::verb::get, "/healthz", 11};
        request.set(http::field::host, "127.0.0.1");
        http::write(stream, request);
        boost::beast::flat_buffer buffer;
        http::response<http::string_body> response;
        http::read(stream, buffer, response);
        return response.result_int() == 200;
    } catch (const std::exception&) {
        // Any failure gives false, even a refused connection. A false result therefore says
        // something about the certificate only next to a true one from the same service, which is
        // how the test below pairs them.
        return false;
    }
}

// What the service writes to its error output after `from` bytes, once it holds `what` (within 5 s).
std::string ErrorsOnceTheyHold(const ServiceProcess& service, size_t from, const std::string& what) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::string text;
    // On timeout the loop ends too and whatever was written is returned, so callers still have to
    // look for `what` themselves. `from` must not exceed the current size, which holds for a size
    // taken earlier from output that only grows.
    while ((text = service.Errors().substr(from)).find(what) == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return text;
}

// SIGHUP puts a new certificate and key in use for the connections that follow; a pair that cannot serve
// leaves the one in use, with one warning line saying why.
TEST(ServiceProcessTest, SighupReloadsTheTlsPairAndKeepsTheOldOneIfTheNewIsBad) {
    TempDir dir;
    // Each certificate is self-signed and so its own root, which lets a client that trusts one
    // tell which of the two is in use.
    WriteSelfSignedPair(dir, "a-");
    WriteSelfSignedPair(dir, "b-");
    const std::string cert = dir / "cert.pem";
    const std::string key = dir / "key.pem";
    // Overwrites the two fixed paths the service was started with, as a renewal in place would.
    // SIGHUP carries no path, so the service has to read the same files again.
    auto install = [&](const std::string& prefix) {
        TempDir::Write(cert, TempDir::Read(dir / (prefix + "cert.pem")));
        TempDir::Write(key, TempDir::Read(dir / (prefix + "key.pem")));
    };
    install("a-");
    ServiceProcess service(dir, dir / "scores.sqlite", "tls", {"--tls-cert", cert, "--tls-key", key});
    EXPECT_TRUE(ServesTlsTrustedBy(service.Port(), dir / "a-cert.pem"));
    EXPECT_FALSE(ServesTlsTrustedBy(service.Port(), dir / "b-cert.pem"));

    install("b-");
    // Taken before the signal, so that only output written after it can satisfy the wait.
    size_t seen = service.Errors().size();
    service.Process().Signal(SIGHUP);
    EXPECT_NE(ErrorsOnceTheyHold(service, seen, "reloaded").find("reloaded"), std::string::npos);
    EXPECT_TRUE(ServesTlsTrustedBy(service.Port(), dir / "b-cert.pem"));
    EXPECT_FALSE(ServesTlsTrustedBy(service.Port(), dir / "a-cert.pem"));

    // Only the certificate is spoiled, while the key file still holds b's key.
    TempDir::Write(cert, "not a certificate\n");
    seen = service.Errors().size();
    service.Process().Signal(SIGHUP);
    // Waits for a newline, so that a whole line is there before it is counted and searched.
    const std::string warning = ErrorsOnceTheyHold(service, seen, "\n");
    EXPECT_EQ(std::count(warning.begin(), warning.end(), '\n'), 1) << warning;
    EXPECT_NE(warning.find("warning"), std::string::npos) << warning;
    EXPECT_NE(warning.find(cert), std::string::npos) << warning;
    // OpenSSL's reason for a file without a PEM header, so the warning must pass on the library's
    // own explanation.
    EXPECT_NE(warning.find("no start line"), std::string::npos) << warning;
    EXPECT_EQ(warning.find("error"), std::string::npos) << warning;
    EXPECT_TRUE(ServesTlsTrustedBy(service.Port(), dir / "b-cert.pem"));
}

// The second start has to fail without disturbing the first, which is why the first is asked again
// afterwards over the connection it already had.
TEST(ServiceProcessTest, ASecondServiceOnTheSameFileIsRefusedAndTheFirstKeepsServing) {
    TempDir dir;
    const std::string database = dir / "scores.sqlite";
    ServiceProcess first(dir, database, "first");
    Connection c(first.Port());
    ASSERT_EQ(c.Put("device-first", SignedBody("device-first", "F", 5.0)).result_int(), 200);

    ProcessOptions options;
    options.env = KEYS;
    // Ends the second service should it wrongly start, as it would then run on instead of
    // returning.
    options.timeoutSeconds = 10;
    const auto second = RunProcess({BinDir() + "/quorvane-leaderboard", "--listen", "127.0.0.1:0", "--store",
                                    "sqlite:" + database},
                                   options);
    EXPECT_EQ(second.exitCode, 2);
    EXPECT_EQ(second.err.rfind("error: ", 0), 0u) << second.err;
    EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1) << second.err;
    EXPECT_NE(second.err.find(database), std::string::npos) << second.err;
    // No listening line either: the refusal comes before the service reports itself as started.
    EXPECT_EQ(second.out, "");
    EXPECT_EQ(c.Put("device-second", SignedBody("device-second", "S", 6.0)).result_int(), 200);

    // Once the first has stopped, the file is free again.
    first.Process().Signal(SIGTERM);
    ASSERT_EQ(first.Process().Wait(std::chrono::seconds(10)), std::optional<int>(0)) << first.Errors();
    ServiceProcess again(dir, database, "again");
    EXPECT_EQ(again.PlayersAtStart(), 2u);
}

// The names the answer to a score lists.
std::vector<std::string> Listed(const http::response<http::string_body>& response) {
    // Keeps the order of the answer, so comparing with an expected list checks the ranking as well
    // as the names.
    std::vector<std::string> names;
    const auto body = nlohmann::json::parse(response.body());
    for (const auto& entry : body["leaderboard"]) {
        names.push_back(entry["name"]);
    }
    return names;
}

TEST(ServiceProcessTest, AnOperatorRenamesRemovesAndBacksUpWhileTheServiceRuns) {
    TempDir dir;
    const std::string database = dir / "scores.sqlite";
    const std::string store = "sqlite:" + database;
    ProcessOptions options;
    // Removed so that only the --store flag of each command can name the store.
    options.unsetEnv = {"QUORVANE_LEADERBOARD_STORE"};
    options.timeoutSeconds = 30;
    // Takes the arguments by value, because it puts the path of the binary in front of them.
    const auto tool = [&](std::vector<std::string> args) {
        args.insert(args.begin(), BinDir() + "/quorvane-leaderboard");
        return RunProcess(args, options);
    };
    {
        ServiceProcess service(dir, database, "first");
        Connection c(service.Port());
        // Ranked by earnings these are Cheat, Bob and Ann, the order the lists below start from.
        for (const auto& [device, name, earned] : std::vector<std::tuple<std::string, std::string, double>>{
                 {"device-aaaa", "Ann", 100}, {"device-bbbb", "Bob", 200}, {"device-cccc", "Cheat", 9e15}}) {
            ASSERT_EQ(c.Put(device, SignedBody(device, name, earned)).result_int(), 200);
        }

        const auto renamed = tool({"rename", "--store", store, "device-bbbb", "Bea"});
        EXPECT_EQ(renamed.exitCode, 0) << renamed.err;
        // Sending Ann's unchanged score again is how the test reads the board: it alters no
        // ranking, and the answer lists the players.
        EXPECT_EQ(Listed(c.Put("device-aaaa", SignedBody("device-aaaa", "Ann", 100))),
                  (std::vector<std::string>{"Cheat", "Bea", "Ann"}));
        // The fixed name stays whatever the player's game sends.
        const auto again = c.Put("device-bbbb", SignedBody("device-bbbb", "Bob", 250));
        EXPECT_EQ(nlohmann::json::parse(again.body())["player"]["name"], "Bea");

        const auto removed = tool({"remove", "--store", store, "device-cccc"});
        EXPECT_EQ(removed.exitCode, 0) << removed.err;
        const auto after = c.Put("device-aaaa", SignedBody("device-aaaa", "Ann", 100));
        EXPECT_EQ(Listed(after), (std::vector<std::string>{"Bea", "Ann"}));
        // Ann was third behind Cheat and Bea, so removing one player above her moves her up to 2.
        EXPECT_EQ(nlohmann::json::parse(after.body())["player"]["ranking"], 2);
        // The barred game sends its score again: refused, and not ranked again.
        EXPECT_EQ(c.Put("device-cccc", SignedBody("device-cccc", "Cheat", 9e15)).result_int(), 403);
        EXPECT_EQ(Listed(c.Put("device-aaaa", SignedBody("device-aaaa", "Ann", 100))),
                  (std::vector<std::string>{"Bea", "Ann"}));

        // Taken while the service has the file open, and after the rename and the first removal.
        // The restored copy is later expected to hold both.
        const auto backup = tool({"backup", "--store", store, dir / "backup.sqlite"});
        EXPECT_EQ(backup.exitCode, 0) << backup.err;

        // Status 2 stands for a command that cannot be carried out as given: a malformed device, a
        // name of 40 characters, a missing argument or an unusable store. Status 1 is for a
        // well-formed rename of a device the store does not have.
        for (const auto& [args, status] : std::vector<std::pair<std::vector<std::string>, int>>{
                 {{"remove", "--store", store, "bad device!"}, 2},
                 {{"rename", "--store", store, "device-aaaa", std::string(40, 'x')}, 2},
                 {{"rename", "--store", store, "device-none"}, 2},
                 {{"rename", "--store", store, "device-none", "Nobody"}, 1},
                 {{"remove", "--store", "redis:unix:/nowhere", "device-aaaa"}, 2},
                 {{"backup", "--store", "sqlite:" + dir / "missing.sqlite", dir / "x.sqlite"}, 2}}) {
            const auto result = tool(args);
            EXPECT_EQ(result.exitCode, status) << args[0] << " " << args.back();
            EXPECT_EQ(result.err.rfind("error: ", 0), 0u) << result.err;
            EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        }
        service.Process().Signal(SIGTERM);
        ASSERT_EQ(service.Process().Wait(std::chrono::seconds(10)), std::optional<int>(0)) << service.Errors();
    }
    // With no service running the tool changes the file itself.
    const auto offline = tool({"remove", "--store", store, "device-aaaa"});
    EXPECT_EQ(offline.exitCode, 0) << offline.err;
    // Only device-bbbb is left, since device-cccc was removed while the service ran and
    // device-aaaa just now.
    EXPECT_EQ(ServiceProcess(dir, database, "again").PlayersAtStart(), 1u);

    // The backup is one file, restored by copying it in place of the store (with no log beside it).
    std::filesystem::copy_file(dir / "backup.sqlite", dir / "restored.sqlite");
    EXPECT_FALSE(std::filesystem::exists(dir / "backup.sqlite-wal"));
    ServiceProcess restored(dir, dir / "restored.sqlite", "restored");
    // One more than the live store, because the backup was made before device-aaaa was removed.
    EXPECT_EQ(restored.PlayersAtStart(), 2u);
    Connection c(restored.Port());
    // The bar on a removed device is part of the backup, so a low score is refused just like the
    // huge one.
    EXPECT_EQ(c.Put("device-cccc", SignedBody("device-cccc", "Cheat", 1)).result_int(), 403);
    // A score of 1 does not replace the stored 250, so Bea stays ahead of Ann, and the fixed name
    // still wins over the "Bob" being sent.
    EXPECT_EQ(Listed(c.Put("device-bbbb", SignedBody("device-bbbb", "Bob", 1))),
              (std::vector<std::string>{"Bea", "Ann"}));
}

// One row of the table below, filled in by position, so the order of the members matters. Rows
// that leave out the last member are checked only for the form of their error line.
struct BadStart {
    const char* label;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    // What the error line must name (the setting, the file, the reason); "" to check only its form.
    std::vector<std::string> names = {};
};

TEST(ServiceProcessTest, ABadFlagOrSettingGivesOneErrorLineAndExitCode2) {
    TempDir dir;
    // The / binds tighter than the +, so the path is joined first and the prefix added after. Most
    // rows share this file, and none of them may create it.
    const std::string store = "sqlite:" + dir / "scores.sqlite";
    // One character less than the working secret. It also serves below to check that no error line
    // shows a secret.
    const std::string shortSecret = SECRET.substr(1);
    // A pipe named as a file of the key: read, it would wait for a writer for ever.
    const std::string pipe = dir / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Two pairs, so that a certificate can be given with a valid key that belongs to the other
    // one.
    WriteSelfSignedPair(dir, "a-");
    WriteSelfSignedPair(dir, "b-");
    const std::string garbage = dir / "garbage.pem";
    TempDir::Write(garbage, "not a certificate\n");
    const std::string cert = dir / "a-cert.pem";
    const std::string otherKey = dir / "b-key.pem";
    // Derived from the service's own limit, so the row stays just one too large if that limit
    // changes.
    const std::string tooMany = std::to_string(LeaderboardService::MaxTopCount() + 1);
    const std::vector<BadStart> cases = {
        {"UnknownFlag", {"--store", store, "--colour"}, KEYS},
        {"FlagWithoutValue", {"--store"}, KEYS},
        {"BadListen", {"--store", store, "--listen", "localhost"}, KEYS},
        {"BadPort", {"--store", store, "--listen", "127.0.0.1:70000"}, KEYS},
        {"NoStore", {}, KEYS},
        {"UnknownStore", {"--store", "mysql:x"}, KEYS},
        {"ZeroThreads", {"--store", store, "--threads", "0"}, KEYS},
        {"CertificateWithoutKey", {"--store", store, "--tls-cert", dir / "cert.pem"}, KEYS},
        {"NoSecret", {"--store", store}, {{"QUORVANE_LEADERBOARD_SUFFIX", SUFFIX}}},
        {"ShortSecret",
         {"--store", store},
         {{"QUORVANE_LEADERBOARD_SECRET", shortSecret}, {"QUORVANE_LEADERBOARD_SUFFIX", SUFFIX}}},
        {"BadSuffix",
         {"--store", store},
         {{"QUORVANE_LEADERBOARD_SECRET", SECRET}, {"QUORVANE_LEADERBOARD_SUFFIX", "ABCD"}}},
        {"SecretFileIsAPipe",
         {"--store", store},
         {{"QUORVANE_LEADERBOARD_SECRET_FILE", pipe}, {"QUORVANE_LEADERBOARD_SUFFIX", SUFFIX}}},
        {"SuffixFileIsAPipe",
         {"--store", store},
         {{"QUORVANE_LEADERBOARD_SECRET", SECRET}, {"QUORVANE_LEADERBOARD_SUFFIX_FILE", pipe}}},
        {"RedisWithoutPort", {"--store", "redis:nohost"}, KEYS, {"--store", "port"}},
        {"RedisPortNotANumber", {"--store", "redis:localhost:abc"}, KEYS, {"--store", "port", "abc"}},
        {"RedisWithoutHost", {"--store", "redis::6379"}, KEYS, {"--store", "host"}},
        {"RedisPortZero", {"--store", "redis:localhost:0"}, KEYS, {"--store", "port"}},
        {"RedisPortTooLarge", {"--store", "redis:localhost:65536"}, KEYS, {"--store", "port"}},
        {"RedisBadHostName", {"--store", "redis:local_host!:6379"}, KEYS, {"--store", "host"}},
        {"RedisBadIpv6Address", {"--store", "redis:[fe80::zz]:6379"}, KEYS, {"--store", "host"}},
        {"RedisSocketWithoutPath", {"--store", "redis:unix:"}, KEYS, {"--store", "path"}},
        {"SqliteWithoutPath", {"--store", "sqlite:"}, KEYS, {"--store", "path"}},
        {"TopTooLargeForTheGame", {"--store", store, "--top", tooMany}, KEYS, {"--top", tooMany}},
        {"ListenOnAnAddressNotHere", {"--store", "sqlite:" + dir / "listen.sqlite", "--listen", "192.0.2.1:0"}, KEYS, {"--listen"}},
        {"AccessLogCannotBeOpened",
         {"--store", "sqlite:" + dir / "log.sqlite", "--access-log", dir / "none/access.log"},
         KEYS,
         {"--access-log", dir / "none/access.log", "No such file"}},
        {"CertificateMissing",
         {"--store", store, "--tls-cert", dir / "none.pem", "--tls-key", otherKey},
         KEYS,
         {"--tls-cert", dir / "none.pem", "No such file"}},
        {"CertificateNotPem",
         {"--store", store, "--tls-cert", garbage, "--tls-key", otherKey},
         KEYS,
         {"--tls-cert", garbage, "no start line"}},
        {"KeyOfAnotherCertificate",
         {"--store", store, "--tls-cert", cert, "--tls-key", otherKey},
         KEYS,
         {"--tls-key", otherKey, "mismatch"}},
        {"BadThreadsVariable",
         {"--store", store},
         [] {
             // Copies the working environment and adds one bad value, so that the value is the
             // only thing wrong.
             auto env = KEYS;
             env["QUORVANE_LEADERBOARD_THREADS"] = "many";
             return env;
         }()},
    };
    // A variable set where the tests run could supply what a row leaves out: NoStore, for one,
    // would find a store after all.
    const std::vector<std::string> unset = {
        "QUORVANE_LEADERBOARD_SECRET",      "QUORVANE_LEADERBOARD_SUFFIX", "QUORVANE_LEADERBOARD_SECRET_FILE",
        "QUORVANE_LEADERBOARD_SUFFIX_FILE", "QUORVANE_LEADERBOARD_STORE",  "QUORVANE_LEADERBOARD_THREADS"};
    for (const BadStart& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<std::string> argv = {BinDir() + "/quorvane-leaderboard"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        ProcessOptions options;
        options.env = c.env;
        options.unsetEnv = unset;
        // A refused start ends at once; one that hangs is ended here.
        options.timeoutSeconds = 20;
        const auto result = RunProcess(argv, options);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.err.rfind("error: ", 0), 0u) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        // These 20 characters are the 2nd to 21st of the full secret and the first 20 of the short
        // one, so a single search covers both.
        EXPECT_EQ(result.err.find(shortSecret.substr(0, 20)), std::string::npos) << "the secret was shown";
        EXPECT_EQ(result.out, "");
        for (const std::string& name : c.names) {
            EXPECT_NE(result.err.find(name), std::string::npos) << name << " not in " << result.err;
        }
    }
    // The rows with a bad address or access log use files of their own, so this covers the others:
    // their settings are refused before the store is touched.
    EXPECT_FALSE(std::filesystem::exists(dir / "scores.sqlite")) << "a refused start opened the store";

    // Help is asked for without a store or keys, so it must be handled before those are required.
    ProcessOptions plain;
    plain.unsetEnv = unset;
    const auto help = RunProcess({BinDir() + "/quorvane-leaderboard", "--help"}, plain);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--store"), std::string::npos);
}

// Redis going away, or closing a connection left idle, costs the service a few refused scores, never
// its life: it reconnects by itself once Redis is back.
class RedisOutageTest : public ::testing::TestWithParam<bool> {};

// Runs once per transport. Each step sends a higher score for the same device, so a 200 stands for
// a new best to be stored and the player count stays at 1.
TEST_P(RedisOutageTest, TheServiceOutlivesIdleClosesAndRestartsOfRedis) {
    if (!RedisServer::Available()) {
        GTEST_SKIP() << "redis-server is not installed (scripts/install-deps installs it)";
    }
    TempDir dir;
    // Redis closes connections idle for a second.
    RedisServer redis(GetParam(), {"--timeout", "1"});
    ServiceProcess service(dir, "redis:" + redis.Address(), "redis");
    Connection c(service.Port());
    ASSERT_EQ(c.Put("device-outage", SignedBody("device-outage", "O", 10.0)).result_int(), 200);

    // Long enough for Redis to close every connection the service keeps.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    // The very first request after the idle closes must succeed, so the service has to replace a
    // dead connection within that request rather than refuse it.
    EXPECT_EQ(c.Put("device-outage", SignedBody("device-outage", "O", 11.0)).result_int(), 200);

    redis.Stop();
    EXPECT_EQ(c.Put("device-outage", SignedBody("device-outage", "O", 12.0)).result_int(), 503);
    // An empty result means the process is still running. The same check follows the recovery.
    ASSERT_FALSE(service.Process().Wait(std::chrono::milliseconds(0))) << service.Errors();
    // Health says so; the metrics still answer, from what the store last saw.
    EXPECT_EQ(c.Request(http::verb::get, "/healthz").result_int(), 503);
    const auto metrics = c.Request(http::verb::get, "/metrics");
    EXPECT_NE(metrics.body().find("quorvane_leaderboard_store_up 0\n"), std::string::npos) << metrics.body();
    EXPECT_NE(metrics.body().find("quorvane_leaderboard_players 1\n"), std::string::npos) << metrics.body();

    redis.Start();
    // Answered again within a bounded wait once Redis is back.
    unsigned status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Sends a new request on each pass, because the service may go on refusing until it has
    // reconnected. The last status is kept for the check after the loop.
    while ((status = c.Put("device-outage", SignedBody("device-outage", "O", 13.0)).result_int()) != 200 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(status, 200u) << service.Errors();
    ASSERT_FALSE(service.Process().Wait(std::chrono::milliseconds(0))) << service.Errors();
    service.Process().Signal(SIGTERM);
    EXPECT_EQ(service.Process().Wait(std::chrono::seconds(10)), std::optional<int>(0)) << service.Errors();
}

// The parameter is handed to RedisServer, with false for a Unix socket and true for TCP, and the
// lambda turns it into a readable test name.
INSTANTIATE_TEST_SUITE_P(Redis, RedisOutageTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Tcp" : "UnixSocket";
                         });

}  // namespace
}  // namespace quorvane::server::testing
