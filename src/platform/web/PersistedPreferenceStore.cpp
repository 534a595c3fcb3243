/*
 * Runs the persisting step only after the inner flush succeeds; an empty step is skipped and not
 * counted.
 */
#include "platform/web/PersistedPreferenceStore.h"

namespace quorvane {

bool PersistedPreferenceStore::Flush() {
    if (!inner_.Flush())
        return false;
    if (persist_) {
        persist_();
        ++persisted_;
    }
    return true;
}

}  // namespace quorvane
