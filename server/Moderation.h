#pragma once

#include <sqlite3.h>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quorvane::server {

// What an operator changed in a SQLite store's ranking: devices removed and barred from it (their scores
// are refused from then on, as their games would send them again), and names fixed whatever the
// player's game sends. Kept in the store's table "moderation" (device, name or NULL for barred,
// applied), which the tools write and a running service reads and marks applied once its ranking
// follows. Not thread-safe: one owner at a time.
class Moderation {
  public:
    // Creates the table if it is missing; throws std::runtime_error on failure.
    static void CreateTable(sqlite3* db);
    // Applies every change not yet applied to the players and marks it applied, in the caller's
    // transaction if one is open; throws std::runtime_error on failure.
    static void ApplyPending(sqlite3* db);
    // Records a change, not yet applied; throws std::runtime_error on failure.
    static void Record(sqlite3* db, const std::string& device, const std::optional<std::string>& name,
                       bool applied);

    // Reads every change; throws std::runtime_error on failure.
    void Load(sqlite3* db);
    bool Barred(std::string_view device) const;
    // The name the device's player is shown by, if an operator fixed it.
    const std::string* FixedName(std::string_view device) const;
    // Remembers a change once it is committed; no name bars the device.
    void Remember(const std::string& device, const std::optional<std::string>& name);

  private:
    std::unordered_map<std::string, std::optional<std::string>> changes_;
};

}  // namespace quorvane::server
