/*
 * Checks the test doubles that other tests rely on: the preference store, random source, clock,
 * platform and ads. Each is driven from two sides, through the calls the game makes and through
 * the controls a test uses, such as queued values, forced failures or a moved clock. The tests
 * then compare the recorded calls and the state left behind.
 */
#include <gtest/gtest.h>

#include "platform/fake/FakePlatform.h"
#include "platform/fake/ManualClock.h"
#include "platform/fake/MemoryPreferenceStore.h"
#include "platform/fake/ScriptedAds.h"
#include "platform/fake/ScriptedRandom.h"

namespace quorvane {
namespace {

// The rules both stores share are checked on both by the preference store contract; these are the fake's own.
TEST(MemoryPreferenceStoreTest, StartsWithTheStorageItIsGiven) {
    // Values passed in count as already stored, so they can be read at once but have no backup
    // yet. A flush moves the old storage to the backup before it stores the new values: afterwards
    // the backup holds "from last run" and the storage "first".
    MemoryPreferenceStore store(MemoryPreferenceStore::Values{{"save", "from last run"}});
    EXPECT_EQ(store.GetString("save"), "from last run");
    EXPECT_EQ(store.GetBackupString("save"), std::nullopt);
    store.SetString("save", "first");
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(store.GetBackupString("save"), "from last run");
    EXPECT_EQ(store.Stored().at("save"), "first");
}

TEST(MemoryPreferenceStoreTest, AFailedFlushChangesNeitherStorageNorBackup) {
    MemoryPreferenceStore store;
    store.SetString("save", "stored");
    ASSERT_TRUE(store.Flush());
    store.SetString("save", "lost");
    store.FailNextFlush();
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.Stored().at("save"), "stored");
    // The backup is still the one from the first flush, taken when the storage was empty, so it
    // has no "save" at all. Had the failed flush touched it, "stored" would be there.
    EXPECT_FALSE(store.Backup()->count("save"));
    // The unsaved value stays readable after the failure. Restart drops it and goes back to what
    // was stored, as a new run of the game would.
    EXPECT_EQ(store.GetString("save"), "lost");
    store.Restart();
    EXPECT_EQ(store.GetString("save"), "stored");

    // Unlike FailNextFlush, this setting lasts until it is switched off. The totals cover the
    // whole test: five flushes, of which one failed by the single request and two by this setting.
    store.SetFlushesFail(true);
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());
    store.SetFlushesFail(false);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.flushCalls, 5);
    EXPECT_EQ(store.failedFlushes, 3);
}

TEST(ScriptedRandomTest, GivesQueuedValuesInsideTheRangeAndRecordsEachDraw) {
    ScriptedRandom random;
    random.QueueInt(482913);
    random.QueueInt(50);  // outside the range asked for: held at its top
    random.QueueFloat(0.25f);
    EXPECT_EQ(random.Range(100000, 1000000), 482913);
    // The top of an integer range is exclusive, so the queued 50 is held at 9 for a range of 0 to
    // 10.
    EXPECT_EQ(random.Range(0, 10), 9);
    EXPECT_EQ(random.Range(0.0f, 1.0f), 0.25f);
    EXPECT_EQ(random.Pending(), 0u);
    EXPECT_EQ(random.unscriptedDraws, 0);
    // With nothing left in the queue the double still gives a value within the range, but counts
    // it as unscripted. A test can check that count to notice a draw it did not plan.
    const int32_t free = random.Range(3, 7);
    EXPECT_GE(free, 3);
    EXPECT_LT(free, 7);
    EXPECT_EQ(random.unscriptedDraws, 1);
    ASSERT_EQ(random.draws.size(), 4u);
    EXPECT_FALSE(random.draws[0].isFloat);
    EXPECT_EQ(random.draws[0].min, 100000);
    EXPECT_EQ(random.draws[0].max, 1000000);
    EXPECT_TRUE(random.draws[2].isFloat);
    EXPECT_EQ(random.draws[3].value, free);
}

