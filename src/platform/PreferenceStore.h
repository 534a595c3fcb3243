#pragma once

#include <optional>
#include <string>

namespace quorvane {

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
};

}  // namespace quorvane
