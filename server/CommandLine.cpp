/*
 * Builds the service's configuration from flags, environment variables and defaults, in that order
 * of precedence. ParseCommandLine first gathers raw strings into one map keyed by flag name, so a
 * value from a variable passes the same checks as one from a flag, and its error names the flag.
 * Numbers, listen address, store, TLS files and web settings are then checked in turn, and the
 * first problem ends the parse with one line in `error`. StoreHostProblem is a separate, later
 * step that asks the resolver, and it relies on a store setting that has already passed the parse.
 */
#include "CommandLine.h"

#include <netdb.h>

#include <cctype>
#include <sys/stat.h>

#include <charconv>
#include <map>
#include <thread>

namespace quorvane::server {

namespace {

// One table serves both to recognise an option and to find its variable, so a new flag with a
// value needs a row here as well as the code that reads it. --help takes no value and is handled
// apart.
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
    {"--new-device-limit", "QUORVANE_LEADERBOARD_NEW_DEVICE_LIMIT"},
    {"--timeout-ms", "QUORVANE_LEADERBOARD_TIMEOUT_MS"},
    {"--connections-per-address", "QUORVANE_LEADERBOARD_CONNECTIONS_PER_ADDRESS"},
    {"--tls-cert", "QUORVANE_LEADERBOARD_TLS_CERT"},
    {"--tls-key", "QUORVANE_LEADERBOARD_TLS_KEY"},
    {"--access-log", "QUORVANE_LEADERBOARD_ACCESS_LOG"},
    {"--web-root", "QUORVANE_LEADERBOARD_WEB_ROOT"},
    {"--allow-origin", "QUORVANE_LEADERBOARD_ALLOW_ORIGIN"},
};

// Takes plain decimal digits only: from_chars accepts no leading space and no sign for an unsigned
// type, and `ptr == end` refuses a tail as in "80x". A number too large for 64 bits fails through
// `ec`. `out` may be written even when the result is false (70000 against a limit of 65535), so
// callers must use it only on true.
bool ParseNumber(const std::string& text, uint64_t low, uint64_t high, uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end && out >= low && out <= high;
}

// A host name as DNS spells one (letters, digits and hyphens in dot-separated labels), or an address.
bool IsHostName(const std::string& host) {
    // Tried first because an IPv6 address such as "::1" holds colons, which the label check below
    // refuses.
    boost::system::error_code ec;
    boost::asio::ip::make_address(host, ec);
    if (!ec) {
        return true;
    }
    if (host.empty() || host.size() > 253) {
        return false;
    }
    size_t label = 0;
    // Runs one step past the last character so that the final label is checked like those before a
    // dot.
    for (size_t i = 0; i <= host.size(); ++i) {
        if (i == host.size() || host[i] == '.') {
            // `label` is the length of the label just ended, so `i - label` is its first character
            // and `i - 1` its last. The zero test must come first: for ".a" it stops at i = 0,
            // before `host[i - 1]` would read ahead of the string. In "a-.b" the first label ends
            // at i = 2 with length 2, and the hyphen at index 1 refuses it.
            if (label == 0 || label > 63 || host[i - 1] == '-' || host[i - label] == '-') {
                return false;
            }
            label = 0;
        } else if (std::isalnum(static_cast<unsigned char>(host[i])) || host[i] == '-') {
            ++label;
        } else {
            return false;
        }
    }
    return true;
}

// Why `store` cannot name a store ("" when it can): sqlite:PATH, redis:HOST:PORT or redis:unix:PATH.
std::string StoreProblem(const std::string& store) {
    constexpr const char* FORMS = "sqlite:PATH, redis:HOST:PORT or redis:unix:PATH";
    if (store.rfind("sqlite:", 0) == 0) {
        return store.size() > 7 ? "" : "the SQLite file's path is missing (sqlite:PATH)";
    }
    // Must come before the plain "redis:" case, which would otherwise take "unix" for a host and
    // the path for a port.
    if (store.rfind("redis:unix:", 0) == 0) {
        return store.size() > 11 ? "" : "the Redis socket's path is missing (redis:unix:PATH)";
    }
    if (store.rfind("redis:", 0) != 0) {
        return std::string("must be ") + FORMS;
    }
    const std::string address = store.substr(6);
    // The last colon parts host from port, so the colons inside an IPv6 address stay with the
    // host: "[::1]:6379" gives "[::1]" and "6379".
    const size_t colon = address.rfind(':');
    if (colon == std::string::npos) {
        return "the Redis port is missing (redis:HOST:PORT)";
    }
    std::string host = address.substr(0, colon);
    // An empty pair of brackets is left as it is, and IsHostName then refuses it.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    if (host.empty()) {
        return "the Redis host is missing (redis:HOST:PORT)";
    }
    if (!IsHostName(host)) {
        return "the Redis host \"" + host + "\" is neither a host name nor an address";
    }
    uint64_t port = 0;
    // Port 0 is refused here, unlike in ParseListen, since a client cannot connect to it.
    if (!ParseNumber(address.substr(colon + 1), 1, 65535, port)) {
        return "the Redis port must be a whole number from 1 to 65535, not \"" + address.substr(colon + 1) +
               "\"";
    }
    return "";
}

