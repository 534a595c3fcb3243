// What the runner's dump copies from outside the game: a leaderboard answer and the data dir's analytics
// file stay whole down to a fixed depth, and anything deeper is cut, so a hostile answer cannot blow the
// dump up with the square of its depth.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "app/DumpSections.h"
#include "common/OneShotServer.h"
#include "common/RandomSecret.h"
#include "e2e/GameRun.h"

namespace quorvane::test {
namespace {

using Json = nlohmann::json;

// How deep the planted documents nest: enough that a dump indenting every level would run to megabytes.
constexpr int DEPTH = 2000;

std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

// The levels of lists under `value` down to what ends them (the cut's marker, or the innermost list).
int ListLevels(const Json& value, Json& end) {
    const Json* at = &value;
    int levels = 0;
    while (at->is_array() && !at->empty()) {
        at = &(*at)[0];
        ++levels;
    }
    end = *at;
    return levels;
}

TEST(DumpScripts, DeeplyNestedOutsideDataIsCutAtAFixedDepth) {
    TempDir dir;
    const std::string answer = R"({"leaderboard":[{"name":"Deep","earned":"1"}],)"
                               R"("player":{"name":"Deep","earned":"1","ranking":1},"extra":)" +
                               Nested(DEPTH) + "}";
    OneShotServer server(Reply(200, answer));
    std::filesystem::create_directories(dir / "data");
    WriteFile(dir / "data/leaderboard.conf",
              "QUORVANE_LEADERBOARD_SECRET=" + RandomSecret() +
                  "\nQUORVANE_LEADERBOARD_SUFFIX=kzwq\nQUORVANE_LEADERBOARD_URL=" + server.BaseUrl() + "\n");
    WriteFile(dir / "data/analytics.jsonl", R"({"event":"planted","params":)" + Nested(DEPTH) + "}\n");
    WriteFile(dir / "deep.qs",
              "clock 2025-03-01 10:00:00\nstart\nwait 0.2\nwait-requests\ndump deep.json\nquit\n");

    RunResult run = RunScript(dir.Path(), "deep.qs");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string text = ReadFile(dir / "deep.json");
    // Uncut, each of the two documents alone indents to about 8 MB.
    EXPECT_LT(text.size(), 256u * 1024) << "the dump grew with the square of the depth";

    const Json dump = Json::parse(text);
    const Json& board = dump["leaderboard"]["answer"];
    ASSERT_TRUE(board.is_object()) << dump["leaderboard"].dump();
    EXPECT_EQ(board["player"]["ranking"], 1) << "what lies above the cut is kept";
    Json end;
    // The answer is level 1 and its member level 2: the 31 lists of levels 2 to 32 are kept.
    EXPECT_EQ(ListLevels(board["extra"], end), DumpSections::OUTSIDE_DEPTH - 1);
    EXPECT_EQ(end, std::string(DumpSections::CUT_MARKER));

    Json planted;
    for (const Json& event : dump["analytics"]) {
        if (event.is_object() && event.value("event", "") == "planted") {
            planted = event;
        }
    }
    ASSERT_TRUE(planted.is_object()) << dump["analytics"].dump().substr(0, 400);
    EXPECT_EQ(ListLevels(planted["params"], end), DumpSections::OUTSIDE_DEPTH - 1);
    EXPECT_EQ(end, std::string(DumpSections::CUT_MARKER));
}

}  // namespace
}  // namespace quorvane::test
