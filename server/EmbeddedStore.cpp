#include "EmbeddedStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace quorvane::server {

namespace {

// Log frames (pages) past which the writer copies the log into the database file: 64 MiB at most, and
// for a smaller store twice its pages, at least 256.
constexpr int LOG_FRAME_LIMIT = 16384;

// Frames past the limit that the last transaction before a checkpoint may add.
constexpr int LOG_FRAME_MARGIN = 1024;
constexpr int LOG_FRAMES_AT_LEAST = 256;
// The log's header, and each frame's header before its page.
constexpr int64_t LOG_HEADER = 32;
constexpr int64_t FRAME_HEADER = 24;

// SQLite calls this after a commit; a result other than SQLITE_OK would be reported as an error of
// that commit.
int CountLogFrames(void* frames, sqlite3*, const char*, int count) {
    *static_cast<int*>(frames) = count;
    return SQLITE_OK;
}

}  // namespace

EmbeddedStore::EmbeddedStore(const std::string& path, size_t topCount, uint64_t sizeLimit)
    : lock_(path), path_(path), topCount_(topCount) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open " + path + ": " + message);
    }
    try {
        sqlite3_busy_timeout(db_, 5000);
        Exec("PRAGMA journal_mode=WAL");
        // Until the pipeline runs, a transaction is on disk when COMMIT returns.
        Exec("PRAGMA synchronous=FULL");
        Exec("PRAGMA cache_size=-4096");
        Exec(
            "CREATE TABLE IF NOT EXISTS players(device TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL, "
            "earned REAL NOT NULL) WITHOUT ROWID");
        Moderation::CreateTable(db_);
        if (sqlite3_db_readonly(db_, "main") != 1) {
            // Changes recorded while no service ran, or that a stop interrupted.
            Exec("BEGIN IMMEDIATE");
            Moderation::ApplyPending(db_);
            Exec("COMMIT");
        }
        moderation_.Load(db_);
        if (sqlite3_prepare_v2(db_,
                               "INSERT INTO players(device, name, earned) VALUES(?1, ?2, ?3) "
                               "ON CONFLICT(device) DO UPDATE SET name = excluded.name, "
                               "earned = max(earned, excluded.earned)",
                               -1, &upsert_, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db_, "DELETE FROM players WHERE device = ?1", -1, &remove_, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db_, "UPDATE players SET name = ?2 WHERE device = ?1", -1, &rename_, nullptr) !=
                SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db_));
        }
        if (sizeLimit > 0) {
            const std::string limit =
                "PRAGMA max_page_count=" + std::to_string(std::max<uint64_t>(1, sizeLimit / 4096));
            Exec(limit.c_str());
        }
        Load();
        logFile_ = open((path + "-wal").c_str(), O_RDONLY | O_CLOEXEC);
        if (logFile_ < 0) {
            throw std::runtime_error(std::string("cannot open the log: ") + std::strerror(errno));
        }
        logFrameLimit_ = LOG_FRAME_LIMIT;
        if (sqlite3_db_readonly(db_, "main") != 1) {
            SetAsideLog(path + "-wal");
        }
        if (!Identify(path, fileId_) || !Identify(path + "-wal", logId_)) {
            throw std::runtime_error(std::string("cannot read what the file is: ") + std::strerror(errno));
        }
        if (sqlite3_db_readonly(db_, "main") == 1) {
            // It still serves what it holds, but takes no score, and says so.
            std::fprintf(stderr, "quorvane-leaderboard: %s is read-only: every score will be refused\n",
                         path.c_str());
            health_.Failed("the store file is read-only", 0);
        }
        // From here the writer only writes; the sync thread makes what it wrote durable before any of it
        // is answered. Checkpoints run on their own thread; the writer checkpoints, synced, only if the log
        // grows past its limit (CheckpointIfLarge), never on its own while unsynced.
        Exec("PRAGMA synchronous=OFF");
        sqlite3_wal_hook(db_, CountLogFrames, &logFrames_);
    } catch (const std::exception& e) {
        if (logFile_ >= 0) {
            close(logFile_);
        }
        sqlite3_finalize(upsert_);
        sqlite3_finalize(remove_);
        sqlite3_finalize(rename_);
        sqlite3_close(db_);
        throw std::runtime_error("cannot use " + path + ": " + e.what());
    }
    committer_ = std::thread([this] { CommitLoop(); });
    syncer_ = std::thread([this] { SyncLoop(); });
    ranker_ = std::thread([this] { RankLoop(); });
    checkpointer_ = std::thread([this, path] { CheckpointLoop(path); });
}

