// What every preference store promises, checked on the real store and on the in-memory one the tests use,
// so the fake cannot drift from the real thing.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <filesystem>

#include <csignal>
#include <memory>
#include <string>

#include "common/TempDir.h"
#include "platform/PreferenceStore.h"
#include "platform/desktop/FilePreferenceStore.h"
#include "platform/fake/MemoryPreferenceStore.h"

namespace quorvane {
namespace {

// The in-memory store: its storage is the object itself, and a new run forgets what was not flushed.
struct MemoryStorage {
    static constexpr const char* NAME = "Memory";
    MemoryPreferenceStore store;

    PreferenceStore& Open() {
        store.Restart();
        return store;
    }
    void BreakFlushes(bool broken) { store.SetFlushesFail(broken); }
};

// The real store in a fresh folder; a new run is a new store on the same folder.
struct FileStorage {
    static constexpr const char* NAME = "File";
    TempDir dir;
    std::unique_ptr<FilePreferenceStore> store;

    PreferenceStore& Open() {
        store.reset();
        store = std::make_unique<FilePreferenceStore>(dir.Path(), nullptr);
        return *store;
    }
    // Files that may not grow past a few bytes make every write fail, even for root.
    void BreakFlushes(bool broken) {
        if (broken) {
            previousSignal = signal(SIGXFSZ, SIG_IGN);
            getrlimit(RLIMIT_FSIZE, &previousLimit);
            rlimit tiny = previousLimit;
            tiny.rlim_cur = 16;
            setrlimit(RLIMIT_FSIZE, &tiny);
        } else {
            setrlimit(RLIMIT_FSIZE, &previousLimit);
            signal(SIGXFSZ, previousSignal);
        }
    }
    rlimit previousLimit{};
    void (*previousSignal)(int) = SIG_DFL;
};

template <typename Storage>
class PreferenceStoreContract : public ::testing::Test {
  protected:
    // Starts a new run on the same storage.
    PreferenceStore& Reopen() { return storage.Open(); }
    // Two flushed runs: "old" and then "stored" under "save".
    PreferenceStore& StoredTwice() {
        PreferenceStore& store = Reopen();
        store.SetString("save", "old");
        EXPECT_TRUE(store.Flush());
        store.SetString("save", "stored");
        EXPECT_TRUE(store.Flush());
        return Reopen();
    }

    Storage storage;
};

struct StorageNames {
    template <typename Storage>
    static std::string GetName(int) {
        return Storage::NAME;
    }
};

using Storages = ::testing::Types<MemoryStorage, FileStorage>;
TYPED_TEST_SUITE(PreferenceStoreContract, Storages, StorageNames);

TYPED_TEST(PreferenceStoreContract, AnUnsetKeyIsAbsentAndAnEmptyValueIsSet) {
    PreferenceStore& store = this->Reopen();
    EXPECT_FALSE(store.HasKey("save"));
    EXPECT_EQ(store.GetString("save"), std::nullopt);
    EXPECT_EQ(store.GetBackupString("save"), std::nullopt);
    store.SetString("empty", "");
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty"), "");
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(this->Reopen().GetString("empty"), "");
}

TYPED_TEST(PreferenceStoreContract, OnlyFlushedValuesSurviveANewRun) {
    PreferenceStore& store = this->Reopen();
    store.SetString("save", "flushed");
    ASSERT_TRUE(store.Flush());
    store.SetString("save", "written later");
    store.SetString("other", "never flushed");
    EXPECT_EQ(store.GetString("save"), "written later");

    PreferenceStore& again = this->Reopen();
    EXPECT_EQ(again.GetString("save"), "flushed");
    EXPECT_FALSE(again.HasKey("other"));
}

TYPED_TEST(PreferenceStoreContract, TheContentBeforeAFlushBecomesTheBackup) {
    PreferenceStore& store = this->Reopen();
    store.SetString("save", "first");
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(store.GetBackupString("save"), std::nullopt);
    store.SetString("save", "second");
    store.SetString("new", "n");
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(store.GetBackupString("save"), "first");
    EXPECT_EQ(store.GetBackupString("new"), std::nullopt);
    store.SetString("save", "third");
    ASSERT_TRUE(store.Flush());

    PreferenceStore& fresh = this->Reopen();
    EXPECT_EQ(fresh.GetString("save"), "third");
    EXPECT_EQ(fresh.GetBackupString("save"), "second");
    EXPECT_EQ(fresh.GetBackupString("new"), "n");
}

TYPED_TEST(PreferenceStoreContract, AFlushWithNothingNewKeepsTheBackup) {
    PreferenceStore& store = this->StoredTwice();
    ASSERT_TRUE(store.Flush());
    // The same value again is nothing new either.
    store.SetString("save", "stored");
    ASSERT_TRUE(store.Flush());

    PreferenceStore& fresh = this->Reopen();
    EXPECT_EQ(fresh.GetString("save"), "stored");
    EXPECT_EQ(fresh.GetBackupString("save"), "old");
}

TYPED_TEST(PreferenceStoreContract, AFailedFlushLeavesStorageAndBackupAsTheyWere) {
    PreferenceStore& store = this->StoredTwice();
    this->storage.BreakFlushes(true);
    store.SetString("save", "unsaved");
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.GetString("save"), "unsaved");
    EXPECT_EQ(store.GetBackupString("save"), "old");

    PreferenceStore& fresh = this->Reopen();
    EXPECT_EQ(fresh.GetString("save"), "stored");
    EXPECT_EQ(fresh.GetBackupString("save"), "old");
}

TYPED_TEST(PreferenceStoreContract, AFlushAfterAFailedOneStoresTheValuesKeptInMemory) {
    PreferenceStore& store = this->StoredTwice();
    this->storage.BreakFlushes(true);
    store.SetString("save", "unsaved");
    EXPECT_FALSE(store.Flush());
    this->storage.BreakFlushes(false);
    ASSERT_TRUE(store.Flush());

    PreferenceStore& fresh = this->Reopen();
    EXPECT_EQ(fresh.GetString("save"), "unsaved");
    EXPECT_EQ(fresh.GetBackupString("save"), "stored");
}

}  // namespace
}  // namespace quorvane
