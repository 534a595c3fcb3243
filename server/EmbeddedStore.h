#pragma once

#include <sqlite3.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "PlayerIndex.h"
#include "Store.h"
#include "SubmitQueue.h"

namespace quorvane::server {

// Scores in a SQLite file (WAL, full sync) with the whole ranking in memory. Scores that arrive while
// one transaction commits are written together in the next one, and each is answered only after the
// transaction that holds it is on disk. Two threads share the work: one writes and commits, the other
// ranks and answers what is committed, so that each transaction's sync overlaps the ranking of the one
// before.
class EmbeddedStore : public Store {
  public:
    // Opens or creates the file and loads every player; throws std::runtime_error on failure.
    EmbeddedStore(const std::string& path, size_t topCount);
    ~EmbeddedStore() override;

    void Submit(Score score, Done done) override { queue_.Push(std::move(score), std::move(done)); }
    uint64_t PlayerCount() override { return players_.load(); }
    void Close() override;

  private:
    using Pending = SubmitQueue::Pending;

    void Exec(const char* sql);
    void Load();
    void CommitLoop();
    void RankLoop();
    void CheckpointLoop(const std::string& path);
    bool Write(const std::vector<Pending>& batch, std::string& error);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    size_t topCount_;
    PlayerIndex index_;
    std::atomic<uint64_t> players_{0};

    SubmitQueue queue_;
    // Committed scores, in commit order, waiting for the ranking thread.
    SubmitQueue committed_;
    std::thread committer_;
    std::thread ranker_;
    // Copies the log into the database file beside the writer, so that commits do not wait for it.
    std::thread checkpointer_;
};

}  // namespace quorvane::server
