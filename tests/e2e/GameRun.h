#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/Subprocess.h"
#include "common/TempDir.h"

namespace quorvane::test {

// The repository, as the test runner passes it; while the tests are only being listed (without the
// runner's environment), the folder this file was compiled from tells.
inline std::string SourceDir() {
    const char* dir = std::getenv("QUORVANE_SOURCE_DIR");
    if (dir != nullptr && *dir != '\0') {
        return dir;
    }
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().string();
}

inline std::string ReadFile(const std::string& path) {
    return TempDir::Read(path);
}

inline void WriteFile(const std::string& path, const std::string& text) {
    TempDir::Write(path, text);
}

// How a program run ended.
using RunResult = ProcessResult;

// Starts a program in a working folder with its output caught in files there and every stop signal at its
// default; a run that takes longer than `timeoutSeconds` dies of an alarm. Returns the child's id.
inline pid_t StartIn(const std::string& workDir, const std::vector<std::string>& argv,
                     unsigned timeoutSeconds = 120) {
    ProcessOptions options;
    options.workDir = workDir;
    options.timeoutSeconds = timeoutSeconds;
    return StartProcess(argv, options);
}

// Waits for a program that StartIn started, and collects what it left.
inline RunResult WaitFor(pid_t pid, const std::string& workDir) {
    return WaitForProcess(pid, workDir);
}

// Runs a program in a working folder; a run that takes longer than `timeoutSeconds` is killed (and reads as
// ended by a signal).
inline RunResult RunIn(const std::string& workDir, const std::vector<std::string>& argv,
                       unsigned timeoutSeconds = 120) {
    ProcessOptions options;
    options.workDir = workDir;
    options.timeoutSeconds = timeoutSeconds;
    return RunProcess(argv, options);
}

// Runs a headless script (already written into workDir) with workDir as the working folder and
// workDir/data as the data dir.
inline RunResult RunScript(const std::string& workDir, const std::string& scriptPath,
                           const std::vector<std::string>& extra = {}) {
    std::vector<std::string> argv = {BinDir() + "/quorvane", "--headless",     "--script", scriptPath,
                                     "--data-dir",           workDir + "/data"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    return RunIn(workDir, argv);
}

// A screenshot's pixels, for checking a rule of the picture (not a golden image).
struct Screenshot {
    struct Rgb {
        int r = 0, g = 0, b = 0;
        int Sum() const { return r + g + b; }
    };
    int width = 0;
    int height = 0;
    // Row by row, RGBA bytes.
    std::vector<uint8_t> pixels;

    // The pixel at x, y (black outside the picture).
    Rgb At(int x, int y) const;
    // The sum of every channel of every pixel of a rectangle, and how many of its pixels differ from
    // another screenshot's.
    long Sum(int x, int y, int w, int h) const;
    int Differing(const Screenshot& other, int x, int y, int w, int h) const;
};

// Reads a screenshot the runner wrote (an empty one when it cannot be read, with a test failure).
Screenshot LoadScreenshot(const std::string& path);

// A screenshot of the whole portrait screen that shows something: many colours, not one flat fill.
void ExpectGameScreenshot(const std::string& path);
// A dump with every part the runner writes.
void ExpectDump(const std::string& path);

// Runs a script of tests/e2e/scripts with dir as the working folder and dir/data as the data dir, and checks
// what every shipped script must do: it runs to its end without a word on stderr, and each screenshot and
// dump it writes is sound.
void RunShipped(TempDir& dir, const std::string& script);

// A dump the runner wrote into dir.
inline nlohmann::json Dump(TempDir& dir, const std::string& file) {
    return nlohmann::json::parse(ReadFile(dir / file));
}

// How many entries of a list (a dump's list, or lines) equal `item`.
template <class List, class Item>
long Count(const List& list, const Item& item) {
    return static_cast<long>(
        std::count_if(list.begin(), list.end(), [&](const auto& x) { return x == item; }));
}

// Stores, as the save of dir/data, the record a new game leaves at 10:00 on 1 March 2025 with `edit`
// applied to it.
template <class Edit>
void SaveEditedRecord(TempDir& dir, Edit edit) {
    WriteFile(dir / "base.qs", "clock 2025-03-01 10:00:00\nstart\ndump base.json\nquit\n");
    ASSERT_EQ(RunScript(dir.Path(), "base.qs").exitCode, 0);
    nlohmann::json record = nlohmann::json::parse(ReadFile(dir / "base.json"))["data"];
    edit(record);
    WriteFile(dir / "record.json", record.dump());
    RunResult import = RunIn(dir.Path(), {"/bin/sh", "-c", "\"$0\" import --data-dir data < record.json",
                                          BinDir() + "/quorvane-save"});
    ASSERT_EQ(import.exitCode, 0) << import.err;
}

}  // namespace quorvane::test
