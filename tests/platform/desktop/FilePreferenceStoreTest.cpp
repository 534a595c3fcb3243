/*
 * Tests the file-backed preference store from its byte format up to crashes in the middle of a
 * save. The format tests pass strings through Encode and Decode, while the others set values,
 * flush, and open a fresh store to learn what the disk really holds. A flush keeps the earlier
 * content as prefs.bak, so many tests save twice to make the main file and the backup differ
 * before spoiling one. The last groups limit file sizes, kill child processes during flushes, and
 * plant pipes, folders and links where the store expects its files.
 */
#include "platform/desktop/FilePreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "common/TempDir.h"
#include "platform/fake/MemoryLog.h"

namespace quorvane {
namespace {

using Values = std::map<std::string, std::string>;

// Keys and values that a line-based format would get wrong.
Values AwkwardValues() {
    // Strings with a NUL inside are built with an explicit length, since a plain literal would end
    // at the first one. The big value ends in different text so that a lost tail is noticed.
    return Values{{"save", "AAEAAAD/////AQAAAAAAAAAMAgAAAA=="},
                  {"empty", ""},
                  {"", "value under the empty key"},
                  {"lines", "one\ntwo\r\nthree\n"},
                  {"nul", std::string("a\0b\0", 4)},
                  {"utf8 \xE2\x9C\x93", "\xF0\x9F\x92\xB0 coins"},
                  {"looks like a header", "QVPREFS 1\n1\n3 3\nabcdef\nEND 00000000\n"},
                  {"bytes", std::string("\xFF\xFE\x00\x80\x7F", 5)},
                  {"big", std::string(300000, 'x') + "end"}};
}

// One log serves all the stores a test opens through Open, so warnings add up. Tests that count
// them after earlier saves clear the log first.
class FilePreferenceStoreTest : public testing::Test {
  protected:
    FilePreferenceStore Open() { return FilePreferenceStore(dir.Path(), &log); }
    // Each call opens its own store, which loads the present content first. A second call
    // therefore moves the first call's content into prefs.bak.
    void Save(const Values& values) {
        FilePreferenceStore store = Open();
        for (const auto& [key, value] : values) {
            store.SetString(key, value);
        }
        ASSERT_TRUE(store.Flush());
    }

