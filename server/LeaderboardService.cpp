/*
 * Turns an HTTP request into an answer: a health check, a metrics page, or a signed score that is
 * checked, rate limited and ranked by the store. Handle routes by target and wraps the caller's
 * callback so that answers are counted and timed; HandleScore then runs checks that end at the
 * first failure. An accepted score continues in the store's callback, which leaves the JSON to be
 * built later through makeBody. The rendered player list is cached per thread, so building answers
 * takes no lock here.
 */
#include "LeaderboardService.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cfloat>
#include <climits>
#include <cmath>

#include "ShortNumberText.h"
#include "online/LeaderboardKey.h"
#include "online/PlayerName.h"

namespace quorvane::server {

namespace {

constexpr std::string_view SCORE_PREFIX = "/leaderboard/2/";

// Returns the text quoted and escaped. Bytes that are not valid UTF-8 become the replacement
// character, where the library's default handler would throw; other non-ASCII text stays as it is.
std::string JsonText(std::string_view text) {
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The listed players as JSON, rebuilt only when the store hands out a new list.
struct RenderedTop {
    // Compared for identity only and not read through; the list itself is kept by `held`.
    const void* list = nullptr;
    std::string json;
};

// The reference points into this thread's cache, and the next call on the same thread may
// overwrite it, so copy the text before rendering another list.
const std::string& RenderTop(const TopList& top) {
    thread_local RenderedTop cache;
    // Kept alive as long as its text is cached, so that its address cannot be reused for another list.
    thread_local TopList held;
    // A store that builds a new list for every answer (Redis) mostly sends the same players again.
    if (cache.list != top.get() && !(held && *held == *top)) {
        cache.json = "[";
        for (const RankedEntry& entry : *top) {
            // A size of 1 is the opening bracket alone, so the first row gets no comma.
            if (cache.json.size() > 1) {
                cache.json += ',';
            }
            cache.json += "{\"name\":";
            cache.json += JsonText(entry.name);
            cache.json += ",\"earned\":";
            cache.json += JsonText(ShortNumberText(entry.earned));
            cache.json += '}';
        }
        cache.json += ']';
    }
    // Also done when only the contents matched: the next call with this same pointer then skips
    // the comparison of all rows.
    held = top;
    cache.list = top.get();
    return cache.json;
}

// `retryAfter` is the non-zero result of a limiter's Admit, sent as the seconds of Retry-After.
HttpAnswer TooMany(int retryAfter, std::string_view message) {
    HttpAnswer answer = LeaderboardService::Error(429, message);
    answer.headers.emplace_back("Retry-After", std::to_string(retryAfter));
    return answer;
}

}  // namespace

// The limiters read `options_`, not the parameter, which has been moved from by then. This relies
// on `options_` being declared before them in the class.
LeaderboardService::LeaderboardService(Store& store, ServiceOptions options, Metrics& metrics)
    : store_(store),
      options_(std::move(options)),
      metrics_(metrics),
      devices_(options_.deviceLimit, ServiceOptions::DEVICE_KEYS, ServiceOptions::DEVICE_MEMORY),
      addresses_(options_.addressLimit, ServiceOptions::ADDRESS_KEYS),
      newDevices_(options_.newDeviceLimit, ServiceOptions::ADDRESS_KEYS) {}

HttpAnswer LeaderboardService::Error(unsigned status, std::string_view message) {
    HttpAnswer answer;
    answer.status = status;
    answer.body = "{\"error\":" + JsonText(message) + "}";
    return answer;
}

size_t LeaderboardService::MaxTopCount() {
    // The longest row: a name of the most characters, each of the widest UTF-8 (JSON writes them as
    // they are, wider than any escape a valid name can need), and the longest short number text.
    std::string name;
    // This character takes four bytes in UTF-8, the most a character can.
    for (size_t i = 0; i < PlayerName::MAX_CHARACTERS; ++i) {
        name += "\U0001F600";
    }
    double earned = 0.0;
    size_t longest = 0;
    // The starting values round differently as short text, and each is multiplied by 1000 until it
    // overflows to infinity, so that every size of number is tried. DBL_MAX gives a single pass.
    for (double value : {9999.0, 999.49, DBL_MAX}) {
        for (double scaled = value; std::isfinite(scaled); scaled *= 1000.0) {
            if (const size_t length = ShortNumberText(scaled).size(); length > longest) {
                longest = length;
                earned = scaled;
            }
        }
    }
    // An answer grows by one row and a comma with each player listed: measure one and two.
    auto answerBytes = [&](size_t rows) {
        Standing standing;
        standing.top = std::make_shared<const std::vector<RankedEntry>>(rows, RankedEntry{name, earned});
        standing.name = name;
        standing.earned = earned;
        standing.ranking = INT32_MAX;
        return Answer(standing).size();
    };
    const size_t one = answerBytes(1);
    const size_t row = answerBytes(2) - one;
    // The first row is already inside `one`. With one = 200 and row = 100 the result is 1 + 65336
    // / 100 = 654. The test for `one` comes first because the unsigned subtraction would wrap.
    return one > ANSWER_LIMIT ? 0 : 1 + (ANSWER_LIMIT - one) / row;
}

bool LeaderboardService::IsValidDevice(std::string_view device) {
    if (device.size() < 8 || device.size() > 64) {
        return false;
    }
    for (char c : device) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-')) {
            return false;
        }
    }
    return true;
}

