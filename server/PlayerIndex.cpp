/*
 * Ranks players in memory by earnings. A player is a slot number: players_ holds the earnings and
 * a reference into the text chunks, table_ finds the slot by device, and tree_ orders the slots
 * for ranks and the top list. Apply feeds all of these; Remove takes the slot out of the table and
 * the tree, while its entry in players_ and its text remain. The list built by Top is kept until a
 * change touches a listed place, so code that changes a player must check for that.
 */
#include "PlayerIndex.h"

#include <cstring>
#include <functional>
#include <stdexcept>

namespace quorvane::server {

namespace {

constexpr uint32_t CHUNK_BITS = 20;
constexpr uint32_t CHUNK_SIZE = 1u << CHUNK_BITS;

size_t HashOf(std::string_view device) {
    return std::hash<std::string_view>{}(device);
}

}  // namespace

// A text record: [device length][device][name capacity][name length][name, padded to its capacity].
// A longer name than the capacity moves the record; the old one is left unused.

PlayerIndex::PlayerIndex() : table_(1024, 0), tree_(KeyOrder{this}) {}

// The upper 12 bits of a reference pick the chunk and the lower 20 the offset: 0x00300010 is
// offset 16 in chunk 3. Chunks are allocated separately, so text stays put as chunks_ grows.
char* PlayerIndex::TextAt(uint32_t ref) const {
    return chunks_[ref >> CHUNK_BITS].get() + (ref & (CHUNK_SIZE - 1));
}

std::string_view PlayerIndex::Device(uint32_t slot) const {
    const char* text = TextAt(players_[slot].text);
    return {text + 1, static_cast<unsigned char>(text[0])};
}

std::string_view PlayerIndex::Name(uint32_t slot) const {
    const char* text = TextAt(players_[slot].text);
    const char* name = text + 1 + static_cast<unsigned char>(text[0]);
    return {name + 2, static_cast<unsigned char>(name[1])};
}

uint32_t PlayerIndex::StoreText(std::string_view device, std::string_view name) {
    if (device.size() > 255 || name.size() > 255) {
        throw std::length_error("device identifier or name too long for the index");
    }
    const uint32_t size = static_cast<uint32_t>(1 + device.size() + 2 + name.size());
    // A record never spans two chunks. Device "ab" and name "Zoe" need 1 + 2 + 2 + 3 = 8 bytes;
    // with 1048570 used they would end at 1048578, past 1048576, so a new chunk starts and the
    // remainder stays unused.
    if (chunks_.empty() || chunkUsed_ + size > CHUNK_SIZE) {
        if (chunks_.size() >= (1u << (32 - CHUNK_BITS))) {
            throw std::length_error("the player index is full");
        }
        chunks_.emplace_back(new char[CHUNK_SIZE]);
        chunkUsed_ = 0;
    }
    const uint32_t ref = static_cast<uint32_t>((chunks_.size() - 1) << CHUNK_BITS) | chunkUsed_;
    char* out = TextAt(ref);
    out[0] = static_cast<char>(device.size());
    std::memcpy(out + 1, device.data(), device.size());
    char* n = out + 1 + device.size();
    n[0] = static_cast<char>(name.size());
    n[1] = static_cast<char>(name.size());
    std::memcpy(n + 2, name.data(), name.size());
    chunkUsed_ += size;
    return ref;
}

bool PlayerIndex::Before(const Key& a, const Key& b) const {
    if (a.earned != b.earned) {
        return a.earned > b.earned;
    }
    if (a.slot == PROBE || b.slot == PROBE) {
        return a.slot == PROBE && b.slot != PROBE;
    }
    return Device(a.slot) < Device(b.slot);
}

uint32_t PlayerIndex::Find(std::string_view device) const {
    const size_t mask = table_.size() - 1;
    for (size_t i = HashOf(device) & mask;; i = (i + 1) & mask) {
        const uint32_t entry = table_[i];
        if (entry == 0) {
            return NO_SLOT;
        }
        if (Device(entry - 1) == device) {
            return entry - 1;
        }
    }
}

// The slot must already be in players_, as hashing reads its device from there. A table of 1024
// places doubles at the 513th slot, and slots of removed players count towards that.
void PlayerIndex::AddToTable(uint32_t slot) {
    const auto insert = [this](uint32_t entry) {
        const size_t mask = table_.size() - 1;
        size_t i = HashOf(Device(entry - 1)) & mask;
        while (table_[i] != 0) {
            i = (i + 1) & mask;
        }
        table_[i] = entry;
    };
    // At most half full, so that probes stay short.
    if (players_.size() * 2 > table_.size()) {
        std::vector<uint32_t> old(table_.size() * 2, 0);
        old.swap(table_);
        for (uint32_t entry : old) {
            if (entry != 0) {
                insert(entry);
            }
        }
    }
    insert(slot + 1);
}

void PlayerIndex::RemoveFromTable(uint32_t slot) {
    const size_t mask = table_.size() - 1;
    size_t hole = HashOf(Device(slot)) & mask;
    while (table_[hole] != slot + 1) {
        hole = (hole + 1) & mask;
    }
    table_[hole] = 0;
    // Entries after the hole whose probe began at or before it move into it, so that no probe stops
    // short at the hole.
    for (size_t next = (hole + 1) & mask; table_[next] != 0; next = (next + 1) & mask) {
        const size_t home = HashOf(Device(table_[next] - 1)) & mask;
        // An entry may move only if its home does not lie after the hole on the way to its present
        // place, counting round the end. With the hole at 2 and the entry at 4, a home of 1 moves;
        // a home of 3 stays, since at 2 a probe starting from 3 would miss it.
        const bool reachesHole = next > hole ? (home <= hole || home > next) : (home <= hole && home > next);
        if (reachesHole) {
            table_[hole] = table_[next];
            table_[next] = 0;
            hole = next;
        }
    }
}

bool PlayerIndex::Remove(std::string_view device) {
    const uint32_t slot = Find(device);
    if (slot == NO_SLOT) {
        return false;
    }
    if (top_ && Listed(KeyOf(slot))) {
        top_.reset();
    }
    tree_.erase(KeyOf(slot));
    RemoveFromTable(slot);
    ++removed_;
    return true;
}

bool PlayerIndex::Rename(std::string_view device, std::string_view name) {
    const uint32_t slot = Find(device);
    if (slot == NO_SLOT) {
        return false;
    }
    Apply(device, name, players_[slot].earned);
    return true;
}

// The caller must check top_ first. A list shorter than asked for holds every player, so any key
// counts as listed; with two places taken by 50 and 30, a key of 40 is listed and one of 20 is
// not.
bool PlayerIndex::Listed(const Key& key) const {
    return top_->size() < topCount_ || (!top_->empty() && !Before(lastListed_, key));
}

uint32_t PlayerIndex::Apply(std::string_view device, std::string_view name, double earned) {
    uint32_t slot = Find(device);
    if (slot == NO_SLOT) {
        slot = static_cast<uint32_t>(players_.size());
        players_.push_back(Player{earned, StoreText(device, name)});
        AddToTable(slot);
        tree_.insert(KeyOf(slot));
        if (top_ && Listed(KeyOf(slot))) {
            top_.reset();
        }
        return slot;
    }

    const bool listedBefore = top_ && Listed(KeyOf(slot));
    bool changed = false;
    if (earned > players_[slot].earned) {
        // The tree finds a key by its earnings, so the old key must go before the earnings change.
        tree_.erase(KeyOf(slot));
        players_[slot].earned = earned;
        tree_.insert(KeyOf(slot));
        changed = true;
    }
    if (Name(slot) != name) {
        char* text = TextAt(players_[slot].text);
        char* n = text + 1 + static_cast<unsigned char>(text[0]);
        // The capacity byte is kept when a shorter name is written, so a 9-byte name cut to 2 can
        // grow back to 9 in place.
        if (name.size() <= static_cast<unsigned char>(n[0])) {
            n[1] = static_cast<char>(name.size());
            std::memcpy(n + 2, name.data(), name.size());
        } else {
            players_[slot].text = StoreText(device, name);
        }
        changed = true;
    }
    if (changed && top_ && (listedBefore || Listed(KeyOf(slot)))) {
        top_.reset();
    }
    return slot;
}

// The probe sorts ahead of equal earnings, so ties share a rank: among 50, 30, 30 and 10, both 30s
// have one key before them and rank 2, and the 10 ranks 4.
int64_t PlayerIndex::Ranking(uint32_t slot) const {
    return static_cast<int64_t>(tree_.order_of_key(Key{players_[slot].earned, PROBE})) + 1;
}

TopList PlayerIndex::Top(size_t count) {
    if (top_ && topCount_ == count) {
        return top_;
    }
    auto list = std::make_shared<std::vector<RankedEntry>>();
    list->reserve(count);
    for (auto it = tree_.begin(); it != tree_.end() && list->size() < count; ++it) {
        list->push_back(RankedEntry{std::string(Name(it->slot)), it->earned});
        lastListed_ = *it;
    }
    top_ = std::move(list);
    topCount_ = count;
    return top_;
}

}  // namespace quorvane::server
