#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <fcntl.h>

#include <functional>

#include "ServerHarness.h"
#include "ThrottledLog.h"

namespace quorvane::server::testing {
namespace {

using boost::beast::http::verb;

// Makes a file read-only to this process, even to root (through the immutable flag), for the life of
// the object.
class ReadOnlyFile {
  public:
    explicit ReadOnlyFile(const std::string& path) : path_(path) {
        if (geteuid() != 0) {
            chmod(path.c_str(), 0444);
            return;
        }
        immutable_ = SetImmutable(path, true);
    }
    ~ReadOnlyFile() {
        if (immutable_) {
            SetImmutable(path_, false);
        }
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    // Whether the file really is read-only to this process.
    bool Works() const { return geteuid() != 0 || immutable_; }

  private:
    static bool SetImmutable(const std::string& path, bool immutable) {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        int flags = 0;
        const bool done = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                          (flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL,
                           ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
        if (fd >= 0) {
            close(fd);
        }
        return done;
    }

    std::string path_;
    bool immutable_ = false;
};

// A store that cannot take scores any more, for one reason each.
struct Breakdown {
    const char* label;
    const char* kind;
    // What /healthz names as the reason.
    const char* reason;
};

class StoreHealthTest : public ::testing::TestWithParam<Breakdown> {};

// Every store failure reaches /healthz (503 with the reason) and /metrics, and scores meanwhile are
// refused with 503, never answered and lost.
TEST_P(StoreHealthTest, HealthSaysTheStoreCannotTakeScoresAndScoresAreRefused) {
    const Breakdown& c = GetParam();
    SkipWithoutRedis(c.kind);
    TempDir dir;
    const std::string path = dir / "scores.sqlite";
    std::optional<StoreUnderTest> redis;
    std::unique_ptr<EmbeddedStore> embedded;
    std::optional<ReadOnlyFile> readOnly;
    const std::string label = c.label;
    if (label == "RedisGone") {
        redis.emplace("redis");
    } else if (label == "ReadOnly") {
        EmbeddedStore(path, 50).Close();
        readOnly.emplace(path);
        if (!readOnly->Works()) {
            GTEST_SKIP() << "this process cannot make a file read-only to itself";
        }
        embedded = std::make_unique<EmbeddedStore>(path, 50);
    } else {
        // A size limit stands in for a full disk: commits past it fail as on one.
        embedded = std::make_unique<EmbeddedStore>(path, 50, label == "DiskFull" ? 64 * 1024 : 0);
    }
    Store& store = redis ? redis->Get() : *embedded;
    ServiceUnderTest service(store, Options(0, 0));
    Connection client(service.Port());

    int answered = 0;
    unsigned refusedStatus = 0;
    if (label == "RedisGone") {
        ASSERT_EQ(client.Request(verb::get, "/healthz").result_int(), 200);
        redis->Redis().Stop();
    } else if (label == "FilesDeleted") {
        ASSERT_EQ(client.Put("device-before", SignedBody("device-before", "B", 1.0)).result_int(), 200);
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(path + suffix);
        }
    } else if (label == "DiskFull") {
        ASSERT_EQ(client.Request(verb::get, "/healthz").result_int(), 200);
        // New players until the file is full, and a bounded number of them. A nearly full file may still
        // take a smaller score: the refusal checked is the first one.
        while (answered < 5000) {
            const std::string device = "device-fill-" + std::to_string(answered);
            refusedStatus = client.Put(device, SignedBody(device, std::string(32, 'N'), 1.0)).result_int();
            if (refusedStatus != 200) {
                break;
            }
            ++answered;
        }
        ASSERT_LT(answered, 5000) << "the size limit never filled the file";
    } else if (label == "ReadOnly") {
        // Before any score: a store that cannot commit says so from the start.
        const auto early = client.Request(verb::get, "/healthz");
        EXPECT_EQ(early.result_int(), 503) << early.body();
        EXPECT_NE(early.body().find("read-only"), std::string::npos) << early.body();
    }
    if (label != "DiskFull") {
        refusedStatus = client.Put("device-after", SignedBody("device-after", "A", 2.0)).result_int();
    }
    EXPECT_EQ(refusedStatus, 503u);
    // A store that lost its connection may learn it a moment later: wait, within a bound.
    http::response<http::string_body> health;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while ((health = client.Request(verb::get, "/healthz")).result_int() == 200 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(health.result_int(), 503);
    EXPECT_NE(health.body().find(c.reason), std::string::npos) << health.body();
    EXPECT_EQ(health.body().find(dir.Path()), std::string::npos) << "health shows a path: " << health.body();

    const auto metrics = client.Request(verb::get, "/metrics");
    ASSERT_EQ(metrics.result_int(), 200);
    EXPECT_NE(metrics.body().find("quorvane_leaderboard_store_up 0\n"), std::string::npos) << metrics.body();
    EXPECT_EQ(metrics.body().find("quorvane_leaderboard_store_errors_total 0\n"), std::string::npos)
        << metrics.body();
    EXPECT_NE(metrics.body().find("quorvane_leaderboard_store_queued 0\n"), std::string::npos) << metrics.body();
    if (label == "FilesDeleted") {
        // Nothing was answered that is not on disk: the folder holds no store any more.
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

INSTANTIATE_TEST_SUITE_P(Breakdowns, StoreHealthTest,
                         ::testing::Values(Breakdown{"RedisGone", "redis", "Redis"},
                                           Breakdown{"DiskFull", "sqlite", "database or disk is full"},
                                           Breakdown{"ReadOnly", "sqlite", "readonly"},
                                           Breakdown{"FilesDeleted", "sqlite", "removed or replaced"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(ThrottledLogTest, AFailureRepeatedWithinASecondIsCountedIntoOneLine) {
    ThrottledLog log("the store failed");
    const auto start = ThrottledLog::Clock::now();
    EXPECT_EQ(log.Report("disk full", start), "quorvane-leaderboard: the store failed: disk full\n");
    for (int i = 1; i < 1000; ++i) {
        EXPECT_EQ(log.Report("disk full", start + std::chrono::microseconds(i * 900)), "");
    }
    EXPECT_EQ(log.Report("read-only", start + std::chrono::seconds(1)),
              "quorvane-leaderboard: the store failed 1000 times: read-only\n");
    EXPECT_EQ(log.Report("read-only", start + std::chrono::milliseconds(1500)), "");
}

}  // namespace
}  // namespace quorvane::server::testing
