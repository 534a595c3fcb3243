// Files the game appends to: a link planted under their names never leads the writes elsewhere.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/TempDir.h"
#include "platform/desktop/FileLog.h"
#include "platform/desktop/JsonLinesAnalytics.h"

namespace quorvane {
namespace {

TEST(PlantedLinksTest, TheLogAndTheAnalyticsNeverWriteThroughALink) {
    TempDir temp;
    const std::string data = temp / "data";
    const std::string victim = temp / "victim";
    TempDir::Write(victim, "the player's own file\n");
    std::filesystem::create_directory(data);
    for (const char* name : {FileLog::FILE_NAME, JsonLinesAnalytics::FILE_NAME}) {
        // Both names point at the same file outside the data folder, so one comparison catches a
        // write through either link.
        std::filesystem::create_symlink(victim, data + "/" + name);
    }
    {
        // The scope closes both writers before the victim is read, so text still buffered would
        // have reached it by then.
        FileLogOptions quiet;
        quiet.echoToStderr = false;
        FileLog log(data, quiet, [] { return DateTime(); });
        log.Warning("a line that must not reach the victim");
        JsonLinesAnalytics analytics(data, [] { return DateTime(); });
        analytics.CustomEvent("level_complete", "level_index", 3);
        EXPECT_TRUE(analytics.LastWriteFailed());
    }
    EXPECT_EQ(TempDir::Read(victim), "the player's own file\n");
    for (const char* name : {FileLog::FILE_NAME, JsonLinesAnalytics::FILE_NAME}) {
        // The links are still links: the writers neither followed them nor replaced them with
        // files.
        EXPECT_TRUE(std::filesystem::is_symlink(data + "/" + name)) << name;
    }

    // Without the links both files are made as plain files of their own.
    for (const char* name : {FileLog::FILE_NAME, JsonLinesAnalytics::FILE_NAME}) {
        // remove deletes the link itself, not the file it points at.
        std::filesystem::remove(data + "/" + name);
    }
    FileLog log(data, FileLogOptions{false}, [] { return DateTime(); });
    log.Info("hello");
    // The log is still open here, so the line must reach the file without waiting for the log to
    // be closed.
    EXPECT_NE(TempDir::Read(data + "/" + FileLog::FILE_NAME).find("hello"), std::string::npos);
}

}  // namespace
}  // namespace quorvane
