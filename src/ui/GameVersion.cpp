#include "ui/GameVersion.h"

// The build passes the version and writes the commit into GameCommit.h.
#include "GameCommit.h"

#ifndef QUORVANE_VERSION
#define QUORVANE_VERSION "0.0.0"
#endif

namespace quorvane {

std::string GameVersion::Text() {
    return std::string(QUORVANE_VERSION) + " (" + QUORVANE_COMMIT + ")";
}

}  // namespace quorvane
