/*
 * Carries out the operator's commands on a SQLite store and turns their outcome into an exit
 * status. Run catches what RunCommand throws; RunCommand checks the arguments in full before
 * Backup or Moderate opens the store. Backup copies into a partial file and renames it. Moderate
 * records a change in the moderation table, and the store's lock decides who applies it: this
 * process if it gets the lock, otherwise the service that holds it.
 */
#include "StoreTools.h"

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <thread>

#include "LeaderboardService.h"
#include "Moderation.h"
#include "StoreLock.h"
#include "online/PlayerName.h"

namespace quorvane::server {

namespace {

// How long a removal or a rename waits for the running service to follow it.
constexpr std::chrono::seconds SERVICE_WAIT{10};

// A failure the operator can act on; `bad` marks bad arguments (exit status 2).
struct ToolError : std::runtime_error {
    ToolError(const std::string& what, bool bad) : std::runtime_error(what), bad(bad) {}
    bool bad;
};

// Owns one SQLite connection and turns its failures into ToolError with exit status 1.
class Database {
  public:
    Database(const std::string& path, int flags) {
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            // SQLite hands out a connection even when opening fails, except when memory runs out.
            // Its message must be read before the close, and the close is done here because the
            // destructor does not run when a constructor throws.
            const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw ToolError("cannot open " + path + ": " + message, false);
        }
        // Waits up to 5 s for a lock held by another connection, such as the service's, before a
        // statement fails as busy.
        sqlite3_busy_timeout(db_, 5000);
    }
    ~Database() { sqlite3_close(db_); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* Get() const { return db_; }
    void Exec(const char* sql) const {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            // Copied before sqlite3_free releases the message.
            const std::string text = message != nullptr ? message : sqlite3_errmsg(db_);
            sqlite3_free(message);
            throw ToolError(text, false);
        }
    }
    // The first column of the first row of `sql` with `device` bound as ?1; nullopt without a row.
    std::optional<std::string> Query(const char* sql, const std::string& device) const {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) {
            throw ToolError(sqlite3_errmsg(db_), false);
        }
        // SQLITE_STATIC makes SQLite read the caller's string in place, which holds because the
        // statement is finalized before this method returns.
        sqlite3_bind_text(statement, 1, device.data(), static_cast<int>(device.size()), SQLITE_STATIC);
        std::optional<std::string> value;
        if (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            // A NULL column becomes an empty string, so that nullopt keeps its own meaning.
            value.emplace(text != nullptr ? text : "");
        }
        sqlite3_finalize(statement);
        return value;
    }

  private:
    sqlite3* db_ = nullptr;
};

// The store's path from --store (or QUORVANE_LEADERBOARD_STORE); the other arguments in order.
std::string StorePath(const std::vector<std::string>& args, std::vector<std::string>& rest) {
    std::string store;
    const char* variable = std::getenv("QUORVANE_LEADERBOARD_STORE");
    store = variable != nullptr ? variable : "";
    // The environment's value is already in place, so an option replaces it, and the last option
    // wins. For rename --store sqlite:/a.db DEVICE NAME the result is /a.db, with DEVICE and NAME
    // in `rest`. A --store with nothing after it ends as an unknown option.
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--store" && i + 1 < args.size()) {
            store = args[++i];
        } else if (args[i].rfind("--store=", 0) == 0) {
            store = args[i].substr(8);
        } else if (args[i].rfind("--", 0) == 0) {
            throw ToolError("unknown option " + args[i] + " for " + args[0], true);
        } else {
            rest.push_back(args[i]);
        }
    }
    if (store.rfind("redis:", 0) == 0) {
        throw ToolError(args[0] + " works on a SQLite store; for Redis use redis-cli (see quorvane-leaderboard(8))",
                        true);
    }
    // "sqlite:" has 7 characters, so a size of 7 means that the path is empty.
    if (store.rfind("sqlite:", 0) != 0 || store.size() == 7) {
        throw ToolError(args[0] + " needs --store sqlite:PATH", true);
    }
    return store.substr(7);
}

// Opens an existing store for a change.
void CheckStore(const std::string& path) {
    // Only looks whether the path exists, so that a mistyped one is reported as a bad argument
    // (status 2) before SQLite is asked to open it.
    if (!std::filesystem::exists(path)) {
        throw ToolError("there is no store at " + path, true);
    }
}

int Backup(const std::string& path, const std::string& destination) {
    CheckStore(path);
    // Written beside the destination and renamed over it, so that a failed copy never leaves a broken
    // backup where a good one was.
    const std::string partial = destination + ".partial";
    // Clears what an interrupted backup may have left, so that the copy starts from a new file; a
    // missing file is no error here.
    std::filesystem::remove(partial);
    {
        // Without SQLITE_OPEN_CREATE, a store that vanished since the check is an error rather
        // than a new empty database.
        Database source(path, SQLITE_OPEN_READWRITE);
        Database copy(partial, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        sqlite3_backup* backup = sqlite3_backup_init(copy.Get(), "main", source.Get(), "main");
        if (backup == nullptr) {
            throw ToolError(std::string("cannot back up: ") + sqlite3_errmsg(copy.Get()), false);
        }
        // A service writing meanwhile restarts a step-by-step copy; one step copies a consistent
        // snapshot under a read lock that never blocks the service's writer.
        const int rc = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE) {
            std::filesystem::remove(partial);
            throw ToolError(std::string("cannot back up: ") + sqlite3_errstr(rc), false);
        }
        // A backup is one file, restorable by a copy.
        copy.Exec("PRAGMA journal_mode=DELETE");
    }
    std::error_code ec;
    // Both connections are closed by now. The partial file lies in the destination's own folder,
    // so the rename replaces an older backup in one step.
    std::filesystem::rename(partial, destination, ec);
    if (ec) {
        std::filesystem::remove(partial);
        throw ToolError("cannot write " + destination + ": " + ec.message(), false);
    }
    std::printf("backed up %s to %s\n", path.c_str(), destination.c_str());
    return 0;
}

