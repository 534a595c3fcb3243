#pragma once

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "EmbeddedStore.h"
#include "HttpServer.h"
#include "RedisStore.h"
#include "common/TempDir.h"
#include "online/LeaderboardKey.h"

namespace quorvane::server::testing {

// Test-only request key settings.
inline const std::string SECRET = "T3st-secret_for:the.leaderboard~only!used#in$tests%0123456789AB";
inline const std::string SUFFIX = "abcd";

// A PlayerRequest body signed as the game signs it.
inline std::string SignedBody(const std::string& device, const std::string& name, double earnings) {
    const double earned = LeaderboardKey::RoundEarned(earnings);
    nlohmann::json body = {{"name", name},
                           {"earned", earned},
                           {"key", LeaderboardKey::GenerateKey(
                                       device, name, LeaderboardKey::EarnedText(earned), SECRET, SUFFIX)}};
    return body.dump();
}

// Service options with the test keys and the given limits (0 is none).
inline ServiceOptions Options(uint32_t deviceLimit, uint32_t addressLimit, size_t topCount = 50) {
    ServiceOptions options;
    options.secret = SECRET;
    options.suffix = SUFFIX;
    options.topCount = topCount;
    options.deviceLimit = deviceLimit;
    options.addressLimit = addressLimit;
    return options;
}

inline bool ProgramOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string rest = path != nullptr ? path : "";
    size_t start = 0;
    while (start <= rest.size()) {
        const size_t end = std::min(rest.find(':', start), rest.size());
        if (access((rest.substr(start, end - start) + "/" + name).c_str(), X_OK) == 0) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// A child process, killed (SIGKILL) and reaped when the object goes, unless it was waited for.
class ChildProcess {
  public:
    ChildProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                 const std::string& stdoutFile, const std::string& stderrFile) {
        pid_ = fork();
        if (pid_ < 0) {
            throw std::runtime_error("fork failed");
        }
        if (pid_ == 0) {
            if (freopen(stdoutFile.c_str(), "w", stdout) == nullptr ||
                freopen(stderrFile.c_str(), "w", stderr) == nullptr) {
                _exit(126);
            }
            for (const auto& [name, value] : env) {
                setenv(name.c_str(), value.c_str(), 1);
            }
            std::vector<char*> args;
            for (const auto& a : argv) {
                args.push_back(const_cast<char*>(a.c_str()));
            }
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
    }
    ~ChildProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }
    void Signal(int signal) { kill(pid_, signal); }
    // The exit status once the child ends within `limit`; nullopt (child left running) otherwise.
    std::optional<int> Wait(std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }

  private:
    pid_t pid_ = -1;
};

// A redis-server of the test's own in a temporary folder, saving nothing: on a unix socket, or on a
// loopback TCP port when `tcp` is set. `extra` adds settings (such as "--timeout", "1").
class RedisServer {
  public:
    static bool Available() { return ProgramOnPath("redis-server"); }

