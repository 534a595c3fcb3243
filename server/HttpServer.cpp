#include "HttpServer.h"

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <algorithm>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <openssl/err.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include "SettingError.h"
#include "platform/FileReader.h"

namespace quorvane::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

class SessionBase {
  public:
    virtual ~SessionBase() = default;
    // Begins the connection: its handshake, if any, and its first read.
    virtual void Start() = 0;
    // Closes the connection if it waits for a new request; otherwise it closes after its answer.
    virtual void CloseIfIdle() = 0;
};

namespace {

template <class Stream>
class Session : public SessionBase, public std::enable_shared_from_this<Session<Stream>> {
  public:
    // `loop` runs the stream's handlers; `keep` is what the stream needs alive while it lives (its TLS
    // context).
    Session(HttpServer& server, asio::io_context& loop, Stream stream, std::string peer,
            ConnectionTable::Slot slot, std::shared_ptr<const void> keep = {})
        : server_(server),
          loop_(loop),
          slot_(std::move(slot)),
          keep_(std::move(keep)),
          stream_(std::move(stream)),
          peer_(std::move(peer)) {}

    void Start() override {
        if constexpr (std::is_same_v<Stream, beast::tcp_stream>) {
            Read();
        } else {
            beast::get_lowest_layer(stream_).expires_after(server_.Options().timeout);
            stream_.async_handshake(asio::ssl::stream_base::server,
                                    [self = this->shared_from_this()](beast::error_code ec) {
                                        if (!ec) {
                                            self->Read();
                                        }
                                    });
        }
    }

    void CloseIfIdle() override {
        // Posted to the session's strand, where reading_ and parser_ change. Idle means that a
        // read is pending and the parser has seen no byte; a session still in its handshake has no
        // parser yet and closes in Read instead.
        asio::post(stream_.get_executor(), [self = this->shared_from_this()] {
            if (self->reading_ && self->parser_ && !self->parser_->got_some()) {
                beast::get_lowest_layer(self->stream_)
                    .socket()
                    .shutdown(tcp::socket::shutdown_both, self->ignored_);
                beast::get_lowest_layer(self->stream_).close();
            }
        });
    }

  private:
    void Read() {
        if (server_.Stopping()) {
            return Close();
        }
        // A parser reads one message only, so each request gets a new one; buffer_ stays, as it
        // may already hold the start of the next request.
        parser_.emplace();
        parser_->header_limit(HttpOptions::HEADER_LIMIT);
        parser_->body_limit(HttpOptions::BODY_LIMIT);
        reading_ = true;
        // One deadline covers the wait and the whole request: with 10 s, a request that starts
        // after 9 s has 1 s left to arrive.
        beast::get_lowest_layer(stream_).expires_after(server_.Options().timeout);
        http::async_read(
            stream_, buffer_, *parser_,
            [self = this->shared_from_this()](beast::error_code ec, size_t) { self->OnRead(ec); });
    }

    void OnRead(beast::error_code ec) {
        reading_ = false;
        readAt_ = std::chrono::steady_clock::now();
        if (parser_->is_header_done()) {
            method_ = parser_->get().method_string();
            path_ = parser_->get().target();
        } else {
            method_.clear();
            path_.clear();
        }
        if (ec == http::error::end_of_stream || ec == asio::error::eof || ec == beast::error::timeout ||
            ec == asio::error::operation_aborted || ec == asio::error::connection_reset ||
            (ec && !parser_->got_some())) {
            return Close();
        }
        if (ec) {
            // The request cannot be read to its end, so the connection cannot carry another one.
            unsigned status = 400;
            std::string message = "the request is not valid HTTP/1.1";
            if (ec == http::error::body_limit) {
                status = 413;
                message = "the body is larger than 4 KiB";
            } else if (ec == http::error::header_limit) {
                status = 431;
                message = "the headers are larger than 8 KiB";
            }
            server_.Service().metrics().CountStatus(status);
            return Write(LeaderboardService::Error(status, message), false);
        }
        auto request = parser_->release();
        const bool keepAlive = request.keep_alive();
        const bool head = request.method() == http::verb::head;
        if (auto answer = server_.Web().Answer(
                {request.method_string(), request.target(), request[http::field::origin],
                 request[http::field::access_control_request_method], request[http::field::accept_encoding],
                 request[http::field::if_none_match]})) {
            server_.Service().metrics().CountStatus(answer->status);
            return Write(std::move(*answer), keepAlive);
        }
        server_.Service().Handle(request.method_string(), request.target(), request.body(), peer_,
                                 Answered(this->shared_from_this(), keepAlive, head,
                                          std::string(request[http::field::origin])));
    }