// `finish` runs once on each path, here or in the store's callback. For an accepted score the
// latency ends before makeBody runs, so rendering is not part of it.
void LeaderboardService::Handle(std::string_view method, std::string_view target, std::string_view body,
                                std::string_view peer, std::function<void(HttpAnswer)> done) {
    const auto started = std::chrono::steady_clock::now();
    auto finish = [this, started, done = std::move(done)](HttpAnswer answer) {
        metrics_.CountStatus(answer.status);
        metrics_.ObserveLatency(std::chrono::steady_clock::now() - started);
        done(std::move(answer));
    };

    // Answered ahead of the limiters, so probes use up none of their address's requests.
    if (target == "/healthz" || target == "/metrics") {
        if (method != "GET" && method != "HEAD") {
            HttpAnswer answer = Error(405, "use GET here");
            answer.headers.emplace_back("Allow", "GET, HEAD");
            finish(std::move(answer));
            return;
        }
        const StoreStatus status = store_.Status();
        HttpAnswer answer;
        if (target == "/metrics") {
            answer.contentType = "text/plain; version=0.0.4";
            answer.body = metrics_.Render(status);
        } else if (status.healthy) {
            answer.body = "{\"status\":\"ok\"}";
        } else {
            answer.status = 503;
            answer.body = "{\"status\":\"unavailable\",\"reason\":" + JsonText(status.problem) + "}";
        }
        finish(std::move(answer));
        return;
    }

    // The prefix is compared first, so back() is not reached with an empty target. The next slash
    // must also be the last character: in "/leaderboard/2/abcdefgh/" it is found at 23 of 24,
    // while "/leaderboard/2/a/b/" finds one at 16 of 19 and gets a 404.
    if (target.substr(0, SCORE_PREFIX.size()) != SCORE_PREFIX || target.back() != '/' ||
        target.size() == SCORE_PREFIX.size() || target.find('/', SCORE_PREFIX.size()) != target.size() - 1) {
        finish(Error(404, "no such address; scores go to PUT /leaderboard/2/{device}/"));
        return;
    }
    if (method != "PUT") {
        HttpAnswer answer = Error(405, "scores are sent with PUT");
        answer.headers.emplace_back("Allow", "PUT");
        finish(std::move(answer));
        return;
    }
    // Charged before the device and body are looked at, so malformed scores count against the
    // address too; a 404 or 405 does not.
    if (const int wait = addresses_.Admit(peer)) {
        finish(TooMany(wait, "too many requests from this address"));
        return;
    }
    const std::string_view device =
        target.substr(SCORE_PREFIX.size(), target.size() - SCORE_PREFIX.size() - 1);
    HandleScore(device, body, peer, finish);
}

