/*
 * Starts a DataManager on a test platform whose preferences, clock, random draws and log the tests
 * control, and checks what loading, saving and counting do to the player's record. Most tests put
 * a record or a damaged text in the preferences, set the clock or queue a random draw, and then
 * call StartGame, because loading happens inside Awake. Results are read from the manager's data,
 * through the static DataManager functions that act on the manager started last, or from the store
 * and the log. Flushes matter to the damaged-save tests: a second flush turns the save stored
 * before it into the backup.
 */
#include "state/DataManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "common/TestPlatform.h"
#include "state/Base64.h"
#include "state/Serializer.h"

namespace quorvane {
namespace {

// Members are destroyed in reverse order, so platform, declared first, outlives the manager that
// runs on it. The manager is not handed the platform, yet its loads, stamps and draws all show up
// there.
class DataManagerTest : public ::testing::Test {
  protected:
    // Stores the record as an earlier run would have left it.
    void Store(const Data& d) {
        // Setting the string alone does not store it; the flush does. A failed ASSERT_TRUE here
        // returns from Store only, so the calling test still goes on after recording the failure.
        platform.preferences.SetString("save", Serializer::Encode(d));
        ASSERT_TRUE(platform.preferences.Flush());
    }

    // May be called again within one test to act as a restart. The new manager is built before the
    // old one is destroyed, and tierCount has to be set before Awake, which sizes the per-tier
    // arrays and bounds the saved tiers by it.
    void StartGame(int tiers = 30) {
        manager = std::make_unique<DataManager>();
        manager->tierCount = tiers;
        manager->Awake();
    }

    // The reference belongs to the current manager and dangles after the next StartGame, so tests
    // call this anew each time instead of keeping the result.
    Data& data() { return manager->data; }

