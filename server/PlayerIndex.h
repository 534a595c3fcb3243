#pragma once

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "Store.h"

namespace quorvane::server {

// Every player in memory, compactly, with an order-statistic tree over the ranking order, so that a
// player's place and the top of the ranking cost O(log n). Not thread-safe: one owner at a time.
class PlayerIndex {
  public:
    PlayerIndex();
    PlayerIndex(const PlayerIndex&) = delete;
    PlayerIndex& operator=(const PlayerIndex&) = delete;

    // Records a score: earnings only grow, the name is replaced. Returns the player's slot.
    uint32_t Apply(std::string_view device, std::string_view name, double earned);
    // Takes a player out of the ranking; false when there is no such player.
    bool Remove(std::string_view device);
    // Gives a player another name, keeping the earnings; false when there is no such player.
    bool Rename(std::string_view device, std::string_view name);
    // 1 + the number of players with strictly higher earnings than the player in `slot`.
    int64_t Ranking(uint32_t slot) const;
    double Earned(uint32_t slot) const { return players_[slot].earned; }
    std::string_view Name(uint32_t slot) const;
    std::string_view Device(uint32_t slot) const;
    size_t Size() const { return players_.size() - removed_; }
    // The first `count` players of the ranking; the same list is returned until a change reaches it.
    TopList Top(size_t count);

  private:
    struct Player {
        double earned;
        // Where the device identifier and the name are kept in the text chunks.
        uint32_t text;
    };

    // A place in the ranking. The earnings are kept in the tree's nodes, so that a walk down the tree
    // reads the player's text only between equal earnings. PROBE stands for a player who sorts before
    // every real player of equal earnings.
    struct Key {
        double earned;
        uint32_t slot;
    };
    struct KeyOrder {
        const PlayerIndex* index;
        bool operator()(const Key& a, const Key& b) const { return index->Before(a, b); }
    };
    using Tree = __gnu_pbds::tree<Key, __gnu_pbds::null_type, KeyOrder, __gnu_pbds::rb_tree_tag,
                                  __gnu_pbds::tree_order_statistics_node_update>;

    static constexpr uint32_t PROBE = UINT32_MAX;
    static constexpr uint32_t NO_SLOT = UINT32_MAX;

    bool Before(const Key& a, const Key& b) const;
    Key KeyOf(uint32_t slot) const { return Key{players_[slot].earned, slot}; }
    // Whether a player at `key` is among the listed top; only meaningful while the list is kept.
    bool Listed(const Key& key) const;
    uint32_t Find(std::string_view device) const;
    void AddToTable(uint32_t slot);
    void RemoveFromTable(uint32_t slot);
    uint32_t StoreText(std::string_view device, std::string_view name);
    char* TextAt(uint32_t ref) const;

    std::vector<Player> players_;
    // Slots of removed players, which stay unused.
    size_t removed_ = 0;
    // Open addressing from device identifier to slot + 1 (0 is empty).
    std::vector<uint32_t> table_;
    std::vector<std::unique_ptr<char[]>> chunks_;
    uint32_t chunkUsed_ = 0;
    Tree tree_;
    TopList top_;
    size_t topCount_ = 0;
    // The last listed player while the list is kept.
    Key lastListed_{0.0, PROBE};
};

}  // namespace quorvane::server
