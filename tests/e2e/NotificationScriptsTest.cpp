/*
 * Runs the headless game once in a temporary folder and reads the reminders twice, from the dump
 * made right after the start and from the file the quit leaves behind. Times reduces each list to
 * its time strings, so both are compared in order against exact timestamps. The script moves the
 * clock between the two, which shows what each list is counted from.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/GameRun.h"

namespace quorvane::test {
namespace {

using Json = nlohmann::json;

std::vector<std::string> Times(const Json& list) {
    std::vector<std::string> times;
    for (const Json& n : list) {
        times.push_back(n["time"]);
    }
    return times;
}

// The dump lists the reminders a start scheduled; quitting later leaves the week counted from the quit in
// the data dir, where the next run finds it.
TEST(NotificationScripts, StartAndQuitLeaveTheWeeksRemindersInTheDataDir) {
    TempDir dir;
    WriteFile(dir / "s.qs",
              "clock 2025-05-01 10:00:00\nstart\ndump start.json\nclock 2025-05-01 12:00:00\nquit\n");
    RunResult r = RunScript(dir.Path(), "s.qs");
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const Json atStart = Json::parse(ReadFile(dir / "start.json"))["notifications"];
    // The offsets from the start at 10:00 are three hours, then one, two, three, five and seven
    // days.
    EXPECT_EQ(Times(atStart), (std::vector<std::string>{"2025-05-01 13:00:00", "2025-05-02 10:00:00",
                                                        "2025-05-03 10:00:00", "2025-05-04 10:00:00",
                                                        "2025-05-06 10:00:00", "2025-05-08 10:00:00"}));
    // Stops before the indexing below could reach past a short list.
    ASSERT_EQ(atStart.size(), 6u);
    EXPECT_EQ(atStart[0]["title"], "\xF0\x9F\x92\xB0 Offline Earnings!");
    EXPECT_EQ(atStart[1]["body"], "\xF0\x9F\x93\xBA Your Daily Reward is Ready. Come Back!");
    EXPECT_EQ(atStart[5]["smallIcon"], "icon_0");
    EXPECT_EQ(atStart[5]["largeIcon"], "icon_1");

    const Json kept = Json::parse(ReadFile(dir / "data/notifications.json"))["notifications"];
    // The same offsets counted from 12:00: the first moves from 13:00 to 15:00.
    EXPECT_EQ(Times(kept), (std::vector<std::string>{"2025-05-01 15:00:00", "2025-05-02 12:00:00",
                                                     "2025-05-03 12:00:00", "2025-05-04 12:00:00",
                                                     "2025-05-06 12:00:00", "2025-05-08 12:00:00"}));
}

}  // namespace
}  // namespace quorvane::test
