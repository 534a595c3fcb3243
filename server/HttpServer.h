#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/ssl/context.hpp>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "AccessLog.h"
#include "ConnectionTable.h"
#include "LeaderboardService.h"
#include "WebFront.h"

namespace quorvane::server {

struct HttpOptions {
    std::string host = "127.0.0.1";
    uint16_t port = 8080;
    unsigned threads = 4;
    // A whole request must arrive within this time, and an idle connection is closed after it.
    std::chrono::milliseconds timeout{10000};
    // PEM files; TLS is on when both are set.
    std::string certificateFile;
    std::string keyFile;
    // Where a line per request goes: a file, "-" for standard output, "" for nowhere.
    std::string accessLog;
    // Connections one peer address may hold open at once; 0 for no cap.
    uint32_t connectionsPerAddress = 64;
    // The folder of the web game, served beside the API; none when empty.
    std::string webRoot;
    // The one origin of a page hosted elsewhere that may use the service; none when empty.
    std::string allowOrigin;
    static constexpr size_t HEADER_LIMIT = 8 * 1024;
    static constexpr size_t BODY_LIMIT = 4 * 1024;
};

class SessionBase;

// HTTP/1.1 with keep-alive (Boost.Beast), plain or TLS, in front of the service. Limits the size of
// headers and bodies and the time a request may take; stops gracefully. Each serving thread runs an
// event loop of its own, and each connection stays on the loop that accepted it for its whole life.
class HttpServer {
  public:
    // Binds the address; throws on failure: SettingError for a setting that cannot work (a certificate
    // that cannot be read, an address not on this host), runtime_error otherwise (address in use).
    HttpServer(LeaderboardService& service, HttpOptions options);
    ~HttpServer();

    // Throws SettingError when the options' certificate chain and key cannot serve, before anything
    // else is opened.
    static void CheckTls(const HttpOptions& options);

    // Raises the soft limit of open descriptors to the hard one, so that a unit's LimitNOFILE is all there
    // is to size. The limit in force afterwards.
    static uint64_t RaiseDescriptorLimit();

    // The bound port (useful when the options asked for port 0).
    uint16_t Port() const { return port_; }
    // Serves on the option's threads until Stop() and every request in flight is answered.
    void Run();
    // Stops taking connections, closes idle ones, lets requests in flight finish. Thread-safe.
    void Stop();
    // Reads the certificate chain and key again, for the connections that come next; "" when done (or
    // when the service speaks plain HTTP), else why the pair in use stays. Thread-safe.
    std::string ReloadTls();

    // Opens the access log file again by its name (after a rotation moved it); "" when done or when
    // there is no access log, else why the file in use stays. Thread-safe.
    std::string ReopenAccessLog();

    // Used by the sessions.
    void Register(const std::shared_ptr<SessionBase>& session);
    void LogAccess(std::string_view peer, std::string_view method, std::string_view target, unsigned status,
                   uint64_t bytes, std::chrono::nanoseconds elapsed);
    bool Stopping() const { return stopping_.load(); }
    LeaderboardService& Service() { return service_; }
    const HttpOptions& Options() const { return options_; }
    // The web game's files and the other origin allowed in, when the options name them.
    const WebFront& Web() const { return web_; }

  private:
    void Accept();
    // Out of descriptors: turns away the connections that wait, and accepts again a little later.
    void PauseAccepting();
    void TurnAwayWaiting();

    LeaderboardService& service_;
    HttpOptions options_;
    using WorkGuard = boost::asio::executor_work_guard<boost::asio::io_context::executor_type>;
    // One loop per serving thread: a connection's handlers then never meet another thread's, so none of
    // them waits on a lock or hands its work over to another thread.
    std::vector<std::unique_ptr<boost::asio::io_context>> loops_;
    // Keep every loop running until Stop(), whether or not it has a connection.
    std::vector<WorkGuard> serving_;
    // The loop the next connection goes to.
    size_t nextLoop_ = 0;
    boost::asio::ip::tcp::acceptor acceptor_;
    // Each TLS connection keeps the context it began with, so a reload never pulls one from under it.
    std::mutex tlsMutex_;
    std::shared_ptr<boost::asio::ssl::context> tls_;
    boost::asio::steady_timer acceptRetry_;
    std::chrono::milliseconds acceptPause_{0};
    // Held so that, out of descriptors, one can be let go to accept a waiting connection and close it.
    int spareDescriptor_ = -1;
    std::shared_ptr<ConnectionTable> connections_;
    std::unique_ptr<AccessLog> accessLog_;
    WebFront web_;
    uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::mutex sessionsMutex_;
    std::vector<std::weak_ptr<SessionBase>> sessions_;
};

}  // namespace quorvane::server
