/*
 * Drives a simulated ad service by stepping its time by hand and checks what its listeners are
 * told. The main fixture registers two recorders on a service whose loads do not fail, and the
 * tests compare the lines that both heard. Reports are queued by calls such as Show and End and
 * reach the recorders when time advances or when Deliver is called. A second fixture reuses the
 * same set-up with loads that do fail.
 */
#include "platform/SimulatedAds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvane {
namespace {

// Every report heard, as one line each.
struct Heard : AdListener {
    void OnAdReady(const std::string&) override { lines.push_back("ready"); }
    void OnAdError(const std::string&) override { lines.push_back("error"); }
    void OnAdStart(const std::string& placement) override { lines.push_back("start " + placement); }
    // The result is written as its number, so the expected lines read 0 for Failed, 1 for Skipped
    // and 2 for Finished.
    void OnAdFinished(const std::string& placement, AdResult result) override {
        lines.push_back("finish " + placement + " " + std::to_string(static_cast<int>(result)));
    }
    std::vector<std::string> lines;
};

SimulatedAds::Options NeverFails() {
    SimulatedAds::Options o;
    // With no chance of failure the outcome of a load depends on time alone, which keeps the tests
    // that count seconds repeatable.
    o.loadFailureChance = 0;
    return o;
}

class SimulatedAdsTest : public ::testing::Test {
  protected:
    explicit SimulatedAdsTest(SimulatedAds::Options options = NeverFails()) : ads(options) {
        ads.AddListener(&first);
        ads.AddListener(&second);
    }

    // Moves the service on in frames of a sixtieth of a second.
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 1.9 s gives 114 frames and 0.1 s gives 6,
        // together the 120 frames of 2 s. Cutting off instead could lose a frame when the product
        // lands just under a whole number.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            ads.Advance(1.0 / 60);
        }
    }

    // Initialises and waits for the first ad to load.
    void Loaded() {
        ads.Initialize("5120734", false);
        Run(2.0);
        ASSERT_TRUE(ads.IsReady());
        // Drops the ready report, so that a test starting from here sees only what its own calls
        // cause.
        first.lines.clear();
        second.lines.clear();
    }

    SimulatedAds ads;
    Heard first;
    Heard second;
};

TEST_F(SimulatedAdsTest, LoadsForAWhileAfterInitialiseThenIsReady) {
    EXPECT_FALSE(ads.IsReady());
    ads.Initialize("5120734", true);
    EXPECT_FALSE(ads.IsReady());
    Run(1.9);
    EXPECT_FALSE(ads.IsReady());
    EXPECT_TRUE(first.lines.empty());
    Run(0.1);
    EXPECT_TRUE(ads.IsReady());
    EXPECT_EQ(first.lines, std::vector<std::string>{"ready"});
    EXPECT_EQ(ads.GameId(), "5120734");
    EXPECT_TRUE(ads.TestMode());
}

TEST_F(SimulatedAdsTest, ReportsWaitForTheTurnBetweenFramesAndReachEveryListenerOnce) {
    Loaded();
    ads.AddListener(&first);  // a second registration changes nothing
    ads.Show("doubleReward");
    EXPECT_TRUE(first.lines.empty()) << "nothing is reported from inside the call";
    ads.Deliver();
    EXPECT_EQ(first.lines, std::vector<std::string>{"start doubleReward"});
    EXPECT_EQ(second.lines, first.lines);
}

TEST_F(SimulatedAdsTest, SkipComesAfterAFewSecondsAndTheNextAdNeedsToLoad) {
    Loaded();
    ads.Show("offlineEarningsMultiply");
    ASSERT_NE(ads.Current(), nullptr);
    EXPECT_FALSE(ads.IsReady()) << "the shown ad is no longer waiting";
    // 294 frames fall just short of the five seconds after which an ad can be skipped; the 6
    // frames further down reach them.
    Run(4.9);
    EXPECT_FALSE(ads.Skip());
    Run(0.1);
    EXPECT_TRUE(ads.Skip());
    EXPECT_EQ(ads.Current(), nullptr);
    // The start was already delivered by the frames above, so only the finish is still queued
    // here.
    ads.Deliver();
    const std::vector<std::string> expected = {"start offlineEarningsMultiply",
                                               "finish offlineEarningsMultiply 1"};
    EXPECT_EQ(first.lines, expected);
    EXPECT_EQ(second.lines, expected);
    EXPECT_FALSE(ads.IsReady());
    // The next load takes four seconds counted from the skip, twice as long as the first load
    // after Initialize.
    Run(3.9);
    EXPECT_FALSE(ads.IsReady());
    Run(0.1);
    EXPECT_TRUE(ads.IsReady());
}

