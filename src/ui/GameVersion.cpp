#include "ui/GameVersion.h"

// The build passes both; a build outside the project's own CMake still compiles.
#ifndef QUORVANE_VERSION
#define QUORVANE_VERSION "0.0.0"
#endif
#ifndef QUORVANE_COMMIT
#define QUORVANE_COMMIT "unknown"
#endif

namespace quorvane {

std::string GameVersion::Text() {
    return std::string(QUORVANE_VERSION) + " (" + QUORVANE_COMMIT + ")";
}

}  // namespace quorvane
