/*
 * Each line looks up the platform's log anew, so a platform set or replaced later takes effect
 * from the next line.
 */
#include "platform/Log.h"

#include "platform/Platform.h"

namespace quorvane {

namespace {

Log* Current() {
    return Platform::instance != nullptr ? Platform::instance->log : nullptr;
}

}  // namespace

void LogInfo(std::string_view line) {
    if (Log* log = Current())
        log->Info(line);
}

void LogWarning(std::string_view line) {
    if (Log* log = Current())
        log->Warning(line);
}

}  // namespace quorvane
