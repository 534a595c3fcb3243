#include "HttpServer.h"

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <algorithm>
#include <thread>

namespace quorvane::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

class SessionBase {
  public:
    virtual ~SessionBase() = default;
    // Closes the connection if it waits for a new request; otherwise it closes after its answer.
    virtual void CloseIfIdle() = 0;
};

namespace {

template <class Stream>
class Session : public SessionBase, public std::enable_shared_from_this<Session<Stream>> {
  public:
    Session(HttpServer& server, Stream stream, std::string peer)
        : server_(server), stream_(std::move(stream)), peer_(std::move(peer)) {}

    void Start() {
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
        parser_.emplace();
        parser_->header_limit(HttpOptions::HEADER_LIMIT);
        parser_->body_limit(HttpOptions::BODY_LIMIT);
        reading_ = true;
        beast::get_lowest_layer(stream_).expires_after(server_.Options().timeout);
        http::async_read(
            stream_, buffer_, *parser_,
            [self = this->shared_from_this()](beast::error_code ec, size_t) { self->OnRead(ec); });
    }

    void OnRead(beast::error_code ec) {
        reading_ = false;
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
        auto guard = asio::make_work_guard(stream_.get_executor());
        server_.Service().Handle(
            request.method_string(), request.target(), request.body(), peer_,
            [self = this->shared_from_this(), keepAlive, head,
             origin = std::string(request[http::field::origin]),
             guard = std::move(guard)](HttpAnswer answer) mutable {
                // The session goes along with the answer: the store's thread, which
                // may let go of this callback only after the service has stopped,
                // keeps no part in it (its timer must end before the service does).
                const auto executor = self->stream_.get_executor();
                asio::post(executor, [self = std::move(self), keepAlive, head, answer = std::move(answer),
                                      origin = std::move(origin), guard = std::move(guard)]() mutable {
                    if (answer.makeBody) {
                        answer.body = answer.makeBody();
                    }
                    if (head) {
                        answer.body.clear();
                    }
                    self->server_.Web().Mark(origin, answer);
                    self->Write(std::move(answer), keepAlive);
                });
            });
    }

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
    Stream stream_;
    std::string peer_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    bool reading_ = false;
    beast::error_code ignored_;
};

}  // namespace

HttpServer::HttpServer(LeaderboardService& service, HttpOptions options)
    : service_(service),
      options_(std::move(options)),
      acceptor_(asio::make_strand(io_)),
      web_(options_.webRoot, options_.allowOrigin) {
    if (!options_.certificateFile.empty() || !options_.keyFile.empty()) {
        tls_.emplace(asio::ssl::context::tls_server);
        tls_->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                          asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                          asio::ssl::context::no_tlsv1_1 | asio::ssl::context::single_dh_use);
        tls_->use_certificate_chain_file(options_.certificateFile);
        tls_->use_private_key_file(options_.keyFile, asio::ssl::context::pem);
    }
    const tcp::endpoint endpoint(asio::ip::make_address(options_.host), options_.port);
    acceptor_.open(endpoint.protocol());
    acceptor_.set_option(asio::socket_base::reuse_address(true));
    acceptor_.bind(endpoint);
    acceptor_.listen(asio::socket_base::max_listen_connections);
    port_ = acceptor_.local_endpoint().port();
}

HttpServer::~HttpServer() = default;

void HttpServer::Register(const std::shared_ptr<SessionBase>& session) {
    std::lock_guard lock(sessionsMutex_);
    // Forgotten sessions leave expired entries; sweep them now and then.
    if (sessions_.size() > 64 && sessions_.size() % 64 == 0) {
        std::erase_if(sessions_, [](const std::weak_ptr<SessionBase>& s) { return s.expired(); });
    }
    sessions_.push_back(session);
}

void HttpServer::Accept() {
    acceptor_.async_accept(asio::make_strand(io_), [this](beast::error_code ec, tcp::socket socket) {
        if (ec) {
            if (ec == asio::error::operation_aborted || !acceptor_.is_open()) {
                return;
            }
            return Accept();  // e.g. out of file descriptors: keep serving the connections there are
        }
        beast::error_code peerError;
        const auto remote = socket.remote_endpoint(peerError);
        std::string peer = peerError ? std::string("unknown") : remote.address().to_string();
        socket.set_option(tcp::no_delay(true), peerError);
        std::shared_ptr<SessionBase> session;
        if (tls_) {
            auto s = std::make_shared<Session<beast::ssl_stream<beast::tcp_stream>>>(
                *this, beast::ssl_stream<beast::tcp_stream>(beast::tcp_stream(std::move(socket)), *tls_),
                std::move(peer));
            s->Start();
            session = s;
        } else {
            auto s = std::make_shared<Session<beast::tcp_stream>>(*this, beast::tcp_stream(std::move(socket)),
                                                                  std::move(peer));
            s->Start();
            session = s;
        }
        Register(session);
        Accept();
    });
}

void HttpServer::Run() {
    Accept();
    std::vector<std::thread> threads;
    for (unsigned i = 1; i < std::max(1u, options_.threads); ++i) {
        threads.emplace_back([this] { io_.run(); });
    }
    io_.run();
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