TEST_F(SimulatedAdsTest, OnlyAnAdRunToItsEndCanBeClosedAsWatched) {
    Loaded();
    ads.Show("doubleReward");
    // 14.9 s is 894 frames, 6 short of the ad's full 15 s, so Close still refuses.
    Run(14.9);
    EXPECT_FALSE(ads.Close());
    Run(0.1);
    ASSERT_TRUE(ads.Current()->Ended());
    // Skip stays refused although its five seconds are long over: once the ad has ended, Close is
    // the viewer's way out and gives the watched result.
    Run(30);
    EXPECT_TRUE(ads.Current() != nullptr) << "an ended ad waits for the viewer";
    EXPECT_FALSE(ads.Current()->CanSkip());
    EXPECT_FALSE(ads.Skip());
    EXPECT_TRUE(ads.Close());
    ads.Deliver();
    EXPECT_EQ(first.lines.back(), "finish doubleReward 2");
    EXPECT_FALSE(ads.Close()) << "closed once";
}

TEST_F(SimulatedAdsTest, CountdownsInWholeSeconds) {
    Loaded();
    ads.Show("doubleReward");
    struct Case {
        double at;
        int left;
        int toSkip;
    };
    double now = 0;
    // Remaining time is rounded up: 4.5 s into a 15 s ad, 10.5 s are left and show as 11, and the
    // 0.5 s to the skip show as 1. Both counts stop at 0.
    for (const Case c : {Case{0, 15, 5}, Case{0.5, 15, 5}, Case{4.5, 11, 1}, Case{5, 10, 0}, Case{14.5, 1, 0},
                         Case{15, 0, 0}}) {
        // The times in the table are absolute, so only the difference is run. They must stay in
        // rising order, because a negative difference runs no frames.
        Run(c.at - now);
        now = c.at;
        SCOPED_TRACE(c.at);
        EXPECT_EQ(ads.Current()->SecondsLeft(), c.left);
        EXPECT_EQ(ads.Current()->SecondsToSkip(), c.toSkip);
    }
}

TEST_F(SimulatedAdsTest, EndingTheShownAdReportsThatResult) {
    struct Case {
        AdResult result;
        std::vector<std::string> heard;
    };
    // A failed ad reports an error before its finish; the other two results report the finish
    // alone.
    for (const Case& c : {Case{AdResult::Finished, {"finish spinPlacement 2"}},
                          Case{AdResult::Skipped, {"finish spinPlacement 1"}},
                          Case{AdResult::Failed, {"error", "finish spinPlacement 0"}}}) {
        SCOPED_TRACE(static_cast<int>(c.result));
        // Each case takes a service of its own, since ending an ad leaves the service unready
        // until another load is done.
        SimulatedAds fresh(NeverFails());
        Heard heard;
        fresh.AddListener(&heard);
        fresh.Initialize("5120734", false);
        fresh.Advance(2);
        EXPECT_FALSE(fresh.End(c.result)) << "no ad is showing";
        fresh.Show("spinPlacement");
        // Delivers the start report so that it can be dropped, leaving only what End causes to
        // compare.
        fresh.Deliver();
        heard.lines.clear();
        EXPECT_TRUE(fresh.End(c.result));
        fresh.Deliver();
        EXPECT_EQ(heard.lines, c.heard);
        EXPECT_EQ(fresh.Current(), nullptr);
        EXPECT_FALSE(fresh.IsReady());
    }
}

