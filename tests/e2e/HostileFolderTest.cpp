// A data folder whose latest save is not a file the game can read: the game starts at once, on the save
// before it, and says so on the banner.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "e2e/GameRun.h"
#include "platform/desktop/FilePreferenceStore.h"
#include "state/Serializer.h"

namespace quorvane::test {
namespace {

TEST(HostileFolder, APipeAtTheLatestSaveStartsOnThePreviousSaveAndSaysSo) {
    TempDir dir;
    const std::string data = dir / "data";
    std::filesystem::create_directories(data);
    Data previous;
    previous.coins = 4321;
    previous.tutorialStage = 3;
    for (int run = 0; run < 2; ++run) {
        FilePreferenceStore store(data, nullptr);
        store.SetString("save", Serializer::Encode(previous));
        store.SetString("run", std::to_string(run));
        ASSERT_TRUE(store.Flush());
    }
    std::filesystem::remove(data + "/prefs");
    ASSERT_EQ(mkfifo((data + "/prefs").c_str(), 0600), 0);

    WriteFile(
        dir / "s.qs",
        "start\n"
        "wait 0.3\n"
        "expect-text infoText Your latest save could not be opened. It was kept aside and your previous save "
        "was loaded.\n"
        "expect-text coinText 4,321\n"
        "quit\n");
    // A start that waited on the pipe would never end; a minute leaves room for a slow sanitizer build.
    RunResult r =
        RunIn(dir.Path(), {BinDir() + "/quorvane", "--headless", "--script", "s.qs", "--data-dir", data}, 60);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_fifo(data + "/prefs.damaged.1")) << "the pipe is kept aside";
    FilePreferenceStore after(data, nullptr);
    EXPECT_EQ(after.Restored(), PreferenceRestore{});
    EXPECT_EQ(after.GetString("run"), "0");
}

// The leaderboard's settings naming a pipe as the file of the secret or of the suffix: the game starts
// (without the leaderboard) instead of waiting on the pipe for ever.
TEST(HostileFolder, ALeaderboardKeyFileThatIsAPipeLeavesTheLeaderboardOffAndTheStartGoesOn) {
    const std::string secret(63, 'k');
    for (const char* variable : {"SECRET", "SUFFIX"}) {
        SCOPED_TRACE(variable);
        TempDir dir;
        const std::string data = dir / "data";
        std::filesystem::create_directories(data);
        const std::string pipe = dir / "pipe";
        ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
        const bool secretIsPipe = std::string(variable) == "SECRET";
        WriteFile(data + "/leaderboard.conf",
                  std::string("QUORVANE_LEADERBOARD_URL=http://127.0.0.1:9\n") +
                      (secretIsPipe ? "QUORVANE_LEADERBOARD_SECRET_FILE=" + pipe
                                    : "QUORVANE_LEADERBOARD_SECRET=" + secret) +
                      "\n" +
                      (secretIsPipe ? "QUORVANE_LEADERBOARD_SUFFIX=abcd" : "QUORVANE_LEADERBOARD_SUFFIX_FILE=" + pipe) +
                      "\n");
        WriteFile(dir / "s.qs", "start\nwait 0.3\nexpect-text coinText 10.00K\nquit\n");
        RunResult r =
            RunIn(dir.Path(), {BinDir() + "/quorvane", "--headless", "--script", "s.qs", "--data-dir", data}, 60);
        EXPECT_EQ(r.exitCode, 0) << r.err;
    }
}

}  // namespace
}  // namespace quorvane::test
