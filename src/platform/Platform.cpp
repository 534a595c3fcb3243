/*
 * Defines the shared services pointer, null until the app sets it.
 */
#include "platform/Platform.h"

namespace quorvane {

Platform* Platform::instance = nullptr;

}  // namespace quorvane
