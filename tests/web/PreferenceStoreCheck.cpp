// The preference store of the browser build on the browser build's own file system (emscripten's), run
// under node: a save replaces the whole file or nothing, the content before stays as the backup, a damaged
// file is set aside (never overwritten) and the backup used, and the step that sends the folder to
// IndexedDB follows every save that wrote, and only those. Prints one line per failed check; exits 1 then.

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/desktop/FilePreferenceStore.h"
#include "platform/fake/MemoryLog.h"
#include "platform/web/PersistedPreferenceStore.h"

namespace quorvane {
namespace {

int failures = 0;

void Check(bool ok, const std::string& what) {
    if (!ok) {
        std::printf("FAILED: %s\n", what.c_str());
        ++failures;
    }
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Value(const PreferenceStore& store, const std::string& key) {
    return store.GetString(key).value_or("(none)");
}

void SavesReplaceAndKeepTheBackup(const std::string& dir) {
    ::mkdir(dir.c_str(), 0700);
    int persisted = 0;
    {
        MemoryLog log;
        FilePreferenceStore files(dir, &log);
        PersistedPreferenceStore store(files, [&persisted] { ++persisted; });
        store.SetString("coins", "100");
        Check(store.Flush(), "the first save writes");
        store.SetString("coins", "250");
        Check(store.Flush(), "the second save writes");
        Check(persisted == 2, "each save that wrote is sent on (" + std::to_string(persisted) + ")");
        Check(Value(store, "coins") == "250", "the store holds the latest value");
        Check(store.GetBackupString("coins").value_or("") == "100", "the content before is the backup");
    }
    {
        MemoryLog log;
        FilePreferenceStore reopened(dir, &log);
        Check(Value(reopened, "coins") == "250", "a new page reads the latest save back");
        Check(reopened.GetBackupString("coins").value_or("") == "100", "and its backup");
        Check(FilePreferenceStore::Decode(Read(reopened.MainPath())).has_value(),
              "the file is one whole save");
    }
}

void AStrayWriteChangesNothing(const std::string& dir) {
    // A write cut off before it replaced the file leaves a file of its own beside the save, never a part
    // of the save itself.
    const std::string before = Read(dir + "/prefs");
    Write(dir + "/prefs.tmp-cut", before.substr(0, before.size() / 2));
    MemoryLog log;
    FilePreferenceStore store(dir, &log);
    Check(Value(store, "coins") == "250", "a save cut off midway leaves the last whole one");
    Check(store.Restored() == PreferenceRestore{}, "and the store opens as loaded");
}

void ADamagedSaveIsSetAsideAndTheBackupUsed(const std::string& dir) {
    std::string damaged = Read(dir + "/prefs");
    damaged[damaged.size() / 2] ^= 0x40;
    Write(dir + "/prefs", damaged);
    int persisted = 0;
    MemoryLog log;
    FilePreferenceStore files(dir, &log);
    PersistedPreferenceStore store(files, [&persisted] { ++persisted; });
    Check(store.Restored().latest == PreferenceRestore::Latest::Damaged, "the damaged save is found damaged");
    Check(store.Restored().previousLoaded, "the backup is loaded in its place");
    Check(Value(store, "coins") == "100", "the backup's value is the game's");
    Check(log.WarningCount() > 0, "the log says so");
    store.SetString("coins", "120");
    Check(store.Flush(), "the next save writes");
    Check(persisted == 1, "and is sent on");
    bool keptAside = false;
    for (int i = 0; i < 10; ++i)
        keptAside = keptAside || Read(dir + "/prefs.damaged." + std::to_string(i)) == damaged;
    Check(keptAside, "the damaged save is kept aside, byte for byte");
}

void AFailedSaveIsNotSentOn() {
    // A folder that cannot be written to: the save fails, the store says so, nothing is sent on.
    int persisted = 0;
    MemoryLog log;
    FilePreferenceStore files("/no/such/folder", &log);
    PersistedPreferenceStore store(files, [&persisted] { ++persisted; });
    store.SetString("coins", "1");
    Check(!store.Flush(), "a save into a missing folder fails");
    Check(persisted == 0, "and is not sent on");
}

}  // namespace
}  // namespace quorvane

int main() {
    const std::string dir = "/data";
    quorvane::SavesReplaceAndKeepTheBackup(dir);
    quorvane::AStrayWriteChangesNothing(dir);
    quorvane::ADamagedSaveIsSetAsideAndTheBackupUsed(dir);
    quorvane::AFailedSaveIsNotSentOn();
    std::printf("%s\n", quorvane::failures == 0 ? "all checks held" : "some checks failed");
    return quorvane::failures == 0 ? 0 : 1;
}
