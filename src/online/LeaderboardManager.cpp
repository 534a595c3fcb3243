/*
 * Sends the player's signed earnings on a schedule and turns each answer into the ranking panel.
 * Start sets up the repeating UpdateLeaderboard, whose answer comes back through Completed and
 * ends in either UpdateUI or ShowError. The loading view is shown while a request is out, then the
 * list or the error view takes its place. The last good answer stays in currentLeaderboard through
 * later failures, and UpdateUI draws from it alone, so it can run again without a new request.
 */
#include "online/LeaderboardManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <utility>

#include "engine/Element.h"
#include "engine/Scene.h"
#include "engine/ScrollContainer.h"
#include "engine/TemplateRows.h"
#include "engine/Text.h"
#include "online/LeaderboardKey.h"
#include "online/LeaderboardSettings.h"
#include "platform/DeviceIdentity.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "state/DataManager.h"

namespace quorvane {

namespace {

// How fast the loading spinner turns, degrees a second (clockwise).
constexpr float SPINNER_DEGREES_PER_SECOND = -300.0f;

}  // namespace

void LeaderboardManager::Start() {
    // Without settings RemoteUri keeps its value, empty by default, and UpdateLeaderboard then
    // shows the error view instead of sending.
    if (const LeaderboardSettings* settings = Platform::Get().leaderboard) {
        LEADERBOARD_KEY = settings->secret;
        keySuffix = settings->suffix;
        RemoteUri = LeaderboardSettings::RemoteUri(settings->url);
    }
    SetShown(listView, false);
    SetShown(errorView, false);
    SetShown(loadingView, true);
    // The countdown reads this field, not the scheduler, so it must be set from the same delays
    // that Repeat is given.
    nextRequestTime_ = scene->time + FIRST_REQUEST_DELAY;
    scene->scheduler.Repeat(
        FIRST_REQUEST_DELAY, REQUEST_INTERVAL, [this] { UpdateLeaderboard(); }, this);
}

void LeaderboardManager::Update(float deltaTime) {
    if (spinner != nullptr && spinner->IsActiveInHierarchy()) {
        // The remainder keeps the angle within one turn; a float that kept growing would lose
        // precision and the spinner would begin to jerk.
        spinner->rotation = std::fmod(spinner->rotation + SPINNER_DEGREES_PER_SECOND * deltaTime, 360.0f);
    }
    if (nextTryTxt != nullptr && nextTryTxt->IsActiveInHierarchy()) {
        std::string text = NextTryText(nextRequestTime_ - scene->time);
        // The text changes only when the whole second does, so frames in between leave the element
        // untouched.
        if (text != nextTryTxt->text) {
            nextTryTxt->text = std::move(text);
        }
    }
}

// "leaderboard.row12.name" loses its prefix, then the digits "12", and the remaining ".name" is
// found in ROW_PARTS. "leaderboard.row0" and "leaderboard.row01" are refused, as is any other
// ending.
bool LeaderboardManager::IsRowName(std::string_view name) {
    if (name.substr(0, ROW_PREFIX.size()) != ROW_PREFIX) {
        return false;
    }
    name.remove_prefix(ROW_PREFIX.size());
    size_t digits = 0;
    while (digits < name.size() && name[digits] >= '0' && name[digits] <= '9') {
        ++digits;
    }
    // Places count from 1, written without leading zeros.
    if (digits == 0 || name[0] == '0') {
        return false;
    }
    name.remove_prefix(digits);
    return name.empty() || std::find(std::begin(ROW_PARTS), std::end(ROW_PARTS), name) != std::end(ROW_PARTS);
}

std::string LeaderboardManager::NextTryText(double seconds) {
    // Rounding up shows 1 for the last 0.2 seconds, so 0 appears only once the time has come. An
    // overdue try gives a negative number, which is held at 0.
    const auto whole = static_cast<long>(std::ceil(std::max(0.0, seconds)));
    return "Next try in " + std::to_string(whole) + " s";
}

void LeaderboardManager::UpdateLeaderboard() {
    // Set before the early return below, so that the error view counts down to the next run even
    // when nothing was sent.
    nextRequestTime_ = scene->time + REQUEST_INTERVAL;
    SetShown(listView, false);
    SetShown(errorView, false);
    SetShown(loadingView, true);

    const double earned = LeaderboardKey::RoundEarned(DataManager::GetEarnings());
    // Made from the same rounded value that goes into the body, so the text whose length is signed
    // belongs to the number sent.
    const std::string E = LeaderboardKey::EarnedText(earned);
    Platform& platform = Platform::Get();
    HttpClient* http = platform.http;
    if (RemoteUri.empty() || http == nullptr || platform.device == nullptr) {
        ShowError("the leaderboard is not set up", "");
        return;
    }
    const std::string uid = platform.device->DeviceIdentifier();
    PlayerRequest request;
    request.name = DataManager::GetUsername();
    request.earned = earned;
    request.key = GenerateKey(uid, request.name, E, LEADERBOARD_KEY);
    const std::string url = RemoteUri + uid + "/";
    const std::string body = request.ToJson();
    // Dropping the oldest entry first keeps the record at no more than SENT_KEPT requests.
    if (sentRequests.size() == SENT_KEPT) {
        sentRequests.erase(sentRequests.begin());
    }
    sentRequests.push_back(SentRequest{url, body});
    // The callback holds only a weak pointer, so a pending request does not keep `alive_` in
    // being, and the test comes before any use of `this`.
    http->Put(url, body, [this, alive = std::weak_ptr(alive_)](const HttpResult& result) {
        if (!alive.expired()) {
            Completed(result);
        }
    });
}

void LeaderboardManager::Completed(const HttpResult& result) {
    SetShown(loadingView, false);
    if (!result.ok) {
        ShowError(result.error, result.body);
        return;
    }
    std::string error;
    std::optional<Leaderboard> answer = Leaderboard::Parse(result.body, error);
    if (!answer) {
        ShowError(error, result.body);
        return;
    }
    lastAnswer = result.body;
    lastError.clear();
    // The list must be shown before the test below, which would otherwise fail on the list's own
    // state. If a parent is hidden the rows are not rebuilt now, but the answer is already stored
    // for a later UpdateUI.
    SetShown(listView, true);
    currentLeaderboard = std::move(answer);
    if (listView != nullptr && listView->IsActiveInHierarchy()) {
        UpdateUI();
    }
}

// Replaces only `lastError`: the last good answer, its text and the rows stay as they were. The
// response text goes to the log, not to the view.
void LeaderboardManager::ShowError(const std::string& message, const std::string& response) {
    SetShown(loadingView, false);
    lastError = message;
    Log* log = Platform::Get().log;
    if (log != nullptr) {
        log->Info("Error " + message);
        log->Info("Error " + response);
    }
    SetShown(errorView, true);
}

void LeaderboardManager::UpdateUI() {
    if (!currentLeaderboard) {
        return;
    }
    const int32_t listed = ListedPlace(*currentLeaderboard);
    if (content != nullptr && rowTemplate != nullptr) {
        content->RemoveAllRows();
        int32_t p = 1;
        for (const LeaderboardPlayer& entry : currentLeaderboard->leaderboard) {
            Element* row = content->AddRow(*rowTemplate);
            // Named by place, so that each row's texts can be told apart ("leaderboard.row1.name").
            row->name = std::string(ROW_PREFIX) + std::to_string(p);
            TemplateRows::NameParts(*row, rowTemplate->name);
            LeaderboardItem item;
            item.positionTxt = TemplateRows::FindPart<Text>(*row, ROW_POSITION);
            item.nameTxt = TemplateRows::FindPart<Text>(*row, ROW_NAME);
            item.earnedTxt = TemplateRows::FindPart<Text>(*row, ROW_EARNED);
            // Listeners get the row once it and its parts are named, but before SetUp writes this
            // player's texts.
            if (p == listed) {
                onPlayerListed.Invoke(row);
            }
            item.SetUp(p++, entry.name, entry.earned);
        }
    }
    SetShown(ownRow, listed == 0);
    const Player& player = currentLeaderboard->player;
    ownPlayerItem.SetUp(player.ranking, player.name, player.earned);
    if (positionTxt != nullptr) {
        positionTxt->text = std::to_string(player.ranking);
    }
    // Zero means no starting place is known yet, so the first nonzero ranking becomes the base.
    // Starting at 120, a later 95 gives 25 passed, and a fall to 130 gives -10.
    if (startingPosition != 0) {
        // Places are far from the ends of the range, but an answer is outside input: saturate.
        const int64_t passed = static_cast<int64_t>(startingPosition) - player.ranking;
        passedXPlayers = static_cast<int32_t>(std::clamp<int64_t>(passed, INT32_MIN, INT32_MAX));
        if (passedPlayersText != nullptr) {
            passedPlayersText->text =
                "You passed " + std::to_string(passedXPlayers) + " players this session";
        }
    } else {
        startingPosition = player.ranking;
    }
}

int32_t LeaderboardManager::ListedPlace(const Leaderboard& board) {
    const int32_t ranking = board.player.ranking;
    // The lower bound is tested first, so a negative ranking never reaches the cast, where it
    // would become a huge index.
    if (ranking < 1 || static_cast<size_t>(ranking) > board.leaderboard.size()) {
        return 0;
    }
    // Ranking 3 looks at index 2. Parse put both names through PlayerName::ForRow, so they are
    // compared in the same form; a mismatch means the place in the list belongs to someone else.
    return board.leaderboard[static_cast<size_t>(ranking) - 1].name == board.player.name ? ranking : 0;
}

std::string LeaderboardManager::GenerateKey(const std::string& UID, const std::string& Name,
                                            const std::string& Earned, const std::string& key) const {
    return LeaderboardKey::GenerateKey(UID, Name, Earned, key, keySuffix);
}

std::string LeaderboardManager::Encode(const std::string& input, const std::string& strKey) {
    return LeaderboardKey::Encode(input, strKey);
}

}  // namespace quorvane