EmbeddedStore::~EmbeddedStore() {
    Close();
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    sqlite3_finalize(rename_);
    // The last connection checkpoints as it closes, which must be synced before the log goes.
    sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    close(logFile_);
}

int64_t EmbeddedStore::QueryNumber(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(db_));
    }
    const int64_t value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
    sqlite3_finalize(statement);
    return value;
}

void EmbeddedStore::SetAsideLog(const std::string& logPath) {
    // A log that grows makes every sync of it also write the file's new size and blocks, which costs
    // the first seconds after a start several times the time of a sync in place. Written out to the
    // size it cycles in (SQLite starts it over from the front and never shrinks it), it is only
    // overwritten from then on; zeros past its end read as no frames.
    const int64_t pageSize = QueryNumber("PRAGMA page_size");
    logFrameLimit_ = static_cast<int>(
        std::clamp<int64_t>(2 * QueryNumber("PRAGMA page_count"), LOG_FRAMES_AT_LEAST, LOG_FRAME_LIMIT));
    const int64_t wanted = LOG_HEADER + (logFrameLimit_ + LOG_FRAME_MARGIN) * (FRAME_HEADER + pageSize);
    const int fd = open(logPath.c_str(), O_WRONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0) {
        const int error = errno;
        if (fd >= 0) {
            close(fd);
        }
        throw std::runtime_error(std::string("cannot open the log: ") + std::strerror(error));
    }
    const std::vector<char> zeros(1 << 20, 0);
    bool ok = true;
    for (int64_t at = info.st_size; ok && at < wanted;) {
        const ssize_t written =
            pwrite(fd, zeros.data(), static_cast<size_t>(std::min<int64_t>(wanted - at, zeros.size())), at);
        ok = written > 0 || (written < 0 && errno == EINTR);
        at += std::max<ssize_t>(written, 0);
    }
    ok = ok && fdatasync(fd) == 0;
    const int error = errno;
    close(fd);
    if (!ok) {
        throw std::runtime_error(std::string("cannot set space aside for the log: ") + std::strerror(error));
    }
}

void EmbeddedStore::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message != nullptr ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        throw std::runtime_error(text);
    }
}

void EmbeddedStore::Load() {
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT device, name, earned FROM players", -1, &all, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(db_));
    }
    int rc;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        const auto* device = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(all, 1));
        index_.Apply({device, static_cast<size_t>(sqlite3_column_bytes(all, 0))},
                     {name, static_cast<size_t>(sqlite3_column_bytes(all, 1))},
                     sqlite3_column_double(all, 2));
    }
    sqlite3_finalize(all);
    if (rc != SQLITE_DONE) {
        throw std::runtime_error(sqlite3_errmsg(db_));
    }
    players_ = index_.Size();
}

// Ends the stages from front to back: a queue closes only after the thread that fills it has
// ended, so scores already under way are still written, synced and answered.
void EmbeddedStore::Close() {
    if (!queue_.Close()) {
        return;
    }
    if (committer_.joinable()) {
        committer_.join();
    }
    // Each stage has handed everything on to the next once its thread ends.
    written_.Close();
    if (syncer_.joinable()) {
        syncer_.join();
    }
    synced_.Close();
    if (ranker_.joinable()) {
        ranker_.join();
    }
    if (checkpointer_.joinable()) {
        checkpointer_.join();
    }
}

bool EmbeddedStore::Step(sqlite3_stmt* statement, const Pending& p) {
    sqlite3_bind_text(statement, 1, p.score.device.data(), static_cast<int>(p.score.device.size()),
                      SQLITE_STATIC);
    if (p.change != Change::Remove) {
        sqlite3_bind_text(statement, 2, p.score.name.data(), static_cast<int>(p.score.name.size()),
                          SQLITE_STATIC);
    }
    if (p.change == Change::Score) {
        sqlite3_bind_double(statement, 3, p.score.earned);
    }
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE;
}

