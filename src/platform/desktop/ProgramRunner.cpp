/*
 * Runs a program as a child process and polls until it ends or its time is up, and finds programs
 * in a colon-separated folder list. Run collects the child it started before reporting a timeout,
 * so none is left as a zombie.
 */
#include "platform/desktop/ProgramRunner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

extern char** environ;

namespace quorvane {

int ProgramRunner::Run(const std::vector<std::string>& arguments, int timeoutMs) {
#ifdef __EMSCRIPTEN__
    // The browser runs no programs of ours.
    (void)arguments;
    (void)timeoutMs;
    return NOT_RUN;
#else
    if (arguments.empty()) {
        return NOT_RUN;
    }
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& a : arguments) {
        // The pointers borrow the strings of `arguments`, which outlive the spawn; the cast only
        // suits the C signature.
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    // The list must end in a null pointer, hence the one extra place reserved.
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY,
                                         0);
    }
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns its error instead of setting errno. A failed exec may also show up
    // later as exit status 127.
    if (spawned != 0) {
        return NOT_RUN;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            break;
        }
        if (done < 0 && errno != EINTR) {
            return NOT_RUN;
        }
        // Tested after waitpid, so a program that has already ended keeps its status even when the
        // time is up.
        if (std::chrono::steady_clock::now() >= deadline) {
            // A program that hangs must not hang the game with it.
            ::kill(pid, SIGKILL);
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return NOT_RUN;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // An exit with 3 gives 3; an end by a signal has no exit status and gives NOT_RUN.
    return WIFEXITED(status) ? WEXITSTATUS(status) : NOT_RUN;
#endif
}

std::string ProgramRunner::FindOnPath(const std::string& program, const std::string& path) {
    size_t start = 0;
    // For "/usr/bin:/bin" (13 characters) start goes 0, 9, 14 and the loop ends.
    while (start <= path.size()) {
        size_t end = path.find(':', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        const std::string folder = path.substr(start, end - start);
        // An empty entry would mean the current folder, which is no place to take programs from.
        if (!folder.empty() && folder.front() == '/') {
            const std::string candidate = folder + "/" + program;
            struct stat st {};
            // Folders can pass the X_OK test too, so the plain file check is needed.
            if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                ::access(candidate.c_str(), X_OK) == 0) {
                return candidate;
            }
        }
        start = end + 1;
    }
    return "";
}

}  // namespace quorvane
