/*
 * Loads the leaderboard settings by reading NAME=value lines into a map and giving
 * LeaderboardSettings::Load a lookup that asks the environment first and the map second.
 */
#include "app/LeaderboardSettingsFile.h"

#include <cstdint>
#include <map>
#include <sstream>

#include "platform/desktop/FolderFiles.h"

namespace quorvane {

std::optional<LeaderboardSettings> LeaderboardSettingsFile::Load(const std::string& dataDir,
                                                                 std::string& error) {
    std::map<std::string, std::string> file;
    // Read as every file of the data folder is: without blocking, only a plain file, never too much.
    constexpr uint64_t MAX_SETTINGS_BYTES = 64 * 1024;
    std::string text;
    const FolderFiles folder(dataDir);
    // A folder or file that cannot be read counts as an empty one, so the environment alone can
    // still supply the settings.
    if (!folder.Ok() || folder.Read(NAME, text, MAX_SETTINGS_BYTES) != FolderFiles::ReadStatus::Ok) {
        text.clear();
    }
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const size_t eq = line.find('=');
        if (line.empty() || line[0] == '#' || eq == std::string::npos) {
            continue;
        }
        // Only the first '=' splits, so A=b=c gives A the value "b=c", and a repeated name keeps
        // its last line.
        file[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return LeaderboardSettings::Load(error, [&file](const char* name) -> std::optional<std::string> {
        if (auto value = LeaderboardSettings::FromEnvironment(name)) {
            return value;
        }
        auto it = file.find(name);
        // A blank value, as in "NAME=", counts as not set.
        if (it == file.end() || it->second.empty()) {
            return std::nullopt;
        }
        return it->second;
    });
}

}  // namespace quorvane
