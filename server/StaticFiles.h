#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "LeaderboardService.h"

namespace quorvane::server {

// Serves the files of one folder (the built web game) beside the API: their types, a precompressed
// twin (NAME.br, NAME.gz) when the client accepts it, ETag and If-None-Match, cache rules a web app
// needs. A requested path never leaves the folder: no "..", no encoded slash, no link is followed,
// and only plain files are read.
class StaticFiles {
  public:
    // What of a request the files need.
    struct Request {
        std::string_view method;
        std::string_view target;
        std::string_view acceptEncoding;
        std::string_view ifNoneMatch;
    };

    // The largest file served; the body is held in memory while it is sent.
    static constexpr uint64_t MAX_FILE_BYTES = 64ull * 1024 * 1024;

    // Serves the folder at `root`, opened by its name for every request so that a rebuilt folder is
    // served as it is now.
    explicit StaticFiles(std::string root);

    // Whether the target belongs to the files rather than to the API (/healthz, /metrics,
    // /leaderboard/...).
    static bool Serves(std::string_view target);
    // The answer to a request for a file: 200, 304, 400, 404 or 405 (HEAD keeps Content-Length).
    HttpAnswer Answer(const Request& request) const;

    // The media type of a file name, by its extension.
    static std::string_view ContentType(std::string_view name);
    // The Cache-Control of a file: long for names carrying a content hash, "no-cache" otherwise.
    static std::string_view CacheControl(std::string_view name);
    // The folder-relative path of a target, or nullopt when it may not be served; `status` says why
    // (400 for a malformed or forbidden byte, 404 for a name that cannot be in the folder).
    static std::optional<std::string> PathOf(std::string_view target, unsigned& status);
    // Whether an Accept-Encoding header admits `coding` ("br", "gzip") with a non-zero weight.
    static bool Accepts(std::string_view acceptEncoding, std::string_view coding);

  private:
    std::string root_;
};

}  // namespace quorvane::server
