#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

// Where the player's files live: the folder given with --data-dir, else QUORVANE_DATA_DIR, else
// $XDG_DATA_HOME/quorvane, else $HOME/.local/share/quorvane.
class DataDir {
  public:
    // Reads an environment variable; nothing when it is not set.
    using EnvSource = std::function<std::optional<std::string>(const char* name)>;

    // The --data-dir option taken from the command line, or what was wrong with it.
    struct Argument {
        std::optional<std::string> dir;
        std::string error;  // empty when the command line was fine
    };

    // A folder path, or why there is none.
    struct Result {
        std::string path;
        std::string error;  // empty on success

        bool Ok() const { return error.empty(); }
    };

    // Pulls "--data-dir DIR" or "--data-dir=DIR" out of args (args[0] is the program); the other arguments
    // keep their order.
    static Argument TakeArgument(std::vector<std::string>& args);
    // The same on main()'s arguments; argc and argv are shortened in place.
    static Argument TakeArgument(int& argc, char** argv);

    // Picks the folder (made absolute) without touching the disk. Empty variables count as unset.
    static Result Resolve(const std::optional<std::string>& argument, const EnvSource& env);
    // The same with the process environment.
    static Result Resolve(const std::optional<std::string>& argument);

    // Creates the folder and any missing parents with mode 0700; the error says why it is not usable, and
    // a folder of another user, or one that others can write to, is not.
    static Result Create(const std::string& path);

    // Resolve, then Create.
    static Result Prepare(const std::optional<std::string>& argument);
};

}  // namespace quorvane
