#pragma once

#include <optional>
#include <string>
#include <vector>

#include "HttpServer.h"
#include "LeaderboardService.h"
#include "online/LeaderboardSettings.h"

namespace quorvane::server {

// Everything the service is started with.
struct Configuration {
    HttpOptions http;
    ServiceOptions service;
    // "sqlite:PATH", "redis:HOST:PORT" or "redis:unix:PATH".
    std::string store;
    bool help = false;
};

// The configuration from the flags and, for what they leave out, the environment (`lookup`, the
// process environment by default). Fills `error` with one line and returns nullopt on a bad flag or
// setting; the line never holds the secret.
std::optional<Configuration> ParseCommandLine(const std::vector<std::string>& args, std::string& error,
                                              const LeaderboardSettings::Lookup& lookup = {});

// Why the Redis host of the store setting cannot be found ("" when it can, or when the store is not Redis
// on a host): the resolver's "no such name", which no restart mends.
std::string StoreHostProblem(const Configuration& config);

// The text of --help.
const char* Usage();

}  // namespace quorvane::server
