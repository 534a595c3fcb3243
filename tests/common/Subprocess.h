#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace quorvane::test {

// What a finished child process left behind.
struct ProcessResult {
    int exitCode = -1;  // -1 when the child was killed by a signal
    std::string out;
    std::string err;
};

// How to start a child process.
struct ProcessOptions {
    // Written to the child's standard input, which is then closed.
    std::string input;
    // Variables set for the child, and variables taken away from it.
    std::map<std::string, std::string> env;
    std::vector<std::string> unsetEnv;
    // The child's working folder; empty: this process's.
    std::string workDir;
    // A child still running after this long is killed (and reads as ended by a signal).
    unsigned timeoutSeconds = 120;
};

// In a forked child: sets the environment and the time limit of `options`, then runs argv[0] (looked up on
// PATH) in place of the child. Never returns.
[[noreturn]] inline void ExecChild(const std::vector<std::string>& argv, const ProcessOptions& options) {
    for (const auto& name : options.unsetEnv)
        unsetenv(name.c_str());
    for (const auto& [name, value] : options.env)
        setenv(name.c_str(), value.c_str(), 1);
    // An alarm survives exec: a hung child dies of it.
    alarm(options.timeoutSeconds);
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

// Runs argv[0] (looked up on PATH) and collects its output. Blocks until the child ends; stdin, stdout and
// stderr are pumped together, so a child that writes a lot before it reads everything cannot stall.
inline ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options = {}) {
    const std::string& input = options.input;
    int in[2], out[2], err[2];
    if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC) || pipe2(err, O_CLOEXEC)) {
        throw std::runtime_error("pipe failed");
    }
    pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        if (!options.workDir.empty() && chdir(options.workDir.c_str()) != 0)
            _exit(126);
        ExecChild(argv, options);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    // A child that exits without reading its input must not kill us with SIGPIPE.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous {};
    sigaction(SIGPIPE, &ignore, &previous);

    ProcessResult result;
    size_t written = 0;
    int inFd = in[1];
    if (input.empty()) {
        close(inFd);
        inFd = -1;
    }
    int outFd = out[0], errFd = err[0];
    char buf[65536];
    while (inFd >= 0 || outFd >= 0 || errFd >= 0) {
        pollfd fds[3];
        int n = 0;
        if (inFd >= 0)
            fds[n++] = {inFd, POLLOUT, 0};
        if (outFd >= 0)
            fds[n++] = {outFd, POLLIN, 0};
        if (errFd >= 0)
            fds[n++] = {errFd, POLLIN, 0};
        if (poll(fds, n, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (int i = 0; i < n; ++i) {
            if (!fds[i].revents)
                continue;
            int fd = fds[i].fd;
            if (fd == inFd) {
                ssize_t w = write(fd, input.data() + written, input.size() - written);
                if (w > 0)
                    written += static_cast<size_t>(w);
                if (w < 0 || written == input.size()) {
                    close(inFd);
                    inFd = -1;
                }
            } else {
                ssize_t r = read(fd, buf, sizeof buf);
                if (r > 0) {
                    (fd == outFd ? result.out : result.err).append(buf, static_cast<size_t>(r));
                } else {
                    close(fd);
                    (fd == outFd ? outFd : errFd) = -1;
                }
            }
        }
    }
    if (inFd >= 0)
        close(inFd);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    sigaction(SIGPIPE, &previous, nullptr);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Starts argv[0] (looked up on PATH) without waiting for it, with its output caught in files in the working
// folder (.stdout and .stderr there), its input from /dev/null and every stop signal at its default, so a
// test can signal it while it runs. Returns the child's id; WaitForProcess collects what it left.
inline pid_t StartProcess(const std::vector<std::string>& argv, const ProcessOptions& options) {
    const std::string dir = options.workDir.empty() ? std::string(".") : options.workDir;
    const std::string outPath = dir + "/.stdout";
    const std::string errPath = dir + "/.stderr";
    pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0)
            _exit(126);
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int in = open("/dev/null", O_RDONLY);
        if (out < 0 || err < 0 || in < 0)
            _exit(126);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP})
            ::signal(signal, SIG_DFL);
        ExecChild(argv, options);
    }
    return pid;
}

// Waits for a child that StartProcess started in `workDir`, and collects its output files.
inline ProcessResult WaitForProcess(pid_t pid, const std::string& workDir) {
    const std::string dir = workDir.empty() ? std::string(".") : workDir;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            throw std::runtime_error("waitpid failed");
    }
    ProcessResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    for (auto [path, text] : {std::pair{dir + "/.stdout", &r.out}, std::pair{dir + "/.stderr", &r.err}}) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (f != nullptr) {
            char buf[65536];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
                text->append(buf, n);
            std::fclose(f);
        }
        std::filesystem::remove(path);
    }
    return r;
}

// The directory of the built programs: as ctest passes it, else the test's own (they are built side by side).
inline std::string BinDir() {
    const char* dir = std::getenv("QUORVANE_BIN_DIR");
    if (dir && *dir)
        return dir;
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? "" : self.parent_path().string();
}

}  // namespace quorvane::test
