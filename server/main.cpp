/*
 * Runs an operator's command, or starts the service and keeps it up until a signal stops it. The
 * store, the metrics, the service and the server are built in that order, each used by a later
 * one, and are destroyed in reverse. The main thread runs the server while a second thread handles
 * signals. Exit status 2 stands for settings or a held store that a restart would not cure, 1 for
 * other failures.
 */
#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>

#include <csignal>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <thread>

#include "CommandLine.h"
#include "EmbeddedStore.h"
#include "HttpServer.h"
#include "RedisStore.h"
#include "SettingError.h"
#include "StoreTools.h"

using namespace quorvane::server;

int main(int argc, char** argv) {
    // Commands are recognized before the options are parsed, as they have a syntax of their own.
    // The vector starts at argv[1], so args[0] is the command.
    if (argc > 1 && StoreTools::IsCommand(argv[1])) {
        return StoreTools::Run(std::vector<std::string>(argv + 1, argv + argc));
    }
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
    if (const std::string problem = StoreHostProblem(*config); !problem.empty()) {
        std::fprintf(stderr, "error: %s\n", problem.c_str());
        return 2;
    }
    HttpServer::RaiseDescriptorLimit();
    // A peer that goes away (a client, Redis) is an error on that connection, never the end of the service.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        // Checked before the store is opened, so that a bad TLS setting ends the start without
        // touching the store.
        HttpServer::CheckTls(config->http);
        std::unique_ptr<Store> store;
        if (config->store.rfind("sqlite:", 0) == 0) {
            store = std::make_unique<EmbeddedStore>(config->store.substr(7), config->service.topCount);
        } else {
            // Drops the 6 characters of "redis:", as substr(7) above drops "sqlite:".
            store = std::make_unique<RedisStore>(config->store.substr(6), config->service.topCount);
        }
        Metrics metrics;
        LeaderboardService service(*store, config->service, metrics);
        HttpServer server(service, config->http);

        // SIGTERM and SIGINT stop the service gracefully, SIGHUP reloads the TLS pair; a thread of its own
        // waits for them.
        boost::asio::io_context signals;
        boost::asio::signal_set set(signals, SIGTERM, SIGINT, SIGHUP);
        // A named std::function, because one async_wait delivers one signal and the handler has to
        // pass itself on again for the next.
        std::function<void(const boost::system::error_code&, int)> onSignal =
            [&](const boost::system::error_code& ec, int signal) {
                // The wait was cancelled, so it is not started again.
                if (ec) {
                    return;
                }
                if (signal != SIGHUP) {
                    std::fprintf(stderr, "quorvane-leaderboard: stopping\n");
                    server.Stop();
                    // Returns without a new wait, so the io_context runs out of work and the
                    // waiter's run() ends.
                    return;
                }
                if (const std::string problem = server.ReloadTls(); !problem.empty()) {
                    std::fprintf(stderr, "quorvane-leaderboard: warning: the TLS pair in use stays: %s\n",
                                 problem.c_str());
                } else if (!config->http.certificateFile.empty()) {
                    std::fprintf(stderr, "quorvane-leaderboard: reloaded the TLS certificate and key\n");
                }
                // SIGHUP also reopens the access log, whether or not the TLS reload worked.
                if (const std::string problem = server.ReopenAccessLog(); !problem.empty()) {
                    std::fprintf(stderr, "quorvane-leaderboard: warning: the access log file in use stays: %s\n",
                                 problem.c_str());
                }
                set.async_wait(onSignal);
            };
        set.async_wait(onSignal);
        std::thread waiter([&] { signals.run(); });

        std::printf("quorvane-leaderboard: listening on %s:%u (%s, store %s, %u threads, %llu players)\n",
                    config->http.host.c_str(), server.Port(),
                    config->http.certificateFile.empty() ? "http" : "https", config->store.c_str(),
                    config->http.threads, static_cast<unsigned long long>(store->PlayerCount()));
        if (!config->http.webRoot.empty()) {
            std::printf("quorvane-leaderboard: serving the web game from %s\n", config->http.webRoot.c_str());
        }
        // Output to a pipe or a file is buffered, and the lines above would otherwise stay unseen
        // while the server runs.
        std::fflush(stdout);
        server.Run();
        // Closed after the server has finished, and before the objects that its callbacks may use
        // are destroyed.
        store->Close();
        // Ends the waiter even if the server returned without a signal; join() would otherwise
        // wait for one.
        signals.stop();
        waiter.join();
        std::fprintf(stderr, "quorvane-leaderboard: stopped\n");
    } catch (const SettingError& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 2;
    } catch (const StoreLocked& e) {
        // Starting again changes nothing while the other service runs.
        std::fprintf(stderr, "error: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
