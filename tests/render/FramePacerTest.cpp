#include "platform/desktop/FramePacer.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(FramePacerTest, FramesAreDueOnePeriodApartWithoutDrift) {
    FramePacer pacer;
    const double p = 1.0 / 60;
    EXPECT_NEAR(pacer.BeginFrame(10.0), p, 1e-12) << "the first frame lasts one period";
    // The work took 4 ms: wait the rest of the period.
    EXPECT_NEAR(pacer.WaitAfterFrame(10.004), p - 0.004, 1e-9);
    // Woken a millisecond late: the frame is measured as it was, and the next wait is shorter by as much.
    EXPECT_NEAR(pacer.BeginFrame(10.0 + p + 0.001), p + 0.001, 1e-9);
    EXPECT_NEAR(pacer.WaitAfterFrame(10.0 + p + 0.002), p - 0.002, 1e-9);
    pacer.BeginFrame(10.0 + 2 * p);
    EXPECT_NEAR(pacer.WaitAfterFrame(10.0 + 2 * p), p, 1e-9);
}

TEST(FramePacerTest, AfterAStallTheDeadlinesStartAgainInsteadOfRushing) {
    FramePacer pacer;
    pacer.BeginFrame(0);
    pacer.WaitAfterFrame(0);
    // A fifth of a second without a frame.
    EXPECT_NEAR(pacer.BeginFrame(0.2), 0.2, 1e-9);
    EXPECT_NEAR(pacer.WaitAfterFrame(0.2), 1.0 / 60, 1e-9) << "no burst of catch-up frames";
    // A very long stall is given to the game as a bounded step.
    EXPECT_NEAR(pacer.BeginFrame(10.0), FramePacer::MAX_FRAME_SECONDS, 1e-9);
}

TEST(FramePacerTest, TheRequestedRateSetsThePeriodAndZeroMeansTheDefault) {
    FramePacer pacer;
    pacer.SetFrameRate(30);
    pacer.BeginFrame(1);
    EXPECT_NEAR(pacer.WaitAfterFrame(1), 1.0 / 30, 1e-9);
    pacer.SetFrameRate(0);
    EXPECT_EQ(pacer.FrameRate(), 60);
    pacer.SetFrameRate(-1);
    EXPECT_EQ(pacer.FrameRate(), 60);
}

TEST(FramePacerTest, AResetMakesTheNextFrameAFreshStart) {
    FramePacer pacer;
    pacer.BeginFrame(0);
    pacer.Reset();
    // Back after an hour in the background: not an hour-long frame.
    EXPECT_NEAR(pacer.BeginFrame(3600), 1.0 / 60, 1e-9);
}

}  // namespace
}  // namespace quorvane
