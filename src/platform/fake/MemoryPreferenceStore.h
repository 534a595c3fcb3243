#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/PreferenceStore.h"

namespace quorvane {

// A preference store in memory with the real store's flush and backup rules, and flushes that can be made
// to fail.
class MemoryPreferenceStore : public PreferenceStore {
  public:
    using Values = PreferenceValues;

    MemoryPreferenceStore() = default;
    // A store whose storage already holds these values, as after an earlier run.
    explicit MemoryPreferenceStore(Values stored) : values_(stored), stored_(std::move(stored)) {}

    bool HasKey(const std::string& key) const override { return values_.count(key) > 0; }
    std::optional<std::string> GetString(const std::string& key) const override;
    void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
    // The stored content becomes the backup and the values in memory become the stored content; a failing
    // flush changes neither.
    bool Flush() override;
    std::optional<std::string> GetBackupString(const std::string& key) const override;
    PreferenceRestore Restored() const override { return restored; }

    // The next flush fails (once).
    void FailNextFlush() { failNext_ = true; }
    // Every flush fails until this is turned off again.
    void SetFlushesFail(bool fail) { failAlways_ = fail; }

    // What storage holds: the content of the last successful flush.
    const Values& Stored() const { return stored_; }
    // The backup, if a flush has made one.
    const std::optional<Values>& Backup() const { return backup_; }
    // The values in memory, flushed or not.
    const Values& Current() const { return values_; }
    // A new run of the game: what was not flushed is gone.
    void Restart() { values_ = stored_; }

    // What Restored reports, as a real store would after finding its latest file gone or damaged.
    PreferenceRestore restored;
    int flushCalls = 0;
    int failedFlushes = 0;

  private:
    Values values_;
    Values stored_;
    std::optional<Values> backup_;
    bool failNext_ = false;
    bool failAlways_ = false;
};

}  // namespace quorvane
