#pragma once

#include <string>

namespace quorvane {

// The browser's lasting storage for the data folder: a folder of the in-memory file system kept in
// IndexedDB (emscripten's IDBFS). Its files are read back from IndexedDB once at the start; after that
// the game reads and writes the folder as on the desktop, and each Persist sends every change since the
// last to IndexedDB in one transaction, so a save reaches it whole or not at all.
class WebStorage {
  public:
    // Mounts `folder` and starts reading it back from IndexedDB; Ready() tells when that is over.
    explicit WebStorage(std::string folder);

    // Whether the folder has been read back (or could not be: then it starts empty, see Problem).
    bool Ready() const;
    // Why the folder could not be read back or last written ("" when all went well).
    std::string Problem() const;
    // Sends the folder's changes to IndexedDB; a call while a write is under way writes again after it.
    void Persist();
    // Whether a write to IndexedDB is under way or waiting.
    bool Persisting() const;
    // Asks the browser to keep the game's storage when it runs short of space (it may ask the player).
    static void AskToKeep();

    const std::string& Folder() const { return folder_; }

  private:
    std::string folder_;
};

}  // namespace quorvane
