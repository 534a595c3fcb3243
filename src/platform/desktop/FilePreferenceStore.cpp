#include "platform/desktop/FilePreferenceStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/Log.h"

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

enum class ReadStatus { Ok, Missing, Failed };

ReadStatus ReadWholeFile(const std::string& path, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<uint64_t>(info.st_size) > MAX_FILE_BYTES) {
        ::close(fd);
        return ReadStatus::Failed;
    }
    out.clear();
    out.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            ::close(fd);
            return ReadStatus::Failed;
        }
        if (n == 0) {
            break;
        }
        out.append(buffer, static_cast<size_t>(n));
        if (out.size() > MAX_FILE_BYTES) {
            ::close(fd);
            return ReadStatus::Failed;
        }
    }
    ::close(fd);
    return ReadStatus::Ok;
}

// Writes the bytes to a new file and waits until they are on the disk; false (with errno) on failure.
bool WriteDurably(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int saved = errno;
            ::close(fd);
            errno = saved;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    if (::fsync(fd) != 0) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return false;
    }
    return ::close(fd) == 0;
}

bool SyncFolder(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool Exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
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
    std::string bytes;
    const ReadStatus mainRead = ReadWholeFile(MainPath(), bytes);
    if (mainRead == ReadStatus::Ok) {
        if (auto decoded = Decode(bytes)) {
            committed_ = std::move(*decoded);
            mainState_ = MainState::Good;
        } else {
            mainState_ = MainState::Damaged;
        }
    } else {
        mainState_ = mainRead == ReadStatus::Missing ? MainState::Missing : MainState::Damaged;
    }

    const ReadStatus backupRead = ReadWholeFile(BackupPath(), bytes);
    if (backupRead == ReadStatus::Ok) {
        backup_ = Decode(bytes);
    }
    const bool backupDamaged = backupRead == ReadStatus::Failed || (backupRead == ReadStatus::Ok && !backup_);
    backupDamaged_ = backupDamaged;
    if (backupDamaged) {
        Warn("The preference backup " + BackupPath() + " is damaged and is not used");
    }

    if (mainState_ == MainState::Good) {
        values_ = committed_;
        source_ = LoadSource::Main;
        return;
    }
    const std::string problem = mainState_ == MainState::Damaged ? "is damaged" : "is missing";
    if (backup_) {
        values_ = *backup_;
        source_ = LoadSource::Backup;
        Warn("The preference file " + MainPath() + " " + problem + "; using the backup " + BackupPath());
    } else if (mainState_ == MainState::Damaged || backupDamaged) {
        Warn("The preference file " + MainPath() + " " + problem +
             " and there is no usable backup; "
             "starting with no stored preferences");
    }
}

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

std::string FilePreferenceStore::SetAsidePath() const {
    for (int n = 1;; ++n) {
        std::string path = dir_ + "/prefs.damaged." + std::to_string(n);
        if (!Exists(path)) {
            return path;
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
    const std::string mainPath = MainPath();
    const std::string tempPath = dir_ + "/prefs.tmp";
    const std::string backupTempPath = dir_ + "/prefs.bak.tmp";
    const std::string backupPath = BackupPath();

    // 1. The new content goes to a file of its own, wholly on the disk before anything else moves.
    if (!WriteDurably(tempPath, Encode(values_))) {
        const std::string why = ErrnoText();
        ::unlink(tempPath.c_str());
        return FailFlush("cannot write " + tempPath + ": " + why);
    }

    // 2. The current main file becomes the backup. A second name for it is made first and then renamed over
    //    the old backup, so the main file stays in place and the backup is always one whole file.
    if (mainState_ == MainState::Good) {
        // A damaged backup is never overwritten: it is moved aside for a look, like a damaged main file.
        if (backupDamaged_ && Exists(backupPath)) {
            const std::string aside = SetAsidePath();
            if (::rename(backupPath.c_str(), aside.c_str()) != 0) {
                const std::string why = ErrnoText();
                ::unlink(tempPath.c_str());
                return FailFlush("cannot move the damaged " + backupPath + " aside: " + why);
            }
            Warn("The damaged preference backup was moved to " + aside);
        }
        backupDamaged_ = false;
        ::unlink(backupTempPath.c_str());
        if (::link(mainPath.c_str(), backupTempPath.c_str()) != 0) {
            // No hard links on this file system: the same bytes, written anew.
            if (!WriteDurably(backupTempPath, Encode(committed_))) {
                const std::string why = ErrnoText();
                ::unlink(backupTempPath.c_str());
                ::unlink(tempPath.c_str());
                return FailFlush("cannot write " + backupTempPath + ": " + why);
            }
        }
        if (::rename(backupTempPath.c_str(), backupPath.c_str()) != 0) {
            const std::string why = ErrnoText();
            ::unlink(backupTempPath.c_str());
            ::unlink(tempPath.c_str());
            return FailFlush("cannot replace " + backupPath + ": " + why);
        }
        backup_ = committed_;
    } else if (mainState_ == MainState::Damaged && Exists(mainPath)) {
        // The backup already holds the content this flush replaces; the damaged file is kept for a look.
        const std::string aside = SetAsidePath();
        if (::rename(mainPath.c_str(), aside.c_str()) != 0) {
            const std::string why = ErrnoText();
            ::unlink(tempPath.c_str());
            return FailFlush("cannot move the damaged " + mainPath + " aside: " + why);
        }
        Warn("The damaged preference file was moved to " + aside);
    }

    // 3. The switch itself: one rename, so the main file is the old or the new content, never a mix.
    if (::rename(tempPath.c_str(), mainPath.c_str()) != 0) {
        const std::string why = ErrnoText();
        ::unlink(tempPath.c_str());
        mainState_ = Exists(mainPath) ? mainState_ : MainState::Missing;
        return FailFlush("cannot replace " + mainPath + ": " + why);
    }
    committed_ = values_;
    mainState_ = MainState::Good;

    // 4. The renames themselves reach the disk.
    if (!SyncFolder(dir_)) {
        Warn("Could not sync the folder " + dir_ + " after saving the preferences: " + ErrnoText());
    }
    return true;
}

}  // namespace quorvane
