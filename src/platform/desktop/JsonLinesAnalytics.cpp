#include "platform/desktop/JsonLinesAnalytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/FileReader.h"
#include "platform/desktop/FolderFiles.h"

namespace quorvane {

namespace {

constexpr uint64_t MAX_READ_BYTES = 64ull << 20;

// Writes every byte or reports that it could not.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(const std::string& dataDir, TimeSource time) : time_(std::move(time)) {
    if (!dataDir.empty()) {
        dir_ = dataDir;
        path_ = dataDir + "/" + FILE_NAME;
        OpenFile();
    }
}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void JsonLinesAnalytics::OpenFile() {
    // Only a plain file of that name in the folder itself: a link planted there leads nowhere.
    fd_ = FolderFiles(dir_).OpenForAppend(FILE_NAME);
}

std::string JsonLinesAnalytics::FormatLine(std::string_view name, std::string_view parameter, int32_t value,
                                           const DateTime& time) {
    nlohmann::ordered_json line;
    line["event"] = std::string(name);
    line["params"] = nlohmann::ordered_json::object();
    line["params"][std::string(parameter)] = value;
    std::string stamp = time.ToIso();
    // ISO 8601 puts a 'T' between the date and the time.
    if (stamp.size() > 10 && stamp[10] == ' ') {
        stamp[10] = 'T';
    }
    line["time"] = stamp;
    // Names that are not valid UTF-8 are written with replacement characters rather than dropping the event.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

void JsonLinesAnalytics::CustomEvent(std::string_view name, std::string_view parameter, int32_t value) {
    const std::string line = FormatLine(name, parameter, value, time_ ? time_() : DateTime());
    sent_.push_back(line.substr(0, line.size() - 1));
    if (path_.empty()) {
        return;
    }
    if (fd_ < 0) {
        // The folder may have appeared since (or a full disk been cleared): try again for each event.
        OpenFile();
    }
    lastWriteFailed_ = fd_ < 0 || !WriteAll(fd_, line);
}

std::vector<std::string> JsonLinesAnalytics::ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    // The events of years of play are a few megabytes; a file beyond that is not read at all.
    std::istringstream in(FileReader::Read(path, {MAX_READ_BYTES, false}).content);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

}  // namespace quorvane