TEST_F(SimulatedAdsTest, AShowWithoutAReadyAdFailsAtOnceAndAShowDuringAnAdIsIgnored) {
    ads.Show("presentReward");  // before Initialize
    ads.Deliver();
    // A refused Show still queues a finish after the error, so a caller that waits for the finish
    // gets one although no ad was shown.
    EXPECT_EQ(first.lines, (std::vector<std::string>{"error", "finish presentReward 0"}));
    first.lines.clear();
    ads.Initialize("5120734", false);
    ads.Show("presentReward");  // still loading
    ads.Deliver();
    EXPECT_EQ(first.lines, (std::vector<std::string>{"error", "finish presentReward 0"}));
    EXPECT_EQ(ads.Current(), nullptr);

    Run(2);
    ads.Show("doubleReward");
    ads.Show("spinPlacement");
    ads.Deliver();
    EXPECT_EQ(ads.Current()->placement, "doubleReward");
    EXPECT_EQ(first.lines.back(), "start doubleReward");
}

TEST_F(SimulatedAdsTest, ReadinessCanBeChosenFromOutsideAndGivenBack) {
    ads.Initialize("5120734", false);
    // The override wins over the load in both directions: true lets an ad show while still
    // loading, false holds back a loaded one, and nullopt returns to the real state.
    ads.SetReadyOverride(true);
    EXPECT_TRUE(ads.IsReady()) << "ready while still loading";
    ads.Show("doubleReward");
    EXPECT_NE(ads.Current(), nullptr);
    ads.End(AdResult::Finished);
    EXPECT_TRUE(ads.IsReady()) << "ready again at once";
    ads.SetReadyOverride(false);
    // Ten seconds outlast the reload, so the refusal below can only come from the override.
    Run(10);
    EXPECT_FALSE(ads.IsReady()) << "loaded, but told not to be ready";
    ads.Show("doubleReward");
    EXPECT_EQ(ads.Current(), nullptr);
    ads.SetReadyOverride(std::nullopt);
    EXPECT_TRUE(ads.IsReady());
}

TEST_F(SimulatedAdsTest, RecordsEveryCallInOrder) {
    ads.Initialize("5120734", false);
    ads.IsReady();
    ads.Show("doubleReward");
    // The first two entries come from the fixture's constructor. Initialize is recorded without
    // its game id, while Show is recorded with its placement.
    const std::vector<AdCall> calls = {{"addListener", ""},
                                       {"addListener", ""},
                                       {"initialize", ""},
                                       {"isReady", ""},
                                       {"show", "doubleReward"}};
    EXPECT_EQ(ads.Calls(), calls);
}

TEST_F(SimulatedAdsTest, ARemovedListenerHearsNothingMore) {
    Loaded();
    ads.Show("doubleReward");
    ads.RemoveListener(&first);
    Heard stranger;
    ads.RemoveListener(&stranger);  // never registered: nothing changes
    Run(0.1);
    EXPECT_TRUE(first.lines.empty()) << "not even the start queued before it left";
    EXPECT_EQ(second.lines, std::vector<std::string>{"start doubleReward"});
    // Advancing adds no entry of its own, so a removal is still the last call after the frames.
    EXPECT_EQ(ads.Calls().back(), (AdCall{"removeListener", ""}));
}

SimulatedAds::Options AlwaysFails() {
    SimulatedAds::Options o;
    o.loadFailureChance = 1;
    return o;
}

class FailingLoadsTest : public SimulatedAdsTest {
  protected:
    // Hands its options to the base fixture, so the listeners are registered in the same way and
    // only the load outcome differs.
    FailingLoadsTest() : SimulatedAdsTest(AlwaysFails()) {}
};

TEST_F(FailingLoadsTest, AFailedLoadReportsAnErrorStaysUnreadyAndTriesAgain) {
    ads.Initialize("5120734", false);
    Run(2);
    EXPECT_EQ(first.lines, std::vector<std::string>{"error"});
    EXPECT_FALSE(ads.IsReady());
    // The first error came at 2 s and the second is due 5 s after it, so 4.9 s must still show
    // one.
    Run(4.9);
    EXPECT_EQ(first.lines.size(), 1u);
    Run(0.1);
    EXPECT_EQ(first.lines, (std::vector<std::string>{"error", "error"})) << "tried again";
    EXPECT_FALSE(ads.IsReady());
}

}  // namespace
}  // namespace quorvane
