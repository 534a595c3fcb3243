#pragma once

#include "platform/fake/FakePlatform.h"

namespace quorvane {

// The fake platform under the name the tests know it by.
using TestPlatform = FakePlatform;

}  // namespace quorvane
