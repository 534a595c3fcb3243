/*
 * Reads a page's settings text into a map, adjusts it for a page, and has
 * LeaderboardSettings::Load look names up in that map alone, without the environment.
 */
#include "app/web/PageLeaderboardSettings.h"

#include <map>
#include <sstream>

namespace quorvane {

std::optional<LeaderboardSettings> PageLeaderboardSettings::Parse(const std::string& text,
                                                                  const std::string& defaultUrl,
                                                                  std::string& error) {
    std::map<std::string, std::string> values;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t eq = line.find('=');
        if (line.empty() || line[0] == '#' || eq == std::string::npos)
            continue;
        // The value may hold '=' itself, since only the first one splits; of two lines with the
        // same name the later wins.
        values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    // Files named by a setting are the desktop's; a page has only its own text.
    values.erase(LeaderboardSettings::SECRET_FILE_VARIABLE);
    values.erase(LeaderboardSettings::SUFFIX_FILE_VARIABLE);
    // A blank address line is treated like a missing one, so both get `defaultUrl`.
    if (values.count(LeaderboardSettings::URL_VARIABLE) == 0 || values[LeaderboardSettings::URL_VARIABLE].empty())
        values[LeaderboardSettings::URL_VARIABLE] = defaultUrl;
    return LeaderboardSettings::Load(error, [&values](const char* name) -> std::optional<std::string> {
        auto it = values.find(name);
        // Blank values are reported as not set, just like names that never appeared.
        if (it == values.end() || it->second.empty())
            return std::nullopt;
        return it->second;
    });
}

}  // namespace quorvane