void LeaderboardService::HandleScore(std::string_view device, std::string_view body, std::string_view peer,
                                     const std::function<void(HttpAnswer)>& done) {
    if (!IsValidDevice(device)) {
        done(Error(400, "the device identifier must be 8 to 64 of A-Z, a-z, 0-9, _ and -"));
        return;
    }
    // With exceptions turned off, a syntax error yields a discarded value instead of a throw.
    const nlohmann::json request = nlohmann::json::parse(body, nullptr, false);
    if (request.is_discarded()) {
        done(Error(400, "the body is not JSON"));
        return;
    }
    if (!request.is_object()) {
        done(Error(400, "the body must be a JSON object"));
        return;
    }
    const auto name = request.find("name");
    const auto earned = request.find("earned");
    const auto key = request.find("key");
    if (name == request.end() || !name->is_string()) {
        done(Error(400, "\"name\" must be a string"));
        return;
    }
    if (earned == request.end() || !earned->is_number()) {
        done(Error(400, "\"earned\" must be a number"));
        return;
    }
    if (key == request.end() || !key->is_string()) {
        done(Error(400, "\"key\" must be a string"));
        return;
    }
    const double value = earned->get<double>();
    if (!std::isfinite(value) || value < 0.0) {
        done(Error(400, "\"earned\" must be a finite number, zero or more"));
        return;
    }
    const std::string& playerName = name->get_ref<const std::string&>();
    if (const std::string problem = PlayerName::Problem(playerName); !problem.empty()) {
        metrics_.CountNameRefused();
        done(Error(400,
                   "\"name\" " + problem + "; a name is 1 to " + std::to_string(PlayerName::MAX_CHARACTERS) +
                       " characters of UTF-8, not only blanks, without control or invisible characters"));
        return;
    }
    // The key is checked against the text of the rounded number, and that same rounded number goes
    // to the store, so what is ranked is what the key covers.
    const double sent = LeaderboardKey::RoundEarned(value);
    const std::string expected = LeaderboardKey::GenerateKey(
        device, playerName, LeaderboardKey::EarnedText(sent), options_.secret, options_.suffix);
    if (!LeaderboardKey::KeysEqual(key->get_ref<const std::string&>(), expected)) {
        done(Error(403, "the request key does not match"));
        return;
    }
    // Counted only once the key is right, so nobody can use up another player's requests. Whoever holds
    // the secret can make up devices at will: an address brings only so many new ones a minute, so that
    // one host cannot fill the ranking, nor the limiter's memory, with them.
    if (options_.deviceLimit != 0 && !devices_.Knows(device)) {
        if (const int wait = newDevices_.Admit(peer)) {
            done(TooMany(wait, "too many new devices from this address"));
            return;
        }
    }
    if (const int wait = devices_.Admit(device)) {
        done(TooMany(wait, "too many scores from this device; one a minute is enough"));
        return;
    }
    // The callback may run after this function returns, so it holds its own copy of `done`, and
    // the score owns its strings instead of viewing the request.
    store_.Submit(Score{std::string(device), playerName, sent}, [done, log = storeLog_](SubmitResult result) {
        // Tested before `ok`, so a removed device gets 403 and is not reported as a store failure.
        if (result.barred) {
            done(Error(403, "this device was removed from the leaderboard"));
            return;
        }
        if (!result.ok) {
            // The store's own error goes to the log only; the client gets a general message.
            log->Report(result.error);
            done(Error(503, "the leaderboard is unavailable; try again later"));
            return;
        }
        HttpAnswer answer;
        answer.makeBody = [standing = std::move(result.standing)] { return Answer(standing); };
        done(std::move(answer));
    });
}

std::string LeaderboardService::Answer(const Standing& standing) {
    const std::string& top = RenderTop(standing.top);
    std::string out;
    // The fixed text takes 56 bytes and the ranking up to 10, which leaves 30 for the name's
    // quotes and the earned text.
    out.reserve(top.size() + standing.name.size() + 96);
    out += "{\"leaderboard\":";
    out += top;
    out += ",\"player\":{\"name\":";
    out += JsonText(standing.name);
    out += ",\"ranking\":";
    // The cap keeps the ranking within ten digits, the width MaxTopCount measures with.
    out += std::to_string(standing.ranking > INT32_MAX ? INT32_MAX : standing.ranking);
    out += ",\"earned\":";
    out += JsonText(ShortNumberText(standing.earned));
    out += "}}";
    return out;
}

}  // namespace quorvane::server