    explicit RedisServer(bool tcp = false, std::vector<std::string> extra = {})
        : port_(tcp ? FreePort() : 0), extra_(std::move(extra)) {
        Start();
    }
    std::string Address() const {
        return port_ != 0 ? "127.0.0.1:" + std::to_string(port_) : "unix:" + dir_ / "redis.sock";
    }
    // Stops it as an operator would (SIGTERM), and waits until it is gone.
    void Stop() {
        process_->Signal(SIGTERM);
        if (!process_->Wait(std::chrono::seconds(10))) {
            throw std::runtime_error("redis-server did not stop");
        }
        process_.reset();
        std::filesystem::remove(dir_ / "redis.sock");
    }
    // Starts it again on the same address, empty.
    void Start() {
        std::vector<std::string> argv = {"redis-server", "--port", std::to_string(port_), "--save", "",
                                         "--appendonly", "no", "--dir", dir_.Path()};
        if (port_ != 0) {
            argv.insert(argv.end(), {"--bind", "127.0.0.1"});
        } else {
            argv.insert(argv.end(), {"--unixsocket", dir_ / "redis.sock", "--unixsocketperm", "700"});
        }
        argv.insert(argv.end(), extra_.begin(), extra_.end());
        process_ = std::make_unique<ChildProcess>(argv, std::map<std::string, std::string>{}, dir_ / "redis.out",
                                                  dir_ / "redis.err");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The socket appears a moment before Redis answers on it: wait for an answer to PING.
        while (!Answers()) {
            if (std::chrono::steady_clock::now() > deadline) {
                throw std::runtime_error("redis-server did not start: " + TempDir::Read(dir_ / "redis.err") +
                                         TempDir::Read(dir_ / "redis.out"));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

  private:
    // A loopback port free a moment ago; Redis takes it with SO_REUSEADDR.
    static uint16_t FreePort() {
        boost::asio::io_context io;
        boost::asio::ip::tcp::acceptor acceptor(
            io, boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0));
        return acceptor.local_endpoint().port();
    }
    bool Answers() const {
        if (port_ == 0 && !std::filesystem::exists(dir_ / "redis.sock")) {
            return false;
        }
        redisContext* context = port_ != 0 ? redisConnect("127.0.0.1", port_)
                                           : redisConnectUnix((dir_ / "redis.sock").c_str());
        auto* reply = context != nullptr && context->err == 0
                          ? static_cast<redisReply*>(redisCommand(context, "PING"))
                          : nullptr;
        const bool answered = reply != nullptr && reply->type == REDIS_REPLY_STATUS;
        freeReplyObject(reply);
        redisFree(context);
        return answered;
    }

    TempDir dir_;
    uint16_t port_;
    std::vector<std::string> extra_;
    std::unique_ptr<ChildProcess> process_;
};

// A store of either kind, with what it needs (a file or a Redis of its own). `redisConnections` is how
// many connections a Redis store sends on.
class StoreUnderTest {
  public:
    explicit StoreUnderTest(const std::string& kind, size_t topCount = 50,
                            unsigned redisConnections = RedisStore::CONNECTIONS)
        : kind_(kind), topCount_(topCount), redisConnections_(redisConnections) {
        if (kind == "redis") {
            redis_.emplace();
        }
        Open();
    }
    // Opens the store again over the same data, as a restart does; a Redis store on `redisConnections`
    // (0: as before).
    void Reopen(unsigned redisConnections = 0) {
        store_.reset();
        redisConnections_ = redisConnections != 0 ? redisConnections : redisConnections_;
        Open();
    }
    Store& Get() { return *store_; }
    // The Redis of a Redis store.
    RedisServer& Redis() { return *redis_; }

  private:
    void Open() {
        if (kind_ == "redis") {
            store_ = std::make_unique<RedisStore>(redis_->Address(), topCount_, redisConnections_);
        } else {
            store_ = std::make_unique<EmbeddedStore>(dir_ / "scores.sqlite", topCount_);
        }
    }

    std::string kind_;
    size_t topCount_;
    unsigned redisConnections_;
    TempDir dir_;
    std::optional<RedisServer> redis_;
    std::unique_ptr<Store> store_;
};

// Submits a burst of scores at once (so the embedded store commits them in few transactions) and
// waits for every answer; answers come in submission order's effect.
inline std::vector<SubmitResult> SubmitAll(Store& store, const std::vector<Score>& scores) {
    std::vector<SubmitResult> results(scores.size());
    std::mutex mutex;
    std::condition_variable done;
    size_t answered = 0;
    for (size_t i = 0; i < scores.size(); ++i) {
        store.Submit(scores[i], [&, i](SubmitResult r) {
            std::lock_guard lock(mutex);
            results[i] = std::move(r);
            ++answered;
            done.notify_one();
        });
    }
    std::unique_lock lock(mutex);
    if (!done.wait_for(lock, std::chrono::seconds(30), [&] { return answered == scores.size(); })) {
        throw std::runtime_error("the store did not answer within 30 s");
    }
    return results;
}

// Skips the test when it needs Redis and redis-server is not installed.
inline void SkipWithoutRedis(const std::string& kind) {
    if (kind == "redis" && !RedisServer::Available()) {
        GTEST_SKIP() << "redis-server is not installed (scripts/install-deps installs it)";
    }
}

// The service on a loopback port of its own, served by two threads, for the life of the object.
class ServiceUnderTest {
  public:
    ServiceUnderTest(Store& store, const ServiceOptions& options, HttpOptions http = {})
        : service_(store, options, metrics_), server_(service_, Loopback(http)) {
        thread_ = std::thread([this] { server_.Run(); });
    }
    ~ServiceUnderTest() {
        server_.Stop();
        thread_.join();
    }
    uint16_t Port() const { return server_.Port(); }
    HttpServer& Server() { return server_; }

  private:
    static HttpOptions Loopback(HttpOptions http) {
        http.host = "127.0.0.1";
        http.port = 0;
        http.threads = 2;
        return http;
    }

    Metrics metrics_;
    LeaderboardService service_;
    HttpServer server_;
    std::thread thread_;
};

// A self-signed certificate for 127.0.0.1 and its key, as PEM files PREFIXcert.pem and PREFIXkey.pem in
// `dir`.
inline void WriteSelfSignedPair(const TempDir& dir, const std::string& prefix = "") {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    ASSERT_NE(key, nullptr);
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1");
    X509_add_ext(cert, san, -1);
    X509_EXTENSION_free(san);
    ASSERT_GT(X509_sign(cert, key, EVP_sha256()), 0);
    FILE* certFile = fopen((dir / (prefix + "cert.pem")).c_str(), "w");
    FILE* keyFile = fopen((dir / (prefix + "key.pem")).c_str(), "w");
    PEM_write_X509(certFile, cert);
    PEM_write_PrivateKey(keyFile, key, nullptr, nullptr, 0, nullptr, nullptr);
    fclose(certFile);
    fclose(keyFile);
    X509_free(cert);
    EVP_PKEY_free(key);
}

namespace http = boost::beast::http;

// One keep-alive connection to a local service, with a deadline on every exchange.
class Connection {
  public:
    // `source`, when set, is the local address to connect from (another peer to the service).
    explicit Connection(uint16_t port, const std::string& source = "") : stream_(io_) {
        stream_.expires_after(std::chrono::seconds(10));
        if (!source.empty()) {
            stream_.socket().open(boost::asio::ip::tcp::v4());
            stream_.socket().bind(boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address(source), 0));
        }
        stream_.connect(boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port));
    }

