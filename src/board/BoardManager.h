#pragma once

#include <cstdint>
#include <vector>

namespace quorvane {

// The board controller. Its per-spot views are the record's own lists, bound once for the whole run.
class BoardManager {
  public:
    static BoardManager* instance;

    // The record's tiersOwned: tier of the piece on each spot, -1 = empty.
    std::vector<int32_t>* tiersOnBoard = nullptr;
    // The record's specialsOwned: whether the piece on each spot is special.
    std::vector<bool>* specialsOnBoard = nullptr;
};

}  // namespace quorvane
