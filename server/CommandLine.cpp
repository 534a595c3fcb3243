#include "CommandLine.h"

#include <sys/stat.h>

#include <charconv>
#include <map>
#include <thread>

namespace quorvane::server {

namespace {

struct Flag {
    const char* name;
    const char* variable;
};

// Every flag with a value, and the variable that stands in for it.
constexpr Flag FLAGS[] = {
    {"--listen", "QUORVANE_LEADERBOARD_LISTEN"},
    {"--store", "QUORVANE_LEADERBOARD_STORE"},
    {"--threads", "QUORVANE_LEADERBOARD_THREADS"},
    {"--top", "QUORVANE_LEADERBOARD_TOP"},
    {"--device-limit", "QUORVANE_LEADERBOARD_DEVICE_LIMIT"},
    {"--address-limit", "QUORVANE_LEADERBOARD_ADDRESS_LIMIT"},
    {"--timeout-ms", "QUORVANE_LEADERBOARD_TIMEOUT_MS"},
    {"--tls-cert", "QUORVANE_LEADERBOARD_TLS_CERT"},
    {"--tls-key", "QUORVANE_LEADERBOARD_TLS_KEY"},
    {"--web-root", "QUORVANE_LEADERBOARD_WEB_ROOT"},
    {"--allow-origin", "QUORVANE_LEADERBOARD_ALLOW_ORIGIN"},
};

bool ParseNumber(const std::string& text, uint64_t low, uint64_t high, uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end && out >= low && out <= high;
}

bool ParseListen(const std::string& text, HttpOptions& http) {
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        return false;
    }
    std::string host = text.substr(0, colon);
    if (host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    uint64_t port = 0;
    if (!ParseNumber(text.substr(colon + 1), 0, 65535, port)) {
        return false;
    }
    boost::system::error_code ec;
    boost::asio::ip::make_address(host, ec);
    if (ec) {
        return false;
    }
    http.host = host;
    http.port = static_cast<uint16_t>(port);
    return true;
}

// The web game's folder and the other page's origin, checked at the start rather than at the first request.
bool WebSettings(std::map<std::string, std::string>& values, HttpOptions& http, std::string& error) {
    http.webRoot = values.count("--web-root") ? values["--web-root"] : "";
    struct stat info {};
    if (!http.webRoot.empty() && (::stat(http.webRoot.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))) {
        error = "--web-root must name a folder, not \"" + http.webRoot + "\"";
        return false;
    }
    http.allowOrigin = values.count("--allow-origin") ? values["--allow-origin"] : "";
    if (!http.allowOrigin.empty() && !CrossOrigin::IsValidOrigin(http.allowOrigin)) {
        error =
            "--allow-origin must be an origin as a browser sends it (https://host or http://host:port), "
            "not \"" +
            http.allowOrigin + "\"";
        return false;
    }
    return true;
}

}  // namespace

const char* Usage() {
    return "usage: quorvane-leaderboard --store sqlite:PATH|redis:HOST:PORT|redis:unix:PATH [options]\n"
           "\n"
           "  --listen HOST:PORT     address to serve on (default 127.0.0.1:8080)\n"
           "  --store STORE          where scores are kept: a SQLite file, or a Redis server\n"
           "  --threads N            serving threads (default: the number of processors, at most 16)\n"
           "  --top N                players listed in each answer (default 50)\n"
           "  --device-limit N       scores a device may send in a minute, 0 for no limit (default 6)\n"
           "  --address-limit N      requests an address may send in a minute, 0 for no limit (default 600)\n"
           "  --timeout-ms N         time for a whole request, and for an idle connection (default 10000)\n"
           "  --tls-cert FILE        PEM certificate chain; with --tls-key, the service speaks HTTPS\n"
           "  --tls-key FILE         PEM private key\n"
           "  --web-root DIR         also serve the web game's files from DIR (the web build's web/ folder)\n"
           "  --allow-origin ORIGIN  let a page from ORIGIN (https://host[:port]) use the service\n"
           "  --help                 this text\n"
           "\n"
           "Each flag may also come from a variable: QUORVANE_LEADERBOARD_LISTEN, _STORE, _THREADS, _TOP,\n"
           "_DEVICE_LIMIT, _ADDRESS_LIMIT, _TIMEOUT_MS, _TLS_CERT, _TLS_KEY, _WEB_ROOT, _ALLOW_ORIGIN; a "
           "flag\n"
           "wins over its variable.\n"
           "The request key's secret and suffix come from QUORVANE_LEADERBOARD_SECRET and\n"
           "QUORVANE_LEADERBOARD_SUFFIX, or from the files QUORVANE_LEADERBOARD_SECRET_FILE and\n"
           "QUORVANE_LEADERBOARD_SUFFIX_FILE name.\n";
}

std::optional<Configuration> ParseCommandLine(const std::vector<std::string>& args, std::string& error,
                                              const LeaderboardSettings::Lookup& lookup) {
    const LeaderboardSettings::Lookup& find =
        lookup ? lookup : LeaderboardSettings::Lookup(&LeaderboardSettings::FromEnvironment);
    Configuration config;
    std::map<std::string, std::string> values;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            config.help = true;
            return config;
        }
        std::string name = arg;
        std::optional<std::string> value;
        if (const size_t eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        bool known = false;
        for (const Flag& flag : FLAGS) {
            known = known || name == flag.name;
        }
        if (!known) {
            error = "unknown option " + name + " (see --help)";
            return std::nullopt;
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return std::nullopt;
            }
            value = args[++i];
        }
        values[name] = *value;
    }
    for (const Flag& flag : FLAGS) {
        if (values.count(flag.name) == 0) {
            if (auto fromEnvironment = find(flag.variable)) {
                values[flag.name] = *fromEnvironment;
            }
        }
    }

    auto number = [&](const char* flag, uint64_t low, uint64_t high, uint64_t fallback, uint64_t& out) {
        auto it = values.find(flag);
        if (it == values.end()) {
            out = fallback;
            return true;
        }
        if (!ParseNumber(it->second, low, high, out)) {
            error = std::string(flag) + " must be a whole number from " + std::to_string(low) + " to " +
                    std::to_string(high) + ", not \"" + it->second + "\"";
            return false;
        }
        return true;
    };
    uint64_t threads, top, deviceLimit, addressLimit, timeout;
    const uint64_t processors = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    if (!number("--threads", 1, 256, processors, threads) || !number("--top", 1, 1000, 50, top) ||
        !number("--device-limit", 0, 1'000'000, 6, deviceLimit) ||
        !number("--address-limit", 0, 100'000'000, 600, addressLimit) ||
        !number("--timeout-ms", 1, 3'600'000, 10'000, timeout)) {
        return std::nullopt;
    }
    config.http.threads = static_cast<unsigned>(threads);
    config.http.timeout = std::chrono::milliseconds(timeout);
    config.service.topCount = top;
    config.service.deviceLimit = static_cast<uint32_t>(deviceLimit);
    config.service.addressLimit = static_cast<uint32_t>(addressLimit);

    const std::string listen = values.count("--listen") ? values["--listen"] : "127.0.0.1:8080";
    if (!ParseListen(listen, config.http)) {
        error = "--listen must be HOST:PORT with a numeric address, not \"" + listen + "\"";
        return std::nullopt;
    }
    config.store = values.count("--store") ? values["--store"] : "";
    const bool sqlite = config.store.rfind("sqlite:", 0) == 0 && config.store.size() > 7;
    const bool redis = config.store.rfind("redis:", 0) == 0 && config.store.size() > 6;
    if (!sqlite && !redis) {
        error = config.store.empty()
                    ? "--store is missing: sqlite:PATH, redis:HOST:PORT or redis:unix:PATH"
                    : "--store must be sqlite:PATH, redis:HOST:PORT or redis:unix:PATH, not \"" +
                          config.store + "\"";
        return std::nullopt;
    }
    config.http.certificateFile = values.count("--tls-cert") ? values["--tls-cert"] : "";
    config.http.keyFile = values.count("--tls-key") ? values["--tls-key"] : "";
    if (config.http.certificateFile.empty() != config.http.keyFile.empty()) {
        error = "--tls-cert and --tls-key go together";
        return std::nullopt;
    }

    if (!WebSettings(values, config.http, error)) {
        return std::nullopt;
    }

    auto settings = LeaderboardSettings::Load(error, find);
    if (!settings) {
        return std::nullopt;
    }
    config.service.secret = std::move(settings->secret);
    config.service.suffix = std::move(settings->suffix);
    return config;
}

}  // namespace quorvane::server
