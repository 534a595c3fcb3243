/*
 * Checks when a Scene sends its notices to components and in what order. Recorder components write
 * each notice into the fixture's log, and a test takes the log after every step to compare the
 * exact sequence. Awake comes first, then OnEnable once the component is active, then Start at a
 * frame and Update from that frame on. Frame also begins a scene that has not begun, so some tests
 * never call Begin.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scene.h"

namespace quorvane {
namespace {

// Writes every notice it hears into a shared log as "name:Notice".
class Recorder : public Component {
  public:
    Recorder(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Update(float) override { Note("Update"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void Note(const std::string& what) { log.push_back(name + ":" + what); }

    // A reference, so all recorders in a test write to one log and their relative order can be
    // compared. The log must outlive them.
    std::vector<std::string>& log;
    std::string name;
};

class SceneTest : public ::testing::Test {
  protected:
    // Hands over the log and leaves it empty, so each comparison covers only what happened since
    // the last call.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }
    // Declared before the scene and so destroyed after it, which keeps the recorders' reference
    // valid while the scene is torn down.
    std::vector<std::string> log;
    Scene scene;
};

using Log = std::vector<std::string>;

TEST_F(SceneTest, NoticesFollowSceneOrder) {
    // The first argument is the element the component belongs to, null for none; the rest go to
    // the component's constructor.
    scene.AddComponent<Recorder>(nullptr, log, "a");
    scene.AddComponent<Recorder>(nullptr, log, "b");
    EXPECT_TRUE(log.empty()) << "nothing is sent before the scene begins";
    scene.Begin();
    // Each component gets Awake and OnEnable together before the next one is reached, whereas all
    // Start calls of a frame come before its first Update.
    EXPECT_EQ(TakeLog(), (Log{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
    scene.Frame(1.0f / 60);
    EXPECT_EQ(TakeLog(), (Log{"a:Start", "b:Start", "a:Update", "b:Update"}));
    scene.Frame(1.0f / 60);
    EXPECT_EQ(TakeLog(), (Log{"a:Update", "b:Update"}));
}

TEST_F(SceneTest, ComponentAddedDuringFrameStartsNextFrame) {
    struct Spawner : Component {
        std::vector<std::string>* log = nullptr;
        bool done = false;
        void Update(float) override {
            if (!done) {
                done = true;
                // Adds to the component list while the frame is still going through it, so that
                // loop must cope with the list growing.
                scene->AddComponent<Recorder>(nullptr, *log, "late");
            }
        }
    };
    auto* spawner = scene.AddComponent<Spawner>();
    spawner->log = &log;
    scene.AddComponent<Recorder>(nullptr, log, "b");
    scene.Frame(0.1f);
    EXPECT_EQ(TakeLog(),
              (Log{"b:Awake", "b:OnEnable", "b:Start", "late:Awake", "late:OnEnable", "b:Update"}));
    scene.Frame(0.1f);
    EXPECT_EQ(TakeLog(), (Log{"late:Start", "b:Update", "late:Update"}));
}

TEST_F(SceneTest, DisabledComponentGetsNoTickAndHearsEnableDisable) {
    auto* a = scene.AddComponent<Recorder>(nullptr, log, "a");
    // Disabled before it was ever active, so no OnDisable is due; the log taken below holds Awake
    // alone.
    a->SetEnabled(false);
    scene.Begin();
    scene.Frame(0.1f);
    EXPECT_EQ(TakeLog(), (Log{"a:Awake"})) << "a disabled component is awake but not started or ticked";
    a->SetEnabled(true);
    // Repeating the same setting must not send a second OnEnable.
    a->SetEnabled(true);
    scene.Frame(0.1f);
    EXPECT_EQ(TakeLog(), (Log{"a:OnEnable", "a:Start", "a:Update"}));
    a->SetEnabled(false);
    scene.Frame(0.1f);
    EXPECT_EQ(TakeLog(), (Log{"a:OnDisable"}));
}

TEST_F(SceneTest, ComponentOnHiddenElementWaitsUntilShown) {
    Element* panel = scene.Root().AddChild<Element>("panel");
    Element* row = panel->AddChild<Element>("row");
    panel->SetActive(false);
    scene.AddComponent<Recorder>(row, log, "r");
    scene.Frame(0.1f);
    EXPECT_EQ(TakeLog(), (Log{"r:Awake"}));
    panel->SetActive(true);
    // The log is read before any frame runs, so OnEnable comes from within SetActive itself, while
    // Start waits for the next frame.
    EXPECT_EQ(TakeLog(), (Log{"r:OnEnable"})) << "showing an ancestor makes the component active";
    scene.Frame(0.1f);
    EXPECT_EQ(TakeLog(), (Log{"r:Start", "r:Update"}));
    row->SetActive(false);
    panel->SetActive(false);
    EXPECT_EQ(TakeLog(), (Log{"r:OnDisable"})) << "hiding an already hidden branch says nothing more";
    panel->SetActive(true);
    EXPECT_TRUE(TakeLog().empty()) << "the row itself is still hidden";
    row->Remove();
    // Its own flag is on again, but without a parent in the tree the row still does not count as
    // active.
    row->SetActive(true);
    scene.Frame(0.1f);
    EXPECT_TRUE(TakeLog().empty()) << "a removed element's components are never active";
}

TEST_F(SceneTest, PauseResumeQuitReachEveryAwakeComponentOnce) {
    scene.AddComponent<Recorder>(nullptr, log, "a");
    auto* b = scene.AddComponent<Recorder>(nullptr, log, "b");
    b->SetEnabled(false);
    scene.Begin();
    TakeLog();
    scene.Pause(true);
    // Repeated calls that change nothing are dropped, so the pause and the quit are each heard
    // once per component.
    scene.Pause(true);
    scene.Pause(false);
    scene.Quit();
    scene.Quit();
    EXPECT_EQ(TakeLog(), (Log{"a:Pause", "b:Pause", "a:Resume", "b:Resume", "a:Quit", "b:Quit"}))
        << "disabled components still save on the way out";
}

TEST_F(SceneTest, ClockSumsFramesAndClampsStalls) {
    scene.Frame(0.25f);
    scene.Frame(-1.0f);
    EXPECT_DOUBLE_EQ(scene.time, 0.25);
    scene.Frame(30.0f);
    EXPECT_FLOAT_EQ(scene.deltaTime, 1.0f / 3.0f) << "a return from a long stall does not jump game time";
    // The negative frame adds no time but still counts as a frame, and the 30 s one is cut to a
    // third of a second.
    EXPECT_EQ(scene.frameCount, 3u);
}

TEST_F(SceneTest, FindComponentByType) {
    struct Special : Component {};
    scene.AddComponent<Recorder>(nullptr, log, "a");
    auto* s1 = scene.AddComponent<Special>();
    scene.AddComponent<Special>();
    // With two matches the one added first is returned, and the Recorder before it is passed over.
    EXPECT_EQ(scene.FindComponent<Special>(), s1);
    EXPECT_EQ(scene.FindComponents<Special>().size(), 2u);
}

}  // namespace
}  // namespace quorvane
