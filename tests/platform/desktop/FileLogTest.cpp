/*
 * Checks a log that stamps each text with time and level, appends it to quorvane.log and keeps
 * recent lines in memory. The fixture makes logs in a temporary folder, with a clock that reads
 * its now field, so tests decide the stamps. Most tests write through Info or Warning and then
 * compare the file with Lines(), as the two differ in escaping and in how much they keep.
 */
#include "platform/desktop/FileLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/TempDir.h"

namespace quorvane {
namespace {

// Splits at line feeds. The one that ends the file adds no empty last entry, so the size of the
// result is the number of lines written.
std::vector<std::string> FileLines(const std::string& path) {
    std::istringstream in(TempDir::Read(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class FileLogTest : public testing::Test {
  protected:
    // Echo is turned off whatever the caller passes. The clock lambda captures the fixture, not a
    // time, so a change to now shows in the next line of a log already made.
    FileLog Make(FileLogOptions options = {}) {
        options.echoToStderr = false;
        return FileLog(dir.Path(), options, [this] { return now; });
    }

    TempDir dir;
    DateTime now = *DateTime::ParseIso("2026-12-23 07:40:00");
};

TEST_F(FileLogTest, WritesTimeAndLevelAndAppendsAcrossRuns) {
    {
        // The first log is gone before the second opens the same folder, so the third line proves
        // that an existing file is continued, not emptied.
        FileLog log = Make();
        log.Info("Was away: 120");
        now = now.AddSeconds(5);
        log.Warning("The ad did not finish due to an error.");
    }
    FileLog log = Make();
    log.Info("again");
    EXPECT_EQ(FileLines(dir.File("quorvane.log")),
              (std::vector<std::string>{"2026-12-23 07:40:00 INFO Was away: 120",
                                        "2026-12-23 07:40:05 WARN The ad did not finish due to an error.",
                                        "2026-12-23 07:40:05 INFO again"}));
    EXPECT_EQ(log.Path(), dir.File("quorvane.log"));
}

TEST_F(FileLogTest, ALineBreakInATextStaysOnOneLineOfTheFile) {
    FileLog log = Make();
    log.Warning("server said:\r\n{\"error\": 1}\n");
    EXPECT_EQ(FileLines(dir.File("quorvane.log")),
              std::vector<std::string>{"2026-12-23 07:40:00 WARN server said:\\r\\n{\"error\": 1}\\n"});
    // Memory keeps the text as it was given, with real line breaks; only the file gets the escaped
    // form. The true in LogLine marks a warning.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], (LogLine{true, "server said:\r\n{\"error\": 1}\n"}));
}

TEST_F(FileLogTest, ControlBytesFromOutsideReachTheFileAsEscapes) {
    FileLog log = Make();
    log.Info("Error \x1b]0;owned\x07\x1b[2J name\u0085\x9b" + std::string(1, '\0') + "\x7f");
    EXPECT_EQ(TempDir::Read(dir.File("quorvane.log")),
              "2026-12-23 07:40:00 INFO Error \\x1b]0;owned\\x07\\x1b[2J name\\u0085\\x9b\\x00\\x7f\n");
}

TEST_F(FileLogTest, KeepsTheLatestLinesInMemory) {
    FileLogOptions options;
    options.keptLines = 3;
    FileLog log = Make(options);
    // Even numbers are warnings, so the three lines kept are 3 (info), 4 (warning) and 5 (info).
    // The file still gets all five.
    for (int i = 1; i <= 5; ++i) {
        if (i % 2 == 0) {
            log.Warning("line " + std::to_string(i));
        } else {
            log.Info("line " + std::to_string(i));
        }
    }
    EXPECT_EQ(std::vector<LogLine>(log.Lines().begin(), log.Lines().end()),
              (std::vector<LogLine>{{false, "line 3"}, {true, "line 4"}, {false, "line 5"}}));
    EXPECT_EQ(FileLines(dir.File("quorvane.log")).size(), 5u);
}

TEST_F(FileLogTest, AFullFileMovesAsideAndTheNewestLinesAreKept) {
    FileLogOptions options;
    // 400 bytes hold at most 11 of these lines. With both files filled that way, 40 entries leave
    // 11 in the older file and 7 in the current one, 18 together.
    options.maxFileBytes = 400;
    FileLog log = Make(options);
    const int count = 40;  // each line is 34 bytes: several rotations
    for (int i = 0; i < count; ++i) {
        log.Info("entry " + std::to_string(1000 + i));
    }
    const auto current = FileLines(dir.File("quorvane.log"));
    const auto previous = FileLines(dir.File("quorvane.log.1"));
    EXPECT_LE(std::filesystem::file_size(dir.File("quorvane.log")), 400u);
    EXPECT_LE(std::filesystem::file_size(dir.File("quorvane.log.1")), 400u);
    EXPECT_FALSE(std::filesystem::exists(dir.File("quorvane.log.2")));
    // The two files together end with the latest lines, in order, none missing.
    std::vector<std::string> joined = previous;
    joined.insert(joined.end(), current.begin(), current.end());
    ASSERT_GT(joined.size(), 15u);
    // The first expected number is counted back from the end: with 18 lines joined it is 1000 + 40
    // - 18 = 1022, and the last is 1039. A gap, a repeat or a wrong order breaks the match.
    for (size_t k = 0; k < joined.size(); ++k) {
        EXPECT_EQ(joined[k],
                  "2026-12-23 07:40:00 INFO entry " +
                      std::to_string(1000 + count - static_cast<int>(joined.size()) + static_cast<int>(k)));
    }
}

TEST(FileLogNoFileTest, WithoutAFolderOnlyMemoryAndStderrAreUsed) {
    FileLogOptions options;
    options.echoToStderr = false;
    FileLog log("", options, [] { return DateTime(); });
    log.Info("hello");
    EXPECT_TRUE(log.Path().empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "hello");
}

}  // namespace
}  // namespace quorvane
