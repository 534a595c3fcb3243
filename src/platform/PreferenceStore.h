#pragma once

#include <map>
#include <optional>
#include <string>

namespace quorvane {

// Every key of a store with its value.
using PreferenceValues = std::map<std::string, std::string>;

// The value of the key among the values, if it is set (and there are values at all).
inline std::optional<std::string> FindPreference(const PreferenceValues* values, const std::string& key) {
    if (values == nullptr) {
        return std::nullopt;
    }
    const auto found = values->find(key);
    if (found == values->end()) {
        return std::nullopt;
    }
    return found->second;
}

// How a store brought its content back when it was opened.
struct PreferenceRestore {
    // What became of the latest content written.
    enum class Latest {
        Loaded,      // it is the content (or nothing was ever stored)
        Missing,     // its file is gone while an earlier one is left
        Damaged,     // its file fails its checks
        Unreadable,  // its file cannot be opened or read, or is not a file at all
    };
    Latest latest = Latest::Loaded;
    // Whether the content before the latest was loaded in its place (otherwise the store starts empty).
    bool previousLoaded = false;

    bool operator==(const PreferenceRestore&) const = default;
};

// Text values by key that survive the game. Writes stay in memory until Flush.
class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    // Nothing when the key is not set.
    virtual std::optional<std::string> GetString(const std::string& key) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // Writes every key to persistent storage as one whole; the content before the flush becomes the
    // backup. A flush with nothing changed since the last one writes nothing and keeps the backup. Returns
    // false, and keeps the stored content as it was, when the write fails.
    virtual bool Flush() = 0;
    // The value the key had in the backup (the content before the last flush), if there is one.
    virtual std::optional<std::string> GetBackupString(const std::string& key) const = 0;
    // How the content was brought back when the store was opened.
    virtual PreferenceRestore Restored() const { return {}; }
};

}  // namespace quorvane
