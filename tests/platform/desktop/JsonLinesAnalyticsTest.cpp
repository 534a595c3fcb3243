// The analytics service: one JSON line per event, appended to analytics.jsonl in the data dir.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "common/TempDir.h"
#include "platform/desktop/JsonLinesAnalytics.h"
#include "platform/fake/MemoryAnalytics.h"

namespace quorvane {
namespace {

DateTime At(int hour, int minute, int second) {
    return *DateTime::FromCivil(2025, 1, 6, hour, minute, second);
}

TEST(JsonLinesAnalytics, WritesOneLinePerEventInOrder) {
    TempDir dir;
    DateTime now = At(12, 0, 0);
    // The lambda holds now by reference, so moving now between two events changes the stamp of the
    // next one: 12:00:00, then 12:00:05.
    JsonLinesAnalytics analytics(dir.Path(), [&now] { return now; });
    analytics.CustomEvent("level_complete", "level_index", 2);
    now = At(12, 0, 5);
    analytics.CustomEvent("level_complete", "level_index", 3);

    const std::vector<std::string> lines = JsonLinesAnalytics::ReadLines(dir.File("analytics.jsonl"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              R"({"event":"level_complete","params":{"level_index":2},"time":"2025-01-06T12:00:00"})");
    EXPECT_EQ(lines[1],
              R"({"event":"level_complete","params":{"level_index":3},"time":"2025-01-06T12:00:05"})");
    // The kept lines equal the lines read back from disk, so both come without the closing
    // newline.
    EXPECT_EQ(analytics.SentLines(), lines);
    EXPECT_FALSE(analytics.LastWriteFailed());
    // Only the player may read it.
    struct stat st {};
    ASSERT_EQ(::stat(dir.File("analytics.jsonl").c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries; 0600 is read and write for the
    // owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(JsonLinesAnalytics, AppendsToTheEventsOfEarlierRuns) {
    TempDir dir;
    {
        // The inner scope ends the first writer before the second opens the same folder, as
        // between two runs of the game.
        JsonLinesAnalytics first(dir.Path(), [] { return At(9, 0, 0); });
        first.CustomEvent("level_complete", "level_index", 2);
    }
    JsonLinesAnalytics second(dir.Path(), [] { return At(10, 0, 0); });
    second.CustomEvent("level_complete", "level_index", 3);
    const auto lines = JsonLinesAnalytics::ReadLines(second.Path());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["params"]["level_index"], 2);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["params"]["level_index"], 3);
}

TEST(JsonLinesAnalytics, NamesAreEscapedSoEveryLineStaysOneJsonObject) {
    // The names hold a quote, a newline, a backslash and the lone byte 0xff, which is not valid
    // UTF-8.
    const std::string line = JsonLinesAnalytics::FormatLine("odd\"name\n", "p\\\xff", -7, At(1, 2, 3));
    ASSERT_EQ(line.back(), '\n');
    // The one newline allowed is the terminator checked above, so the newline inside the event
    // name must have been escaped.
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
    const auto parsed = nlohmann::json::parse(line);
    EXPECT_EQ(parsed["event"], "odd\"name\n");
    // The key is not compared, since a lone 0xff cannot come back unchanged from valid JSON; the
    // count and the value show that the parameter survived.
    EXPECT_EQ(parsed["params"].size(), 1u);
    EXPECT_EQ(parsed["params"].begin().value(), -7);
}

TEST(JsonLinesAnalytics, AnUnwritableFolderLosesTheEventButNotTheGame) {
    // Folders cannot be created under /proc even by root, so the write fails whoever runs the
    // test.
    JsonLinesAnalytics analytics("/proc/no-such-dir", [] { return At(1, 0, 0); });
    analytics.CustomEvent("level_complete", "level_index", 2);
    EXPECT_TRUE(analytics.LastWriteFailed());
    // The event is still kept in memory, so SentLines tells what was sent, not what reached the
    // disk.
    EXPECT_EQ(analytics.SentLines().size(), 1u);
    // A file that does not exist reads as no lines.
    EXPECT_TRUE(JsonLinesAnalytics::ReadLines("/proc/no-such-dir/analytics.jsonl").empty());
}

TEST(MemoryAnalytics, KeepsEventsInOrder) {
    MemoryAnalytics analytics;
    analytics.CustomEvent("a", "x", 1);
    analytics.CustomEvent("b", "y", 2);
    analytics.CustomEvent("a", "x", 3);
    ASSERT_EQ(analytics.events.size(), 3u);
    EXPECT_EQ(analytics.events[1], (AnalyticsEvent{"b", "y", 2}));
    EXPECT_EQ(analytics.Count("a"), 2);
}

}  // namespace
}  // namespace quorvane
