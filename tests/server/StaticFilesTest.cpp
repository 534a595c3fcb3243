/*
 * Runs the leaderboard service over real sockets and checks how it serves a web folder: which
 * paths are answered, with what headers, in which coding and to which origins. The fixture lays
 * out the folder and a store; a test may then add files or change their times, starts the service,
 * and sends requests through a helper that writes the request as raw bytes. The service has to be
 * started before its port is asked for, since both go through one optional member. A separate test
 * at the end covers the command line options that switch these features on.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "ServerHarness.h"
#include "StaticFiles.h"

namespace quorvane::server::testing {
namespace {

using Headers = std::map<std::string, std::string>;

// One request on a connection of its own; an answer to HEAD is read without a body, as HTTP says.
http::response<http::string_body> Fetch(uint16_t port, const std::string& method, const std::string& target,
                                        const Headers& headers = {}) {
    boost::asio::io_context io;
    boost::beast::tcp_stream stream(io);
    stream.expires_after(std::chrono::seconds(10));
    stream.connect(boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port));
    // The request is put together by hand so that odd targets such as "/index.html%" or
    // "/icons\icon-192.png" reach the server byte for byte, with no client library to reject or
    // tidy them.
    std::string bytes = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    for (const auto& [name, value] : headers) {
        bytes += name + ": " + value + "\r\n";
    }
    bytes += "\r\n";
    boost::asio::write(stream.socket(), boost::asio::buffer(bytes));
    boost::beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    // An answer to HEAD still states a Content-Length, such as 38 for index.html. Without the
    // skip, the parser would wait for 38 bytes that do not come, and the read would end in an
    // error.
    parser.skip(method == "HEAD");
    // This overload throws on failure, so a dropped connection ends the test with an exception
    // instead of returning an empty response.
    http::read(stream, buffer, parser);
    return parser.release();
}

// Sets a file's change time, so that the test decides which of two files is the newer.
void SetTime(const std::string& path, time_t seconds) {
    // The first entry is the access time and the second the modification time, both on a whole
    // second so that two files can be given exactly equal times.
    const struct timeval times[2] = {{seconds, 0}, {seconds, 0}};
    // A failed ASSERT returns from this helper only: the test is marked as failed, but its caller
    // runs on.
    ASSERT_EQ(::utimes(path.c_str(), times), 0) << path;
}

// A web root with the kinds of files a web build holds, a folder, and things that must never be served
// (a link out of the folder, a link inside it, a pipe, a hidden file), beside a secret outside it.
class StaticFilesTest : public ::testing::Test {
  protected:
    // Leaves the service stopped, so that each test can first add files and choose the options.
    // The secret lies one level above the root, exactly where "/../secret.txt" would lead if dot
    // segments were followed.
    void SetUp() override {
        TempDir::Write(outside_ / "secret.txt", "outside the web root");
        std::filesystem::create_directory(Root());
        std::filesystem::create_directory(Root() + "/icons");
        std::filesystem::create_directory(Root() + "/empty");
        TempDir::Write(Root() + "/index.html", "<!doctype html><title>Quorvane</title>");
        TempDir::Write(Root() + "/sw.js", "self.addEventListener('fetch', () => {});");
        // The length is passed because the bytes start with a zero: built from the bare literal,
        // the string would be empty.
        TempDir::Write(Root() + "/game.wasm", std::string("\0asm\1\0\0\0", 8));
        // The name carries a hexadecimal part between two dots, which is what sets it apart from
        // game.wasm in the cache rules tested below.
        TempDir::Write(Root() + "/game.0123abcd.wasm", std::string("\0asm\1\0\0\1", 8));
        TempDir::Write(Root() + "/manifest.webmanifest", "{\"name\":\"Quorvane\"}");
        TempDir::Write(Root() + "/icons/icon-192.png", "\x89PNG\r\n");
        TempDir::Write(Root() + "/game.data", "packed data");
        TempDir::Write(Root() + "/.hidden", "not for the web");
        std::filesystem::create_symlink(outside_ / "secret.txt", Root() + "/escape.txt");
        std::filesystem::create_symlink(outside_.Path(), Root() + "/escape");
        // This link's target is itself a served page, so a refusal shows that links are turned
        // down as such, not merely for where they lead.
        std::filesystem::create_symlink(Root() + "/index.html", Root() + "/inside.html");
        // Nothing writes to this pipe, so a plain blocking open for reading would hang. Its .js
        // ending makes it look like an ordinary script by name.
        ASSERT_EQ(::mkfifo((Root() + "/pipe.js").c_str(), 0600), 0);
        store_.emplace("sqlite");
    }

    // Call this before Port(), which dereferences the service. An empty origin leaves cross-origin
    // answers off, and the tests of plain file serving rely on that.
    void Serve(const std::string& allowOrigin = "") {
        HttpOptions http;
        http.webRoot = Root();
        http.allowOrigin = allowOrigin;
        service_.emplace(store_->Get(), Options(0, 0), http);
    }
    std::string Root() const { return outside_ / "web"; }
    uint16_t Port() const { return service_->Port(); }

    // The order of these members matters: they are destroyed in reverse, so the service goes
    // before the store it was given, and the folder holding the files goes last.
    TempDir outside_;
    std::optional<StoreUnderTest> store_;
    std::optional<ServiceUnderTest> service_;
};

struct PathCase {
    const char* target;
    unsigned status;
    const char* body;  // the body expected with 200
};

// The table separates two refusals. Targets that are malformed or hide a separator get 400: a bad
// escape, an encoded slash, a backslash, a zero byte, a full URL. Well-formed paths that name
// nothing servable get 404. Dot segments are refused rather than resolved:
// "/icons/%2e%2e/index.html" would end at a real page inside the root and still gets 404. A query
// or fragment does not take part in the lookup.
TEST_F(StaticFilesTest, OnlyPlainFilesInsideTheRootAreServed) {
    Serve();
    const std::vector<PathCase> cases = {
        {"/", 200, "<!doctype html><title>Quorvane</title>"},
        {"/index.html", 200, "<!doctype html><title>Quorvane</title>"},
        {"/index.html?v=3#top", 200, "<!doctype html><title>Quorvane</title>"},
        {"/icons/icon-192.png", 200, "\x89PNG\r\n"},
        {"/icons%2Ficon-192.png", 400, nullptr},
        {"/icons%2ficon-192.png", 400, nullptr},
        {"/icons%5cicon-192.png", 400, nullptr},
        {"/icons\\icon-192.png", 400, nullptr},
        {"/index.html%00.png", 400, nullptr},
        {"/index%zz.html", 400, nullptr},
        {"/index.html%", 400, nullptr},
        {"/../secret.txt", 404, nullptr},
        {"/icons/../../secret.txt", 404, nullptr},
        {"/%2e%2e/secret.txt", 404, nullptr},
        {"/%2E%2E/secret.txt", 404, nullptr},
        {"/icons/%2e%2e/index.html", 404, nullptr},
        {"/./index.html", 404, nullptr},
        {"//etc/passwd", 404, nullptr},
        {"/%2fetc/passwd", 400, nullptr},
        {"http://127.0.0.1/index.html", 400, nullptr},
        {"*", 400, nullptr},
        {"/escape.txt", 404, nullptr},
        {"/escape/secret.txt", 404, nullptr},
        {"/inside.html", 404, nullptr},
        {"/pipe.js", 404, nullptr},
        {"/icons", 404, nullptr},
        {"/icons/", 404, nullptr},
        {"/empty/", 404, nullptr},
        {"/.hidden", 404, nullptr},
        {"/missing.js", 404, nullptr},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.target);
        const auto started = std::chrono::steady_clock::now();
        const auto response = Fetch(Port(), "GET", c.target);
        EXPECT_EQ(response.result_int(), c.status) << response.body();
        if (c.body != nullptr) {
            EXPECT_EQ(response.body(), c.body);
        } else {
            // A refusal must not leak the file either, so the error body is searched for the
            // secret's text as well.
            EXPECT_EQ(response.body().find("outside the web root"), std::string::npos);
        }
        // A pipe is refused at once, never waited on.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    }
    // The API keeps its own addresses.
    EXPECT_EQ(Fetch(Port(), "GET", "/healthz").body(), "{\"status\":\"ok\"}");
    // The 405 shows that the leaderboard route claimed this path; a file lookup would have found
    // nothing and said 404.
    EXPECT_EQ(Fetch(Port(), "GET", "/leaderboard/2/device-aaaa/").result_int(), 405);
}

// Under "no-cache" a browser may keep a copy but has to ask again with its tag before using it.
// Only the name with the hexadecimal part may be kept for a year (31536000 seconds) without
// asking, so a changed file needs a new name there.
TEST_F(StaticFilesTest, TypesCacheRulesAndTagsFollowTheFile) {
    Serve();
    struct TypeCase {
        const char* target;
        const char* type;
        const char* cache;
    };
    const std::vector<TypeCase> cases = {
        {"/", "text/html; charset=utf-8", "no-cache"},
        {"/sw.js", "text/javascript; charset=utf-8", "no-cache"},
        {"/game.wasm", "application/wasm", "no-cache"},
        {"/game.0123abcd.wasm", "application/wasm", "public, max-age=31536000, immutable"},
        {"/manifest.webmanifest", "application/manifest+json", "no-cache"},
        {"/icons/icon-192.png", "image/png", "no-cache"},
        {"/game.data", "application/octet-stream", "no-cache"},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.target);
        const auto response = Fetch(Port(), "GET", c.target);
        EXPECT_EQ(response.result_int(), 200);
        EXPECT_EQ(response[http::field::content_type], c.type);
        EXPECT_EQ(response[http::field::cache_control], c.cache);
        // Tells the browser to keep to the declared type instead of guessing one from the bytes.
        EXPECT_EQ(response["X-Content-Type-Options"], "nosniff");
        EXPECT_FALSE(response[http::field::etag].empty());
    }

    const auto first = Fetch(Port(), "GET", "/sw.js");
    const std::string tag(first[http::field::etag]);
    // The tag stands second in the list, so the server has to compare every entry and not just the
    // first.
    const auto again = Fetch(Port(), "GET", "/sw.js", {{"If-None-Match", "\"other\", " + tag}});
    EXPECT_EQ(again.result_int(), 304);
    EXPECT_EQ(again.body(), "");
    EXPECT_EQ(again[http::field::etag], tag);
    EXPECT_EQ(again[http::field::cache_control], "no-cache");
    // If-None-Match uses weak comparison, in which the W/ prefix does not count.
    EXPECT_EQ(Fetch(Port(), "GET", "/sw.js", {{"If-None-Match", "W/" + tag}}).result_int(), 304);
    EXPECT_EQ(Fetch(Port(), "GET", "/sw.js", {{"If-None-Match", "\"other\""}}).result_int(), 200);

    // A new build of the file is a new tag, so the old one no longer matches.
    TempDir::Write(Root() + "/sw.js", "self.addEventListener('install', () => {});");
    // Both writes could fall within one tick of the file system's clock; an explicit time makes
    // the new version differ for certain.
    SetTime(Root() + "/sw.js", 2000000000);
    const auto rebuilt = Fetch(Port(), "GET", "/sw.js", {{"If-None-Match", tag}});
    EXPECT_EQ(rebuilt.result_int(), 200);
    EXPECT_EQ(rebuilt.body(), "self.addEventListener('install', () => {});");
    EXPECT_NE(rebuilt[http::field::etag], tag);
}

// The brotli twin has the same time as its file and the gzip twin is one second newer. Both must
// count as fresh, so only a strictly older twin is stale.
TEST_F(StaticFilesTest, APrecompressedTwinIsSentWhenTheClientTakesItAndIsNotStale) {
    TempDir::Write(Root() + "/game.wasm.br", "brotli bytes");
    TempDir::Write(Root() + "/game.wasm.gz", "gzip bytes");
    SetTime(Root() + "/game.wasm", 1700000000);
    SetTime(Root() + "/game.wasm.br", 1700000000);
    SetTime(Root() + "/game.wasm.gz", 1700000001);
    Serve();
    // An empty coding means that no Content-Encoding is sent, as a missing field reads as empty. A
    // null body stands for the plain file, whose zero bytes a C string could not hold.
    struct CodingCase {
        const char* acceptEncoding;
        const char* coding;
        const char* body;
    };
    const std::string plain("\0asm\1\0\0\0", 8);
    // Brotli wins when both are accepted, q=0 rules a coding out, and "*" covers the codings not
    // named. So "*, br;q=0" excludes brotli and leaves gzip.
    const std::vector<CodingCase> cases = {
        {"gzip, deflate, br", "br", "brotli bytes"},
        {"gzip", "gzip", "gzip bytes"},
        {"GZIP;q=0.5", "gzip", "gzip bytes"},
        {"br;q=0, gzip;q=1.0", "gzip", "gzip bytes"},
        {"*", "br", "brotli bytes"},
        {"*, br;q=0", "gzip", "gzip bytes"},
        {"gzip;q=0, br;q=0", "", nullptr},
        {"identity", "", nullptr},
        {"", "", nullptr},
    };
    std::vector<std::string> tags;
    for (const CodingCase& c : cases) {
        SCOPED_TRACE(c.acceptEncoding);
        Headers headers;
        // The last case sends no Accept-Encoding header at all, rather than one with an empty
        // value.
        if (*c.acceptEncoding != '\0') {
            headers["Accept-Encoding"] = c.acceptEncoding;
        }
        const auto response = Fetch(Port(), "GET", "/game.wasm", headers);
        EXPECT_EQ(response.result_int(), 200);
        EXPECT_EQ(response[http::field::content_encoding], c.coding);
        EXPECT_EQ(response.body(), c.body != nullptr ? std::string(c.body) : plain);
        EXPECT_EQ(response[http::field::content_type], "application/wasm");
        // Expected on the plain answers too: the choice depended on the request header, and a
        // shared cache has to know that whichever form it stored.
        EXPECT_EQ(response[http::field::vary], "Accept-Encoding");
        // Tags are kept in the order of the cases. The checks below use 0 for brotli, 1 for gzip
        // and 7 for the plain file, so a row added above those shifts the indexes.
        tags.emplace_back(response[http::field::etag]);
    }
    // Each coding has a tag of its own, so that a cache never answers one with the other's bytes.
    EXPECT_NE(tags[0], tags[1]);
    EXPECT_NE(tags[0], tags[7]);
    EXPECT_NE(tags[1], tags[7]);

    // A twin older than its file is left from an earlier build: the file itself goes out.
    SetTime(Root() + "/game.wasm", 1800000000);
    const auto stale = Fetch(Port(), "GET", "/game.wasm", {{"Accept-Encoding", "br, gzip"}});
    EXPECT_EQ(stale[http::field::content_encoding], "");
    EXPECT_EQ(stale.body(), plain);
}

TEST_F(StaticFilesTest, FilesAreReadWithGetOrHeadOnly) {
    Serve();
    const auto head = Fetch(Port(), "HEAD", "/index.html");
    EXPECT_EQ(head.result_int(), 200);
    EXPECT_EQ(head[http::field::content_length], "38");
    EXPECT_EQ(head.body(), "");
    // OPTIONS is refused like the others because no origin is allowed here; with one allowed, a
    // preflight is answered, as a later test shows.
    for (const char* method : {"POST", "PUT", "DELETE", "OPTIONS", "PATCH"}) {
        SCOPED_TRACE(method);
        const auto response = Fetch(Port(), method, "/index.html", {{"Content-Length", "0"}});
        EXPECT_EQ(response.result_int(), 405);
        EXPECT_EQ(response[http::field::allow], "GET, HEAD");
    }
    // The API's limits hold for files too: oversized headers are refused before any file is opened.
    const auto large = Fetch(Port(), "GET", "/index.html", {{"X-Filler", std::string(9000, 'x')}});
    EXPECT_EQ(large.result_int(), 431);
}

TEST_F(StaticFilesTest, WithoutAWebRootTheServiceServesNoFiles) {
    // Started without HttpOptions, while the folder made in SetUp still exists: the 404s come from
    // the root not being set, not from missing files.
    service_.emplace(store_->Get(), Options(0, 0));
    EXPECT_EQ(Fetch(Port(), "GET", "/").result_int(), 404);
    EXPECT_EQ(Fetch(Port(), "GET", "/index.html").result_int(), 404);
    EXPECT_EQ(Fetch(Port(), "GET", "/index.html").body().find("Quorvane"), std::string::npos);
}

TEST_F(StaticFilesTest, OnlyTheAllowedOriginIsAnsweredAcrossOrigins) {
    const std::string allowed = "https://game.example";
    Serve(allowed);
    // What a browser asks before it sends a PUT with a JSON body from another origin.
    const Headers preflight = {{"Origin", allowed},
                               {"Access-Control-Request-Method", "PUT"},
                               {"Access-Control-Request-Headers", "content-type"}};
    const auto ok = Fetch(Port(), "OPTIONS", "/leaderboard/2/device-aaaa/", preflight);
    EXPECT_EQ(ok.result_int(), 204);
    EXPECT_EQ(ok[http::field::access_control_allow_origin], allowed);
    EXPECT_NE(ok[http::field::access_control_allow_methods].find("PUT"), std::string::npos);
    EXPECT_EQ(ok[http::field::access_control_allow_headers], "Content-Type");

    // Only the origin differs from the accepted preflight, so the 403 can have no other cause.
    Headers other = preflight;
    other["Origin"] = "https://elsewhere.example";
    const auto refused = Fetch(Port(), "OPTIONS", "/leaderboard/2/device-aaaa/", other);
    EXPECT_EQ(refused.result_int(), 403);
    EXPECT_EQ(refused[http::field::access_control_allow_origin], "");

    const std::string body = SignedBody("device-aaaa", "Ann", 12.0);
    // The real request after the preflight goes through Connection, since Fetch has no way to send
    // a body.
    Connection c(Port());
    const auto scored =
        c.Raw("PUT /leaderboard/2/device-aaaa/ HTTP/1.1\r\nHost: 127.0.0.1\r\nOrigin: " + allowed +
              "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
              "\r\n\r\n" + body);
    EXPECT_EQ(scored.result_int(), 200) << scored.body();
    EXPECT_EQ(scored[http::field::access_control_allow_origin], allowed);
    EXPECT_EQ(scored[http::field::vary], "Origin");
    // A plain GET from another origin gets no permission header, and without it the browser keeps
    // the answer from the page.
    EXPECT_EQ(Fetch(Port(), "GET", "/healthz",
                    {{"Origin", "https://elsewhere.example"}})[http::field::access_control_allow_origin],
              "");
    const auto page = Fetch(Port(), "GET", "/index.html", {{"Origin", allowed}});
    EXPECT_EQ(page[http::field::access_control_allow_origin], allowed);
    // A file answer varies by coding and by origin, so both must be named; the score above varied
    // by origin alone.
    EXPECT_EQ(page[http::field::vary], "Accept-Encoding, Origin");
}

TEST(StaticFilesSettingsTest, AWebRootMustBeAFolderAndAnOriginAsABrowserSendsIt) {
    TempDir dir;
    TempDir::Write(dir / "file", "x");
    // Supplies the two keys and reports every other name as unset, so the cases differ only in
    // their arguments.
    const LeaderboardSettings::Lookup keys = [](const std::string& name) -> std::optional<std::string> {
        if (name == "QUORVANE_LEADERBOARD_SECRET") {
            return SECRET;
        }
        if (name == "QUORVANE_LEADERBOARD_SUFFIX") {
            return SUFFIX;
        }
        return std::nullopt;
    };
    struct SettingCase {
        std::vector<std::string> args;
        bool ok;
    };
    // The slash binds tighter than the plus: the path is joined first and the prefix put before
    // it.
    const std::string store = "sqlite:" + dir / "scores.sqlite";
    // An origin must match the browser's header text exactly: scheme, lower-case host and an
    // optional port. A trailing slash, a capital letter, a missing scheme or a wildcard is
    // therefore refused at startup.
    const std::vector<SettingCase> cases = {
        {{"--store", store, "--web-root", dir.Path()}, true},
        {{"--store", store, "--web-root", dir / "file"}, false},
        {{"--store", store, "--web-root", dir / "missing"}, false},
        {{"--store", store, "--allow-origin", "https://game.example"}, true},
        {{"--store", store, "--allow-origin", "http://192.168.1.20:8080"}, true},
        {{"--store", store, "--allow-origin", "https://game.example/"}, false},
        {{"--store", store, "--allow-origin", "*"}, false},
        {{"--store", store, "--allow-origin", "game.example"}, false},
        {{"--store", store, "--allow-origin", "https://Game.example"}, false},
    };
    for (const SettingCase& c : cases) {
        SCOPED_TRACE(c.args.back());
        std::string error;
        const auto config = ParseCommandLine(c.args, error, keys);
        EXPECT_EQ(config.has_value(), c.ok) << error;
        if (config) {
            EXPECT_TRUE(config->http.webRoot.empty() || config->http.webRoot == dir.Path());
        } else {
            // The third argument is the option under test, such as "--web-root", and the error
            // must name it so that an operator knows what to correct.
            EXPECT_NE(error.find(c.args[2]), std::string::npos) << error;
        }
    }
}

}  // namespace
}  // namespace quorvane::server::testing