    // Takes the service's answer to one request over to the connection's loop. A store calls it, and
    // lets go of it, on a thread of its own, maybe after the answer has gone out and the service has been
    // asked to stop: the connection's loop keeps running until that thread is done with every part of the
    // connection (the last of them to end needs the io_context).
    class Answered {
      public:
        Answered(std::shared_ptr<Session> session, bool keepAlive, bool head, std::string origin)
            : work_(asio::make_work_guard(session->loop_)),
              session_(std::move(session)),
              keepAlive_(keepAlive),
              head_(head),
              origin_(std::move(origin)) {}

        void operator()(HttpAnswer answer) {
            if (auto session = std::move(session_)) {
                Post(std::move(session), std::move(answer));
            }
            work_.reset();
        }

      private:
        // Every handle on the loop that the caller's thread takes ends within this call.
        void Post(std::shared_ptr<Session> session, HttpAnswer answer) const {
            auto& stream = session->stream_;
            asio::post(stream.get_executor(), [session = std::move(session), keepAlive = keepAlive_,
                                               head = head_, origin = origin_,
                                               answer = std::move(answer)]() mutable {
                if (answer.makeBody) {
                    answer.body = answer.makeBody();
                }
                if (head) {
                    answer.body.clear();
                }
                // A page of the one other origin allowed in may read the answer.
                session->server_.Web().Mark(origin, answer);
                session->Write(std::move(answer), keepAlive);
            });
        }

        // First, so that it ends last: a callback let go of unanswered ends its connection before the
        // service may stop.
        asio::executor_work_guard<asio::io_context::executor_type> work_;
        std::shared_ptr<Session> session_;
        bool keepAlive_;
        bool head_;
        std::string origin_;
    };

    void Write(HttpAnswer answer, bool keepAlive) {
        auto response = std::make_shared<http::response<http::string_body>>();
        response->version(11);
        response->result(answer.status);
        response->set(http::field::server, "quorvane-leaderboard");
        response->set(http::field::content_type, answer.contentType);
        response->set(http::field::cache_control, "no-store");
        response->body() = std::move(answer.body);
        response->keep_alive(keepAlive && !server_.Stopping());
        response->prepare_payload();
        // After the payload's own length, so that an answer to HEAD can give the length GET would send.
        for (const auto& [name, value] : answer.headers) {
            response->set(name, value);
        }
        beast::get_lowest_layer(stream_).expires_after(server_.Options().timeout);
        http::async_write(stream_, *response,
                          [self = this->shared_from_this(), response](beast::error_code ec, size_t) {
                              self->server_.LogAccess(self->peer_, self->method_, self->path_,
                                                      response->result_int(), response->body().size(),
                                                      std::chrono::steady_clock::now() - self->readAt_);
                              if (ec || !response->keep_alive()) {
                                  return self->Close();
                              }
                              self->Read();
                          });
    }

    void Close() {
        auto& socket = beast::get_lowest_layer(stream_).socket();
        socket.shutdown(tcp::socket::shutdown_send, ignored_);
        beast::get_lowest_layer(stream_).close();
    }

    HttpServer& server_;
    asio::io_context& loop_;
    ConnectionTable::Slot slot_;
    std::shared_ptr<const void> keep_;
    Stream stream_;
    std::string peer_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    bool reading_ = false;
    beast::error_code ignored_;
    // What the access log tells of the request being answered.
    std::string method_;
    std::string path_;
    std::chrono::steady_clock::time_point readAt_;
};

// A certificate chain or key file, read as every file the service reads: never waiting on a pipe, only a
// plain file, never a huge one. Throws with the setting and the reason.
std::string ReadPem(const char* setting, const std::string& path) {
    // A long chain is a few dozen kilobytes.
    constexpr uint64_t MAX_PEM_BYTES = 1 << 20;
    FileReader::Result read = FileReader::Read(path, {MAX_PEM_BYTES, false});
    if (!read.Ok()) {
        throw SettingError(std::string(setting) + ": " + read.error);
    }
    return std::move(read.content);
}

// What OpenSSL says went wrong: the first reason it queued ("no start line", "key values mismatch") names
// the cause, where the code handed back often names only the library that met it ("PEM lib").
std::string TlsReason(const beast::error_code& ec) {
    const char* reason = nullptr;
    while (const unsigned long queued = ERR_get_error()) {
        if (reason == nullptr) {
            reason = ERR_reason_error_string(queued);
        }
    }
    if (reason == nullptr) {
        reason = ERR_reason_error_string(static_cast<unsigned long>(ec.value()));
    }
    return reason != nullptr ? reason : ec.message();
}

// A server context with the options' certificate chain and key; throws SettingError naming the file.
std::shared_ptr<asio::ssl::context> LoadTls(const HttpOptions& options) {
    auto tls = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_server);
    tls->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                     asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                     asio::ssl::context::no_tlsv1_1 | asio::ssl::context::single_dh_use);
    const std::string chain = ReadPem("--tls-cert", options.certificateFile);
    const std::string key = ReadPem("--tls-key", options.keyFile);
    beast::error_code ec;
    tls->use_certificate_chain(asio::buffer(chain), ec);
    if (ec) {
        throw SettingError("--tls-cert: " + options.certificateFile + " is not a PEM certificate chain (" +
                           TlsReason(ec) + ")");
    }
    tls->use_private_key(asio::buffer(key), asio::ssl::context::pem, ec);
    if (ec) {
        throw SettingError("--tls-key: " + options.keyFile + " is not the PEM private key of " +
                           options.certificateFile + " (" + TlsReason(ec) + ")");
    }
    return tls;
}

