#include "platform/fake/MemoryPreferenceStore.h"

namespace quorvane {

std::optional<std::string> MemoryPreferenceStore::GetString(const std::string& key) const {
    return FindPreference(&values_, key);
}

bool MemoryPreferenceStore::Flush() {
    ++flushCalls;
    if (failNext_ || failAlways_) {
        failNext_ = false;
        ++failedFlushes;
        return false;
    }
    // As the real store: a flush with nothing new keeps the backup it has.
    if (values_ == stored_ && (backup_ || !stored_.empty())) {
        return true;
    }
    backup_ = stored_;
    stored_ = values_;
    return true;
}

std::optional<std::string> MemoryPreferenceStore::GetBackupString(const std::string& key) const {
    return FindPreference(backup_ ? &*backup_ : nullptr, key);
}

}  // namespace quorvane