    http::response<http::string_body> Request(http::verb method, const std::string& target,
                                              const std::string& body = "") {
        http::request<http::string_body> request{method, target, 11};
        request.set(http::field::host, "127.0.0.1");
        request.set(http::field::content_type, "application/json");
        request.body() = body;
        request.prepare_payload();
        stream_.expires_after(std::chrono::seconds(10));
        http::write(stream_, request);
        return Read();
    }
    http::response<http::string_body> Put(const std::string& device, const std::string& body) {
        return Request(http::verb::put, "/leaderboard/2/" + device + "/", body);
    }
    // Sends bytes as they are and reads one answer.
    http::response<http::string_body> Raw(const std::string& bytes) {
        stream_.expires_after(std::chrono::seconds(10));
        boost::asio::write(stream_.socket(), boost::asio::buffer(bytes));
        return Read();
    }
    void Send(const std::string& bytes) { boost::asio::write(stream_.socket(), boost::asio::buffer(bytes)); }
    // Whether the service closes the connection within `limit`, sending nothing more.
    bool ClosedWithin(std::chrono::milliseconds limit) {
        stream_.expires_after(limit);
        char byte;
        boost::beast::error_code ec;
        stream_.read_some(boost::asio::buffer(&byte, 1), ec);
        return ec == boost::asio::error::eof || ec == boost::asio::error::connection_reset;
    }

  private:
    http::response<http::string_body> Read() {
        http::response<http::string_body> response;
        http::read(stream_, buffer_, response);
        return response;
    }

    boost::asio::io_context io_;
    boost::beast::tcp_stream stream_;
    boost::beast::flat_buffer buffer_;
};

}  // namespace quorvane::server::testing
