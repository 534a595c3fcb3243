#pragma once

#include "platform/NumberRegion.h"

namespace quorvane::test {

// The separators of a few regions, as the locale data gives them.
inline const NumberSeparators GERMAN{".", ","};
inline const NumberSeparators FRENCH{"\u202F", ","};
inline const NumberSeparators SWISS{"\u2019", "."};
inline const NumberSeparators PORTUGUESE{"", ","};

}  // namespace quorvane::test
