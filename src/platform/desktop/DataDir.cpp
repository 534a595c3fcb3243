/*
 * Finds the folder the game saves in and makes it ready. TakeArgument pulls the folder option out
 * of the command line, Resolve picks the first source that gives a name, and Create makes the
 * missing levels and checks the folder's kind, owner and permissions. Prepare runs Resolve and
 * then Create, stopping if no name was found. Failures come back as a message in the result.
 */
#include "platform/desktop/DataDir.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace quorvane {

namespace {

constexpr const char* OPTION = "--data-dir";

// An empty variable counts as unset, so Resolve moves on to its next source.
std::optional<std::string> NonEmpty(const DataDir::EnvSource& env, const char* name) {
    auto value = env(name);
    if (value && value->empty()) {
        return std::nullopt;
    }
    return value;
}

std::string Absolute(const std::string& path) {
    std::error_code error;
    const auto absolute = std::filesystem::absolute(path, error);
    // Normalising works on the text and follows no links: "/a/b/../c/" becomes "/a/c/", and the
    // loop below cuts it to "/a/c". A lone "/" stays.
    std::string result = error ? path : absolute.lexically_normal().string();
    while (result.size() > 1 && result.back() == '/') {
        result.pop_back();
    }
    return result;
}

std::string Unusable(const std::string& path, const std::string& why) {
    return "Cannot use the data folder \"" + path + "\": " + why;
}

// Whether a group is this user's own private group: the user's primary group, named after the user, with
// no one else listed in it.
bool IsOwnPrivateGroup(gid_t gid) {
    if (gid != ::getegid()) {
        return false;
    }
    const passwd* user = ::getpwuid(::geteuid());
    if (user == nullptr) {
        return false;
    }
    // Copied out because getpwuid returns storage that a later lookup may overwrite.
    const std::string userName = user->pw_name;
    const group* g = ::getgrgid(gid);
    if (g == nullptr || userName != g->gr_name) {
        return false;
    }
    // The list may be empty, since users who have the group as their primary one are usually not
    // listed. An entry naming the user is fine too.
    for (char** member = g->gr_mem; *member != nullptr; ++member) {
        if (userName != *member) {
            return false;
        }
    }
    return true;
}

// Why no one but the player may change the folder's files, or empty when that holds.
std::string NotPrivate(const struct stat& info) {
    if (info.st_uid != ::geteuid()) {
        return "it belongs to another user";
    }
    if ((info.st_mode & S_IWOTH) != 0) {
        return "other users can write to it (make it private: chmod 700)";
    }
    // Systems that give each user a private group often let new folders be group-writable, so that
    // bit alone is no reason to refuse.
    if ((info.st_mode & S_IWGRP) != 0 && !IsOwnPrivateGroup(info.st_gid)) {
        return "its group can write to it (make it private: chmod 700)";
    }
    return "";
}

// Finds the option; `kept` receives the indices of the other arguments, in order.
DataDir::Argument TakeFrom(const std::vector<std::string>& args, std::vector<size_t>& kept) {
    DataDir::Argument result;
    const std::string prefix = std::string(OPTION) + "=";
    // Starts at 0 so that the program name lands in kept; the i > 0 tests stop it from being read
    // as the option.
    for (size_t i = 0; i < args.size(); ++i) {
        std::optional<std::string> value;
        if (i > 0 && args[i] == OPTION) {
            if (i + 1 >= args.size()) {
                result.error = std::string(OPTION) + " needs a folder";
                continue;
            }
            // The next argument is the value whatever it looks like: "--data-dir --x" names a
            // folder "--x".
            value = args[++i];
        } else if (i > 0 && args[i].rfind(prefix, 0) == 0) {
            // The match is at the start and includes the equals sign: "--data-dir=/srv/q" gives
            // "/srv/q", while "--data-dirx=/srv/q" is kept for others.
            value = args[i].substr(prefix.size());
        } else {
            kept.push_back(i);
            continue;
        }
        if (value->empty()) {
            result.error = std::string(OPTION) + " needs a folder";
        } else if (result.dir) {
            result.error = std::string(OPTION) + " is given more than once";
        } else {
            result.dir = value;
        }
    }
    // An error discards a folder found earlier, so a repeated option does not quietly fall back to
    // the first one.
    if (!result.error.empty()) {
        result.dir.reset();
    }
    return result;
}

}  // namespace

