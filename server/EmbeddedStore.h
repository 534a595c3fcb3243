#pragma once

#include <sqlite3.h>
#include <sys/types.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Moderation.h"
#include "PlayerIndex.h"
#include "Store.h"
#include "StoreHealth.h"
#include "StoreLock.h"
#include "SubmitQueue.h"

namespace quorvane::server {

// Scores in a SQLite file (WAL) with the whole ranking in memory. Scores that arrive while one
// transaction is written go together in the next one, and each is answered only after a sync of the
// log that began after its transaction was written, so an answered score survives a crash. Three
// threads share the work in a pipeline: one writes transactions, one syncs the log for every
// transaction written meanwhile, one ranks and answers what is synced.
class EmbeddedStore : public Store {
  public:
    // Locks the file (StoreLocked when another service holds it), opens or creates it and loads every
    // player; throws std::runtime_error on failure. With a `sizeLimit` (bytes), commits that would grow
    // the file past it fail as on a full disk.
    EmbeddedStore(const std::string& path, size_t topCount, uint64_t sizeLimit = 0);
    ~EmbeddedStore() override;

    void Submit(Score score, Done done) override { queue_.Push(std::move(score), std::move(done)); }
    uint64_t PlayerCount() override { return players_.load(); }
    StoreStatus Status() override;
    void Close() override;

  private:
    using Pending = SubmitQueue::Pending;
    using Change = SubmitQueue::Change;
    // An operator's change the ranking has followed (or failed to), for the checkpointing thread to
    // mark applied.
    struct Applied {
        std::string device;
        std::optional<std::string> name;
        bool ok;
    };

    void Exec(const char* sql);
    int64_t QueryNumber(const char* sql);
    // Writes the log out to the size it cycles in, so that syncs never wait for it to grow.
    void SetAsideLog(const std::string& logPath);
    void Load();
    void CommitLoop();
    // Commits scores, or one operator's change, in one transaction.
    void Commit(std::vector<Pending>& part);
    // Answers the scores of barred devices as refused, and gives fixed names to the others.
    void TurnAwayBarred(std::vector<Pending>& part);
    // Hands the operator's changes the tools recorded to the writer, and marks applied those the
    // ranking has followed; on the checkpointing thread's connection.
    void WatchModeration(sqlite3* db, std::unordered_map<std::string, std::optional<std::string>>& handedOn);
    void SyncLoop();
    void RankLoop();
    // Copies the log into the database file once it has grown past a limit, synced as a full-sync
    // connection would, so that the log can start over without losing what only it held.
    void CheckpointIfLarge();
    void CheckpointLoop(const std::string& path);
    bool Write(const std::vector<Pending>& batch, std::string& error);
    bool Step(sqlite3_stmt* statement, const Pending& p);
    // Whether the file and its log are still the ones opened (not removed or replaced under the
    // service); fills `problem` when not.
    bool FilesIntact(std::string& problem) const;
    // Answers every score of `batch` as refused for `problem`, and empties it.
    void Refuse(std::vector<Pending>& batch, const std::string& problem);

    struct FileId {
        dev_t device = 0;
        ino_t inode = 0;
    };
    static bool Identify(const std::string& path, FileId& id);

    // Taken before the file is opened, released after it is closed.
    StoreLock lock_;
    std::string path_;
    FileId fileId_;
    FileId logId_;
    StoreHealth health_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* rename_ = nullptr;
    // Used by the writing thread only, once loaded.
    Moderation moderation_;
    std::mutex appliedMutex_;
    std::vector<Applied> applied_;
    // The log file, for the sync that makes written transactions durable.
    int logFile_ = -1;
    // Frames in the log after the last commit.
    int logFrames_ = 0;
    // The frames past which the writer checkpoints; the log has room set aside for them.
    int logFrameLimit_ = 0;
    size_t topCount_;
    PlayerIndex index_;
    std::atomic<uint64_t> players_{0};

    SubmitQueue queue_;
    // Written scores, in commit order, waiting for the sync; then synced ones waiting for the ranking.
    SubmitQueue written_;
    SubmitQueue synced_;
    std::thread committer_;
    std::thread syncer_;
    std::thread ranker_;
    // Copies the log into the database file beside the writer, so that commits do not wait for it.
    std::thread checkpointer_;
};

}  // namespace quorvane::server
