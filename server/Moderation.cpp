/*
 * Stores an operator's bans and fixed names in a SQLite table and answers lookups from a copy in
 * memory. CreateTable, Record and ApplyPending touch only the database; Barred, FixedName and
 * Remember touch only the map, and Load carries the rows from one to the other. In both places a
 * missing name means barred. The table must exist before the other database methods run, as their
 * SQL fails without it.
 */
#include "Moderation.h"

#include <stdexcept>

namespace quorvane::server {

namespace {

void Run(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message != nullptr ? message : sqlite3_errmsg(db);
        // SQLite allocated the message, so it is copied first and then released with SQLite's own
        // function before the throw.
        sqlite3_free(message);
        throw std::runtime_error(text);
    }
}

}  // namespace

void Moderation::CreateTable(sqlite3* db) {
    Run(db,
        "CREATE TABLE IF NOT EXISTS moderation(device TEXT PRIMARY KEY NOT NULL, name TEXT, "
        "applied INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID");
}

// The rows are marked last because the two statements before pick them by applied = 0. If one of
// those fails, the changes stay pending, and running them again does no harm. A change for a
// device without a player alters no player but is marked all the same.
void Moderation::ApplyPending(sqlite3* db) {
    Run(db,
        "DELETE FROM players WHERE device IN "
        "(SELECT device FROM moderation WHERE applied = 0 AND name IS NULL); "
        "UPDATE players SET name = (SELECT m.name FROM moderation m WHERE m.device = players.device) "
        "WHERE device IN (SELECT device FROM moderation WHERE applied = 0 AND name IS NOT NULL); "
        "UPDATE moderation SET applied = 1 WHERE applied = 0");
}

void Moderation::Record(sqlite3* db, const std::string& device, const std::optional<std::string>& name,
                        bool applied) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db,
                           "INSERT INTO moderation(device, name, applied) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(device) DO UPDATE SET name = excluded.name, applied = excluded.applied",
                           -1, &statement, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(db));
    }
    sqlite3_bind_text(statement, 1, device.data(), static_cast<int>(device.size()), SQLITE_STATIC);
    // A parameter left unbound is NULL, which is how a bar is stored. An empty name is still bound
    // as text, so it does not bar the device.
    if (name) {
        sqlite3_bind_text(statement, 2, name->data(), static_cast<int>(name->size()), SQLITE_STATIC);
    }
    sqlite3_bind_int(statement, 3, applied ? 1 : 0);
    const int rc = sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) {
        throw std::runtime_error(sqlite3_errmsg(db));
    }
}

void Moderation::Load(sqlite3* db) {
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT device, name FROM moderation", -1, &all, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(db));
    }
    int rc;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        const auto* device = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        std::optional<std::string> name;
        if (sqlite3_column_type(all, 1) != SQLITE_NULL) {
            name.emplace(reinterpret_cast<const char*>(sqlite3_column_text(all, 1)),
                         static_cast<size_t>(sqlite3_column_bytes(all, 1)));
        }
        changes_[std::string(device, static_cast<size_t>(sqlite3_column_bytes(all, 0)))] = std::move(name);
    }
    sqlite3_finalize(all);
    if (rc != SQLITE_DONE) {
        throw std::runtime_error(sqlite3_errmsg(db));
    }
}

bool Moderation::Barred(std::string_view device) const {
    if (changes_.empty()) {
        return false;
    }
    const auto it = changes_.find(std::string(device));
    return it != changes_.end() && !it->second;
}

// The pointer leads into the map: a later Remember or Load for the same device can change or
// destroy the string.
const std::string* Moderation::FixedName(std::string_view device) const {
    if (changes_.empty()) {
        return nullptr;
    }
    const auto it = changes_.find(std::string(device));
    return it != changes_.end() && it->second ? &*it->second : nullptr;
}

void Moderation::Remember(const std::string& device, const std::optional<std::string>& name) {
    changes_[device] = name;
}

}  // namespace quorvane::server
