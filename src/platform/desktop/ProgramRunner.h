#pragma once

#include <string>
#include <vector>

namespace quorvane {

// Runs other programs from an argument list, never through a shell, so no text in an argument can change
// what is run.
class ProgramRunner {
  public:
    // Status of a program that could not be started or did not end in time.
    static constexpr int NOT_RUN = -1;

    // Runs arguments[0] (looked up on PATH) with the rest as its arguments, its input and output on
    // /dev/null, and waits for it at most `timeoutMs` (then it is killed). Its exit status, or NOT_RUN.
    static int Run(const std::vector<std::string>& arguments, int timeoutMs);
    // Starts a program as Run does without waiting for it: its process id, or NOT_RUN. Its end must be
    // collected with Ended (a program never collected stays a zombie until the game ends).
    static int Start(const std::vector<std::string>& arguments);
    // Whether a started program has ended, without waiting; then `status` is its exit status, or NOT_RUN
    // when a signal ended it or it cannot be asked about any more.
    static bool Ended(int pid, int& status);
    // The full path of a program on the PATH given, or "" when none of its folders holds it.
    static std::string FindOnPath(const std::string& program, const std::string& path);
};

}  // namespace quorvane