// Accepts a numeric address only, so "localhost:8080" is refused. `http` is written after the last
// check and stays untouched on failure.
bool ParseListen(const std::string& text, HttpOptions& http) {
    const size_t colon = text.rfind(':');
    // Refusing a colon at 0 also ensures that `host` is not empty when front() and back() are
    // called on it.
    if (colon == std::string::npos || colon == 0) {
        return false;
    }
    std::string host = text.substr(0, colon);
    if (host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    uint64_t port = 0;
    // Port 0 is allowed: binding to it lets the system pick a free port.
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
    // An empty setting skips the check and leaves the folder unset. stat follows symbolic links,
    // so a link to a folder passes.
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

// The defaults and limits in this text are written out by hand. Change them together with the
// numbers in ParseCommandLine, and the names with FLAGS.
const char* Usage() {
    return "usage: quorvane-leaderboard --store sqlite:PATH|redis:HOST:PORT|redis:unix:PATH [options]\n"
           "\n"
           "  --listen HOST:PORT     address to serve on (default 127.0.0.1:8080)\n"
           "  --store STORE          where scores are kept: a SQLite file, or a Redis server\n"
           "  --threads N            serving threads (default: the number of processors, at most 16)\n"
           "  --top N                players listed in each answer (default 50; at most what keeps an answer\n"
           "                         within the 64 KiB the game reads)\n"
           "  --device-limit N       scores a device may send in a minute, 0 for no limit (default 6)\n"
           "  --address-limit N      requests an address may send in a minute, 0 for no limit (default 600)\n"
           "  --new-device-limit N   devices unseen for 10 minutes an address may bring in a minute, 0 for no\n"
           "                         limit (default 60; needs --device-limit)\n"
           "  --timeout-ms N         time for a whole request, and for an idle connection (default 10000)\n"
           "  --connections-per-address N\n"
           "                         connections one address may hold open, 0 for no cap (default 64)\n"
           "  --tls-cert FILE        PEM certificate chain; with --tls-key, the service speaks HTTPS\n"
           "  --tls-key FILE         PEM private key\n"
           "  --access-log FILE|-    a line per request (time, peer, method, path, status, bytes, seconds)\n"
           "                         appended to FILE, or written to standard output (default: none)\n"
           "  --web-root DIR         also serve the web game's files from DIR (the web build's web/ folder)\n"
           "  --allow-origin ORIGIN  let a page from ORIGIN (https://host[:port]) use the service\n"
           "  --help                 this text\n"
           "\n"
           "Each flag may also come from a variable: QUORVANE_LEADERBOARD_LISTEN, _STORE, _THREADS, _TOP,\n"
           "_DEVICE_LIMIT, _ADDRESS_LIMIT, _NEW_DEVICE_LIMIT, _TIMEOUT_MS, _CONNECTIONS_PER_ADDRESS,\n"
           "_TLS_CERT, _TLS_KEY, _ACCESS_LOG, _WEB_ROOT, _ALLOW_ORIGIN; a flag wins over its variable. SIGHUP\n"
           "reloads the TLS certificate and key and opens the access log file again.\n"
           "The request key's secret and suffix come from QUORVANE_LEADERBOARD_SECRET and\n"
           "QUORVANE_LEADERBOARD_SUFFIX, or from the files QUORVANE_LEADERBOARD_SECRET_FILE and\n"
           "QUORVANE_LEADERBOARD_SUFFIX_FILE name.\n";
}

std::optional<Configuration> ParseCommandLine(const std::vector<std::string>& args, std::string& error,
                                              const LeaderboardSettings::Lookup& lookup) {
    // The conditional makes a temporary, and binding it to this reference keeps it alive until the
    // function returns.
    const LeaderboardSettings::Lookup& find =
        lookup ? lookup : LeaderboardSettings::Lookup(&LeaderboardSettings::FromEnvironment);
    Configuration config;
    std::map<std::string, std::string> values;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Ends the parse at once, so --help works without a store or a secret. A bad option before
        // it is still reported first, and after a flag that awaits its value "--help" is taken as
        // that value.
        if (arg == "--help" || arg == "-h") {
            config.help = true;
            return config;
        }
        std::string name = arg;
        std::optional<std::string> value;
        // Splits at the first '=', so a value may hold more of them: "--web-root=/srv/a=b" gives
        // "/srv/a=b".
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
            // The next argument is taken whatever it looks like, and the increment keeps the loop
            // from reading it again as an option.
            value = args[++i];
        }
        // A flag given twice keeps its last value.
        values[name] = *value;
    }
    for (const Flag& flag : FLAGS) {
        // Presence decides, not content: "--store=" counts as given, so its variable is not looked
        // up.
        if (values.count(flag.name) == 0) {
            if (auto fromEnvironment = find(flag.variable)) {
                values[flag.name] = *fromEnvironment;
            }
        }
    }

    // Reads one numeric setting. A missing flag takes `fallback` as it stands, while a given one
    // must lie within `low` and `high`, so an empty value is an error rather than the default.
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
    // Left unset because a failure in the chain below returns before any of them is read.
    uint64_t threads, top, deviceLimit, addressLimit, timeout, perAddress, newDevices;
    // hardware_concurrency may return 0 when the count is unknown, which becomes 1 here; 64
    // processors become 16. The cap binds the default only, and --threads may go up to 256.
    const uint64_t processors = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    if (!number("--threads", 1, 256, processors, threads) || !number("--top", 1, LeaderboardService::MaxTopCount(), 50, top) ||
        !number("--device-limit", 0, 1'000'000, 6, deviceLimit) ||
        !number("--address-limit", 0, 100'000'000, 600, addressLimit) ||
        !number("--new-device-limit", 0, 1'000'000, 60, newDevices) ||
        !number("--timeout-ms", 1, 3'600'000, 10'000, timeout) ||
        !number("--connections-per-address", 0, 1'000'000, 64, perAddress)) {
        return std::nullopt;
    }
    // The ranges above make the narrowing casts lossless: the largest limit, 100,000,000, fits in
    // 32 bits.
    config.http.threads = static_cast<unsigned>(threads);
    config.http.timeout = std::chrono::milliseconds(timeout);
    config.http.connectionsPerAddress = static_cast<uint32_t>(perAddress);
    config.service.topCount = top;
    config.service.deviceLimit = static_cast<uint32_t>(deviceLimit);
    config.service.addressLimit = static_cast<uint32_t>(addressLimit);
    config.service.newDeviceLimit = static_cast<uint32_t>(newDevices);

    // The default is a loopback address, so other machines reach the service only when --listen
    // says so. It goes through the same parser as a given value.
    const std::string listen = values.count("--listen") ? values["--listen"] : "127.0.0.1:8080";
    if (!ParseListen(listen, config.http)) {
        error = "--listen must be HOST:PORT with a numeric address, not \"" + listen + "\"";
        return std::nullopt;
    }
    config.store = values.count("--store") ? values["--store"] : "";
    if (config.store.empty()) {
        error = "--store is missing: sqlite:PATH, redis:HOST:PORT or redis:unix:PATH";
        return std::nullopt;
    }
    if (const std::string problem = StoreProblem(config.store); !problem.empty()) {
        error = "--store \"" + config.store + "\": " + problem;
        return std::nullopt;
    }
    config.http.certificateFile = values.count("--tls-cert") ? values["--tls-cert"] : "";
    config.http.keyFile = values.count("--tls-key") ? values["--tls-key"] : "";
    config.http.accessLog = values.count("--access-log") ? values["--access-log"] : "";
    // True when exactly one of the two is set. With both empty the parse goes on without TLS.
    if (config.http.certificateFile.empty() != config.http.keyFile.empty()) {
        error = "--tls-cert and --tls-key go together";
        return std::nullopt;
    }

    if (!WebSettings(values, config.http, error)) {
        return std::nullopt;
    }

    // Uses the same `find` as the flags, so a caller's own lookup covers the secret and suffix
    // too. No message is set on failure here because Load is handed `error`.
    auto settings = LeaderboardSettings::Load(error, find);
    if (!settings) {
        return std::nullopt;
    }
    config.service.secret = std::move(settings->secret);
    config.service.suffix = std::move(settings->suffix);
    return config;
}

std::string StoreHostProblem(const Configuration& config) {
    if (config.store.rfind("redis:", 0) != 0 || config.store.rfind("redis:unix:", 0) == 0) {
        return "";
    }
    // The 6 is the length of "redis:". For "redis:[::1]:6379" the last colon is at 11, so 5
    // characters are taken, "[::1]", and the brackets go next. Without the form StoreProblem
    // ensures, the length could wrap round.
    std::string host = config.store.substr(6, config.store.rfind(':') - 6);
    if (host.size() > 2 && host.front() == '[') {
        host = host.substr(1, host.size() - 2);
    }
    // Zeroed hints leave the address family open, so a host with only IPv4 or only IPv6 addresses
    // is found. The socket type keeps the resolver from listing an address once per type.
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int status = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    // The addresses themselves are not used; the status alone decides.
    if (found != nullptr) {
        freeaddrinfo(found);
    }
    // Only a name the resolver says does not exist is a mistake in the setting; a resolver that cannot be
    // asked now may answer on the next start.
    if (status == EAI_NONAME) {
        return "--store \"" + config.store + "\": the Redis host \"" + host + "\" is not known";
    }
    return "";
}

}  // namespace quorvane::server