DataDir::Argument DataDir::TakeArgument(std::vector<std::string>& args) {
    std::vector<size_t> kept;
    Argument result = TakeFrom(args, kept);
    std::vector<std::string> rest;
    rest.reserve(kept.size());
    for (const size_t i : kept) {
        // The folder was already copied into the result, so the remaining strings can be moved.
        rest.push_back(std::move(args[i]));
    }
    args = std::move(rest);
    return result;
}

DataDir::Argument DataDir::TakeArgument(int& argc, char** argv) {
    std::vector<size_t> kept;
    Argument result = TakeFrom(std::vector<std::string>(argv, argv + argc), kept);
    int out = 0;
    for (const size_t i : kept) {
        // The indices ascend, so out never passes i and no pointer is overwritten before it has
        // moved down. For a program name, "--data-dir", "/d" and "-v", kept is 0 and 3, and argc
        // becomes 2.
        argv[out++] = argv[i];
    }
    argc = out;
    // C programs expect a null pointer after the last argument, so the shortened list needs its
    // own.
    argv[argc] = nullptr;
    return result;
}

DataDir::Result DataDir::Resolve(const std::optional<std::string>& argument, const EnvSource& env) {
    // An empty argument is treated as none given. Nothing is created here; that is left to Create.
    if (argument && !argument->empty()) {
        return Result{Absolute(*argument), ""};
    }
    if (auto dir = NonEmpty(env, "QUORVANE_DATA_DIR")) {
        return Result{Absolute(*dir), ""};
    }
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules ask.
    if (auto xdg = NonEmpty(env, "XDG_DATA_HOME"); xdg && (*xdg)[0] == '/') {
        return Result{Absolute(*xdg + "/quorvane"), ""};
    }
    if (auto home = NonEmpty(env, "HOME")) {
        // This is the base-directory default for when XDG_DATA_HOME gives no usable folder.
        return Result{Absolute(*home + "/.local/share/quorvane"), ""};
    }
    return Result{"",
                  "Cannot find a data folder: HOME is not set; pass --data-dir DIR or set QUORVANE_DATA_DIR"};
}

DataDir::Result DataDir::Resolve(const std::optional<std::string>& argument) {
    return Resolve(argument, [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    });
}

DataDir::Result DataDir::Create(const std::string& path) {
    if (path.empty()) {
        return Result{"", "Cannot use an empty data folder name"};
    }
    // Each missing level is made by hand so that it gets 0700 (create_directories would use 0777 & umask).
    std::string prefix;
    size_t at = 0;
    // For "/a/b" the prefixes are "", "/a" and "/a/b". The empty one is skipped, as are those
    // ending in a slash, which come from doubled or trailing slashes.
    while (at <= path.size()) {
        size_t slash = path.find('/', at);
        if (slash == std::string::npos) {
            slash = path.size();
        }
        prefix = path.substr(0, slash);
        at = slash + 1;
        if (prefix.empty() || prefix.back() == '/') {
            continue;
        }
        // A level that already exists keeps its mode. EEXIST also covers a plain file of that
        // name, which the folder check below catches for the last level.
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            return Result{"", Unusable(path, "cannot create \"" + prefix + "\": " + std::strerror(errno))};
        }
    }
    struct stat info {};
    // stat follows links, so a link to a folder is judged by its target.
    if (::stat(path.c_str(), &info) != 0) {
        return Result{"", Unusable(path, std::strerror(errno))};
    }
    if (!S_ISDIR(info.st_mode)) {
        return Result{"", Unusable(path, "it is not a folder")};
    }
    // Whoever else can write in the folder could plant files or links where the game saves.
    if (std::string why = NotPrivate(info); !why.empty()) {
        return Result{"", Unusable(path, why)};
    }
    // Making files in a folder takes both write and search permission.
    if (::access(path.c_str(), W_OK | X_OK) != 0) {
        return Result{"", Unusable(path, "it is not writable")};
    }
    return Result{path, ""};
}

DataDir::Result DataDir::Prepare(const std::optional<std::string>& argument) {
    Result resolved = Resolve(argument);
    if (!resolved.Ok()) {
        return resolved;
    }
    return Create(resolved.path);
}

}  // namespace quorvane
