#pragma once

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/TempDir.h"

namespace quorvane::e2e {

// The folder of the built programs, as the test runner passes it.
inline std::string BinDir() {
    const char* dir = std::getenv("QUORVANE_BIN_DIR");
    if (dir == nullptr || *dir == '\0') {
        throw std::runtime_error("QUORVANE_BIN_DIR is not set");
    }
    return dir;
}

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
struct RunResult {
    // The exit status; -1 when a signal ended it.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Starts a program in a working folder with its output caught in files there (workDir/.stdout and
// workDir/.stderr) and every stop signal at its default; a run that takes longer than `timeoutSeconds` dies
// of an alarm. Returns the child's id.
inline pid_t StartIn(const std::string& workDir, const std::vector<std::string>& argv,
                     unsigned timeoutSeconds = 120) {
    const std::string outPath = workDir + "/.stdout";
    const std::string errPath = workDir + "/.stderr";
    pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        if (chdir(workDir.c_str()) != 0) {
            _exit(126);
        }
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int in = open("/dev/null", O_RDONLY);
        if (out < 0 || err < 0 || in < 0) {
            _exit(126);
        }
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
            ::signal(signal, SIG_DFL);
        }
        // An alarm survives exec: a hung game dies of it.
        alarm(timeoutSeconds);
        std::vector<char*> args;
        for (const auto& a : argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    return pid;
}

// Waits for a program that StartIn started, and collects what it left.
inline RunResult WaitFor(pid_t pid, const std::string& workDir) {
    const std::string outPath = workDir + "/.stdout";
    const std::string errPath = workDir + "/.stderr";
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            throw std::runtime_error("waitpid failed");
        }
    }
    RunResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(outPath);
    r.err = ReadFile(errPath);
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return r;
}

// Runs a program in a working folder with its output caught in files there; a run that takes longer than
// `timeoutSeconds` is killed (and reads as ended by a signal).
inline RunResult RunIn(const std::string& workDir, const std::vector<std::string>& argv,
                       unsigned timeoutSeconds = 120) {
    return WaitFor(StartIn(workDir, argv, timeoutSeconds), workDir);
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

}  // namespace quorvane::e2e
