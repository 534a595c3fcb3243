#include "platform/fake/MemoryPreferenceStore.h"

namespace quorvane {

std::optional<std::string> MemoryPreferenceStore::GetString(const std::string& key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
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
    if (!backup_) {
        return std::nullopt;
    }
    const auto found = backup_->find(key);
    if (found == backup_->end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace quorvane
