// Feeds requests (method, address, body, peer) through the leaderboard service's handling with a store
// in memory. About half of them carry a score signed with the game's own key code, so that they get past
// the key check to the store and the answer. Each request must be answered exactly once with a known
// status; a JSON answer must parse, and serialised again it must parse to the same value; a correctly
// signed, valid score must be taken.
//
// An input is one byte of flags, then chunks (a length byte and that many bytes, cut short at the end):
//   flags bits 0-2  the method: PUT, PUT, PUT, GET, HEAD, POST, DELETE, or one of the input's own
//         bit 3     1: the address and the body come from the input as they are (peer, address, method
//                   chunks, then the rest is the body); 0: a signed score (peer, device, name, earnings,
//                   extra members, method, address suffix chunks)
//         bit 4     the earnings are the 8 bytes of a double, else whole tenths from up to 4 bytes
//         bit 5     the extra members chunk is spliced into the body's object as it is
//         bit 6     the address suffix chunk replaces "{device}/" after /leaderboard/2/
//         bit 7     the key is signed with another suffix (a wrong key)
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "LeaderboardService.h"
#include "Metrics.h"
#include "PlayerIndex.h"
#include "Store.h"
#include "online/LeaderboardKey.h"
#include "online/PlayerName.h"

namespace {

using quorvane::LeaderboardKey;
using quorvane::PlayerName;
using namespace quorvane::server;
using nlohmann::json;

// Fuzzing-only request key settings.
const std::string SECRET = "fuzzing-secret:only.for~the#fuzz$target%0123456789";
const std::string SUFFIX = "fz01";
constexpr size_t TOP_COUNT = 5;
// Players kept before the ranking starts over, so that a long run stays within its memory.
constexpr size_t MAX_PLAYERS = 4096;

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// Ranks every score at once on the calling thread, as the real stores' ranking threads do.
class MemoryStore : public Store {
  public:
    void Submit(Score score, Done done) override {
        if (index_->Size() >= MAX_PLAYERS) {
            index_ = std::make_unique<PlayerIndex>();
        }
        const uint32_t slot = index_->Apply(score.device, score.name, score.earned);
        SubmitResult result{true, {}, {}};
        result.standing.top = index_->Top(TOP_COUNT);
        result.standing.name = std::string(index_->Name(slot));
        result.standing.earned = index_->Earned(slot);
        result.standing.ranking = index_->Ranking(slot);
        done(std::move(result));
    }
    uint64_t PlayerCount() override { return index_->Size(); }

  private:
    std::unique_ptr<PlayerIndex> index_ = std::make_unique<PlayerIndex>();
};

// The input read front to back.
class Input {
  public:
    Input(const uint8_t* data, size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}

    uint8_t Byte() {
        if (rest_.empty()) {
            return 0;
        }
        const auto b = static_cast<uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return b;
    }
    std::string Chunk() {
        const size_t length = std::min<size_t>(Byte(), rest_.size());
        std::string chunk(rest_.substr(0, length));
        rest_.remove_prefix(length);
        return chunk;
    }
    std::string Rest() {
        std::string all(rest_);
        rest_ = {};
        return all;
    }

