#pragma once

#include <cstdint>
#include <string>

namespace quorvane {

// Reads whole files for the game, its tools and the leaderboard service, so that nothing met on the way
// (a pipe, a terminal, a device, a folder, a link where none is wanted, a file without end) can stall a
// start or fill the memory: the file is opened without waiting on it, only a plain file is read, and a
// file beyond the size the caller allows is refused rather than cut. Plain POSIX calls, so the browser
// build's file system serves it alike.
class FileReader {
  public:
    // How reading went.
    enum class Status {
        Ok,
        Missing,      // no such name
        NotAFile,     // a folder, a pipe, a device, a socket, or a link where links are refused
        TooLarge,     // more bytes than the caller allows
        Unreadable,   // it cannot be opened or read (rights, an input-output error, ...)
    };

    // What a read asks for beyond the path.
    struct Limits {
        // The most bytes the file may hold.
        uint64_t maxBytes = 0;
        // Refuse a link in the last part of the name, rather than read what it points at.
        bool refuseLinks = false;
    };

    // What a read gave: the bytes, or the reason and a message naming the file.
    struct Result {
        Status status = Status::Unreadable;
        std::string content;
        // Why it failed ("" when Ok): the system's reason ("No such file or directory", "Permission
        // denied"), "not a plain file", "a link, which is not followed here" or "larger than N bytes".
        std::string reason;
        // "cannot read FILE: " and the reason ("" when Ok).
        std::string error;

        bool Ok() const { return status == Status::Ok; }
    };

    // Reads the file at `path` (relative names from the working folder).
    static Result Read(const std::string& path, Limits limits);
    // Reads the file `name` of the folder open as `folderFd` (openat); `shownAs` names it in the message.
    static Result ReadAt(int folderFd, const std::string& name, Limits limits, const std::string& shownAs);
    // The flags every read opens with: read only, never waiting for a writer, never taking a terminal
    // as the controlling one, never handed on to a program started later.
    static int OpenFlags(bool refuseLinks);
};

}  // namespace quorvane
