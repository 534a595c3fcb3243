#pragma once

#include <stdexcept>
#include <string>

namespace quorvane::server {

// Thrown when another process holds a store's lock.
class StoreLocked : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One service per SQLite store: a lock on the file PATH.lock beside it, taken without waiting and held
// for as long as the object lives. The system lets go of it whenever the process ends, however it ends,
// so a crash never leaves the store locked.
class StoreLock {
  public:
    static constexpr const char* SUFFIX = ".lock";

    // Takes the lock on the store at `path`; throws StoreLocked when another process holds it, and
    // std::runtime_error when the lock file cannot be made.
    explicit StoreLock(const std::string& path);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // Whether some process holds the lock on the store at `path` right now.
    static bool HeldElsewhere(const std::string& path);

  private:
    int fd_ = -1;
};

}  // namespace quorvane::server