bool EmbeddedStore::Write(const std::vector<Pending>& batch, std::string& error) {
    try {
        Exec("BEGIN IMMEDIATE");
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    for (const Pending& p : batch) {
        sqlite3_stmt* statement = p.change == Change::Score    ? upsert_
                                  : p.change == Change::Remove ? remove_
                                                               : rename_;
        if (!Step(statement, p)) {
            error = sqlite3_errmsg(db_);
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

void EmbeddedStore::CheckpointLoop(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return;  // the writer's own checkpoints still keep the log bounded
    }
    sqlite3_busy_timeout(db, 100);
    // Its checkpoints sync the database file before the log may start over.
    sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    std::unordered_map<std::string, std::optional<std::string>> handedOn;
    while (!queue_.Closed()) {
        queue_.WaitForClose(std::chrono::milliseconds(250));
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        WatchModeration(db, handedOn);
    }
    sqlite3_close(db);
}

void EmbeddedStore::WatchModeration(sqlite3* db,
                                    std::unordered_map<std::string, std::optional<std::string>>& handedOn) {
    std::vector<Applied> applied;
    {
        std::lock_guard lock(appliedMutex_);
        applied.swap(applied_);
    }
    sqlite3_stmt* mark = nullptr;
    sqlite3_prepare_v2(db, "UPDATE moderation SET applied = 1 WHERE device = ?1 AND name IS ?2", -1, &mark,
                       nullptr);
    std::vector<Applied> unmarked;
    for (Applied& a : applied) {
        bool marked = !a.ok;  // a change that failed is handed on again
        if (a.ok && mark != nullptr) {
            sqlite3_bind_text(mark, 1, a.device.data(), static_cast<int>(a.device.size()), SQLITE_STATIC);
            if (a.name) {
                sqlite3_bind_text(mark, 2, a.name->data(), static_cast<int>(a.name->size()), SQLITE_STATIC);
            } else {
                sqlite3_bind_null(mark, 2);
            }
            marked = sqlite3_step(mark) == SQLITE_DONE;
            sqlite3_reset(mark);
        }
        if (!marked) {
            unmarked.push_back(std::move(a));  // the writer held the file: next time
        } else if (const auto it = handedOn.find(a.device); it != handedOn.end() && it->second == a.name) {
            handedOn.erase(it);
        }
    }
    sqlite3_finalize(mark);
    if (!unmarked.empty()) {
        std::lock_guard lock(appliedMutex_);
        applied_.insert(applied_.end(), unmarked.begin(), unmarked.end());
    }

    sqlite3_stmt* waiting = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT device, name FROM moderation WHERE applied = 0", -1, &waiting, nullptr) !=
        SQLITE_OK) {
        return;
    }
    while (sqlite3_step(waiting) == SQLITE_ROW) {
        std::string device(reinterpret_cast<const char*>(sqlite3_column_text(waiting, 0)),
                           static_cast<size_t>(sqlite3_column_bytes(waiting, 0)));
        std::optional<std::string> name;
        if (sqlite3_column_type(waiting, 1) != SQLITE_NULL) {
            name.emplace(reinterpret_cast<const char*>(sqlite3_column_text(waiting, 1)),
                         static_cast<size_t>(sqlite3_column_bytes(waiting, 1)));
        }
        if (const auto it = handedOn.find(device); it != handedOn.end() && it->second == name) {
            continue;  // on its way
        }
        handedOn[device] = name;
        Score change{device, name.value_or(""), 0.0};
        queue_.Push(
            std::move(change),
            [this, device, name](SubmitResult result) {
                std::lock_guard lock(appliedMutex_);
                applied_.push_back(Applied{device, name, result.ok});
            },
            name ? Change::Rename : Change::Remove);
    }
    sqlite3_finalize(waiting);
}

void EmbeddedStore::CheckpointIfLarge() {
    // The count stays high until the log starts over, so a checkpoint that could not finish is tried
    // again after the next commit.
    if (logFrames_ < logFrameLimit_) {
        return;
    }
    sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    sqlite3_exec(db_, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
}

bool EmbeddedStore::Identify(const std::string& path, FileId& id) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        return false;
    }
    id = FileId{info.st_dev, info.st_ino};
    return true;
}

bool EmbeddedStore::FilesIntact(std::string& problem) const {
    for (const auto& [path, opened] : {std::pair{path_, fileId_}, std::pair{path_ + "-wal", logId_}}) {
        FileId now;
        if (!Identify(path, now) || now.device != opened.device || now.inode != opened.inode) {
            // What it writes now would go to a file nobody can open again, and be lost at the stop.
            problem = "the store file was removed or replaced under the service";
            return false;
        }
    }
    return true;
}

StoreStatus EmbeddedStore::Status() {
    StoreStatus status;
    status.players = players_.load();
    status.queued = queue_.Size() + written_.Size() + synced_.Size();
    health_.Fill(status);
    if (std::string problem; !FilesIntact(problem)) {
        status.healthy = false;
        status.problem = problem;
    }
    return status;
}

void EmbeddedStore::Refuse(std::vector<Pending>& batch, const std::string& problem) {
    health_.Failed(problem, batch.size());
    for (Pending& p : batch) {
        p.done(SubmitResult{false, {}, problem});
    }
    batch.clear();
}

void EmbeddedStore::CommitLoop() {
    std::vector<Pending> batch;
    std::vector<Pending> part;
    while (queue_.Take(batch)) {
        // An operator's change goes in a transaction of its own, so that the scores after it follow it.
        const auto isChange = [](const Pending& p) { return p.change != Change::Score; };
        if (std::none_of(batch.begin(), batch.end(), isChange)) {
            Commit(batch);
            batch.clear();
            continue;
        }
        for (auto begin = batch.begin(); begin != batch.end();) {
            const auto end = isChange(*begin) ? begin + 1 : std::find_if(begin, batch.end(), isChange);
            part.assign(std::make_move_iterator(begin), std::make_move_iterator(end));
            Commit(part);
            part.clear();
            begin = end;
        }
        batch.clear();
    }
}

void EmbeddedStore::Commit(std::vector<Pending>& part) {
    std::string error;
    if (!FilesIntact(error)) {
        Refuse(part, error);
        return;
    }
    TurnAwayBarred(part);
    if (part.empty()) {
        return;
    }
    if (!Write(part, error)) {
        Refuse(part, "the store cannot commit: " + error);
        return;
    }
    health_.Succeeded();
    if (const Pending& first = part.front(); first.change != Change::Score) {
        moderation_.Remember(first.score.device,
                             first.change == Change::Rename ? std::optional(first.score.name) : std::nullopt);
    }
    written_.PushAll(part);
    CheckpointIfLarge();
}

void EmbeddedStore::TurnAwayBarred(std::vector<Pending>& part) {
    size_t kept = 0;
    for (Pending& p : part) {
        if (p.change == Change::Score && moderation_.Barred(p.score.device)) {
            SubmitResult refused{false, {}, "the device was removed from the leaderboard"};
            refused.barred = true;
            p.done(std::move(refused));
            continue;
        }
        if (const std::string* fixed = p.change == Change::Score ? moderation_.FixedName(p.score.device) : nullptr) {
            p.score.name = *fixed;
        }
        if (&part[kept] != &p) {
            part[kept] = std::move(p);
        }
        ++kept;
    }
    part.resize(kept);
}

void EmbeddedStore::SyncLoop() {
    std::vector<Pending> batch;
    while (written_.Take(batch)) {
        // One sync covers every transaction written before it began.
        if (fdatasync(logFile_) != 0) {
            Refuse(batch, std::string("the store cannot sync its log: ") + std::strerror(errno));
            continue;
        }
        synced_.PushAll(batch);
    }
}

void EmbeddedStore::RankLoop() {
    std::vector<Pending> batch;
    while (synced_.Take(batch)) {
        // Only what is on disk reaches the ranking, so no answer shows a score a crash could lose.
        for (Pending& p : batch) {
            if (p.change != Change::Score) {
                if (p.change == Change::Remove) {
                    index_.Remove(p.score.device);
                } else {
                    index_.Rename(p.score.device, p.score.name);
                }
                p.done(SubmitResult{true, {}, {}});
                continue;
            }
            const uint32_t slot = index_.Apply(p.score.device, p.score.name, p.score.earned);
            // Counted before the answer goes out, so that what the client hears next (/metrics) counts it.
            players_ = index_.Size();
            SubmitResult result{true, {}, {}};
            result.standing.top = index_.Top(topCount_);
            result.standing.name = std::string(index_.Name(slot));
            result.standing.earned = index_.Earned(slot);
            result.standing.ranking = index_.Ranking(slot);
            p.done(std::move(result));
        }
        batch.clear();
    }
}

}  // namespace quorvane::server