// Records the change; applies it itself when no service runs, or waits for the running one to.
int Moderate(const std::string& path, const std::string& device, const std::optional<std::string>& name) {
    // Without a name the change is a removal, with one it is a rename.
    CheckStore(path);
    Database db(path, SQLITE_OPEN_READWRITE);
    // Query binds its second argument as ?1, here the table's name rather than a device.
    if (!db.Query("SELECT name FROM sqlite_schema WHERE type = 'table' AND name = ?1", "players")) {
        throw ToolError(path + " is not a leaderboard store", true);
    }
    // Only a rename needs a listed player. A removal is recorded for an unknown device too, which
    // bars it before its first score.
    if (name && !db.Query("SELECT name FROM players WHERE device = ?1", device)) {
        throw ToolError("no player has the device " + device, false);
    }
    const std::string done = name ? "renamed the player of " + device + " to \"" + *name + "\""
                                  : "removed " + device + " from the leaderboard; its scores are refused from now on";
    // Holds a value only when no service runs. It is kept until the method returns, so no service
    // can take the store while the change is being made.
    std::optional<StoreLock> lock;
    try {
        lock.emplace(path);
    } catch (const StoreLocked&) {
        // A service runs: it follows what is recorded and marks it applied.
    } catch (const std::runtime_error& e) {
        throw ToolError(e.what(), false);
    }
    // Takes the write lock at the start, so that waiting for another writer happens here. It
    // stands before the try because a failure leaves no transaction to roll back.
    db.Exec("BEGIN IMMEDIATE");
    try {
        Moderation::CreateTable(db.Get());
        Moderation::Record(db.Get(), device, name, false);
        // Applied in the transaction that records it, so that the record and its effect are
        // committed together or not at all.
        if (lock) {
            Moderation::ApplyPending(db.Get());
        }
        db.Exec("COMMIT");
    } catch (const std::runtime_error& e) {
        // Calls SQLite directly because Exec would throw if the rollback failed and hide the first
        // error.
        sqlite3_exec(db.Get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw ToolError(std::string("cannot change the store: ") + e.what(), false);
    }
    if (lock) {
        std::printf("%s\n", done.c_str());
        return 0;
    }
    // The steady clock keeps the wait at 10 s even when the system's time is changed.
    const auto deadline = std::chrono::steady_clock::now() + SERVICE_WAIT;
    // Each round runs a fresh statement and so sees what the service has committed since. A
    // missing row compares unequal to "1" and keeps the loop waiting, like a row not yet applied.
    while (db.Query("SELECT applied FROM moderation WHERE device = ?1", device) != std::optional<std::string>("1")) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw ToolError("the running service has not followed the change within 10 s; it is recorded and "
                            "the service applies it when it can (or at its next start)",
                            false);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::printf("%s (the running service follows it)\n", done.c_str());
    return 0;
}

int RunCommand(const std::vector<std::string>& args) {
    std::vector<std::string> rest;
    const std::string path = StorePath(args, rest);
    const std::string& command = args[0];
    if (command == "backup") {
        if (rest.size() != 1) {
            throw ToolError("usage: quorvane-leaderboard backup --store sqlite:PATH DEST", true);
        }
        return Backup(path, rest[0]);
    }
    // Only remove and rename get this far, given that the caller asked IsCommand first; any other
    // word would be handled as a rename.
    const size_t wanted = command == "remove" ? 1 : 2;
    if (rest.size() != wanted) {
        throw ToolError(command == "remove" ? "usage: quorvane-leaderboard remove --store sqlite:PATH DEVICE"
                                            : "usage: quorvane-leaderboard rename --store sqlite:PATH DEVICE NAME",
                        true);
    }
    if (!LeaderboardService::IsValidDevice(rest[0])) {
        throw ToolError("a device identifier is 8 to 64 of A-Z, a-z, 0-9, _ and -", true);
    }
    if (wanted == 2) {
        // Problem returns the end of a sentence that starts with "the name", or an empty string
        // for a name that may be used.
        if (const std::string problem = PlayerName::Problem(rest[1]); !problem.empty()) {
            throw ToolError("the name " + problem, true);
        }
    }
    return Moderate(path, rest[0], wanted == 2 ? std::optional(rest[1]) : std::nullopt);
}

}  // namespace

// A command added here needs its own branch in RunCommand.
bool StoreTools::IsCommand(const std::string& command) {
    return command == "backup" || command == "remove" || command == "rename";
}

int StoreTools::Run(const std::vector<std::string>& args) {
    try {
        return RunCommand(args);
    } catch (const ToolError& e) {
        // ToolError is caught before its base class, since only it can ask for status 2; other
        // exceptions, such as those of std::filesystem, end with 1.
        std::fprintf(stderr, "error: %s\n", e.what());
        return e.bad ? 2 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
}

}  // namespace quorvane::server
