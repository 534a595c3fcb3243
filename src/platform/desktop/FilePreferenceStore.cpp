#include "platform/desktop/FilePreferenceStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "platform/Log.h"
#include "platform/desktop/FolderFiles.h"

namespace quorvane {

namespace {

constexpr std::string_view HEADER = "QVPREFS 1\n";
constexpr std::string_view TRAILER = "END ";
// Far beyond any real save; a bigger file is not ours.
constexpr uint64_t MAX_FILE_BYTES = 256ull * 1024 * 1024;

}  // namespace

uint32_t FilePreferenceStore::Crc32(std::string_view bytes) {
    static const std::array<uint32_t, 256> TABLE = [] {
        std::array<uint32_t, 256> table{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            table[i] = c;
        }
        return table;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        crc = TABLE[(crc ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

namespace {

void AppendNumber(std::string& out, uint64_t value) {
    char digits[20];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (n > 0) {
        out += digits[--n];
    }
}

// Reads decimal digits up to `end`, then consumes `end`.
bool ReadNumber(std::string_view bytes, size_t& at, char end, uint64_t& out) {
    uint64_t value = 0;
    size_t digits = 0;
    while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9') {
        if (++digits > 12) {
            return false;
        }
        value = value * 10 + static_cast<uint64_t>(bytes[at] - '0');
        ++at;
    }
    if (digits == 0 || at >= bytes.size() || bytes[at] != end) {
        return false;
    }
    ++at;
    out = value;
    return true;
}

std::string ErrnoText() {
    return std::strerror(errno);
}

constexpr const char* MAIN_NAME = "prefs";
constexpr const char* BACKUP_NAME = "prefs.bak";
// Temporaries get a random ending after these; the bare names are what earlier versions left behind.
constexpr std::string_view TEMP_PREFIX = "prefs.tmp.";
constexpr std::string_view BACKUP_TEMP_PREFIX = "prefs.bak.tmp.";
constexpr size_t RANDOM_ENDING = 6;

// Whether a name is one of the temporaries a flush makes (or an earlier version made).
bool IsTemporaryName(std::string_view name) {
    for (const std::string_view prefix : {TEMP_PREFIX, BACKUP_TEMP_PREFIX}) {
        if (name == prefix.substr(0, prefix.size() - 1) ||
            (name.size() == prefix.size() + RANDOM_ENDING && name.substr(0, prefix.size()) == prefix)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string FilePreferenceStore::Encode(const PreferenceValues& values) {
    size_t size = HEADER.size() + 32;
    for (const auto& [key, value] : values) {
        size += key.size() + value.size() + 32;
    }
    std::string out;
    out.reserve(size);
    out += HEADER;
    AppendNumber(out, values.size());
    out += '\n';
    for (const auto& [key, value] : values) {
        AppendNumber(out, key.size());
        out += ' ';
        AppendNumber(out, value.size());
        out += '\n';
        out += key;
        out += value;
        out += '\n';
    }
    out += TRAILER;
    static constexpr char HEX[] = "0123456789abcdef";
    const uint32_t crc = Crc32(out);
    for (int shift = 28; shift >= 0; shift -= 4) {
        out += HEX[(crc >> shift) & 0xF];
    }
    out += '\n';
    return out;
}

std::optional<PreferenceValues> FilePreferenceStore::Decode(std::string_view bytes) {
    // The checksum comes first: nothing of a torn or damaged file is trusted.
    constexpr size_t TRAILER_SIZE = TRAILER.size() + 8 + 1;
    if (bytes.size() < HEADER.size() + TRAILER_SIZE || bytes.substr(0, HEADER.size()) != HEADER ||
        bytes.back() != '\n') {
        return std::nullopt;
    }
    const size_t trailerAt = bytes.size() - TRAILER_SIZE;
    if (bytes.substr(trailerAt, TRAILER.size()) != TRAILER) {
        return std::nullopt;
    }
    uint32_t stored = 0;
    for (size_t i = trailerAt + TRAILER.size(); i < bytes.size() - 1; ++i) {
        const char c = bytes[i];
        uint32_t digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<uint32_t>(c - 'a' + 10);
        } else {
            return std::nullopt;
        }
        stored = stored << 4 | digit;
    }
    if (Crc32(bytes.substr(0, trailerAt + TRAILER.size())) != stored) {
        return std::nullopt;
    }
    const std::string_view body = bytes.substr(0, trailerAt);
    size_t at = HEADER.size();
    uint64_t count;
    if (!ReadNumber(body, at, '\n', count)) {
        return std::nullopt;
    }
    PreferenceValues values;
    for (uint64_t i = 0; i < count; ++i) {
        uint64_t keySize, valueSize;
        if (!ReadNumber(body, at, ' ', keySize) || !ReadNumber(body, at, '\n', valueSize)) {
            return std::nullopt;
        }
        if (keySize > body.size() - at || valueSize > body.size() - at - keySize ||
            body.size() - at - keySize - valueSize < 1) {
            return std::nullopt;
        }
        std::string key(body.substr(at, keySize));
        std::string value(body.substr(at + keySize, valueSize));
        at += keySize + valueSize;
        if (body[at] != '\n' || !values.emplace(std::move(key), std::move(value)).second) {
            return std::nullopt;
        }
        ++at;
    }
    if (at != body.size()) {
        return std::nullopt;
    }
    return values;
}

FilePreferenceStore::FilePreferenceStore(std::string dataDir, Log* log)
    : dir_(std::move(dataDir)), log_(log) {
    if (dir_.empty()) {
        // Never read or write "/prefs" by mistake.
        Warn("No data folder is set; the preferences stay in memory");
        return;
    }
    folder_ = std::make_unique<FolderFiles>(dir_);
    const bool noFolder = !folder_->Ok() && errno == ENOENT;
    auto read = [&](const char* name, std::string& bytes) {
        if (!folder_->Ok()) {
            return noFolder ? FolderFiles::ReadStatus::Missing : FolderFiles::ReadStatus::Unreadable;
        }
        return folder_->Read(name, bytes, MAX_FILE_BYTES);
    };
    using Status = FolderFiles::ReadStatus;
    using Latest = PreferenceRestore::Latest;
    std::string bytes;
    const Status mainRead = read(MAIN_NAME, bytes);
    Latest latest = Latest::Loaded;
    if (mainRead == Status::Ok) {
        if (auto decoded = Decode(bytes)) {
            committed_ = std::move(*decoded);
            mainState_ = MainState::Good;
        } else {
            mainState_ = MainState::Damaged;
            latest = Latest::Damaged;
        }
    } else if (mainRead == Status::Missing) {
        mainState_ = MainState::Missing;
        latest = Latest::Missing;
    } else {
        mainState_ = MainState::Damaged;
        latest = mainRead == Status::TooLarge ? Latest::Damaged : Latest::Unreadable;
    }

    const Status backupRead = read(BACKUP_NAME, bytes);
    if (backupRead == Status::Ok) {
        backup_ = Decode(bytes);
    }
    const bool backupDamaged = backupRead != Status::Missing && !backup_;
    backupDamaged_ = backupDamaged;
    if (backupDamaged) {
        Warn("The preference backup " + BackupPath() + " is damaged or unreadable and is not used");
    }

    if (mainState_ == MainState::Good) {
        values_ = committed_;
        source_ = LoadSource::Main;
        return;
    }
    // Nothing at all was ever stored here: a first start, nothing lost.
    if (mainRead == Status::Missing && backupRead == Status::Missing) {
        return;
    }
    restored_ = PreferenceRestore{latest, backup_.has_value()};
    const std::string problem = latest == Latest::Missing   ? "is missing"
                                : latest == Latest::Damaged ? "is damaged"
                                                            : "cannot be read (or is not a file)";
    if (backup_) {
        values_ = *backup_;
        source_ = LoadSource::Backup;
        Warn("The preference file " + MainPath() + " " + problem + "; using the backup " + BackupPath());
    } else {
        Warn("The preference file " + MainPath() + " " + problem +
             " and there is no usable backup; "
             "starting with no stored preferences");
    }
}

FilePreferenceStore::~FilePreferenceStore() = default;

bool FilePreferenceStore::HasKey(const std::string& key) const {
    return values_.count(key) > 0;
}

std::optional<std::string> FilePreferenceStore::GetString(const std::string& key) const {
    return FindPreference(&values_, key);
}

void FilePreferenceStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
}

std::optional<std::string> FilePreferenceStore::GetBackupString(const std::string& key) const {
    return FindPreference(backup_ ? &*backup_ : nullptr, key);
}

void FilePreferenceStore::Warn(const std::string& line) const {
    if (log_ != nullptr) {
        log_->Warning(line);
    }
}

bool FilePreferenceStore::FailFlush(const std::string& why) {
    Warn("Could not save the preferences in " + dir_ + ": " + why + "; the stored content is unchanged");
    return false;
}

std::string FilePreferenceStore::SetAsideName() const {
    for (int n = 1;; ++n) {
        std::string name = "prefs.damaged." + std::to_string(n);
        if (!folder_->Exists(name)) {
            return name;
        }
    }
}

bool FilePreferenceStore::MoveAside(const std::string& name, std::string& aside) const {
    // Never over another kept file: a name taken in the meantime means trying the next one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        aside = SetAsideName();
        if (folder_->RenameToNew(name, aside)) {
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

void FilePreferenceStore::RemoveLeftovers() const {
    // Temporaries of a flush that never finished (a crash, a kill, a full disk). Only plain files of this
    // user are removed; anything else under such a name is not ours to touch and no longer in the way.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, error)) {
        const std::string name = entry.path().filename().string();
        if (IsTemporaryName(name) && folder_->IsOwnPlainFile(name) && folder_->Remove(name)) {
            Warn("Removed the leftover " + dir_ + "/" + name + " of an unfinished save");
        }
    }
}

bool FilePreferenceStore::Flush() {
    if (dir_.empty()) {
        return FailFlush("no data folder is set");
    }
    // Nothing changed since the last write: rewriting would only turn the backup into a second copy of
    // the same content and lose the one before it.
    if (mainState_ == MainState::Good && values_ == committed_) {
        return true;
    }
    if (!folder_->Ok()) {
        // The folder may have been made since the store was opened.
        folder_ = std::make_unique<FolderFiles>(dir_);
        if (!folder_->Ok()) {
            return FailFlush("cannot open the folder: " + ErrnoText());
        }
    }
    if (!leftoversRemoved_) {
        RemoveLeftovers();
        leftoversRemoved_ = true;
    }
    const std::string bytes = Encode(values_);
    // The store never writes what it would refuse to read back.
    if (bytes.size() > MAX_FILE_BYTES) {
        return FailFlush("the preferences would take " + std::to_string(bytes.size()) + " bytes, more than " +
                         std::to_string(MAX_FILE_BYTES));
    }
    const FolderFiles& folder = *folder_;

    // 1. The new content goes to a file of its own, wholly on the disk before anything else moves. Its name
    //    is new and made exclusively, so nothing left in the folder can stand in its way.
    std::string tempName;
    const int tempFd = folder.CreateUnique(std::string(TEMP_PREFIX), tempName);
    if (tempFd < 0) {
        return FailFlush("cannot create a temporary file: " + ErrnoText());
    }
    if (!FolderFiles::WriteAndClose(tempFd, bytes)) {
        const std::string why = ErrnoText();
        folder.Remove(tempName);
        return FailFlush("cannot write " + dir_ + "/" + tempName + ": " + why);
    }

    // 2. The current main file becomes the backup. A second name for it is made first and then renamed over
    //    the old backup, so the main file stays in place and the backup is always one whole file.
    if (mainState_ == MainState::Good) {
        // A damaged backup is never overwritten: it is moved aside for a look, like a damaged main file.
        if (backupDamaged_ && folder.Exists(BACKUP_NAME)) {
            std::string aside;
            if (!MoveAside(BACKUP_NAME, aside)) {
                const std::string why = ErrnoText();
                folder.Remove(tempName);
                return FailFlush("cannot move the damaged " + BackupPath() + " aside: " + why);
            }
            Warn("The damaged preference backup was moved to " + dir_ + "/" + aside);
        }
        backupDamaged_ = false;
        std::string backupTemp;
        if (!folder.LinkUnique(MAIN_NAME, std::string(BACKUP_TEMP_PREFIX), backupTemp)) {
            // No hard links on this file system: the same bytes, written anew.
            const int fd = folder.CreateUnique(std::string(BACKUP_TEMP_PREFIX), backupTemp);
            if (fd < 0 || !FolderFiles::WriteAndClose(fd, Encode(committed_))) {
                const std::string why = ErrnoText();
                if (fd >= 0) {
                    folder.Remove(backupTemp);
                }
                folder.Remove(tempName);
                return FailFlush("cannot write a backup copy: " + why);
            }
        }
        if (!folder.Rename(backupTemp, BACKUP_NAME)) {
            const std::string why = ErrnoText();
            folder.Remove(backupTemp);
            folder.Remove(tempName);
            return FailFlush("cannot replace " + BackupPath() + ": " + why);
        }
        backup_ = committed_;
    } else if (mainState_ == MainState::Damaged && folder.Exists(MAIN_NAME)) {
        // The backup already holds the content this flush replaces; the damaged file is kept for a look.
        std::string aside;
        if (!MoveAside(MAIN_NAME, aside)) {
            const std::string why = ErrnoText();
            folder.Remove(tempName);
            return FailFlush("cannot move the damaged " + MainPath() + " aside: " + why);
        }
        Warn("The damaged preference file was moved to " + dir_ + "/" + aside);
    }

    // 3. The switch itself: one rename, so the main file is the old or the new content, never a mix.
    if (!folder.Rename(tempName, MAIN_NAME)) {
        const std::string why = ErrnoText();
        folder.Remove(tempName);
        mainState_ = folder.Exists(MAIN_NAME) ? mainState_ : MainState::Missing;
        return FailFlush("cannot replace " + MainPath() + ": " + why);
    }
    committed_ = values_;
    mainState_ = MainState::Good;

    // 4. The renames themselves reach the disk.
    if (!folder.Sync()) {
        Warn("Could not sync the folder " + dir_ + " after saving the preferences: " + ErrnoText());
    }
    return true;
}

}  // namespace quorvane
