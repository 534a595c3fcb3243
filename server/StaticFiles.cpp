#include "StaticFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <utility>

namespace quorvane::server {

namespace {

// An open descriptor, closed when it goes.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int Get() const { return fd_; }

  private:
    int fd_;
};

// A plain file opened for serving, with what its answer is made of.
struct OpenFile {
    Descriptor fd;
    struct stat info {};
};

// Opens `path` (folder-relative, checked by PathOf) below the folder `rootFd`, one name at a time and
// following no link, so that neither a link nor a name swapped for one on the way can lead out of the
// folder. Never waits: a pipe opens at once and is then refused, as is anything but a plain file.
std::optional<OpenFile> OpenPlainFile(int rootFd, const std::string& path) {
    Descriptor folder;
    int at = rootFd;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        const std::string name =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (slash == std::string::npos) {
            OpenFile file;
            file.fd = Descriptor(
                ::openat(at, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
            if (file.fd.Get() < 0 || ::fstat(file.fd.Get(), &file.info) != 0 || !S_ISREG(file.info.st_mode)) {
                return std::nullopt;
            }
            return file;
        }
        folder = Descriptor(::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (folder.Get() < 0) {
            return std::nullopt;
        }
        at = folder.Get();
        start = slash + 1;
    }
}

bool ReadAll(const OpenFile& file, std::string& out) {
    const auto size = static_cast<size_t>(file.info.st_size);
    out.resize(size);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(file.fd.Get(), out.data() + done, size - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            break;  // shortened while being read: send what there is
        }
        done += static_cast<size_t>(n);
    }
    out.resize(done);
    return true;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// Calls `each` with every trimmed, non-empty item of a comma-separated header.
template <class Each>
void ForEachItem(std::string_view header, Each each) {
    while (!header.empty()) {
        const size_t comma = header.find(',');
        const std::string_view item = Trim(header.substr(0, comma));
        if (!item.empty()) {
            each(item);
        }
        header = comma == std::string_view::npos ? std::string_view() : header.substr(comma + 1);
    }
}

// The weight of an Accept-Encoding item ("gzip;q=0.5" is 0.5; no weight is 1).
double Weight(std::string_view parameters) {
    const size_t q = parameters.find("q=");
    if (q == std::string_view::npos) {
        return 1.0;
    }
    const std::string text(Trim(parameters.substr(q + 2)));
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return end == text.c_str() ? 1.0 : value;
}

std::string Hex(uint64_t value) {
    std::array<char, 17> text{};
    std::snprintf(text.data(), text.size(), "%llx", static_cast<unsigned long long>(value));
    return text.data();
}

// Size, change time and file number: a new build of the file gets a new tag.
std::string EntityTag(const struct stat& info, std::string_view coding) {
    const uint64_t nanoseconds = static_cast<uint64_t>(info.st_mtim.tv_sec) * 1'000'000'000ull +
                                 static_cast<uint64_t>(info.st_mtim.tv_nsec);
    std::string tag = "\"" + Hex(static_cast<uint64_t>(info.st_size)) + "-" + Hex(nanoseconds) + "-" +
                      Hex(static_cast<uint64_t>(info.st_ino));
    if (!coding.empty()) {
        tag += "-";
        tag += coding;
    }
    return tag + "\"";
}

bool MatchesTag(std::string_view ifNoneMatch, const std::string& tag) {
    bool matched = false;
    ForEachItem(ifNoneMatch, [&](std::string_view item) {
        // If-None-Match compares weakly: a W/ tag stands for the same bytes here.
        if (item.substr(0, 2) == "W/") {
            item.remove_prefix(2);
        }
        matched = matched || item == "*" || item == tag;
    });
    return matched;
}

bool NewerOrSame(const struct stat& twin, const struct stat& original) {
    return twin.st_mtim.tv_sec > original.st_mtim.tv_sec ||
           (twin.st_mtim.tv_sec == original.st_mtim.tv_sec &&
            twin.st_mtim.tv_nsec >= original.st_mtim.tv_nsec);
}

std::string_view Extension(std::string_view name) {
    const size_t slash = name.rfind('/');
    const std::string_view base = slash == std::string_view::npos ? name : name.substr(slash + 1);
    const size_t dot = base.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : base.substr(dot + 1);
}

}  // namespace

StaticFiles::StaticFiles(std::string root) : root_(std::move(root)) {}

bool StaticFiles::Serves(std::string_view target) {
    const std::string_view path = target.substr(0, target.find('?'));
    return path != "/healthz" && path != "/metrics" && path.substr(0, 13) != "/leaderboard/";
}

std::string_view StaticFiles::ContentType(std::string_view name) {
    struct Type {
        std::string_view extension;
        std::string_view type;
    };
    static constexpr Type TYPES[] = {
        {"html", "text/html; charset=utf-8"},
        {"js", "text/javascript; charset=utf-8"},
        {"mjs", "text/javascript; charset=utf-8"},
        {"wasm", "application/wasm"},
        {"webmanifest", "application/manifest+json"},
        {"json", "application/json"},
        {"css", "text/css; charset=utf-8"},
        {"png", "image/png"},
        {"svg", "image/svg+xml"},
        {"ico", "image/x-icon"},
        {"jpg", "image/jpeg"},
        {"webp", "image/webp"},
        {"txt", "text/plain; charset=utf-8"},
        {"woff2", "font/woff2"},
        {"gz", "application/gzip"},
    };
    const std::string_view extension = Extension(name);
    for (const Type& type : TYPES) {
        if (EqualsIgnoringCase(extension, type.extension)) {
            return type.type;
        }
    }
    return "application/octet-stream";
}

std::string_view StaticFiles::CacheControl(std::string_view name) {
    // A name like game.3f2a9c01.wasm changes with its content, so a browser may keep it for good;
    // every other name (the page, the service worker, the manifest) must be asked for again, which the
    // ETag makes cheap.
    const size_t slash = name.rfind('/');
    std::string_view base = slash == std::string_view::npos ? name : name.substr(slash + 1);
    const size_t last = base.rfind('.');
    if (last != std::string_view::npos) {
        base = base.substr(0, last);
        const size_t dot = base.rfind('.');
        if (dot != std::string_view::npos) {
            const std::string_view hash = base.substr(dot + 1);
            bool hex = hash.size() >= 8 && hash.size() <= 64;
            for (char c : hash) {
                hex = hex && HexValue(c) >= 0;
            }
            if (hex) {
                return "public, max-age=31536000, immutable";
            }
        }
    }
    return "no-cache";
}

std::optional<std::string> StaticFiles::PathOf(std::string_view target, unsigned& status) {
    target = target.substr(0, target.find_first_of("?#"));
    status = 400;
    if (target.empty() || target.front() != '/') {
        return std::nullopt;
    }
    std::string path;
    std::string_view rest = target.substr(1);
    while (true) {
        const size_t slash = rest.find('/');
        const std::string_view raw = rest.substr(0, slash);
        std::string name;
        for (size_t i = 0; i < raw.size(); ++i) {
            char c = raw[i];
            if (c == '%') {
                if (i + 2 >= raw.size() || HexValue(raw[i + 1]) < 0 || HexValue(raw[i + 2]) < 0) {
                    return std::nullopt;
                }
                c = static_cast<char>(HexValue(raw[i + 1]) * 16 + HexValue(raw[i + 2]));
                i += 2;
            }
            // A slash or a backslash inside a name would let the folder's tree be walked by another
            // spelling; control bytes (NUL among them) never name a file of the game.
            if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                return std::nullopt;
            }
            name += c;
        }
        const bool last = slash == std::string_view::npos;
        if (last && name.empty()) {
            name = "index.html";
        }
        // "." and "..", empty names ("//") and hidden files (".git") are never the game's files.
        if (name.empty() || name.front() == '.') {
            status = 404;
            return std::nullopt;
        }
        path += name;
        if (last) {
            return path;
        }
        path += '/';
        rest = rest.substr(slash + 1);
    }
}

bool StaticFiles::Accepts(std::string_view acceptEncoding, std::string_view coding) {
    double named = -1.0;
    double any = -1.0;
    ForEachItem(acceptEncoding, [&](std::string_view item) {
        const size_t semicolon = item.find(';');
        const std::string_view token = Trim(item.substr(0, semicolon));
        const double weight = semicolon == std::string_view::npos ? 1.0 : Weight(item.substr(semicolon + 1));
        if (EqualsIgnoringCase(token, coding)) {
            named = weight;
        } else if (token == "*") {
            any = weight;
        }
    });
    return named >= 0.0 ? named > 0.0 : any > 0.0;
}

HttpAnswer StaticFiles::Answer(const Request& request) const {
    if (request.method != "GET" && request.method != "HEAD") {
        HttpAnswer answer = LeaderboardService::Error(405, "files are read with GET or HEAD");
        answer.headers.emplace_back("Allow", "GET, HEAD");
        return answer;
    }
    unsigned status = 0;
    const std::optional<std::string> path = PathOf(request.target, status);
    if (!path) {
        return LeaderboardService::Error(status, status == 400 ? "the path is not valid" : "no such file");
    }
    const Descriptor root(::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::optional<OpenFile> file = root.Get() < 0 ? std::nullopt : OpenPlainFile(root.Get(), *path);
    if (!file) {
        return LeaderboardService::Error(404, "no such file");
    }
    // The twin is taken only when it is at least as new as the file, so that a stale one left from an
    // earlier build is never served in its place.
    std::string_view coding;
    for (const auto& [accepted, suffix] : {std::pair{"br", ".br"}, std::pair{"gzip", ".gz"}}) {
        if (Accepts(request.acceptEncoding, accepted)) {
            if (auto twin = OpenPlainFile(root.Get(), *path + suffix);
                twin && NewerOrSame(twin->info, file->info)) {
                file = std::move(twin);
                coding = accepted;
                break;
            }
        }
    }

    HttpAnswer answer;
    answer.contentType = std::string(ContentType(*path));
    const std::string tag = EntityTag(file->info, coding);
    answer.headers.emplace_back("Cache-Control", std::string(CacheControl(*path)));
    answer.headers.emplace_back("ETag", tag);
    answer.headers.emplace_back("Vary", "Accept-Encoding");
    answer.headers.emplace_back("X-Content-Type-Options", "nosniff");
    if (!coding.empty()) {
        answer.headers.emplace_back("Content-Encoding", std::string(coding));
    }
    if (MatchesTag(request.ifNoneMatch, tag)) {
        answer.status = 304;
        return answer;
    }
    if (static_cast<uint64_t>(file->info.st_size) > MAX_FILE_BYTES) {
        return LeaderboardService::Error(500, "the file is larger than the service sends");
    }
    if (request.method == "HEAD") {
        answer.headers.emplace_back("Content-Length", std::to_string(file->info.st_size));
        return answer;
    }
    if (!ReadAll(*file, answer.body)) {
        return LeaderboardService::Error(500, "the file cannot be read");
    }
    return answer;
}

}  // namespace quorvane::server