// One single-threaded event loop for each serving thread.
std::vector<std::unique_ptr<asio::io_context>> MakeLoops(unsigned threads) {
    std::vector<std::unique_ptr<asio::io_context>> loops;
    for (unsigned i = 0; i < std::max(1u, threads); ++i) {
        loops.push_back(std::make_unique<asio::io_context>(1));
    }
    return loops;
}

std::vector<asio::executor_work_guard<asio::io_context::executor_type>> GuardLoops(
    const std::vector<std::unique_ptr<asio::io_context>>& loops) {
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> guards;
    for (const auto& loop : loops) {
        guards.push_back(asio::make_work_guard(*loop));
    }
    return guards;
}

// HOST:PORT as --listen takes it.
std::string ListenText(const HttpOptions& options) {
    const bool v6 = options.host.find(':') != std::string::npos;
    return (v6 ? "[" + options.host + "]" : options.host) + ":" + std::to_string(options.port);
}

}  // namespace

HttpServer::HttpServer(LeaderboardService& service, HttpOptions options)
    : service_(service),
      options_(std::move(options)),
      loops_(MakeLoops(options_.threads)),
      serving_(GuardLoops(loops_)),
      acceptor_(loops_.front()->get_executor()),
      acceptRetry_(acceptor_.get_executor()),
      connections_(std::make_shared<ConnectionTable>(options_.connectionsPerAddress, service_.metrics())),
      web_(options_.webRoot, options_.allowOrigin) {
    if (!options_.certificateFile.empty() || !options_.keyFile.empty()) {
        tls_ = LoadTls(options_);
    }
    if (!options_.accessLog.empty()) {
        accessLog_ = std::make_unique<AccessLog>(options_.accessLog);
    }
    const tcp::endpoint endpoint(asio::ip::make_address(options_.host), options_.port);
    beast::error_code ec;
    acceptor_.open(endpoint.protocol(), ec);
    if (!ec) {
        acceptor_.set_option(asio::socket_base::reuse_address(true), ec);
    }
    if (!ec) {
        acceptor_.bind(endpoint, ec);
    }
    if (ec) {
        const std::string what = "--listen " + ListenText(options_) + ": " + ec.message();
        // An address in use may be free on the next start (an old instance still stopping); an address
        // this host does not have, or a port it may not take, stays so.
        if (ec == boost::system::errc::address_not_available || ec == boost::system::errc::permission_denied) {
            throw SettingError(what);
        }
        throw std::runtime_error(what);
    }
    acceptor_.listen(asio::socket_base::max_listen_connections);
    // Waiting connections are taken without blocking when they are turned away.
    acceptor_.non_blocking(true);
    port_ = acceptor_.local_endpoint().port();
    // Last, so that a constructor that throws leaves nothing open.
    spareDescriptor_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

HttpServer::~HttpServer() {
    if (spareDescriptor_ >= 0) {
        ::close(spareDescriptor_);
    }
}

uint64_t HttpServer::RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return 0;
    }
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) {
            limit = raised;
        }
    }
    return limit.rlim_cur;
}

void HttpServer::Register(const std::shared_ptr<SessionBase>& session) {
    std::lock_guard lock(sessionsMutex_);
    // Forgotten sessions leave expired entries; sweep them now and then.
    if (sessions_.size() > 64 && sessions_.size() % 64 == 0) {
        std::erase_if(sessions_, [](const std::weak_ptr<SessionBase>& s) { return s.expired(); });
    }
    sessions_.push_back(session);
}

