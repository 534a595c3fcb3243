#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>

#include <cstdio>
#include <exception>
#include <memory>
#include <thread>

#include "CommandLine.h"
#include "EmbeddedStore.h"
#include "HttpServer.h"
#include "RedisStore.h"

using namespace quorvane::server;

int main(int argc, char** argv) {
    std::string error;
    auto config = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!config) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return 2;
    }
    if (config->help) {
        std::fputs(Usage(), stdout);
        return 0;
    }
    try {
        std::unique_ptr<Store> store;
        if (config->store.rfind("sqlite:", 0) == 0) {
            store = std::make_unique<EmbeddedStore>(config->store.substr(7), config->service.topCount);
        } else {
            store = std::make_unique<RedisStore>(config->store.substr(6), config->service.topCount);
        }
        Metrics metrics;
        LeaderboardService service(*store, config->service, metrics);
        HttpServer server(service, config->http);

        // SIGTERM and SIGINT stop the service gracefully; a thread of its own waits for them.
        boost::asio::io_context signals;
        boost::asio::signal_set set(signals, SIGTERM, SIGINT);
        set.async_wait([&](const boost::system::error_code& ec, int) {
            if (!ec) {
                std::fprintf(stderr, "quorvane-leaderboard: stopping\n");
                server.Stop();
            }
        });
        std::thread waiter([&] { signals.run(); });

        std::printf("quorvane-leaderboard: listening on %s:%u (%s, store %s, %u threads, %llu players)\n",
                    config->http.host.c_str(), server.Port(),
                    config->http.certificateFile.empty() ? "http" : "https", config->store.c_str(),
                    config->http.threads, static_cast<unsigned long long>(store->PlayerCount()));
        if (!config->http.webRoot.empty()) {
            std::printf("quorvane-leaderboard: serving the web game from %s\n", config->http.webRoot.c_str());
        }
        std::fflush(stdout);
        server.Run();
        store->Close();
        signals.stop();
        waiter.join();
        std::fprintf(stderr, "quorvane-leaderboard: stopped\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