// Two minutes after 23:59 on 31 March the date has to roll over into April. The second reference
// reads the same clock through the DeviceClock interface, so both must give the same time.
TEST(ManualClockTest, MovesOnlyWhenTold) {
    ManualClock clock(*DateTime::ParseStamp("31/03/2024 23:59:00"));
    const DeviceClock& device = clock;
    clock.Advance(120);
    EXPECT_EQ(clock.Now().ToStamp(), "01/04/2024 00:01:00");
    EXPECT_EQ(device.Now(), clock.Now());
    clock.OnPlayStop();
    clock.OnPlayStart();
    clock.OnPlayStart();
    EXPECT_EQ(clock.playStarts, 2);
    EXPECT_EQ(clock.playStops, 1);
}

// Constructing a FakePlatform makes it the current one, and destroying it brings back the one
// before. Fakes can therefore be nested, as long as they end in reverse order, which the inner
// scopes ensure here.
TEST(FakePlatformTest, StandsInWhileItLivesAndMovesBothClocks) {
    Platform* before = Platform::instance;
    {
        FakePlatform outer;
        {
            FakePlatform inner;
            EXPECT_EQ(Platform::instance, &inner.platform);
            EXPECT_EQ(Platform::Get().numberRegion->Separators(), NumberSeparators::English());
        }
        EXPECT_EQ(Platform::instance, &outer.platform) << "the platform before comes back";
        outer.SetNow(2025, 1, 31, 23, 59, 30);
        EXPECT_EQ(Platform::Get().clock->Now().ToStamp(), "31/01/2025 23:59:30");
        EXPECT_EQ(Platform::Get().deviceClock->Now(), Platform::Get().clock->Now());
    }
    EXPECT_EQ(Platform::instance, before);
}

// Hears every report and keeps it as one line.
struct HeardAds : AdListener {
    void OnAdStart(const std::string& placement) override { heard.push_back("start " + placement); }
    void OnAdError(const std::string& message) override { heard.push_back("error " + message); }
    void OnAdFinished(const std::string& placement, AdResult result) override {
        // The result is kept as its enum number, so Skipped shows up as 1 in the expected lines.
        heard.push_back("finish " + placement + " " + std::to_string(static_cast<int>(result)));
    }
    std::vector<std::string> heard;
};

TEST(ScriptedAdsTest, RecordsEveryCallAndEndsTheShownAdForEveryListener) {
    FakePlatform fake;
    EXPECT_EQ(Platform::Get().ads, &fake.ads);
    ScriptedAds& ads = fake.ads;
    HeardAds first;
    HeardAds second;
    ads.Initialize("4817203", true);
    ads.AddListener(&first);
    ads.AddListener(&second);
    EXPECT_FALSE(ads.IsReady());
    // Finish returns false when no ad is showing, and the listeners hear nothing of it. The
    // expected lines below therefore hold a single finish, although Finish is called three times.
    EXPECT_FALSE(ads.Finish(AdResult::Finished)) << "no ad is showing";
    ads.SetReady(true);
    EXPECT_TRUE(ads.IsReady());
    ads.Show("doubleReward");
    EXPECT_EQ(ads.Showing(), "doubleReward");
    EXPECT_TRUE(ads.Finish(AdResult::Skipped));
    EXPECT_EQ(ads.Showing(), std::nullopt);
    EXPECT_FALSE(ads.Finish(AdResult::Finished)) << "the ad ended once";
    ads.ReportError("no fill");

    const std::vector<std::string> expected = {"start doubleReward", "finish doubleReward 1",
                                               "error no fill"};
    EXPECT_EQ(first.heard, expected);
    EXPECT_EQ(second.heard, expected);
    EXPECT_EQ(ads.gameId, "4817203");
    EXPECT_TRUE(ads.testMode);
    // The list holds the calls made through the ad interface. The test's own controls, such as
    // SetReady, Finish and ReportError, leave no entry in it.
    const std::vector<AdCall> calls = {{"initialize", ""}, {"addListener", ""}, {"addListener", ""},
                                       {"isReady", ""},    {"isReady", ""},     {"show", "doubleReward"}};
    EXPECT_EQ(ads.Calls(), calls);
    EXPECT_EQ(ads.Count("isReady"), 2);

    ads.RemoveListener(&first);
    ads.RemoveListener(&first);  // no longer registered: nothing changes
    ads.ReportError("still no fill");
    EXPECT_EQ(first.heard, expected) << "a removed listener hears nothing more";
    EXPECT_EQ(second.heard.back(), "error still no fill");
    // Both removals are counted, even though the second one had nothing to remove.
    EXPECT_EQ(ads.Count("removeListener"), 2);
}

}  // namespace
}  // namespace quorvane
