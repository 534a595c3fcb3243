#include "platform/web/WebStorage.h"

#include <emscripten.h>

#include "platform/web/WebPage.h"

namespace quorvane {

// The page's side is JavaScript, laid out by hand.
// clang-format off
EM_JS(void, quorvane_storage_mount, (const char* folder), {
    const path = UTF8ToString(folder);
    // `stored`: what IndexedDB holds, as far as this page knows (path to modification time); null when not
    // known, and the next write reads it back first.
    const state = Module.quorvaneStorage = { path, ready: false, problem: "", writing: 0, stored: null };
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        state.problem = "cannot mount the storage folder: " + e;
        state.ready = true;
        return;
    }
    FS.syncfs(true, (error) => {
        if (error) state.problem = "cannot read the saved game back from the browser storage: " + error;
        else state.stored = Module.quorvaneStorageLocal();
        state.ready = true;
    });
});

EM_JS(int, quorvane_storage_ready, (), { return Module.quorvaneStorage && Module.quorvaneStorage.ready ? 1 : 0; });

EM_JS(char*, quorvane_storage_problem, (), {
    return Module.quorvaneNewString((Module.quorvaneStorage && Module.quorvaneStorage.problem) || "");
});
// clang-format on

// The changes go out in one transaction, issued at once (not after a read of IndexedDB first): a page that
// is going away gets its last save into the transaction before it is gone, and the transaction commits whole
// or not at all.
// The page's side is JavaScript, laid out by hand.
// clang-format off
EM_JS(void, quorvane_storage_persist, (), {
    const state = Module.quorvaneStorage;
    if (!state || !state.ready) return;
    const db = IDBFS.dbs[state.path];
    if (!db || !state.stored) {
        // What IndexedDB holds is not known: the file system's own comparison finds it out.
        state.writing++;
        FS.syncfs(false, (error) => {
            state.writing--;
            state.problem = error ? "cannot write the game to the browser storage: " + error : "";
            state.stored = error ? null : Module.quorvaneStorageLocal();
        });
        return;
    }
    const local = Module.quorvaneStorageLocal();
    const changed = Object.keys(local).filter((p) => state.stored[p] !== local[p]).sort();
    const gone = Object.keys(state.stored).filter((p) => !(p in local)).sort().reverse();
    if (!changed.length && !gone.length) return;
    let transaction;
    try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
        const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
        for (const p of changed) {
            IDBFS.loadLocalEntry(p, (error, entry) => {
                if (error) throw error;
                store.put(entry, p);
            });
        }
        for (const p of gone) store.delete(p);
        // Committed now rather than when the page next idles: a page going away may not idle again.
        if (transaction.commit) transaction.commit();
    } catch (e) {
        if (transaction) try { transaction.abort(); } catch (ignored) { }
        state.problem = "cannot write the game to the browser storage: " + e;
        state.stored = null;
        return;
    }
    state.writing++;
    state.stored = local;
    transaction.oncomplete = () => { state.writing--; state.problem = ""; };
    transaction.onerror = transaction.onabort = (e) => {
        state.writing--;
        state.problem = "cannot write the game to the browser storage: " + (transaction.error || e);
        state.stored = null;
        if (e && e.preventDefault) e.preventDefault();
    };
});

EM_JS(int, quorvane_storage_persisting, (),
      { return Module.quorvaneStorage && Module.quorvaneStorage.writing > 0 ? 1 : 0; });

EM_JS(void, quorvane_storage_ask_to_keep, (), {
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
});
// clang-format on

WebStorage::WebStorage(std::string folder) : folder_(std::move(folder)) {
    quorvane_storage_mount(folder_.c_str());
}

bool WebStorage::Ready() const {
    return quorvane_storage_ready() != 0;
}

std::string WebStorage::Problem() const {
    return WebPage::Adopt(quorvane_storage_problem());
}

void WebStorage::Persist() {
    quorvane_storage_persist();
}

bool WebStorage::Persisting() const {
    return quorvane_storage_persisting() != 0;
}

void WebStorage::AskToKeep() {
    quorvane_storage_ask_to_keep();
}

}  // namespace quorvane
