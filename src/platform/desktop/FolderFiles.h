#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvane {

// The files of one folder, reached through the folder opened once: a name is always looked up in that
// folder, files are only created anew, never through a link, and nothing but a plain file is ever read or
// written, so that nothing planted in the folder (a link, a pipe, a device, a folder) can redirect or
// stall the game.
class FolderFiles {
  public:
    // How reading a file went.
    enum class ReadStatus {
        Ok,
        Missing,     // no such name
        Unreadable,  // it cannot be opened or read, or it is not a plain file
        TooLarge,    // more than the most bytes asked for
    };

    // Opens the folder; Ok() tells whether it could be.
    explicit FolderFiles(const std::string& path);
    ~FolderFiles();
    FolderFiles(const FolderFiles&) = delete;
    FolderFiles& operator=(const FolderFiles&) = delete;

    bool Ok() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }

    // Reads a whole plain file, without ever waiting on it (a pipe or a device is no file of ours).
    ReadStatus Read(const std::string& name, std::string& out, uint64_t maxBytes) const;
    // Opens a plain file for appending, creating it (0600) when missing; -1 (with errno) when the name is a
    // link or anything but a plain file, or it cannot be opened.
    int OpenForAppend(const std::string& name) const;
    // Creates a file of a new name, `prefix` and six random characters, that no one else can have opened;
    // -1 (with errno) on failure. `name` receives the name.
    int CreateUnique(const std::string& prefix, std::string& name) const;
    // Makes a second name for a file, `prefix` and six random characters; false (with errno) on failure.
    bool LinkUnique(const std::string& existing, const std::string& prefix, std::string& name) const;
    // Writes all the bytes to a descriptor, waits until they are on the disk and closes it; false (with
    // errno) on failure. The descriptor is closed in every case.
    static bool WriteAndClose(int fd, std::string_view bytes);

    bool Rename(const std::string& from, const std::string& to) const;
    // Renames only when nothing has the new name yet.
    bool RenameToNew(const std::string& from, const std::string& to) const;
    bool Remove(const std::string& name) const;
    // Whether anything (a link included) has the name.
    bool Exists(const std::string& name) const;
    // Whether the name is a plain file of this user, not a link.
    bool IsOwnPlainFile(const std::string& name) const;
    // Waits until the folder's entries are on the disk.
    bool Sync() const;

  private:
    std::string path_;
    int fd_ = -1;
};

}  // namespace quorvane
