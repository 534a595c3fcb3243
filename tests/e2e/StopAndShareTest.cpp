// The game told to stop by a signal saves as when its window closes; a second game on the same data
// folder, or an import into it, changes nothing while the first one plays.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "e2e/GameRun.h"
#include "platform/desktop/FilePreferenceStore.h"
#include "state/DataJson.h"
#include "state/Serializer.h"

namespace quorvane::test {
namespace {

// A day of play: far longer than any test waits for it.
constexpr const char* LONG_PLAY = "clock 2025-03-01 10:00:00\nstart\nwait 86400\nquit\n";

// Starts the headless game on workDir/data and returns once it plays (its start is in the log).
pid_t StartPlaying(const std::string& workDir) {
    WriteFile(workDir + "/play.qs", LONG_PLAY);
    const pid_t pid = StartIn(workDir, {BinDir() + "/quorvane", "--headless", "--script", "play.qs",
                                        "--data-dir", workDir + "/data"});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (ReadFile(workDir + "/data/quorvane.log").find("Was away") == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            throw std::runtime_error("the game did not start within 30 s");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return pid;
}

// The save the data folder holds, or nothing.
std::optional<Data> StoredSave(const std::string& dataDir) {
    FilePreferenceStore store(dataDir, nullptr);
    auto text = store.GetString("save");
    if (!text) {
        return std::nullopt;
    }
    auto decoded = Serializer::Decode(*text);
    return decoded.ok ? std::optional<Data>(decoded.data) : std::nullopt;
}

struct StopCase {
    const char* name;
    int signal;
};
void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

class StopSignal : public testing::TestWithParam<StopCase> {};

TEST_P(StopSignal, SavesAndEndsTheRun) {
    TempDir dir;
    const pid_t game = StartPlaying(dir.Path());
    ASSERT_FALSE(StoredSave(dir / "data")) << "a new game stores nothing before it stops";
    ASSERT_EQ(kill(game, GetParam().signal), 0);
    RunResult r = WaitFor(game, dir.Path());
    EXPECT_EQ(r.exitCode, 1) << "a headless run that did not reach its end fails";
    EXPECT_NE(r.err.find("the run was interrupted"), std::string::npos) << r.err;
    std::optional<Data> saved = StoredSave(dir / "data");
    ASSERT_TRUE(saved) << "nothing was saved";
    EXPECT_FALSE(saved->lastOnline.empty());
    EXPECT_EQ(saved->coins, 10000) << "the new game as it stood";
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal,
                         testing::Values(StopCase{"Terminate", SIGTERM}, StopCase{"Interrupt", SIGINT},
                                         StopCase{"HangUp", SIGHUP}),
                         [](const testing::TestParamInfo<StopCase>& info) { return info.param.name; });

TEST(OneGamePerFolder, ASecondGameAndAnImportChangeNothingWhileTheFirstPlays) {
    TempDir dir;
    const std::string data = dir / "data";
    const pid_t first = StartPlaying(dir.Path());
    const std::string logBefore = ReadFile(data + "/quorvane.log");

    std::filesystem::create_directories(dir / "second");
    WriteFile(dir / "second/s.qs", "start\nquit\n");
    RunResult second =
        RunIn(dir / "second", {BinDir() + "/quorvane", "--headless", "--script", "s.qs", "--data-dir", data});
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.err.find("already playing from the data folder \"" + data + "\""), std::string::npos)
        << second.err;
    EXPECT_EQ(second.err.find('\n'), second.err.size() - 1) << "one line: " << second.err;

    Data imported;
    imported.coins = 5;
    const std::string tool = BinDir() + "/quorvane-save";
    ProcessOptions withRecord;
    withRecord.input = DataJson::ToJson(imported);
    ProcessResult refused = RunProcess({tool, "import", "--data-dir", data}, withRecord);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.starts_with("error: the game is playing from " + data)) << refused.err;

    EXPECT_FALSE(std::filesystem::exists(data + "/prefs"));
    EXPECT_EQ(ReadFile(data + "/quorvane.log").substr(0, logBefore.size()), logBefore);
    EXPECT_EQ(ReadFile(data + "/quorvane.log").find("already playing"), std::string::npos);

    // Once the first game has stopped (and saved), the folder is free again.
    ASSERT_EQ(kill(first, SIGTERM), 0);
    WaitFor(first, dir.Path());
    ASSERT_TRUE(StoredSave(data));
    ProcessResult accepted = RunProcess({tool, "import", "--data-dir", data}, withRecord);
    EXPECT_EQ(accepted.exitCode, 0) << accepted.err;
    ASSERT_TRUE(StoredSave(data));
    EXPECT_EQ(StoredSave(data)->coins, 5);
}

}  // namespace
}  // namespace quorvane::test