    TestPlatform platform;
    std::unique_ptr<DataManager> manager;
};

TEST_F(DataManagerTest, FirstStartIsANewGameThatIsStoredOnQuit) {
    // The queued number is what the next integer draw returns, which makes the default name
    // predictable. The bounds checked below show that the draw asks for a six-digit number.
    platform.random.QueueInt(482913);
    StartGame();
    EXPECT_EQ(data().coins, 10000);
    EXPECT_EQ(data().gems, 20);
    EXPECT_EQ(data().username, "Player_482913");
    ASSERT_EQ(platform.random.draws.size(), 1u);
    EXPECT_EQ(platform.random.draws[0].min, 100000);
    EXPECT_EQ(platform.random.draws[0].max, 1000000);
    EXPECT_EQ(*data().tierAmountGotCount, std::vector<int32_t>(30, 0));
    EXPECT_EQ(*data().tierTaskRedeemed, std::vector<int32_t>(30, 0));
    EXPECT_FALSE(manager->loadProblem);
    // Loading a new game writes nothing by itself: the key appears only once something saves, here
    // the quit.
    EXPECT_FALSE(platform.preferences.HasKey("save"));

    // Quitting stamps lastOnline from the clock and then stores, in that order, since the decoded
    // record must equal the live one, stamp included. The stamp is day first: 05/03/2024 is 5
    // March.
    manager->OnApplicationQuit();
    EXPECT_EQ(data().lastOnline, "05/03/2024 17:04:09");
    ASSERT_TRUE(platform.preferences.Stored().count("save"));
    auto back = Serializer::Decode(platform.preferences.Stored().at("save"));
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(back.data, data());
}

// The values are chosen so that no load step has a reason to touch them: the stamp is on the
// clock's own date, so mergedToday survives, the per-tier arrays already have the default 30
// entries, and the special mark sits on an occupied cell.
TEST_F(DataManagerTest, SavedGameComesBackAsItWas) {
    Data d;
    d.coins = 123456.75;
    d.tiersOwned[5] = 3;
    d.specialsOwned[5] = true;
    d.username = "Ana";
    d.lastOnline = "05/03/2024 10:00:00";
    d.tierAmountGotCount = std::vector<int32_t>(30, 2);
    d.tierTaskRedeemed = std::vector<int32_t>(30, 1);
    d.mergedToday = 7;
    Store(d);
    StartGame();
    EXPECT_EQ(data(), d);
}

// closedAt becomes the saved lastOnline, the five numbers are the clock at the next start, and
// reset tells whether the daily counters must then be back at zero.
struct RolloverCase {
    const char* name;
    const char* closedAt;
    int year, month, day, hour, minute;
    bool reset;
};

// DataManagerTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class DataManagerRollover : public DataManagerTest, public ::testing::WithParamInterface<RolloverCase> {};

TEST_P(DataManagerRollover, DailyCountersFollowTheCalendarDate) {
    const RolloverCase& c = GetParam();
    Data d;
    d.lastOnline = c.closedAt;
    d.mergedToday = 12;
    d.mergeTaskRedeemed = true;
    d.watchedAdsToday = 3;
    d.adsTaskRedeemed = true;
    d.spinsToday = 2;
    d.dailyRewardStreak = 4;
    Store(d);
    // The clock has to be moved before StartGame, because the comparison with lastOnline is made
    // during the load.
    platform.SetNow(c.year, c.month, c.day, c.hour, c.minute);
    StartGame();
    EXPECT_EQ(data().mergedToday, c.reset ? 0 : 12);
    EXPECT_EQ(data().mergeTaskRedeemed, !c.reset);
    EXPECT_EQ(data().watchedAdsToday, c.reset ? 0 : 3);
    EXPECT_EQ(data().adsTaskRedeemed, !c.reset);
    EXPECT_EQ(data().spinsToday, 2);  // the rollover leaves the wheel and the streak alone
    EXPECT_EQ(data().dailyRewardStreak, 4);
}

// The cases rule out shortcuts in comparing dates. Equal day numbers in another month or year
// still count as a new day, and two minutes across midnight are enough, while fifteen hours within
// one date are not. The empty stamp is tried on the 1st because it reads as 1 January of year 1,
// whose day number would match.
INSTANTIATE_TEST_SUITE_P(
    Days, DataManagerRollover,
    ::testing::Values(RolloverCase{"SameDay", "05/03/2024 08:00:00", 2024, 3, 5, 23, 0, false},
                      RolloverCase{"AMonthLaterSameDayNumber", "05/03/2024 17:00:00", 2024, 4, 5, 9, 0, true},
                      RolloverCase{"AYearLaterSameDayAndMonth", "05/03/2024 17:00:00", 2025, 3, 5, 9, 0,
                                   true},
                      RolloverCase{"PastMidnight", "31/03/2024 23:59:00", 2024, 4, 1, 0, 1, true},
                      RolloverCase{"NextDay", "05/03/2024 17:00:00", 2024, 3, 6, 17, 0, true},
                      RolloverCase{"UnreadableStampCountsAsNever", "garbage", 2024, 3, 9, 0, 0, true},
                      RolloverCase{"EmptyStampCountsAsNever", "", 2024, 3, 1, 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataManagerTest, OldRecordIsCompletedByTheLoadStep) {
    // Blank gives a record without the new-game values, as the zero coins at the end confirm, so
    // whatever is filled in below comes from the load step. The two saved tiersBought entries keep
    // their places and 33 zeros follow them to reach 35.
    Data d = Data::Blank();
    d.tiersOwned.assign(12, -1);
    d.specialsOwned.assign(12, false);
    d.boxesOnBoard.assign(12, -1);
    d.goldenBoxesOnBoard.assign(12, -1);
    d.tiersBought = std::vector<int32_t>{4, 3};
    Store(d);
    platform.random.QueueInt(100000);
    StartGame(35);
    EXPECT_EQ(data().username, "Player_100000");
    std::vector<int32_t> bought(35, 0);
    bought[0] = 4;
    bought[1] = 3;
    EXPECT_EQ(*data().tiersBought, bought);
    EXPECT_EQ(*data().tierAmountGotCount, std::vector<int32_t>(35, 0));
    EXPECT_EQ(*data().tierTaskRedeemed, std::vector<int32_t>(35, 0));
    EXPECT_EQ(data().coins, 0);  // a member the stream lacks stays at zero, not the new-game value
}

// Arrays saved for 30 tiers are cut to the 20 of this catalogue, so that a tier index below
// tierCount is also a valid index into each of them.
TEST_F(DataManagerTest, ShrunkCatalogueCutsTheArrays) {
    Data d;
    d.tierAmountGotCount = std::vector<int32_t>(30, 5);
    d.tierTaskRedeemed = std::vector<int32_t>(30, 1);
    Store(d);
    StartGame(20);
    EXPECT_EQ(*data().tiersBought, std::vector<int32_t>(20, 0));
    EXPECT_EQ(*data().tierAmountGotCount, std::vector<int32_t>(20, 5));
    EXPECT_EQ(*data().tierTaskRedeemed, std::vector<int32_t>(20, 1));
}

TEST_F(DataManagerTest, EmptyNameGetsADefaultAtTheNextStart) {
    Data d;
    d.username = "";
    Store(d);
    platform.random.QueueInt(999999);
    StartGame();
    EXPECT_EQ(data().username, "Player_999999");
}

TEST_F(DataManagerTest, RecordOutsideTheBoardsBoundsIsBroughtBack) {
    Data d;
    // With 30 tiers the highest valid tier is 29, so 99 becomes 29. Any negative such as -7
    // becomes -1, the mark of an empty cell, and the list is filled with -1 up to the board's 12
    // cells.
    d.tiersOwned = {0, 99, -7, 2};
    // A special mark holds only on an occupied cell: the third is dropped because its tier became
    // -1, and the fifth because the saved tiers end after four cells.
    d.specialsOwned = {true, true, true, true, true};
    // Both repairs apply here: 14 entries are cut to 12, and each 40 is lowered to 29.
    d.boxesOnBoard.assign(14, 40);
    d.highestTier = 80;
    d.dailyRewardStreak = 9;
    d.spinsToday = -2;
    // NaN compares false with everything, so a plain minimum and maximum test could let it
    // through; it has to come out as 0.
    d.doubleRewardDuration = std::numeric_limits<float>::quiet_NaN();
    Store(d);
    StartGame(30);
    std::vector<int32_t> tiers(12, -1);
    tiers[0] = 0;
    tiers[1] = 29;
    tiers[3] = 2;
    EXPECT_EQ(data().tiersOwned, tiers);
    std::vector<bool> specials(12, false);
    specials[0] = specials[1] = specials[3] = true;
    EXPECT_EQ(data().specialsOwned, specials);
    EXPECT_EQ(data().boxesOnBoard, std::vector<int32_t>(12, 29));
    EXPECT_EQ(data().goldenBoxesOnBoard.size(), 12u);
    EXPECT_EQ(data().highestTier, 29);
    EXPECT_EQ(data().dailyRewardStreak, 6);
    EXPECT_EQ(data().spinsToday, 0);
    EXPECT_EQ(data().doubleRewardDuration, 0);
}

TEST_F(DataManagerTest, UnreadableSaveIsKeptAsideAndTheBackupLoaded) {
    Data good;
    good.coins = 777;
    good.username = "Keeper";
    Store(good);
    // The flush after this line moves the good record into the backup and leaves the torn text as
    // the save, which is the state the load has to recover from.
    platform.preferences.SetString("save", "AAEAAAD/////AQAAAAAAAAAMAgAAAE");  // a torn stream
    ASSERT_TRUE(platform.preferences.Flush());

    StartGame();
    EXPECT_EQ(data().coins, 777);
    EXPECT_EQ(data().username, "Keeper");
    ASSERT_TRUE(manager->loadProblem);
    EXPECT_TRUE(platform.log.Contains("could not be read", true));
    EXPECT_EQ(platform.preferences.GetString("save.unreadable.1"), "AAEAAAD/////AQAAAAAAAAAMAgAAAE");

    // Stores the recovered record as the save again, so that the flush below makes it the backup
    // once more. Without this the second start would have no readable backup to fall back on.
    manager->Save();
    // The next unreadable text goes under a key of its own; the first one stays.
    platform.preferences.SetString("save", "not base64 at all");
    ASSERT_TRUE(platform.preferences.Flush());
    StartGame();
    EXPECT_EQ(data().coins, 777);
    EXPECT_EQ(platform.preferences.GetString("save.unreadable.1"), "AAEAAAD/////AQAAAAAAAAAMAgAAAE");
    EXPECT_EQ(platform.preferences.GetString("save.unreadable.2"), "not base64 at all");
}

TEST_F(DataManagerTest, UnreadableSaveWithoutBackupStartsANewGame) {
    // Replacing the whole store leaves one unreadable save and no earlier flush, hence no backup.
    platform.preferences = MemoryPreferenceStore(MemoryPreferenceStore::Values{{"save", "////"}});
    StartGame();
    EXPECT_EQ(data().coins, 10000);
    ASSERT_TRUE(manager->loadProblem);
    EXPECT_EQ(platform.preferences.GetString("save.unreadable.1"), "////");
    // Saving the new game overwrites the save key but must leave the text kept aside, which is
    // checked in the stored values and not just the live ones.
    manager->Save();
    EXPECT_EQ(platform.preferences.Stored().at("save.unreadable.1"), "////");
}

TEST_F(DataManagerTest, UnreadableBackupIsKeptAsWellBeforeTheNextFlushReplacesIt) {
    platform.preferences.SetString("save", "AAEAAAD/////");  // an earlier torn stream, now the backup
    ASSERT_TRUE(platform.preferences.Flush());
    platform.preferences.SetString("save", "////");
    ASSERT_TRUE(platform.preferences.Flush());

    // Neither text can be read, so both are copied out during the load, the save under number 1
    // and then the backup under number 2. Waiting would lose the backup, since the next flush
    // replaces it.
    StartGame();
    EXPECT_EQ(data().coins, 10000);
    EXPECT_EQ(platform.preferences.GetString("save.unreadable.1"), "////");
    EXPECT_EQ(platform.preferences.GetString("save.unreadable.2"), "AAEAAAD/////");
    EXPECT_TRUE(platform.log.Contains("could not be read either", true));
    manager->Save();
    EXPECT_EQ(platform.preferences.Stored().at("save.unreadable.1"), "////");
    EXPECT_EQ(platform.preferences.Stored().at("save.unreadable.2"), "AAEAAAD/////");
}

TEST_F(DataManagerTest, TextKeptAsideOnceIsNotKeptTwice) {
    platform.preferences.SetString("save", "AAEAAAD/////");
    ASSERT_TRUE(platform.preferences.Flush());
    platform.preferences.SetString("save", "////");
    // This matches the text that is about to become the backup, as if an earlier start had kept
    // it. The load then finds it already there and needs one new key, number 2, for the save
    // alone.
    platform.preferences.SetString("save.unreadable.1", "AAEAAAD/////");
    ASSERT_TRUE(platform.preferences.Flush());

    StartGame();
    EXPECT_EQ(platform.preferences.GetString("save.unreadable.1"), "AAEAAAD/////");
    EXPECT_EQ(platform.preferences.GetString("save.unreadable.2"), "////");
    EXPECT_FALSE(platform.preferences.HasKey("save.unreadable.3"));
}

// A record written by a later version of the game: members this one does not know, a list of another
// length, a shorter per-tier array.
TEST_F(DataManagerTest, RecordOfALaterVersionLoadsAndIsBroughtToThisBoard) {
    // The environment variable wins; otherwise the root is three levels above this source file's
    // path. If the compiler recorded a relative path, that root is relative too and depends on the
    // working directory.
    const char* root = std::getenv("QUORVANE_SOURCE_DIR");
    std::filesystem::path source =
        root ? std::filesystem::path(root)
             : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    std::ifstream in(source / "fuzz/corpus/fuzz_save_record/platform-foreign-members.nrbf", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened yields no bytes, so this stops the test before an empty save
    // could be mistaken for the record under test.
    ASSERT_FALSE(bytes.empty());
    platform.preferences =
        MemoryPreferenceStore(MemoryPreferenceStore::Values{{"save", Base64::Encode(bytes)}});

    // Board lists are brought to 12 cells and filled with -1, because 0 is a real tier there.
    // Per-tier arrays are brought to 32 entries and filled with 0, because they hold counts.
    StartGame(32);
    EXPECT_FALSE(manager->loadProblem);
    EXPECT_EQ(data().coins, 777.5);
    EXPECT_EQ(data().username, "Zo\xC3\xAB");
    std::vector<int32_t> boxes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -1};
    EXPECT_EQ(data().boxesOnBoard, boxes);
    std::vector<int32_t> bought(32, 0);
    bought[0] = 9;
    bought[1] = 8;
    bought[2] = 7;
    EXPECT_EQ(*data().tiersBought, bought);
    EXPECT_EQ(*data().tierTaskRedeemed, std::vector<int32_t>(32, 0));
    EXPECT_EQ(data().goldenBoxesOnBoard, std::vector<int32_t>(12, -1));
}

TEST_F(DataManagerTest, CoinsGemsAndUnlimitedMoney) {
    StartGame();
    // Only gains count as earnings: spending 100 takes 10000 to 9900 and leaves earnings at 0,
    // while the 50 added next raises both.
    DataManager::AddCoins(-100);
    EXPECT_EQ(data().coins, 9900);
    EXPECT_EQ(data().earnings, 0);
    DataManager::AddCoins(50);
    EXPECT_EQ(data().coins, 9950);
    EXPECT_EQ(data().earnings, 50);

    // The flag changes what the getters report, the largest double and the largest int32_t, but
    // not the bookkeeping. The fields still go down and may pass zero: 9950 - 20000 is -10050 and
    // 20 - 25 is -5.
    data().unlimitedMoney = true;
    EXPECT_EQ(DataManager::GetCoins(), 1.7976931348623157e308);
    EXPECT_EQ(DataManager::GetGems(), 2147483647);
    DataManager::AddCoins(-20000);
    DataManager::AddGems(-25);
    EXPECT_EQ(data().coins, -10050);
    EXPECT_EQ(data().gems, -5);
}

TEST_F(DataManagerTest, GemChangesReachTheCounters) {
    StartGame();
    std::vector<int32_t> told;
    // The callback is given the change, not the new total. It is static and outlives this test,
    // while the lambda refers to the local vector, so it must be cleared before the test ends.
    DataManager::gemsChanged = [&](int32_t amount) { told.push_back(amount); };
    DataManager::AddGems(5);
    DataManager::AddGems(-3);
    DataManager::gemsChanged = nullptr;
    EXPECT_EQ(told, (std::vector<int32_t>{5, -3}));
    EXPECT_EQ(data().gems, 22);
}

TEST_F(DataManagerTest, BoostTimesAreCappedAndRunDown) {
    StartGame();
    // The double boost is capped as it is added: 1700 + 180 would be 1880 and stops at 1800. The
    // quintuple boost may reach 2000 on adding and is brought down to 1800 by the next Update,
    // even when no time has passed.
    data().doubleRewardDuration = 1700;
    DataManager::AddDoubleDuration(180);
    EXPECT_EQ(DataManager::GetDoubleDuration(), 1800);
    data().quintupleRewardDuration = 1500;
    DataManager::AddQuintupleDuration(500);
    EXPECT_EQ(DataManager::GetQuintupleDuration(), 2000);
    manager->Update(0.0f);
    EXPECT_EQ(DataManager::GetQuintupleDuration(), 1800);
    manager->Update(1.0f / 60);
    EXPECT_EQ(DataManager::GetDoubleDuration(), 1800.0f - 1.0f / 60);
    // An Update longer than the time left ends at 0, not at a negative duration, and a negative
    // amount added at 0 leaves it there.
    data().doubleRewardDuration = 0.01f;
    manager->Update(0.5f);
    EXPECT_EQ(DataManager::GetDoubleDuration(), 0);
    DataManager::AddDoubleDuration(-5);
    EXPECT_EQ(DataManager::GetDoubleDuration(), 0);
}

TEST_F(DataManagerTest, StampsAndTheirGetters) {
    StartGame();
    // In a new game these stamps read as the default DateTime, whereas the last-online time reads
    // as the present.
    EXPECT_EQ(DataManager::GetLastDailyReward(), DateTime());
    EXPECT_EQ(DataManager::GetLastSpin(), DateTime());
    EXPECT_EQ(DataManager::GetLastPremiumRedeemed(), DateTime());
    EXPECT_EQ(DataManager::GetLastOnline(), platform.clock.Now());

    // The streak runs from 0 to 6 and wraps: 5 goes to 6, and the next reward takes it back to 0.
    data().dailyRewardStreak = 5;
    DataManager::SetLastDaily();
    EXPECT_EQ(data().dailyRewardStreak, 6);
    DataManager::SetLastDaily();
    EXPECT_EQ(data().dailyRewardStreak, 0);
    EXPECT_EQ(data().lastDailyRewardRedeemed, "05/03/2024 17:04:09");
    EXPECT_EQ(DataManager::GetLastDailyReward(), platform.clock.Now());

    DataManager::SetLastSpin();
    // The count applies only while the clock shows the date of the last spin. It reads 0 on 6
    // March and on 5 April, and 3 again once the clock is back on 5 March, so the getter hides the
    // field and does not clear it.
    data().spinsToday = 3;
    EXPECT_EQ(manager->GetTodaySpins(), 3);
    platform.SetNow(2024, 3, 6, 9, 0, 0);
    EXPECT_EQ(manager->GetTodaySpins(), 0);
    platform.SetNow(2024, 4, 5, 9, 0, 0);
    EXPECT_EQ(manager->GetTodaySpins(), 0);
    platform.SetNow(2024, 3, 5, 23, 59, 59);
    EXPECT_EQ(manager->GetTodaySpins(), 3);
    data().lastSpinRedeemed = "not a stamp";
    EXPECT_EQ(manager->GetTodaySpins(), 0);
}

// An empty stamp reads as 1 January of year 1 and is never today, not even on a 1st.
TEST_F(DataManagerTest, AnEmptyOrUnreadableStampIsNeverToday) {
    StartGame();
    EXPECT_EQ(DataManager::GetLastPremiumRedeemed(), DateTime());
    // On 1 January the day and the month both match the empty stamp's date, so only the year tells
    // them apart. A stamp without its time part is unreadable and is not today either.
    platform.SetNow(2024, 1, 1, 12, 0, 0);
    EXPECT_FALSE(DataManager::PremiumRedeemedToday());
    EXPECT_FALSE(DataManager::IsToday("01/01/0001 12:00:00"));
    EXPECT_FALSE(DataManager::IsToday("01/01/2024"));
    DataManager::SetLastPremiumRedeemed();
    EXPECT_TRUE(DataManager::PremiumRedeemedToday());
    platform.SetNow(2024, 2, 1, 12, 0, 0);
    EXPECT_FALSE(DataManager::PremiumRedeemedToday());
}

TEST_F(DataManagerTest, CountersAndPerTierProgress) {
    StartGame();
    DataManager::IncrementTodayMerges();
    DataManager::IncrementTodayAds();
    DataManager::IncrementTodayAds();
    DataManager::SetTodayMergesRedeemed();
    DataManager::SetTodayAdsRedeemed();
    DataManager::GoToNextTutorialStage();
    // Index 3 is counted in two separate arrays: merges raise the times the tier was received, and
    // achievements raise the redeemed level.
    DataManager::IncrementLevelMerge(3);
    DataManager::IncrementLevelMerge(3);
    DataManager::IncrementAchievementLevel(3);
    EXPECT_EQ(DataManager::GetTodayMerged(), 1);
    EXPECT_EQ(DataManager::GetTodayAdsWatched(), 2);
    EXPECT_TRUE(data().mergeTaskRedeemed && data().adsTaskRedeemed);
    EXPECT_EQ(DataManager::GetTutorialStage(), 1);
    EXPECT_EQ(DataManager::GetTimesReceivedTier(3), 2);
    EXPECT_EQ(DataManager::GetTaskTierRedeemed(3), 1);
    DataManager::ResetAchievementProgress(3);
    EXPECT_EQ(DataManager::GetTimesReceivedTier(3), 0);
    manager->OnNewDay();
    EXPECT_EQ(DataManager::GetTodayMerged(), 0);
    EXPECT_EQ(DataManager::GetTodayAdsWatched(), 0);
    EXPECT_FALSE(data().mergeTaskRedeemed || data().adsTaskRedeemed);
    // The name is taken as given, with its blanks untrimmed.
    DataManager::UpdateUsername("  spaced  ");
    EXPECT_EQ(DataManager::GetUsername(), "  spaced  ");
    EXPECT_EQ(DataManager::GetHighestTier(), 1);
}

TEST_F(DataManagerTest, ASaveTheStoreCouldNotBringBackIsToldOnTheBanner) {
    using Latest = PreferenceRestore::Latest;
    struct Case {
        const char* name;
        PreferenceRestore restored;
        bool saveLeft;     // whether the store still holds a save (the one before the latest)
        const char* told;  // part of the banner's text; null: nothing is told
    };
    // A first start and a lost save leave the same empty store. Only the store's own report tells
    // them apart, so the first stays silent and the second puts up the banner.
    const Case cases[] = {
        {"Latest", {}, true, nullptr},
        {"FirstStart", {}, false, nullptr},
        {"MissingPreviousLoaded", {Latest::Missing, true}, true, "Your previous save was loaded."},
        {"DamagedPreviousLoaded",
         {Latest::Damaged, true},
         true,
         "was damaged. It was kept aside and your previous"},
        {"UnopenablePreviousLoaded",
         {Latest::Unreadable, true},
         true,
         "could not be opened. It was kept aside"},
        {"DamagedNothingLeft", {Latest::Damaged, false}, false, "a new game was started."},
        {"UnopenableNothingLeft", {Latest::Unreadable, false}, false, "a new game was started."},
        {"MissingNothingLeft", {Latest::Missing, false}, false, "a new game was started."},
    };
    Data previous;
    previous.coins = 4321;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform.preferences = c.saveLeft ? MemoryPreferenceStore({{"save", Serializer::Encode(previous)}})
                                          : MemoryPreferenceStore();
        // Has to follow the assignment above, which replaces the whole store together with its
        // report.
        platform.preferences.restored = c.restored;
        StartGame();
        EXPECT_EQ(data().coins, c.saveLeft ? 4321 : 10000);
        if (c.told == nullptr) {
            EXPECT_FALSE(manager->loadProblem);
        } else {
            ASSERT_TRUE(manager->loadProblem);
            EXPECT_NE(manager->loadProblem->find(c.told), std::string::npos) << *manager->loadProblem;
        }
    }
}

TEST_F(DataManagerTest, CountersStopAtTheEndsOfTheirRange) {
    constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
    constexpr int32_t MIN = std::numeric_limits<int32_t>::min();
    struct Case {
        const char* name;
        // A pointer to member lets one loop set and read a different counter in each case.
        int32_t Data::*field;  // null: the per-tier arrays, at tier 3
        int32_t start;
        void (*count)();
        int32_t expected;
    };
    // Counters saturate instead of overflowing: MAX - 2 plus 5 stops at MAX, and -3 plus MIN,
    // which does not fit in an int32_t, stops at MIN.
    const Case cases[] = {
        {"MergesToday", &Data::mergedToday, MAX, [] { DataManager::IncrementTodayMerges(); }, MAX},
        {"AdsToday", &Data::watchedAdsToday, MAX, [] { DataManager::IncrementTodayAds(); }, MAX},
        {"TutorialStage", &Data::tutorialStage, MAX, [] { DataManager::GoToNextTutorialStage(); }, MAX},
        {"GemsWon", &Data::gems, MAX - 2, [] { DataManager::AddGems(5); }, MAX},
        {"GemsSpentAtTheBottom", &Data::gems, MIN, [] { DataManager::AddGems(-5); }, MIN},
        {"GemsSpentBelowZero", &Data::gems, -3, [] { DataManager::AddGems(MIN); }, MIN},
        {"GoldenBoxes", &Data::pendingGoldenBoxes, MAX, [] { DataManager::AddGoldenBoxes(1); }, MAX},
        {"TierReceived", nullptr, MAX, [] { DataManager::IncrementLevelMerge(3); }, MAX},
        {"TierAchievement", nullptr, MAX, [] { DataManager::IncrementAchievementLevel(3); }, MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartGame();
        if (c.field != nullptr) {
            data().*c.field = c.start;
        } else {
            (*data().tierAmountGotCount)[3] = c.start;
            (*data().tierTaskRedeemed)[3] = c.start;
        }
        // Counting twice shows that a counter already at its end stays there, also where the first
        // call was the one that reached it.
        c.count();
        c.count();
        // Both per-tier cases have a null field, so the case's name decides which getter is asked.
        const int32_t got = c.field != nullptr                      ? data().*c.field
                            : std::string(c.name) == "TierReceived" ? DataManager::GetTimesReceivedTier(3)
                                                                    : DataManager::GetTaskTierRedeemed(3);
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(DataManagerTest, AmountsThatAreNoNumbersAndCountsBelowZeroAreRepairedAtLoad) {
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double INF = std::numeric_limits<double>::infinity();
    // Every pair holds at least one value that is not finite, so each round must log the warning.
    // The finite 5.0 beside a NaN has to survive, since each amount is repaired by itself.
    for (const auto& [coins, earnings] : {std::pair{NaN, 5.0}, std::pair{INF, -INF}, std::pair{-INF, NaN}}) {
        Data d;
        d.coins = coins;
        d.earnings = earnings;
        d.tiersBought = std::vector<int32_t>(30, 1);
        (*d.tiersBought)[4] = -7;
        d.tierAmountGotCount = std::vector<int32_t>(30, -1);
        d.tierTaskRedeemed = std::vector<int32_t>(30, std::numeric_limits<int32_t>::min());
        d.mergedToday = -2;
        d.watchedAdsToday = -1;
        d.tutorialStage = -9;
        // Infinity is cut to the cap of 1800, unlike NaN, which becomes 0.
        d.doubleRewardDuration = std::numeric_limits<float>::infinity();
        // The same date as the clock, so no new day begins at the load. The zeros expected in the
        // daily counters then come from the repair of negative values and not from the rollover.
        d.lastOnline = "05/03/2024 10:00:00";
        Store(d);
        // Without this, a warning left from the previous round would satisfy the check below.
        platform.log.Clear();
        StartGame();
        EXPECT_EQ(data().coins, std::isfinite(coins) ? coins : 0);
        EXPECT_EQ(data().earnings, std::isfinite(earnings) ? earnings : 0);
        EXPECT_TRUE(platform.log.Contains("not a finite number", true));
        EXPECT_EQ((*data().tiersBought)[4], 0);
        EXPECT_EQ((*data().tiersBought)[5], 1);
        EXPECT_EQ(*data().tierAmountGotCount, std::vector<int32_t>(30, 0));
        EXPECT_EQ(*data().tierTaskRedeemed, std::vector<int32_t>(30, 0));
        EXPECT_EQ(data().mergedToday, 0);
        EXPECT_EQ(data().watchedAdsToday, 0);
        EXPECT_EQ(data().tutorialStage, 0);
        EXPECT_EQ(data().doubleRewardDuration, 1800);
    }
}

TEST_F(DataManagerTest, ANameBeyondTheLimitIsCutAtACharacterAtLoad) {
    Data d;
    // 31 plain letters and then two-byte letters: the cut falls inside the multi-byte part.
    d.username = std::string(31, 'a') + "\xC3\xA9\xC3\xA9\xC3\xA9";
    Store(d);
    StartGame();
    EXPECT_EQ(data().username, std::string(31, 'a') + "\xC3\xA9");
    EXPECT_TRUE(platform.log.Contains("longer than 32 characters", true));
    // OutOfLimits gives an empty text for a record within its limits and otherwise names the field
    // at fault. The record in d still holds its 34 characters, so it is reported, while the loaded
    // one with 32 is not.
    EXPECT_EQ(DataManager::OutOfLimits(data()), "");
    EXPECT_NE(DataManager::OutOfLimits(d).find("username"), std::string::npos);

    // Exactly 32 characters is still allowed and comes back unchanged.
    d.username = std::string(32, 'b');
    Store(d);
    StartGame();
    EXPECT_EQ(data().username, std::string(32, 'b'));
}

struct SavedName {
    const char* name;
    std::string saved;
    // The name the game goes on with; "" for a new game's name.
    std::string loaded;
    // A part of the warning the log gets; "" for none.
    const char* warning;
};

// Adds the saved name as the parameter to the same fixture, so each case starts with its own
// platform.
class DataManagerSavedName : public DataManagerTest, public ::testing::WithParamInterface<SavedName> {};

TEST_P(DataManagerSavedName, ANameTheLeaderboardRefusesIsReplacedAsAMissingOneWouldBe) {
    Data d;
    d.username = GetParam().saved;
    Store(d);
    // Queued for each case, though only a replaced name shows it; a kept or shortened name must
    // not.
    platform.random.QueueInt(654321);
    StartGame();
    const std::string expected = GetParam().loaded.empty() ? "Player_654321" : GetParam().loaded;
    EXPECT_EQ(data().username, expected);
    const std::string warning = GetParam().warning;
    // The log must mention the saved name exactly when the case expects a warning, so a silent
    // replacement and a needless warning both fail.
    EXPECT_EQ(platform.log.Contains("saved name", true), !warning.empty());
    if (!warning.empty()) {
        EXPECT_TRUE(platform.log.Contains(warning, true)) << warning;
    }
}

// Two cases are too long, with different ends: the letters are cut to 32 and kept, while the line
// breaks are still unfit after the length warning and give way to a new name. The empty name is
// replaced without a warning, but one made of blanks gets one.
INSTANTIATE_TEST_SUITE_P(
    Names, DataManagerSavedName,
    ::testing::Values(SavedName{"Kept", "Ada", "Ada", ""}, SavedName{"EmptyGetsANewNameSilently", "", "", ""},
                      SavedName{"OnlyBlanks", "    ", "", "is only blanks"},
                      SavedName{"NextLineControl", "Ann\u0085", "", "control character U+0085"},
                      SavedName{"LineBreaks", std::string(15000, '\n'), "", "longer than 32"},
                      SavedName{"ZeroWidthSpace", "A\u200Bnn", "", "invisible character U+200B"},
                      SavedName{"LongButFineIsCut", std::string(60000, 'w'), std::string(32, 'w'),
                                "longer than 32"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