void HttpServer::Accept() {
    asio::io_context& loop = *loops_[nextLoop_];
    nextLoop_ = (nextLoop_ + 1) % loops_.size();
    acceptor_.async_accept(loop, [this, &loop](beast::error_code ec, tcp::socket socket) {
        if (ec) {
            if (ec == asio::error::operation_aborted || !acceptor_.is_open()) {
                return;
            }
            if (ec == asio::error::no_descriptors || ec == boost::system::errc::too_many_files_open_in_system ||
                ec == asio::error::no_buffer_space || ec == asio::error::no_memory) {
                return PauseAccepting();
            }
            return Accept();
        }
        acceptPause_ = std::chrono::milliseconds(0);
        beast::error_code peerError;
        const auto remote = socket.remote_endpoint(peerError);
        std::string peer = peerError ? std::string("unknown") : remote.address().to_string();
        std::optional<ConnectionTable::Slot> slot = connections_->Open(peer);
        if (!slot) {
            // The socket closes as it goes.
            return Accept();
        }
        socket.set_option(tcp::no_delay(true), peerError);
        std::shared_ptr<SessionBase> session;
        std::shared_ptr<asio::ssl::context> tls;
        {
            std::lock_guard lock(tlsMutex_);
            tls = tls_;
        }
        if (tls) {
            session = std::make_shared<Session<beast::ssl_stream<beast::tcp_stream>>>(
                *this, loop, beast::ssl_stream<beast::tcp_stream>(beast::tcp_stream(std::move(socket)), *tls),
                std::move(peer), std::move(*slot), tls);
        } else {
            session = std::make_shared<Session<beast::tcp_stream>>(
                *this, loop, beast::tcp_stream(std::move(socket)), std::move(peer), std::move(*slot));
        }
        Register(session);
        // Everything a connection does, its first read or handshake included, runs on its own loop.
        asio::post(loop, [session] { session->Start(); });
        Accept();
    });
}

void HttpServer::CheckTls(const HttpOptions& options) {
    if (!options.certificateFile.empty() || !options.keyFile.empty()) {
        LoadTls(options);
    }
}

std::string HttpServer::ReloadTls() {
    if (options_.certificateFile.empty()) {
        return "";
    }
    try {
        auto fresh = LoadTls(options_);
        std::lock_guard lock(tlsMutex_);
        tls_ = std::move(fresh);
        return "";
    } catch (const SettingError& e) {
        return e.what();
    }
}

void HttpServer::PauseAccepting() {
    service_.metrics().CountAcceptPause();
    TurnAwayWaiting();
    // Accepting again at once would only fail again, burning a processor, until some connection closes.
    constexpr auto FIRST = std::chrono::milliseconds(10);
    constexpr auto LONGEST = std::chrono::milliseconds(500);
    acceptPause_ = std::clamp(acceptPause_ * 2, FIRST, LONGEST);
    acceptRetry_.expires_after(acceptPause_);
    acceptRetry_.async_wait([this](beast::error_code ec) {
        if (!ec && !stopping_.load()) {
            Accept();
        }
    });
}

void HttpServer::TurnAwayWaiting() {
    // Closed at once, a waiting client learns that it must try later rather than hang until it times out.
    constexpr int MOST = 64;
    if (spareDescriptor_ >= 0) {
        ::close(spareDescriptor_);
    }
    for (int i = 0; i < MOST; ++i) {
        const int waiting = ::accept4(acceptor_.native_handle(), nullptr, nullptr, SOCK_CLOEXEC);
        if (waiting < 0) {
            break;
        }
        ::close(waiting);
    }
    spareDescriptor_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

std::string HttpServer::ReopenAccessLog() {
    return accessLog_ ? accessLog_->Reopen() : "";
}

void HttpServer::LogAccess(std::string_view peer, std::string_view method, std::string_view target,
                           unsigned status, uint64_t bytes, std::chrono::nanoseconds elapsed) {
    if (accessLog_) {
        accessLog_->Record(peer, method, target, status, bytes, elapsed);
    }
}

void HttpServer::Run() {
    Accept();
    std::vector<std::thread> threads;
    for (size_t i = 1; i < loops_.size(); ++i) {
        threads.emplace_back([loop = loops_[i].get()] { loop->run(); });
    }
    loops_.front()->run();
    for (auto& t : threads) {
        t.join();
    }
}

void HttpServer::Stop() {
    asio::post(acceptor_.get_executor(), [this] {
        if (stopping_.exchange(true)) {
            return;
        }
        beast::error_code ignored;
        acceptor_.close(ignored);
        acceptRetry_.cancel();
        // Each loop now runs only as long as its connections and the stores' answers to them need it.
        serving_.clear();
        std::vector<std::shared_ptr<SessionBase>> live;
        {
            std::lock_guard lock(sessionsMutex_);
            for (auto& weak : sessions_) {
                if (auto s = weak.lock()) {
                    live.push_back(std::move(s));
                }
            }
            sessions_.clear();
        }
        for (auto& s : live) {
            s->CloseIfIdle();
        }
    });
}

}  // namespace quorvane::server