  private:
    std::string_view rest_;
};

struct Request {
    std::string method;
    std::string target;
    std::string body;
    std::string peer;
    // Set when the request is a well-formed score under the right key, which the service must take.
    bool mustBeTaken = false;
    std::string name;
};

double Earnings(const std::string& bytes, bool asDouble) {
    if (asDouble) {
        double value = 0.0;
        std::memcpy(&value, bytes.data(), std::min(bytes.size(), sizeof value));
        return value;
    }
    uint32_t tenths = 0;
    for (size_t i = 0; i < bytes.size() && i < 4; ++i) {
        tenths = tenths << 8 | static_cast<uint8_t>(bytes[i]);
    }
    return tenths / 10.0;
}

// A score body signed as the game signs it, for the name and earnings the service will read from it.
Request SignedScore(uint8_t flags, Input& in) {
    Request r;
    r.peer = in.Chunk();
    const std::string device = in.Chunk();
    const std::string rawName = in.Chunk();
    const double earnings = Earnings(in.Chunk(), flags & 0x10);
    const std::string extra = in.Chunk();
    const std::string method = in.Chunk();
    const std::string suffix = in.Chunk();
    r.method = (flags & 7) == 7 ? method : "";

    // The service reads what the JSON text holds: a name with broken UTF-8 arrives repaired, a NaN or an
    // infinity as null, a double exactly.
    json body = {{"name", rawName}, {"earned", earnings}};
    body = json::parse(body.dump(-1, ' ', false, json::error_handler_t::replace));
    r.name = body["name"].get<std::string>();
    const double read = body["earned"].is_number() ? body["earned"].get<double>() : 0.0;
    const double sent = LeaderboardKey::RoundEarned(read);
    body["key"] = LeaderboardKey::GenerateKey(device, r.name, LeaderboardKey::EarnedText(sent), SECRET,
                                              flags & 0x80 ? "zz99" : SUFFIX);
    r.body = body.dump(-1, ' ', false, json::error_handler_t::replace);
    if (flags & 0x20) {
        r.body.insert(r.body.size() - 1, "," + extra);
    }
    r.target = "/leaderboard/2/" + (flags & 0x40 ? suffix : device + "/");
    r.mustBeTaken = !(flags & 0xE0) && (flags & 7) <= 2 && LeaderboardService::IsValidDevice(device) &&
                    PlayerName::IsValid(r.name) && body["earned"].is_number() &&
                    std::isfinite(read) && read >= 0.0;
    return r;
}

Request AsItIs(uint8_t flags, Input& in) {
    Request r;
    r.peer = in.Chunk();
    r.target = in.Chunk();
    const std::string method = in.Chunk();
    r.method = (flags & 7) == 7 ? method : "";
    r.body = in.Rest();
    return r;
}

bool KnownStatus(unsigned status) {
    for (const unsigned s : {200u, 400u, 403u, 404u, 405u, 429u, 503u}) {
        if (status == s) {
            return true;
        }
    }
    return false;
}

bool HasHeader(const HttpAnswer& answer, std::string_view name) {
    for (const auto& [n, value] : answer.headers) {
        if (n == name && !value.empty()) {
            return true;
        }
    }
    return false;
}

// The answer's JSON body, checked to survive a round trip.
json RoundTripped(const std::string& body) {
    const json parsed = json::parse(body, nullptr, false);
    Require(!parsed.is_discarded() && parsed.is_object());
    const std::string again = parsed.dump();
    const json reparsed = json::parse(again, nullptr, false);
    Require(!reparsed.is_discarded() && reparsed == parsed && reparsed.dump() == again);
    return parsed;
}

void CheckScoreAnswer(const json& answer, const Request& r) {
    const auto& top = answer.at("leaderboard");
    Require(top.is_array() && top.size() <= TOP_COUNT);
    for (const json& entry : top) {
        Require(entry.at("name").is_string() && entry.at("earned").is_string());
    }
    const auto& player = answer.at("player");
    Require(player.at("name") == r.name);
    Require(player.at("ranking").is_number_integer() && player.at("ranking").get<int64_t>() >= 1);
    Require(player.at("earned").is_string());
}

void Check(const Request& r, int calls, HttpAnswer& answer) {
    Require(calls == 1);
    Require(KnownStatus(answer.status));
    if (answer.makeBody) {
        answer.body = answer.makeBody();
    }
    if (answer.status == 429) {
        Require(HasHeader(answer, "Retry-After"));
    }
    if (answer.status == 405) {
        Require(HasHeader(answer, "Allow"));
    }
    if (r.mustBeTaken) {
        Require(answer.status == 200);
    }
    if (answer.contentType != "application/json") {
        Require(r.target == "/metrics" && answer.status == 200);
        return;
    }
    const json parsed = RoundTripped(answer.body);
    if (answer.status != 200) {
        Require(parsed.size() == 1 && parsed.at("error").is_string());
    } else if (r.target == "/healthz") {
        Require(parsed == json{{"status", "ok"}});
    } else {
        CheckScoreAnswer(parsed, r);
    }
}

ServiceOptions Options() {
    ServiceOptions options;
    options.secret = SECRET;
    options.suffix = SUFFIX;
    options.topCount = TOP_COUNT;
    // No limits: a signed score must always be taken, whatever came before it.
    options.deviceLimit = 0;
    options.addressLimit = 0;
    return options;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MemoryStore store;
    static Metrics metrics;
    static LeaderboardService service(store, Options(), metrics);

    Input in(data, size);
    const uint8_t flags = in.Byte();
    Request request = flags & 0x08 ? AsItIs(flags, in) : SignedScore(flags, in);
    static constexpr const char* METHODS[] = {"PUT", "PUT", "PUT", "GET", "HEAD", "POST", "DELETE"};
    if ((flags & 7) != 7) {
        request.method = METHODS[flags & 7];
    }

    int calls = 0;
    HttpAnswer answer;
    service.Handle(request.method, request.target, request.body, request.peer, [&](HttpAnswer a) {
        ++calls;
        answer = std::move(a);
    });
    Check(request, calls, answer);
    return 0;
}
