#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/PreferenceStore.h"

namespace quorvane {

// A preference store whose flushes are followed by a step that makes them last (in the browser: the data
// folder sent to IndexedDB). The store itself keeps its guarantees (the whole file replaced or nothing, the
// content before kept as the backup); this only adds the step after each flush that wrote.
class PersistedPreferenceStore : public PreferenceStore {
  public:
    // `inner` must outlive this object; `persist` runs after every successful flush.
    PersistedPreferenceStore(PreferenceStore& inner, std::function<void()> persist)
        : inner_(inner), persist_(std::move(persist)) {}

    bool HasKey(const std::string& key) const override { return inner_.HasKey(key); }
    std::optional<std::string> GetString(const std::string& key) const override {
        return inner_.GetString(key);
    }
    void SetString(const std::string& key, const std::string& value) override {
        inner_.SetString(key, value);
    }
    bool Flush() override;
    std::optional<std::string> GetBackupString(const std::string& key) const override {
        return inner_.GetBackupString(key);
    }
    PreferenceRestore Restored() const override { return inner_.Restored(); }

    // How many flushes were followed by the persisting step.
    int Persisted() const { return persisted_; }

  private:
    PreferenceStore& inner_;
    std::function<void()> persist_;
    int persisted_ = 0;
};

}  // namespace quorvane
