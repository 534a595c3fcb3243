#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/PreferenceStore.h"

namespace quorvane {

class FolderFiles;
class Log;

// The real preference store: every key in one file, "prefs", in the data dir, with the content before the
// last flush kept in "prefs.bak". A flush replaces the file atomically, so a crash at any moment leaves
// either the old or the new content whole. A file that fails its checksum is not trusted: the backup is
// used instead, and the damaged file is moved aside (prefs.damaged.N) at the next flush, never overwritten;
// so is a damaged backup. Only plain files are read, without waiting on them; every file is written under a
// fresh name of its own, in the folder itself, and never through a link.
class FilePreferenceStore : public PreferenceStore {
  public:
    // Where the content at construction came from.
    enum class LoadSource { Nothing, Main, Backup };

    // Loads the content; reads only, so opening the store to inspect it changes no file. Problems are
    // logged as warnings on log (which may be null).
    FilePreferenceStore(std::string dataDir, Log* log);
    ~FilePreferenceStore() override;
    FilePreferenceStore(const FilePreferenceStore&) = delete;
    FilePreferenceStore& operator=(const FilePreferenceStore&) = delete;

    bool HasKey(const std::string& key) const override;
    std::optional<std::string> GetString(const std::string& key) const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool Flush() override;
    std::optional<std::string> GetBackupString(const std::string& key) const override;
    PreferenceRestore Restored() const override { return restored_; }

    LoadSource Source() const { return source_; }
    // Every key and value as they are in memory.
    const PreferenceValues& Values() const { return values_; }
    std::string MainPath() const { return dir_ + "/prefs"; }
    std::string BackupPath() const { return dir_ + "/prefs.bak"; }

    // The file's bytes for the values: a versioned header, length-prefixed keys and values, a CRC-32.
    static std::string Encode(const PreferenceValues& values);
    // Nothing when the bytes are not one whole, intact file of this format.
    static std::optional<PreferenceValues> Decode(std::string_view bytes);
    // The CRC-32 (IEEE 802.3) the file ends with.
    static uint32_t Crc32(std::string_view bytes);

  private:
    // What the main file held when it was last read or written.
    enum class MainState { Missing, Good, Damaged };

    void Warn(const std::string& line) const;
    bool FailFlush(const std::string& why);
    std::string SetAsideName() const;
    // Renames a damaged file to the next free prefs.damaged.N; `aside` receives that name.
    bool MoveAside(const std::string& name, std::string& aside) const;
    void RemoveLeftovers() const;

    std::string dir_;
    std::unique_ptr<FolderFiles> folder_;
    Log* log_;
    PreferenceValues values_;
    PreferenceValues committed_;  // what the main file holds when mainState_ is Good
    std::optional<PreferenceValues> backup_;
    MainState mainState_ = MainState::Missing;
    bool backupDamaged_ = false;  // the backup file could not be read; set aside before it is replaced
    LoadSource source_ = LoadSource::Nothing;
    PreferenceRestore restored_;
    bool leftoversRemoved_ = false;
};

}  // namespace quorvane
