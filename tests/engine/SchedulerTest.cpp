/*
 * Checks in which frame a scheduled step runs. Mark makes a step that notes its id with the
 * scene's frame number, and Run advances the scene in frames of 1/60 s, so waits can be compared
 * as whole frame counts. A sequence runs its steps at once up to the first real wait, and Frame
 * carries it on from there.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Scene.h"

namespace quorvane {
namespace {

constexpr float DT = 1.0f / 60;

// Steps the scene and notes the frame number in which each step ran.
class SchedulerTest : public ::testing::Test {
  protected:
    std::function<void()> Mark(int id) {
        return [this, id] { marks.push_back({id, scene.frameCount}); };
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            scene.Frame(DT);
        }
    }
    Scene scene;
    std::vector<std::pair<int, std::uint64_t>> marks;
};

using Marks = std::vector<std::pair<int, std::uint64_t>>;

TEST_F(SchedulerTest, WaitsEndInTheExactFrame) {
    scene.Frame(DT);  // frame 1
    scene.Sequence().Then(Mark(1)).Wait(0.5f).Then(Mark(2)).Wait(0.3f).Then(Mark(3)).Start();
    EXPECT_EQ(marks, (Marks{{1, 1}})) << "the first step runs at once";
    // Both waits have to end on the exact frame although 1/60 is not exact in binary; summing
    // frame times with no allowance for rounding could end one a frame late.
    Run(100);
    // 0.5 s = 30 frames after frame 1, then 0.3 s = 18 frames more.
    EXPECT_EQ(marks, (Marks{{1, 1}, {2, 31}, {3, 49}}));
}

TEST_F(SchedulerTest, SequenceStartedInUpdateCountsFromThatFrame) {
    struct Starter : Component {
        std::function<void()> a, b;
        void Start() override { scene->Sequence(this).Then(a).Wait(0.1f).Then(b).Start(); }
    };
    auto* s = scene.AddComponent<Starter>();
    s->a = Mark(1);
    s->b = Mark(2);
    Run(20);
    // Start runs in frame 1 and 0.1 s is 6 frames. The rest of frame 1 does not count towards the
    // wait, or the second mark would come at 6.
    EXPECT_EQ(marks, (Marks{{1, 1}, {2, 7}}));
}

TEST_F(SchedulerTest, ZeroWaitAndFrameWait) {
    scene.Sequence().Then(Mark(1)).Wait(0).Then(Mark(2)).WaitFrame().Then(Mark(3)).Start();
    // No frame has run yet, so the number is 0: a zero wait goes straight on, while WaitFrame
    // holds until the next frame.
    EXPECT_EQ(marks, (Marks{{1, 0}, {2, 0}}));
    Run(3);
    EXPECT_EQ(marks, (Marks{{1, 0}, {2, 0}, {3, 1}}));
}

TEST_F(SchedulerTest, StoppedSequencesRunNoMoreSteps) {
    Handle h = scene.Sequence().Wait(0.1f).Then(Mark(1)).Start();
    int owner = 0;
    // The owner is only an address used as a key, so any object will do. StopAll ends the
    // sequences started with that address and leaves the third one, which has none.
    scene.Sequence(&owner).Wait(0.1f).Then(Mark(2)).Start();
    scene.Sequence().Wait(0.1f).Then(Mark(3)).Start();
    EXPECT_TRUE(h.IsRunning());
    h.Stop();
    scene.scheduler.StopAll(&owner);
    Run(10);
    EXPECT_EQ(marks, (Marks{{3, 6}}));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(scene.scheduler.RunningCount(), 0u);
}

TEST_F(SchedulerTest, SequenceStartedByAStepCountsFromItsStart) {
    scene.Sequence()
        .Wait(0.05f)
        .Then([&] {
            marks.push_back({1, scene.frameCount});
            scene.Sequence().Wait(0.05f).Then(Mark(2)).Start();
        })
        .Start();
    Run(10);
    // The inner sequence starts in frame 3 and waits its own full 3 frames, even though it was
    // added while the scheduler was running.
    EXPECT_EQ(marks, (Marks{{1, 3}, {2, 6}}));
}

TEST_F(SchedulerTest, StopFromInsideAStep) {
    Handle h;
    // The leading wait matters: without it the step would run inside Start, before h has been
    // assigned, and would stop nothing.
    h = scene.Sequence().Wait(0.05f).Then([&] { h.Stop(); }).Then(Mark(1)).Start();
    Run(10);
    EXPECT_TRUE(marks.empty());
}

TEST_F(SchedulerTest, RepeatingTimerTicksAfterDelayThenEachInterval) {
    std::vector<std::uint64_t> ticks;
    Handle h = scene.scheduler.Repeat(0.5f, 0.25f, [&] { ticks.push_back(scene.frameCount); });
    Run(75);
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{30, 45, 60, 75}));
    h.Stop();
    Run(30);
    // Frames 76 to 105 would have held two more ticks, at 90 and 105.
    EXPECT_EQ(ticks.size(), 4u);
}

TEST_F(SchedulerTest, RepeatingTimerDoesNotBurstAfterLongFrame) {
    int ticks = 0;
    scene.scheduler.Repeat(0.1f, 0.1f, [&] { ++ticks; });
    scene.Frame(0.3f);
    // The 0.3 s frame covers the ticks due at 0.1, 0.2 and 0.3 s, yet one call is made. The next
    // is due at 0.4 s, which the two 0.05 s frames reach together.
    EXPECT_EQ(ticks, 1);
    scene.Frame(0.05f);
    EXPECT_EQ(ticks, 1);
    scene.Frame(0.05f);
    EXPECT_EQ(ticks, 2);
}

}  // namespace
}  // namespace quorvane
