#include "platform/web/WebStorage.h"

#include <emscripten.h>

#include <cstdlib>

namespace quorvane {

EM_JS(void, quorvane_storage_mount, (const char* folder), {
    const path = UTF8ToString(folder);
    const state = Module.quorvaneStorage = { path, ready: false, problem: "", writing: false, again: false };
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
        state.ready = true;
    });
});

EM_JS(int, quorvane_storage_ready, (), { return Module.quorvaneStorage && Module.quorvaneStorage.ready ? 1 : 0; });

EM_JS(char*, quorvane_storage_problem, (), {
    const text = (Module.quorvaneStorage && Module.quorvaneStorage.problem) || "";
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

EM_JS(void, quorvane_storage_persist, (), {
    const state = Module.quorvaneStorage;
    if (!state || !state.ready) return;
    if (state.writing) {
        state.again = true;
        return;
    }
    const write = () => {
        state.writing = true;
        state.again = false;
        FS.syncfs(false, (error) => {
            state.problem = error ? "cannot write the game to the browser storage: " + error : "";
            state.writing = false;
            if (state.again) write();
        });
    };
    write();
});

EM_JS(int, quorvane_storage_persisting, (),
      { return Module.quorvaneStorage && (Module.quorvaneStorage.writing || Module.quorvaneStorage.again) ? 1 : 0; });

EM_JS(void, quorvane_storage_ask_to_keep, (), {
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
});

WebStorage::WebStorage(std::string folder) : folder_(std::move(folder)) {
    quorvane_storage_mount(folder_.c_str());
}

bool WebStorage::Ready() const {
    return quorvane_storage_ready() != 0;
}

std::string WebStorage::Problem() const {
    char* text = quorvane_storage_problem();
    std::string problem = text ? text : "";
    std::free(text);
    return problem;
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
