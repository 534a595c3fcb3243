// `make play`'s local leaderboard: the play script makes the settings once, starts a service for the game
// and stops it when the game ends.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "e2e/GameRun.h"

namespace quorvane::test {
namespace {

using Json = nlohmann::json;

// The file's permission bits.
unsigned Mode(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777u) : 0u;
}

TEST(PlayScript, MakesPrivateSettingsOnceStartsTheServiceAndStopsItAfterTheGame) {
    TempDir dir;
    // The game as the play script starts it, but headless and playing a script of ours.
    std::filesystem::create_directories(dir / "bin");
    std::filesystem::create_symlink(BinDir() + "/quorvane-leaderboard", dir / "bin/quorvane-leaderboard");
    WriteFile(dir / "bin/quorvane", "#!/bin/sh\nexec \"" + BinDir() + "/quorvane\" --headless --script \"" +
                                        (dir / "ranks.qs") + "\" \"$@\"\n");
    std::filesystem::permissions(dir / "bin/quorvane", std::filesystem::perms::owner_all);
    WriteFile(dir / "ranks.qs",
              "start\nwait 0.2\nwait-requests\ntap leaderboardBtn\n"
              "expect-visible leaderboardListView\nexpect-text leaderboardPositionTxt 1\n"
              "dump " +
                  (dir / "ranks.json") + "\nquit\n");
    const std::string data = dir / "data";
    auto play = [&] {
        ProcessOptions o;
        o.workDir = dir.Path();
        o.env = {{"QUORVANE_BIN_DIR", dir / "bin"}};
        o.unsetEnv = {"QUORVANE_LEADERBOARD_URL", "QUORVANE_LEADERBOARD_SECRET",
                      "QUORVANE_LEADERBOARD_SUFFIX", "QUORVANE_LEADERBOARD_SECRET_FILE",
                      "QUORVANE_LEADERBOARD_SUFFIX_FILE"};
        o.timeoutSeconds = 60;
        return RunProcess({SourceDir() + "/scripts/play", "--data-dir", data}, o);
    };

    RunResult first = play();
    ASSERT_EQ(first.exitCode, 0) << first.err;
    for (const char* file : {"leaderboard.secret", "leaderboard.suffix", "leaderboard.conf"}) {
        EXPECT_EQ(Mode(data + "/" + file), 0600u) << file;
    }
    const std::string secret = ReadFile(data + "/leaderboard.secret");
    EXPECT_EQ(secret.size(), 63u);
    EXPECT_EQ(first.out.find(secret), std::string::npos);
    EXPECT_EQ(ReadFile(data + "/leaderboard.out").find(secret), std::string::npos);
    const Json board = Json::parse(ReadFile(dir / "ranks.json"))["leaderboard"];
    EXPECT_EQ(board["answer"]["player"]["ranking"], 1) << board.dump();
    EXPECT_FALSE(std::filesystem::exists(data + "/leaderboard.pid")) << "the service outlived the game";
    EXPECT_NE(ReadFile(data + "/leaderboard.out").find("stopped"), std::string::npos);

    // A second game plays on the same settings and the same scores.
    RunResult second = play();
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(ReadFile(data + "/leaderboard.secret"), secret);
    EXPECT_EQ(Json::parse(ReadFile(dir / "ranks.json"))["leaderboard"]["answer"]["leaderboard"].size(), 1u);
}

}  // namespace
}  // namespace quorvane::test
