#include "board/BoardManager.h"

namespace quorvane {

BoardManager* BoardManager::instance = nullptr;

}  // namespace quorvane