    TempDir dir;
    MemoryLog log;
};

TEST(FilePreferenceFormatTest, ChecksumIsTheStandardCrc32) {
    // This is the usual check value of CRC-32 for these nine digits. It pins the polynomial, bit
    // order and final inversion together.
    EXPECT_EQ(FilePreferenceStore::Crc32("123456789"), 0xCBF43926u);
}

TEST(FilePreferenceFormatTest, EncodeThenDecodeGivesTheSameValues) {
    EXPECT_EQ(FilePreferenceStore::Decode(FilePreferenceStore::Encode(AwkwardValues())), AwkwardValues());
    // No entries must decode to an empty map, which differs from the empty optional that means a
    // rejected file.
    EXPECT_EQ(FilePreferenceStore::Decode(FilePreferenceStore::Encode({})), Values{});
}

TEST(FilePreferenceFormatTest, EveryTornOrFlippedFileIsRejected) {
    const std::string whole =
        FilePreferenceStore::Encode({{"save", "QUJD"}, {"lines", "a\nb"}, {"n", std::string("\0", 1)}});
    ASSERT_TRUE(FilePreferenceStore::Decode(whole));
    // Tries each proper prefix, from zero bytes up to all but the last one.
    for (size_t size = 0; size < whole.size(); ++size) {
        EXPECT_FALSE(FilePreferenceStore::Decode(whole.substr(0, size))) << "cut at " << size;
    }
    for (size_t at = 0; at < whole.size(); ++at) {
        // Single-bit changes at each position, the checksum digits and line ends included. 0x20
        // swaps the case of a letter, so reading the text without regard to case would let some
        // damage through.
        for (const unsigned char flip : {0x01, 0x20, 0x80}) {
            std::string damaged = whole;
            damaged[at] = static_cast<char>(damaged[at] ^ flip);
            EXPECT_FALSE(FilePreferenceStore::Decode(damaged))
                << "byte " << at << " flipped by " << int(flip);
        }
    }
    // Extra bytes after a complete file must be refused too, even when they form a second valid
    // file.
    EXPECT_FALSE(FilePreferenceStore::Decode(whole + "x"));
    EXPECT_FALSE(FilePreferenceStore::Decode(whole + whole));
}

// A body with a correct checksum, so that only the structure decides.
std::string Sealed(const std::string& body) {
    // The checksum covers the body and the "END " marker. It is written as eight lower-case hex
    // digits, which with the terminating NUL fill the nine-byte buffer.
    const std::string signedPart = body + "END ";
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", FilePreferenceStore::Crc32(signedPart));
    return signedPart + hex + "\n";
}

TEST(FilePreferenceFormatTest, WellSealedButMalformedFilesAreRejected) {
    // The control case: one entry, a key of 1 byte and a value of 2, so "kvv" is key k with value
    // vv. If it passes, the rejections below come from the body and not from the seal.
    ASSERT_TRUE(FilePreferenceStore::Decode(Sealed("QVPREFS 1\n1\n1 2\nkvv\n")));
    // The bodies depart from the accepted one in the way noted beside them. The last has a key
    // length too large for 32 bits, which must neither wrap to a small number nor pass the bounds
    // check.
    for (const char* body : {
             "QVPREFS 2\n1\n1 2\nkvv\n",          // a version this game does not know
             "QVPREFS 1\n2\n1 2\nkvv\n",          // fewer entries than counted
             "QVPREFS 1\n0\n1 2\nkvv\n",          // more entries than counted
             "QVPREFS 1\n2\n1 1\nkv\n1 1\nkw\n",  // the same key twice
             "QVPREFS 1\n1\n1 9\nkvv\n",          // a value longer than the file
             "QVPREFS 1\n1\n1 2\nkvvX",           // no line end after the value
             "QVPREFS 1\n1\n1 2 \nkvv\n",         // stray blank
             "QVPREFS 1\n1\n-1 2\nkvv\n",         // a sign
             "QVPREFS 1\n1\n99999999999999 2\nkvv\n",
         }) {
        EXPECT_FALSE(FilePreferenceStore::Decode(Sealed(body))) << body;
    }
}

TEST_F(FilePreferenceStoreTest, ValuesSurviveAFreshStoreAndOnlyFlushedOnes) {
    {
        FilePreferenceStore store = Open();
        EXPECT_EQ(store.Source(), FilePreferenceStore::LoadSource::Nothing);
        EXPECT_FALSE(store.HasKey("save"));
        for (const auto& [key, value] : AwkwardValues()) {
            store.SetString(key, value);
        }
        ASSERT_TRUE(store.Flush());
        // Destroying a store does not save it, so this value is lost and the flushed one must come
        // back.
        store.SetString("save", "not flushed");
    }
    FilePreferenceStore again = Open();
    EXPECT_EQ(again.Source(), FilePreferenceStore::LoadSource::Main);
    EXPECT_EQ(again.Values(), AwkwardValues());
    EXPECT_TRUE(again.HasKey("empty"));
    // GetString returns an optional: a stored empty value gives an empty string, and only an
    // absent key gives nullopt.
    EXPECT_EQ(again.GetString("empty"), "");
    EXPECT_EQ(again.GetString("missing"), std::nullopt);
    EXPECT_EQ(log.WarningCount(), 0);
    struct stat info {};
    ASSERT_EQ(::stat(dir.File("prefs").c_str(), &info), 0);
    // The mask strips the file type bits. Exactly 0600 is wanted: the owner may read and write,
    // and nobody else has access.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// The backup rules both stores share are in the preference store contract; here, what is left on the disk.
TEST_F(FilePreferenceStoreTest, AFlushLeavesNoTemporaryFileBehind) {
    // The second save finds a main file to back up, so the temporary files of both writes have had
    // a chance to stay behind.
    Save({{"save", "first"}});
    Save({{"save", "second"}});
    EXPECT_FALSE(std::filesystem::exists(dir.File("prefs.tmp")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("prefs.bak.tmp")));
}

TEST_F(FilePreferenceStoreTest, ADamagedMainFileFallsBackToTheBackupAndIsSetAside) {
    Save({{"save", "old"}});
    Save({{"save", "new"}});
    std::string damaged = TempDir::Read(dir.File("prefs"));
    // One changed bit leaves the length as it was, so only a check of the content can notice it.
    damaged[damaged.size() / 2] ^= 0x04;
    TempDir::Write(dir.File("prefs"), damaged);

    FilePreferenceStore store = Open();
    EXPECT_EQ(store.Source(), FilePreferenceStore::LoadSource::Backup);
    EXPECT_EQ(store.GetString("save"), "old");
    EXPECT_TRUE(log.Contains("is damaged; using the backup", true));

    // Opening changed nothing on the disk; the next flush keeps the damaged file and the backup.
    EXPECT_EQ(TempDir::Read(dir.File("prefs")), damaged);
    store.SetString("save", "newer");
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(TempDir::Read(dir.File("prefs.damaged.1")), damaged);
    FilePreferenceStore fresh = Open();
    EXPECT_EQ(fresh.GetString("save"), "newer");
    // The backup is still the good old save. Copying the damaged main file over it during the
    // flush would have lost the last readable copy.
    EXPECT_EQ(fresh.GetBackupString("save"), "old");
}

TEST_F(FilePreferenceStoreTest, ADamagedBackupIsSetAsideRatherThanOverwritten) {
    Save({{"save", "old"}});
    Save({{"save", "new"}});
    std::string damaged = TempDir::Read(dir.File("prefs.bak"));
    damaged[damaged.size() / 2] ^= 0x04;
    TempDir::Write(dir.File("prefs.bak"), damaged);

    FilePreferenceStore store = Open();
    EXPECT_EQ(store.Source(), FilePreferenceStore::LoadSource::Main);
    // A good main file is loaded as usual, and the bad backup counts as no backup at all.
    EXPECT_EQ(store.GetBackupString("save"), std::nullopt);
    store.SetString("save", "newer");
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(TempDir::Read(dir.File("prefs.damaged.1")), damaged);
    EXPECT_TRUE(log.Contains("damaged preference backup was moved", true));
    // The first flush left newer in the main file with a fresh backup, so this one has nothing to
    // set aside and turns newer into the backup of newest.
    store.SetString("save", "newest");
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(std::filesystem::exists(dir.File("prefs.damaged.2"))) << "set aside once";
    FilePreferenceStore fresh = Open();
    EXPECT_EQ(fresh.GetString("save"), "newest");
    EXPECT_EQ(fresh.GetBackupString("save"), "newer");
}

TEST_F(FilePreferenceStoreTest, EachWayOfLosingTheMainFileIsCaught) {
    // A way to lose the main file. The lambdas capture nothing, so they convert to a plain
    // function pointer.
    struct Case {
        const char* name;
        void (*spoil)(const std::string& path);
    };
    const Case cases[] = {
        {"missing", [](const std::string& p) { std::filesystem::remove(p); }},
        {"empty", [](const std::string& p) { TempDir::Write(p, ""); }},
        {"torn",
         [](const std::string& p) {
             const std::string whole = TempDir::Read(p);
             TempDir::Write(p, whole.substr(0, whole.size() / 2));
         }},
        {"garbage", [](const std::string& p) { TempDir::Write(p, "garbage\n"); }},
        {"folder",
         [](const std::string& p) { std::filesystem::remove(p), std::filesystem::create_directory(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case without stored content. remove_all also copes with a folder standing at
        // prefs.
        std::filesystem::remove_all(dir.File("prefs"));
        std::filesystem::remove(dir.File("prefs.bak"));
        Save({{"save", "old"}});
        Save({{"save", "new"}});
        c.spoil(dir.File("prefs"));
        // Drops what the setup logged, so that the count below covers just the opening of the
        // spoilt folder.
        log.Clear();
        FilePreferenceStore store = Open();
        EXPECT_EQ(store.GetString("save"), "old");
        EXPECT_EQ(log.WarningCount(), 1);
        store.SetString("save", "after");
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(Open().GetString("save"), "after");
    }
}

TEST_F(FilePreferenceStoreTest, WithNeitherFileReadableTheStoreStartsEmptyAndSaysSo) {
    Save({{"save", "old"}});
    Save({{"save", "new"}});
    TempDir::Write(dir.File("prefs"), "x");
    TempDir::Write(dir.File("prefs.bak"), "y");
    FilePreferenceStore store = Open();
    // Source is Nothing, just as on a first start, so the test looks at the warnings to tell lost
    // data from a new player.
    EXPECT_EQ(store.Source(), FilePreferenceStore::LoadSource::Nothing);
    EXPECT_FALSE(store.HasKey("save"));
    EXPECT_TRUE(log.Contains("no usable backup", true));
    EXPECT_TRUE(log.Contains("backup", true));
}

TEST_F(FilePreferenceStoreTest, AFailedWriteKeepsTheStoredContentAndTheValuesInMemory) {
    Save({{"save", "old"}});
    Save({{"save", "stored"}});
    const std::string mainBefore = TempDir::Read(dir.File("prefs"));
    const std::string backupBefore = TempDir::Read(dir.File("prefs.bak"));

    FilePreferenceStore store = Open();
    store.SetString("save", "unsaved");
    log.Clear();
    {
        // Files that may not grow past a few bytes make the write fail, even for root.
        const auto previous = signal(SIGXFSZ, SIG_IGN);
        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit tiny = before;
        // Only the soft limit is lowered. The hard limit stays, so the old value can be restored
        // without special rights.
        tiny.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &tiny);
        EXPECT_FALSE(store.Flush());
        setrlimit(RLIMIT_FSIZE, &before);
        signal(SIGXFSZ, previous);
    }
    EXPECT_TRUE(log.Contains("Could not save the preferences", true));
    EXPECT_EQ(store.GetString("save"), "unsaved");
    // The failed flush must not move the in-memory backup forward either, as the file on disk has
    // not changed.
    EXPECT_EQ(store.GetBackupString("save"), "old");
    EXPECT_EQ(TempDir::Read(dir.File("prefs")), mainBefore);
    EXPECT_EQ(TempDir::Read(dir.File("prefs.bak")), backupBefore);

    // No value is set between the two attempts, so the store must still know that it has unsaved
    // changes. Success makes unsaved the main content and stored the backup.
    EXPECT_TRUE(store.Flush());
    FilePreferenceStore fresh = Open();
    EXPECT_EQ(fresh.GetString("save"), "unsaved");
    EXPECT_EQ(fresh.GetBackupString("save"), "stored");
}

TEST_F(FilePreferenceStoreTest, AFullDiskFailsTheFlushAndLeavesNothingBehind) {
    Save({{"save", "stored"}});
    const std::string mainBefore = TempDir::Read(dir.File("prefs"));
    // A child whose files may not grow past 4 KiB sees what a full disk looks like to write().
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        MemoryLog childLog;
        FilePreferenceStore store(dir.Path(), &childLog);
        // 100000 bytes against a limit of 4096: the start of the data may be written before the
        // error comes, so a short write must count as a failure.
        store.SetString("save", std::string(100000, 'z'));
        const bool failed = !store.Flush() && childLog.Contains("Could not save", true);
        // _exit keeps the child from running the fixture's destructors, which belong to the
        // parent, or going on with the remaining tests. A failed expectation in the child would
        // not reach the parent, so the result travels in the exit code.
        _exit(failed ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the flush should have failed and said so";
    EXPECT_EQ(TempDir::Read(dir.File("prefs")), mainBefore);
    // Looks at names by prefix, since a temporary file may carry a suffix after prefs.tmp.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        EXPECT_FALSE(entry.path().filename().string().starts_with("prefs.tmp")) << entry.path();
    }
    EXPECT_EQ(Open().GetString("save"), "stored");
}

TEST_F(FilePreferenceStoreTest, AMissingOrEmptyFolderFailsTheFlush) {
    // The store does not create a missing folder; the flush reports failure instead.
    FilePreferenceStore store(dir.File("not-there"), &log);
    store.SetString("save", "x");
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(log.WarningCount(), 1);

    log.Clear();
    // Joining an empty folder with "/prefs" would name a file at the root of the disk, so an empty
    // path has to fail before writing anything.
    FilePreferenceStore nowhere("", &log);
    nowhere.SetString("save", "x");
    EXPECT_FALSE(nowhere.Flush());
    EXPECT_EQ(nowhere.GetString("save"), "x");
    EXPECT_EQ(log.WarningCount(), 2);
    EXPECT_FALSE(std::filesystem::exists("/prefs"));
}

// The content of generation g: every key holds the same text, growing with g, so any mix shows.
std::string Generation(long g) {
    // The lengths differ as well as the letters: generation 1 is "1:" and 1397 times b. The filler
    // runs from 1000 to 60153 characters and starts again at 1000 every 150 generations.
    std::string text = std::to_string(g) + ":";
    text.append(static_cast<size_t>(1000 + (g % 150) * 397), static_cast<char>('a' + g % 26));
    return text;
}

// Reads the number before the colon. Missing text counts as generation 0, which the kill test uses
// for "no backup yet".
long GenerationOf(const std::optional<std::string>& text) {
    return text ? std::stol(text->substr(0, text->find(':'))) : 0;
}

// Keeps flushing new generations until killed; reports each generation once its flush has returned.
[[noreturn]] void FlushForever(const std::string& dir, int reportFd) {
    FilePreferenceStore store(dir, nullptr);
    // Goes on from the stored generation, so the numbers keep rising from one killed child to the
    // next.
    long g = GenerationOf(store.GetString("a"));
    const long ready = -1;
    // Sent once loading is done, so the parent does not start its timing before the child is ready
    // to flush. A write this small to a pipe is atomic, so the parent gets a whole number or none.
    if (write(reportFd, &ready, sizeof ready) != static_cast<ssize_t>(sizeof ready)) {
        _exit(4);
    }
    while (true) {
        ++g;
        for (const char* key : {"a", "b", "c"}) {
            store.SetString(key, Generation(g));
        }
        if (!store.Flush()) {
            _exit(3);
        }
        // The report must follow the flush. A kill between the two leaves a finished generation
        // that nobody reported, which the test allows for as confirmed + 1.
        if (write(reportFd, &g, sizeof g) != static_cast<ssize_t>(sizeof g)) {
            _exit(4);
        }
    }
}

TEST_F(FilePreferenceStoreTest, AKillAtAnyMomentOfAFlushLeavesTheOldOrTheNewContentWhole) {
    using Clock = std::chrono::steady_clock;
    // The fixed seed repeats the chosen waits, but where a kill lands still depends on the
    // scheduling.
    std::mt19937 random(20261223);
    Save({{"a", Generation(1)}, {"b", Generation(1)}, {"c", Generation(1)}});

    long confirmed = 1;         // the newest generation whose flush returned
    double flushMicros = 1000;  // how long a child's flush takes, learnt as the test runs
    int kills = 0;
    int killsMidFlush = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    // Stops at 300 kills or after 20 seconds, so a slow disk shortens the test rather than
    // stretching it.
    while (kills < 300 && Clock::now() < deadline) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            // Does not return, so the child cannot run into the parent's code below.
            FlushForever(dir.Path(), pipeFds[1]);
        }
        // The parent must give up its copy of the write end, or the draining loop after the kill
        // would wait forever for an end of file.
        close(pipeFds[1]);
        // Let the child load and finish a few flushes, then kill it at a random point of a flush.
        long reported = 0;
        ASSERT_EQ(read(pipeFds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
        ASSERT_EQ(reported, -1);
        auto last = Clock::now();
        for (int n = std::uniform_int_distribution<int>(0, 2)(random); n > 0; --n) {
            ASSERT_EQ(read(pipeFds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
            confirmed = reported;
            const auto now = Clock::now();
            // A moving average: with an estimate of 1000 and a measured flush of 500, the new
            // value is 900. It keeps the waits matched to the speed of the disk.
            flushMicros =
                0.8 * flushMicros +
                0.2 * static_cast<double>(
                          std::chrono::duration_cast<std::chrono::microseconds>(now - last).count());
            last = now;
        }
        // The wait reaches 20 percent past one flush, so a kill can also land near its end or
        // early in the next one.
        std::this_thread::sleep_for(std::chrono::microseconds(
            std::uniform_int_distribution<long>(0, static_cast<long>(1.2 * flushMicros))(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // An exit by itself means that a flush or a report failed in the child; 3 stands for the
        // flush and 4 for the pipe.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);
        ++kills;
        // Reports sent before the kill are still in the pipe. Without reading them, confirmed
        // would lag behind and good content would look too new.
        while (read(pipeFds[0], &reported, sizeof reported) == static_cast<ssize_t>(sizeof reported)) {
            confirmed = reported;
        }
        close(pipeFds[0]);

        FilePreferenceStore store = Open();
        // The main file must be loadable after each kill, so it may not be absent or half written
        // for even a moment.
        ASSERT_EQ(store.Source(), FilePreferenceStore::LoadSource::Main) << "after kill " << kills;
        const long g = GenerationOf(store.GetString("a"));
        // Every flush that returned is kept; one more may have got through just before the kill.
        ASSERT_TRUE(g == confirmed || g == confirmed + 1) << "loaded " << g << ", confirmed " << confirmed;
        for (const char* key : {"a", "b", "c"}) {
            ASSERT_EQ(store.GetString(key), Generation(g)) << key;
        }
        // The backup is the content the newest flush started from: the one before g once g is in place, or g
        // itself when the kill fell between replacing the backup and replacing the main file.
        const long b = GenerationOf(store.GetBackupString("a"));
        // With confirmed at 5, loading 6 requires backup 5, while loading 5 allows backup 4, or 5
        // if the backup had just been replaced.
        if (g == confirmed + 1) {
            ASSERT_EQ(b, g - 1);
        } else {
            ASSERT_TRUE(b == g - 1 || b == g) << "backup " << b << " with main " << g;
        }
        for (const char* key : {"a", "b", "c"}) {
            // Generation 0 means that no backup exists yet, as after the first save.
            ASSERT_EQ(store.GetBackupString(key), b > 0 ? std::optional(Generation(b)) : std::nullopt) << key;
        }
        // A kill counts as inside a flush if it left an unreported main file, a backup equal to
        // the main file, or a temporary file.
        killsMidFlush +=
            g == confirmed + 1 || b == g || std::filesystem::exists(dir.File("prefs.tmp")) ? 1 : 0;
        // The next child counts from the loaded generation, so an unreported flush has to be taken
        // over here or the next comparison would be off.
        confirmed = g;
    }
    EXPECT_EQ(log.WarningCount(), 0);
    EXPECT_GE(kills, 50);
    // Guards the test itself: after 300 kills more than 30 must have hit a flush, otherwise the
    // checks above prove little.
    EXPECT_GT(killsMidFlush, kills / 10) << "too few kills landed inside a flush";
    RecordProperty("kills", kills);
    RecordProperty("killsMidFlush", killsMidFlush);
    std::printf("kills %d, generations %ld, kills inside a flush %d, one flush %.0f us\n", kills, confirmed,
                killsMidFlush, flushMicros);
}

namespace hostile {

// A file of the player's own, outside the data folder, that a planted link points at.
constexpr const char* VICTIM_TEXT = "the player's own file\n";

// Something found in the data folder before the game starts, and what the store must make of it.
struct HostileCase {
    // Also becomes the suffix of the test's name, so it has to be unique and free of blanks.
    const char* name;
    // Plants the thing; `victim` is a file outside the folder that must never change.
    void (*plant)(const std::string& dir, const std::string& victim);
    // The save the store brings back: the latest ("new") or the one before ("old").
    const char* loaded;
    // What Restored() must say about the main file; Loaded when only the backup or a temporary
    // name is taken.
    PreferenceRestore::Latest latest;
    // Whether what was planted stands at prefs or prefs.bak, so that it is kept aside as prefs.damaged.1.
    bool keptAside;
};
// GoogleTest finds this by overload and shows the name instead of the raw bytes of the struct.
void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

// Opening a pipe for reading normally blocks until a writer comes, which would hang the game at
// its start. The old entry is removed first because mkfifo fails on an existing path.
void Fifo(const std::string& path) {
    std::filesystem::remove_all(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
}
void Folder(const std::string& path) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directory(path);
}
// remove_all deletes a link itself and does not follow it, so an earlier target stays untouched.
void LinkTo(const std::string& target, const std::string& path) {
    std::filesystem::remove_all(path);
    std::filesystem::create_symlink(target, path);
}

using Latest = PreferenceRestore::Latest;

// Something planted at prefs makes the store load the old save, and at prefs.bak the new one still
// loads. Things at the temporary names must not affect loading. The link to /dev/zero stands for a
// file whose reading would never end.
const HostileCase HOSTILE_CASES[] = {
    {"FifoAsMain", [](const std::string& d, const std::string&) { Fifo(d + "/prefs"); }, "old",
     Latest::Unreadable, true},
    {"FifoAsBackup", [](const std::string& d, const std::string&) { Fifo(d + "/prefs.bak"); }, "new",
     Latest::Loaded, true},
    {"FolderAsMain", [](const std::string& d, const std::string&) { Folder(d + "/prefs"); }, "old",
     Latest::Unreadable, true},
    {"FolderAsBackup", [](const std::string& d, const std::string&) { Folder(d + "/prefs.bak"); }, "new",
     Latest::Loaded, true},
    {"LinkToFifoAsMain",
     [](const std::string& d, const std::string&) {
         // The pipe sits under another name, so a check that looks only at the link would miss it.
         Fifo(d + "/elsewhere");
         LinkTo(d + "/elsewhere", d + "/prefs");
     },
     "old", Latest::Unreadable, true},
    {"LinkToFolderAsBackup", [](const std::string& d, const std::string&) { LinkTo("/", d + "/prefs.bak"); },
     "new", Latest::Loaded, true},
    {"LinkToDeviceAsMain",
     [](const std::string& d, const std::string&) { LinkTo("/dev/zero", d + "/prefs"); }, "old",
     Latest::Unreadable, true},
    {"UnreadableMain",
     [](const std::string& d, const std::string&) {
         // Root reads whatever the permissions say; a file it cannot open is a folder without a search right.
         Folder(d + "/prefs");
         chmod((d + "/prefs").c_str(), 0);
     },
     "old", Latest::Unreadable, true},
    {"StaleTemporaryFolders",
     [](const std::string& d, const std::string&) {
         Folder(d + "/prefs.tmp");
         Folder(d + "/prefs.bak.tmp");
     },
     "new", Latest::Loaded, false},
    {"StaleTemporaryFiles",
     [](const std::string& d, const std::string&) {
         TempDir::Write(d + "/prefs.tmp", "half a save");
         // A temporary name with a random-looking suffix, which the later saves must clean up as
         // well.
         TempDir::Write(d + "/prefs.tmp.Ab12Cd", "half a save");
         TempDir::Write(d + "/prefs.bak.tmp", "half a backup");
     },
     "new", Latest::Loaded, false},
    {"LinksAtTheTemporaries",
     [](const std::string& d, const std::string& victim) {
         // Writing through either link would overwrite the victim, which the test compares at the
         // end.
         LinkTo(victim, d + "/prefs.tmp");
         LinkTo(victim, d + "/prefs.bak.tmp");
     },
     "new", Latest::Loaded, false},
};

class HostileDataFolder : public testing::TestWithParam<HostileCase> {
  protected:
    void SetUp() override {
        TempDir::Write(victim, VICTIM_TEXT);
        std::filesystem::create_directory(data);
        // Two separate saves leave new in prefs and old in prefs.bak before anything is planted.
        for (const char* save : {"old", "new"}) {
            FilePreferenceStore store(data, nullptr);
            store.SetString("save", save);
            ASSERT_TRUE(store.Flush());
        }
        GetParam().plant(data, victim);
    }
    // Runs before dir is destroyed and gives prefs its rights back, in case a test stopped while
    // the locked folder was still in place. The result is ignored, as prefs may be absent.
    void TearDown() override { chmod((data + "/prefs").c_str(), 0700); }

    TempDir dir;
    // Both paths are built from dir, which is why it is declared first. The victim lies beside the
    // data folder and not in it.
    std::string data = dir / "data";
    std::string victim = dir / "victim";
};

// Opens the store in a child that a stalled open cannot keep from dying in time.
bool OpensWithinASecond(const std::string& data) {
    const pid_t child = fork();
    if (child == 0) {
        // If opening blocks, SIGALRM ends the child after a second. WIFEXITED is then false and
        // the function returns false.
        alarm(1);
        FilePreferenceStore store(data, nullptr);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_P(HostileDataFolder, NeitherStallsNorStopsSavingNorWritesElsewhere) {
    // Comes first and must stop the test on failure, because the next lines open the same folder
    // in this process and would hang in turn.
    ASSERT_TRUE(OpensWithinASecond(data));
    MemoryLog log;
    FilePreferenceStore store(data, &log);
    EXPECT_EQ(store.GetString("save"), GetParam().loaded);
    EXPECT_EQ(store.Restored().latest, GetParam().latest);
    // Each case leaves at least one good save, so the previous one is loaded exactly when the
    // latest is not.
    EXPECT_EQ(store.Restored().previousLoaded, GetParam().latest != Latest::Loaded);

    // Saving works at once and from then on, and whatever was planted at the latest save is kept aside.
    for (const char* save : {"after", "later"}) {
        store.SetString("save", save);
        ASSERT_TRUE(store.Flush()) << (log.lines.empty() ? "" : log.lines.back().text);
    }
    FilePreferenceStore fresh(data, nullptr);
    EXPECT_EQ(fresh.GetString("save"), "later");
    EXPECT_EQ(fresh.GetBackupString("save"), "after");
    // A default PreferenceRestore stands for an ordinary start, so no trace of the trouble may
    // remain by now.
    EXPECT_EQ(fresh.Restored(), PreferenceRestore{});
    // symlink_status looks at the link itself; following it would judge the target instead of what
    // was set aside.
    EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(data + "/prefs.damaged.1")),
              GetParam().keptAside);
    EXPECT_EQ(TempDir::Read(victim), VICTIM_TEXT);
    // Leftover files of ours are gone; what is not a plain file is left alone.
    EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(data + "/prefs.tmp")));
    EXPECT_FALSE(std::filesystem::exists(data + "/prefs.tmp.Ab12Cd"));
    // A link to the victim that was left in place does not count here, although its target is a
    // plain file.
    EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(data + "/prefs.bak.tmp")));
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileDataFolder, testing::ValuesIn(HOSTILE_CASES),
                         [](const testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

TEST(FilePreferenceRestoreTest, TellsWhichSaveWasLoadedInPlaceOfTheLatest) {
    // Contents are given as words: "good" becomes a valid encoded file and other text a damaged
    // one. A missing main file is reported as Missing only if something stands at prefs.bak; with
    // neither file it is a first start.
    struct Case {
        const char* name;
        const char* main;    // null: no file
        const char* backup;  // null: no file
        PreferenceRestore expected;
    };
    const std::string good = FilePreferenceStore::Encode({{"save", "x"}});
    const Case cases[] = {
        {"FirstStart", nullptr, nullptr, {}},
        {"BothGood", "good", "good", {}},
        {"MainMissing", nullptr, "good", {Latest::Missing, true}},
        {"MainDamaged", "bad", "good", {Latest::Damaged, true}},
        {"BothDamaged", "bad", "bad", {Latest::Damaged, false}},
        {"MainMissingBackupDamaged", nullptr, "bad", {Latest::Missing, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // Pairs each content with its file name and skips the null ones, so those files do not
        // exist when the store opens.
        for (auto [content, name] : {std::pair{c.main, "prefs"}, std::pair{c.backup, "prefs.bak"}}) {
            if (content != nullptr) {
                TempDir::Write(dir / name, std::string(content) == "good" ? good : "damaged");
            }
        }
        EXPECT_EQ(FilePreferenceStore(dir.Path(), nullptr).Restored(), c.expected);
    }
}

}  // namespace hostile

}  // namespace
}  // namespace quorvane
