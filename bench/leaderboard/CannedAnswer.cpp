// A stand-in for the leaderboard service on a loopback port that answers every request with the same
// canned body, whatever it holds, so that the game can be measured against answers the real service
// would never send. Stops by itself after a number of requests or seconds.
//
//   quorvane-canned-answer ANSWER_FILE [REQUESTS [SECONDS]]   (defaults: 10 requests, 120 s)
//
// Prints "listening on 127.0.0.1:PORT" once it listens.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Reads one request: its headers and as much body as Content-Length says, for at most a few seconds.
void ReadRequest(int c) {
    std::string request;
    char buf[4096];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{c, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) {
            continue;
        }
        const ssize_t n = recv(c, buf, sizeof buf, 0);
        if (n <= 0) {
            return;
        }
        request.append(buf, static_cast<size_t>(n));
        const size_t end = request.find("\r\n\r\n");
        if (end == std::string::npos) {
            continue;
        }
        size_t length = 0;
        if (const size_t at = request.find("Content-Length: "); at != std::string::npos) {
            length = std::stoul(request.substr(at + 16));
        }
        if (request.size() >= end + 4 + length) {
            return;
        }
    }
}

void SendAll(int c, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = send(c, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        sent += static_cast<size_t>(n);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: quorvane-canned-answer ANSWER_FILE [REQUESTS [SECONDS]]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const int requests = argc > 2 ? std::stoi(argv[2]) : 10;
    const int seconds = argc > 3 ? std::stoi(argv[3]) : 120;
    const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;

    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&a), len) != 0 || listen(fd, 8) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        std::perror("cannot listen on loopback");
        return 1;
    }
    std::printf("listening on 127.0.0.1:%u\n", static_cast<unsigned>(ntohs(a.sin_port)));
    std::fflush(stdout);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (int served = 0; served < requests && std::chrono::steady_clock::now() < end;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 200) <= 0) {
            continue;
        }
        const int c = accept(fd, nullptr, nullptr);
        if (c < 0) {
            continue;
        }
        ReadRequest(c);
        SendAll(c, reply);
        close(c);
        ++served;
    }
    close(fd);
    return 0;
}
