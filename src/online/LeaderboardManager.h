#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "online/LeaderboardItem.h"
#include "online/LeaderboardRecords.h"

namespace quorvane {

class Element;
struct HttpResult;
class ScrollContainer;
class Text;

// The online ranking by lifetime earnings: once a minute it sends the player's name and earnings to the
// leaderboard service and shows the top of the ranking, the player's own place and how many places
// they climbed in this run.
class LeaderboardManager : public Component {
  public:
    // The one leaderboard manager of the game scene; set when it is created.
    static inline LeaderboardManager* instance = nullptr;

    // Seconds from the start to the first request, and between requests.
    static constexpr float FIRST_REQUEST_DELAY = 0.1f;
    static constexpr float REQUEST_INTERVAL = 60.0f;
    // Roles of the row template's parts, by which each row's copy finds them.
    static constexpr const char* ROW_POSITION = "position";
    static constexpr const char* ROW_NAME = "name";
    static constexpr const char* ROW_EARNED = "earned";
    // Each listed row is named ROW_PREFIX and its place ("leaderboard.row1"), its parts after it with
    // these endings ("leaderboard.row1.name").
    static constexpr std::string_view ROW_PREFIX = "leaderboard.row";
    static constexpr std::string_view ROW_PARTS[] = {".position", ".name", ".earned"};
    // How many sent requests the manager remembers for the runner's dump.
    static constexpr size_t SENT_KEPT = 20;

    // The secret, the four-letter suffix of the request key and the service address (ending in
    // "/leaderboard/2/"); taken from the platform's settings when the manager starts.
    std::string LEADERBOARD_KEY;
    std::string keySuffix;
    std::string RemoteUri;
    // The last answer received; none before the first.
    std::optional<Leaderboard> currentLeaderboard;

    // Scene elements: the row template and the list, the own row, the place, the three views.
    Element* rowTemplate = nullptr;
    ScrollContainer* content = nullptr;
    LeaderboardItem ownPlayerItem;
    // The own row's element: shown only while the player is not among the listed rows, so that the
    // player appears once.
    Element* ownRow = nullptr;
    // Told with the listed row that is the player's, each time the rows are rebuilt; the scene marks it.
    Event<Element*> onPlayerListed;
    Text* positionTxt = nullptr;
    Element* listView = nullptr;
    Element* errorView = nullptr;
    Element* loadingView = nullptr;
    // The error view's countdown to the next try, and the loading view's spinner.
    Text* nextTryTxt = nullptr;
    Element* spinner = nullptr;

    int32_t startingPosition = 0;
    int32_t passedXPlayers = 0;
    Text* passedPlayersText = nullptr;

    // What the manager sent and heard, for the headless runner's dump.
    struct SentRequest {
        std::string url;
        std::string body;
    };
    std::vector<SentRequest> sentRequests;
    // The last answer's text, or the last error's message ("" before the first completion).
    std::string lastAnswer;
    std::string lastError;

    ~LeaderboardManager() override {
        if (instance == this) {
            instance = nullptr;
        }
    }
    void Awake() override { instance = this; }
    // Shows the loading view and starts the requests: the first after 0.1 s, then one every 60 s.
    void Start() override;
    // Turns the spinner and counts the next try down.
    void Update(float deltaTime) override;

    // Builds and sends the request.
    void UpdateLeaderboard();
    // Rebuilds the panel from currentLeaderboard.
    void UpdateUI();
    // The request key: the message Name + UID + the number of characters of Earned + the suffix, signed
    // with `key`.
    std::string GenerateKey(const std::string& UID, const std::string& Name, const std::string& Earned,
                            const std::string& key) const;
    // HMAC-SHA1 of `input` under `strKey`, 40 lower-case hexadecimal digits.
    static std::string Encode(const std::string& input, const std::string& strKey);

    // The place of the listed row that is the player (the player's own place and name), or 0 when the
    // player is not listed.
    static int32_t ListedPlace(const Leaderboard& board);

    // Whether `name` is one a listed row or a part of it gets once an answer lists that many players.
    static bool IsRowName(std::string_view name);

    // The text of the error view's countdown for a next try `seconds` away.
    static std::string NextTryText(double seconds);

  private:
    void Completed(const HttpResult& result);
    void ShowError(const std::string& message, const std::string& response);
    double nextRequestTime_ = 0;
    // Lives as long as the manager: an answer that arrives after the manager's scene has ended finds it
    // gone and is dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quorvane
