#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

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
    // The folder of the web game, served beside the API; none when empty.
    std::string webRoot;
    // The one origin of a page hosted elsewhere that may use the service; none when empty.
    std::string allowOrigin;
    static constexpr size_t HEADER_LIMIT = 8 * 1024;
    static constexpr size_t BODY_LIMIT = 4 * 1024;
};

class SessionBase;

// HTTP/1.1 with keep-alive (Boost.Beast), plain or TLS, in front of the service. Limits the size of
// headers and bodies and the time a request may take; stops gracefully.
class HttpServer {
  public:
    // Binds the address; throws on failure (address in use, unreadable certificate, ...).
    HttpServer(LeaderboardService& service, HttpOptions options);
    ~HttpServer();

    // The bound port (useful when the options asked for port 0).
    uint16_t Port() const { return port_; }
    // Serves on the option's threads until Stop() and every request in flight is answered.
    void Run();
    // Stops taking connections, closes idle ones, lets requests in flight finish. Thread-safe.
    void Stop();

    // Used by the sessions.
    void Register(const std::shared_ptr<SessionBase>& session);
    bool Stopping() const { return stopping_.load(); }
    LeaderboardService& Service() { return service_; }
    const HttpOptions& Options() const { return options_; }
    // The web game's files and the other origin allowed in, when the options name them.
    const WebFront& Web() const { return web_; }

  private:
    void Accept();

    LeaderboardService& service_;
    HttpOptions options_;
    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    std::optional<boost::asio::ssl::context> tls_;
    WebFront web_;
    uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::mutex sessionsMutex_;
    std::vector<std::weak_ptr<SessionBase>> sessions_;
};

}  // namespace quorvane::server
