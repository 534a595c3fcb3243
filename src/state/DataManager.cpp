/*
 * Keeps a save record in memory: loads it, repairs it to fit the current catalogue, and offers
 * getters and setters over it. Awake publishes the instance and calls Load, which takes the stored
 * record, its backup or a new one, then sizes, bounds and cleans it before checking for a new day.
 * Several later methods index the lists directly, so Load must come before them. Changes stay in
 * memory until Save, which OnApplicationQuit also calls after stamping the time.
 */
#include "state/DataManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Utf8.h"
#include "online/PlayerName.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "state/Serializer.h"

namespace quorvane {

DataManager* DataManager::instance = nullptr;

namespace {

constexpr float BOOST_CAP = 1800.0f;
constexpr const char* UNREADABLE_KEY_PREFIX = "save.unreadable.";

DateTime Now() {
    return Platform::Get().clock->Now();
}

// An empty or unreadable stamp reads as the fallback.
DateTime ParseOr(const std::string& stamp, DateTime fallback) {
    if (stamp.empty())
        return fallback;
    auto parsed = DateTime::ParseStamp(stamp);
    return parsed ? *parsed : fallback;
}

template <typename T>
void ResizeTo(std::vector<T>& list, size_t n, T fill) {
    list.resize(n, fill);
}

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The first `characters` characters of a UTF-8 text.
std::string FirstCharacters(const std::string& text, size_t characters) {
    // Continuation bytes neither count nor end the cut, so no character is split. With "añb" and
    // 2, a and the lead byte of ñ bring seen to 2, the second byte of ñ is passed over, and b
    // stops the loop at index 3, leaving "añ". A shorter text comes back whole.
    size_t at = 0;
    for (size_t seen = 0; at < text.size(); ++at) {
        if (!IsContinuationByte(text[at]) && seen++ == characters) {
            break;
        }
    }
    return text.substr(0, at);
}

// What the player is told when the store could not bring the latest save back; nothing when it could.
std::optional<std::string> RestoreProblem(const PreferenceRestore& restore) {
    using Latest = PreferenceRestore::Latest;
    if (restore.latest == Latest::Loaded) {
        return std::nullopt;
    }
    if (restore.previousLoaded) {
        switch (restore.latest) {
            case Latest::Missing:
                return "Your latest save was missing. Your previous save was loaded.";
            case Latest::Damaged:
                return "Your latest save was damaged. It was kept aside and your previous save was loaded.";
            default:
                return "Your latest save could not be opened. It was kept aside and your previous save "
                       "was loaded.";
        }
    }
    // Reached when neither save was loaded. The shared ending fits each case: with the latest
    // missing, "It" means the damaged earlier save, otherwise the latest one.
    constexpr const char* NEW_GAME = " It was kept aside and a new game was started.";
    switch (restore.latest) {
        case Latest::Missing:
            return std::string("Your latest save was missing and the one before was damaged.") + NEW_GAME;
        case Latest::Damaged:
            return std::string("Your save was damaged and no earlier save could be read.") + NEW_GAME;
        default:
            return std::string("Your save could not be opened and no earlier save could be read.") + NEW_GAME;
    }
}

}  // namespace

DataManager::~DataManager() {
    // A later DataManager's Awake may have taken the pointer over; then it must be left alone.
    if (instance == this)
        instance = nullptr;
}

void DataManager::Awake() {
    instance = this;
    Load();
}

// tierCount takes effect at the next Load, which sizes the tier lists by this value. The result
// must be at least 1, because the bounds use n - 1 as their top index.
int DataManager::CatalogueLength() const {
    if (tierCount > 0)
        return tierCount;
    return Data::DEFAULT_TIER_COUNT;
}

// The order matters: RepairTierArrays gives the optional lists a value before RepairAmounts
// dereferences them, and KeepWithinBounds turns negative and NaN boosts into 0 before
// RepairAmounts looks for infinite ones. The day check comes last and goes by the stored
// lastOnline, which Load itself does not update.
void DataManager::Load() {
    data = LoadStoredRecord();
    const int n = CatalogueLength();
    RepairTierArrays(n);
    KeepWithinBounds(n);
    RepairAmounts();
    RepairUsername();
    if (!IsToday(data.lastOnline))
        OnNewDay();
}

Data DataManager::LoadStoredRecord() {
    Platform& platform = Platform::Get();
    PreferenceStore& store = *platform.preferences;
    // The store's own report comes first; an unreadable record below says more and replaces it.
    loadProblem = RestoreProblem(store.Restored());
    // No stored text is not an error here: a default Data is returned and loadProblem keeps
    // whatever the store reported.
    auto text = store.GetString(SAVE_KEY);
    if (!text)
        return Data();
    auto result = Serializer::Decode(*text);
    if (result.ok)
        return std::move(result.data);

    // Keep the unreadable text under a key no later save writes, then fall back to the last good save.
    std::string aside = KeepAside(store, *text);
    platform.log->Warning("The saved game could not be read (" + result.error + "); it is kept under \"" +
                          aside + "\".");
    // A backup equal to the refused text would fail in the same way, so it is neither tried nor
    // kept a second time.
    if (auto backup = store.GetBackupString(SAVE_KEY); backup && *backup != *text) {
        auto previous = Serializer::Decode(*backup);
        if (previous.ok) {
            platform.log->Warning("The previous save was loaded instead.");
            loadProblem = "Your save could not be read. It was kept aside and your previous save was loaded.";
            return std::move(previous.data);
        }
        // The backup is replaced by the next flush: its text is kept as well.
        std::string backupAside = KeepAside(store, *backup);
        platform.log->Warning("The previous save could not be read either (" + previous.error +
                              "); it is kept under \"" + backupAside + "\".");
    }
    platform.log->Warning("No readable earlier save exists; a new game starts.");
    loadProblem = "Your save could not be read. It was kept aside and a new game was started.";
    return Data();
}

// Tries save.unreadable.1, then 2 and so on, stopping at the first key that is free or already
// holds this text. Other texts kept earlier are not overwritten, and a start that meets the same
// bad save again adds no copy. Returns the key for the log message.
std::string DataManager::KeepAside(PreferenceStore& store, const std::string& text) {
    for (int i = 1;; ++i) {
        std::string key = UNREADABLE_KEY_PREFIX + std::to_string(i);
        auto kept = store.GetString(key);
        if (!kept) {
            store.SetString(key, text);
            return key;
        }
        if (*kept == text)
            return key;  // kept by an earlier start already
    }
}

void DataManager::RepairTierArrays(int n) {
    for (auto* array : {&data.tiersBought, &data.tierAmountGotCount, &data.tierTaskRedeemed}) {
        // An absent or empty list becomes n zeros. Another wrong length is cut or filled up: with
        // n = 10, a list of 8 keeps its counts and gains two zeros, and one of 12 loses its last
        // two.
        if (!array->has_value() || (*array)->empty()) {
            *array = std::vector<int32_t>(n, 0);
        } else if (static_cast<int>((*array)->size()) != n) {
            (*array)->resize(n, 0);
        }
    }
}

void DataManager::KeepWithinBounds(int n) {
    // A record from an older, newer or damaged game must not break the board: twelve entries per spot
    // list, tiers the catalogue holds, counters the daily features can index.
    ResizeTo(data.tiersOwned, Data::SPOT_COUNT, Data::EMPTY_SPOT);
    ResizeTo(data.specialsOwned, Data::SPOT_COUNT, false);
    ResizeTo(data.boxesOnBoard, Data::SPOT_COUNT, Data::EMPTY_SPOT);
    ResizeTo(data.goldenBoxesOnBoard, Data::SPOT_COUNT, Data::EMPTY_SPOT);
    // With n = 10, a stored -3 becomes EMPTY_SPOT, 7 stays and 12 becomes 9, so a tier past the
    // catalogue's end turns into the highest one instead of vanishing.
    auto tierOrEmpty = [n](int32_t tier) { return tier < 0 ? Data::EMPTY_SPOT : std::min(tier, n - 1); };
    for (int i = 0; i < Data::SPOT_COUNT; ++i) {
        data.tiersOwned[i] = tierOrEmpty(data.tiersOwned[i]);
        data.boxesOnBoard[i] = tierOrEmpty(data.boxesOnBoard[i]);
        data.goldenBoxesOnBoard[i] = tierOrEmpty(data.goldenBoxesOnBoard[i]);
        // Tested after the tier was bounded, so a spot that has just become empty loses its
        // special mark too.
        if (data.tiersOwned[i] == Data::EMPTY_SPOT)
            data.specialsOwned[i] = false;
    }
    // highestTier counts from 0, so n - 1 is its top; GetHighestTier adds 1 for callers. The
    // streak range of 0 to 6 matches the wrap in SetLastDaily.
    data.highestTier = std::clamp(data.highestTier, 0, n - 1);
    data.dailyRewardStreak = std::clamp(data.dailyRewardStreak, 0, 6);
    data.spinsToday = std::clamp(data.spinsToday, 0, 3);
    data.pendingGoldenBoxes = std::max(data.pendingGoldenBoxes, 0);
    // NaN boost times would never run down.
    if (!(data.doubleRewardDuration >= 0))
        data.doubleRewardDuration = 0;
    if (!(data.quintupleRewardDuration >= 0))
        data.quintupleRewardDuration = 0;
}

void DataManager::RepairAmounts() {
    Log& log = *Platform::Get().log;
    // An amount that is not a number would stay so for ever: nothing would ever be affordable again.
    for (auto [amount, name] : {std::pair{&data.coins, "coins"}, std::pair{&data.earnings, "earnings"}}) {
        if (!std::isfinite(*amount)) {
            log.Warning(std::string("The saved ") + name + " were not a finite number; they are set to 0.");
            *amount = 0;
        }
    }
    // A count below zero would make prices fall, tasks pay without end, or index before an array.
    for (auto* array : {&data.tiersBought, &data.tierAmountGotCount, &data.tierTaskRedeemed}) {
        for (int32_t& count : **array) {
            count = std::max(count, 0);
        }
    }
    for (int32_t* count : {&data.mergedToday, &data.watchedAdsToday, &data.tutorialStage}) {
        *count = std::max(*count, 0);
    }
    // An endless boost is what the first frame would make of it: the longest one.
    for (float* boost : {&data.doubleRewardDuration, &data.quintupleRewardDuration}) {
        // Only plus infinity can still be found here, because KeepWithinBounds has already made
        // minus infinity 0.
        if (std::isinf(*boost))
            *boost = BOOST_CAP;
    }
}

void DataManager::RepairUsername() {
    std::string& name = data.username;
    if (name.empty()) {
        name = DefaultUsername();
        return;
    }
    Log& log = *Platform::Get().log;
    // The length is cut first, so that PlayerName::Problem judges the shortened name, the one that
    // would be kept.
    if (Utf8::CharacterCount(name) > MAX_USERNAME_CHARACTERS) {
        name = FirstCharacters(name, MAX_USERNAME_CHARACTERS);
        log.Warning("The saved name was longer than " + std::to_string(MAX_USERNAME_CHARACTERS) +
                    " characters; it is cut to \"" + name + "\".");
    }
    // The leaderboard refuses such a name with every request, for ever: a new game's name is taken instead.
    if (const std::string problem = PlayerName::Problem(name); !problem.empty()) {
        const std::string refused = name;
        name = DefaultUsername();
        log.Warning("The saved name \"" + refused + "\" " + problem + ", which the leaderboard refuses; \"" +
                    name + "\" is used instead.");
    }
}

std::string DataManager::DefaultUsername() {
    return "Player_" + std::to_string(Platform::Get().random->Range(100000, 1000000));
}

int32_t DataManager::SaturatedSum(int32_t a, int32_t b) {
    // Added in 64 bits, where two 32-bit values cannot overflow, then clamped: 2147483647 + 1
    // gives 2147483648 and returns 2147483647. Counters thus stop at the top instead of turning
    // negative.
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Describes the first limit d breaks, or returns an empty string when it keeps them all. Only
// upper limits are tested: short or absent lists pass, as Load fills those up. The record is not
// changed.
std::string DataManager::OutOfLimits(const Data& d) {
    if (Utf8::CharacterCount(d.username) > MAX_USERNAME_CHARACTERS) {
        return "the username is longer than " + std::to_string(MAX_USERNAME_CHARACTERS) + " characters";
    }
    const size_t spots = Data::SPOT_COUNT;
    if (d.tiersOwned.size() > spots || d.specialsOwned.size() > spots || d.boxesOnBoard.size() > spots ||
        d.goldenBoxesOnBoard.size() > spots) {
        return "a list of the board holds more than " + std::to_string(spots) + " spots";
    }
    const std::pair<const std::optional<std::vector<int32_t>>*, const char*> arrays[] = {
        {&d.tiersBought, "tiersBought"},
        {&d.tierAmountGotCount, "tierAmountGotCount"},
        {&d.tierTaskRedeemed, "tierTaskRedeemed"}};
    for (auto [array, name] : arrays) {
        if (array->has_value() && (*array)->size() > static_cast<size_t>(MAX_TIER_COUNT)) {
            return std::string(name) + " holds more than " + std::to_string(MAX_TIER_COUNT) + " tiers";
        }
    }
    return "";
}

void DataManager::Save() {
    Serializer::Save(SAVE_KEY, data);
}

// Clears the daily merge and ad tasks. The spin count is left, because GetTodaySpins reads it as 0
// once the last spin was on another day; the per-tier counts run on across days.
void DataManager::OnNewDay() {
    data.mergedToday = 0;
    data.mergeTaskRedeemed = false;
    data.watchedAdsToday = 0;
    data.adsTaskRedeemed = false;
}

void DataManager::Update(float deltaTime) {
    // A frame longer than the time left stops at 0 instead of going negative: 0.01 less 0.016
    // gives 0. The clamp also brings a timer above the cap down to it.
    data.doubleRewardDuration = std::clamp(data.doubleRewardDuration - deltaTime, 0.0f, BOOST_CAP);
    data.quintupleRewardDuration = std::clamp(data.quintupleRewardDuration - deltaTime, 0.0f, BOOST_CAP);
}

void DataManager::OnApplicationQuit() {
    // The stamp must be set before the save, or the stored record would keep the earlier time.
    SetLastOnline();
    Save();
}

double DataManager::GetCoins() {
    // The flag changes what is reported, not the stored balance, so turning it off brings the real
    // coins back.
    return D().unlimitedMoney ? std::numeric_limits<double>::max() : D().coins;
}

void DataManager::AddCoins(double amount) {
    // A negative amount lowers coins and leaves earnings alone: 100 coins and -30 give 70, with
    // earnings as before. earnings therefore sums income only.
    D().coins += amount;
    if (amount > 0)
        D().earnings += amount;
}

int32_t DataManager::GetGems() {
    return D().unlimitedMoney ? std::numeric_limits<int32_t>::max() : D().gems;
}

void DataManager::AddGems(int32_t amount) {
    D().gems = SaturatedSum(D().gems, amount);
    // Called after the new total is stored, so a listener that reads the gems sees it. The
    // argument is the requested amount, even when the total stopped at the limit.
    if (gemsChanged)
        gemsChanged(amount);
}

void DataManager::AddGoldenBoxes(int32_t amount) {
    D().pendingGoldenBoxes = SaturatedSum(D().pendingGoldenBoxes, amount);
}
std::vector<int32_t>& DataManager::GetTiers() {
    return D().tiersOwned;
}
int32_t DataManager::GetHighestTier() {
    return D().highestTier + 1;
}
void DataManager::SetLastOnline() {
    // Never backwards: a clock set back before a start must not let the next forward jump pay again.
    const DateTime now = Now();
    // A stamp that cannot be read is replaced; a stored time later than now stays until the clock
    // has caught up with it.
    if (auto stored = DateTime::ParseStamp(D().lastOnline); stored && *stored > now) {
        return;
    }
    D().lastOnline = now.ToStamp();
}
DateTime DataManager::GetLastOnline() {
    // Falls back to the current time, so a record without a usable stamp shows no time away. The
    // getters for redeemed rewards fall back to a default DateTime instead.
    return ParseOr(D().lastOnline, Now());
}
DateTime DataManager::GetLastDailyReward() {
    return ParseOr(D().lastDailyRewardRedeemed, DateTime());
}

void DataManager::SetLastDaily() {
    // The streak runs from 0 to 6: 5 becomes 6, and 6 returns to 0. Whether a day was missed is
    // not looked at here.
    D().dailyRewardStreak = D().dailyRewardStreak < 6 ? D().dailyRewardStreak + 1 : 0;
    D().lastDailyRewardRedeemed = Now().ToStamp();
}

DateTime DataManager::GetLastSpin() {
    return ParseOr(D().lastSpinRedeemed, DateTime());
}
void DataManager::SetLastSpin() {
    D().lastSpinRedeemed = Now().ToStamp();
}

int32_t DataManager::GetTodaySpins() const {
    // spinsToday belongs to the date of the last spin; on another date the stored number is stale
    // and counts as 0, without being changed.
    return IsToday(data.lastSpinRedeemed) ? data.spinsToday : 0;
}

bool DataManager::IsToday(const std::string& stamp) {
    // Compares calendar dates, not elapsed hours: at 00:01, a stamp from 23:59 is no longer today.
    // An unreadable stamp counts as not today, so Load then starts a new day.
    const std::optional<DateTime> when = DateTime::ParseStamp(stamp);
    return when.has_value() && when->SameDate(Now());
}

bool DataManager::PremiumRedeemedToday() {
    return IsToday(D().lastPremiumRedeemed);
}

DateTime DataManager::GetLastPremiumRedeemed() {
    return ParseOr(D().lastPremiumRedeemed, DateTime());
}
void DataManager::SetLastPremiumRedeemed() {
    D().lastPremiumRedeemed = Now().ToStamp();
}
float DataManager::GetDoubleDuration() {
    return D().doubleRewardDuration;
}
float DataManager::GetQuintupleDuration() {
    return D().quintupleRewardDuration;
}

void DataManager::AddDoubleDuration(float duration) {
    // Time past the cap is lost: 1700 plus 300 gives 1800.
    D().doubleRewardDuration = std::clamp(D().doubleRewardDuration + duration, 0.0f, BOOST_CAP);
}

void DataManager::AddQuintupleDuration(float duration) {
    D().quintupleRewardDuration += duration;
}
int32_t DataManager::GetTutorialStage() {
    return D().tutorialStage;
}
void DataManager::GoToNextTutorialStage() {
    D().tutorialStage = SaturatedSum(D().tutorialStage, 1);
}
int32_t DataManager::GetTodayMerged() {
    return D().mergedToday;
}
void DataManager::IncrementTodayMerges() {
    D().mergedToday = SaturatedSum(D().mergedToday, 1);
}
void DataManager::SetTodayMergesRedeemed() {
    D().mergeTaskRedeemed = true;
}
int32_t DataManager::GetTodayAdsWatched() {
    return D().watchedAdsToday;
}
void DataManager::IncrementTodayAds() {
    D().watchedAdsToday = SaturatedSum(D().watchedAdsToday, 1);
}
void DataManager::SetTodayAdsRedeemed() {
    D().adsTaskRedeemed = true;
}
int32_t DataManager::GetTimesBoughtTier(int32_t tier) {
    const auto& bought = D().tiersBought;
    // The load step sizes this list to the catalogue; a record without it has bought nothing.
    if (!bought || tier < 0 || static_cast<size_t>(tier) >= bought->size()) {
        return 0;
    }
    return (*bought)[static_cast<size_t>(tier)];
}
int32_t DataManager::GetTimesReceivedTier(int32_t level) {
    // level must lie between 0 and the catalogue length minus 1, and Load must have run: this
    // method and the four after it index the per-tier lists directly.
    return (*D().tierAmountGotCount)[level];
}
void DataManager::IncrementLevelMerge(int32_t level) {
    int32_t& count = (*D().tierAmountGotCount)[level];
    count = SaturatedSum(count, 1);
}
void DataManager::ResetAchievementProgress(int32_t level) {
    (*D().tierAmountGotCount)[level] = 0;
}
int32_t DataManager::GetTaskTierRedeemed(int32_t level) {
    return (*D().tierTaskRedeemed)[level];
}
void DataManager::IncrementAchievementLevel(int32_t level) {
    // Raises the redeemed level and leaves the progress count as it is; ResetAchievementProgress
    // clears that in a separate call.
    int32_t& redeemed = (*D().tierTaskRedeemed)[level];
    redeemed = SaturatedSum(redeemed, 1);
}
double DataManager::GetEarnings() {
    return D().earnings;
}
std::string DataManager::GetUsername() {
    return D().username;
}
void DataManager::UpdateUsername(const std::string& newUsername) {
    // Stored as given; RepairUsername applies the length and leaderboard rules when a saved record
    // is next loaded.
    D().username = newUsername;
}

}  // namespace quorvane
