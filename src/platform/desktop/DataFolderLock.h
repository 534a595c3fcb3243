#pragma once

#include <string>

namespace quorvane {

// One game per data folder: a lock on the file "lock" in the folder, taken without waiting and held for
// as long as the object lives. The system lets go of it whenever the process ends, however it ends, so a
// crash never leaves the folder locked.
class DataFolderLock {
  public:
    static constexpr const char* FILE_NAME = "lock";

    // Takes the lock; Held() tells whether it was free.
    explicit DataFolderLock(const std::string& dir);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool Held() const { return fd_ >= 0; }
    // Why the lock is not held: another game holds it, or the lock file cannot be made.
    const std::string& Error() const { return error_; }
    // Whether another process holds the lock right now.
    bool HeldElsewhere() const { return heldElsewhere_; }

  private:
    int fd_ = -1;
    bool heldElsewhere_ = false;
    std::string error_;
};

}  // namespace quorvane
