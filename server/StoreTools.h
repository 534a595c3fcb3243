#pragma once

#include <string>
#include <vector>

namespace quorvane::server {

// The operator's commands on a SQLite store, safe while a service runs on it:
//   backup --store sqlite:PATH DEST          a consistent copy, through SQLite's online backup
//   remove --store sqlite:PATH DEVICE        takes the player out of the ranking and bars the device
//   rename --store sqlite:PATH DEVICE NAME   fixes the player's name, whatever the game sends later
// A running service (the one holding the store's lock) follows a removal or a rename within a moment,
// and the command waits until it has; without one, the command changes the file itself.
class StoreTools {
  public:
    // Whether `command` is one of the commands above.
    static bool IsCommand(const std::string& command);
    // Runs the command with its arguments (args[0] is the command): 0 when done, 1 when it failed,
    // 2 for bad arguments, with one "error: " line on the standard error.
    static int Run(const std::vector<std::string>& args);
};

}  // namespace quorvane::server
