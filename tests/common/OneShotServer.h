#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>

namespace quorvane::test {

// A loopback listener that takes one request and answers it with a canned reply (or never, when the
// reply is empty), then closes. It keeps what it read so that a test can look at the request.
class OneShotServer {
  public:
    explicit OneShotServer(std::string reply) : reply_(std::move(reply)) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (bind(fd_, reinterpret_cast<sockaddr*>(&a), len) != 0 || listen(fd_, 1) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
            throw std::runtime_error("cannot listen on loopback");
        }
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~OneShotServer() {
        stop_ = true;
        shutdown(fd_, SHUT_RDWR);
        thread_.join();
        close(fd_);
    }

    // The server's address, as a leaderboard's base address or a proxy setting names it.
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // A device's leaderboard address on the server, under another name of this computer if asked.
    std::string Url(const std::string& host = "127.0.0.1") const {
        return "http://" + host + ":" + std::to_string(port_) + "/leaderboard/2/dev/";
    }
    // Whether a client connected.
    bool Asked() const { return asked_; }
    // The request as it arrived, once the server is done with it.
    std::string Request() {
        thread_.join();
        thread_ = std::thread([] {});
        return request_;
    }

  private:
    void Serve() {
        const int c = accept(fd_, nullptr, nullptr);
        if (c < 0) {
            return;
        }
        asked_ = true;
        timeval tv{0, 100000};
        setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        char buf[4096];
        // Reads the headers and as much of the body as Content-Length says.
        while (!stop_) {
            const ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n > 0) {
                request_.append(buf, static_cast<size_t>(n));
            }
            const size_t end = request_.find("\r\n\r\n");
            const size_t lengthAt = request_.find("Content-Length: ");
            if (end != std::string::npos && lengthAt != std::string::npos &&
                request_.size() >= end + 4 + std::stoul(request_.substr(lengthAt + 16))) {
                break;
            }
        }
        if (!reply_.empty()) {
            size_t sent = 0;
            while (sent < reply_.size()) {
                const ssize_t n = send(c, reply_.data() + sent, reply_.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) {
                    break;
                }
                sent += static_cast<size_t>(n);
            }
        } else {
            while (!stop_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        close(c);
    }

    std::string reply_;
    int fd_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> asked_{false};
    std::string request_;
    std::thread thread_;
};

// An HTTP/1.1 answer with that status and JSON body, closing the connection.
inline std::string Reply(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) +
           " X\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace quorvane::test
