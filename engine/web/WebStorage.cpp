/*
 * Bridges C++ to the browser's storage through two embedded scripts. MountPersistentFolder parks
 * its callback in ReadyHandler, and the mount script answers through `rowguard_storage_mounted`,
 * which takes the callback out and runs it. Persisting does nothing until a mount has succeeded.
 */
#include "engine/web/WebStorage.h"

#include <emscripten.h>

#include <utility>

#include "engine/base/Log.h"

namespace engine::web {
namespace {

std::function<void(const std::string&)>& ReadyHandler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

// clang-format off
EM_JS(void, StartMount, (const char* path), {
    const folder = UTF8ToString(path);
    const state = Module.rowguardStorage = Module.rowguardStorage ||
        {writes: 0, busy: false, again: false, error: null, mounted: false};
    const done = function(error) {
        const text = error ? String(error.message || error) : "";
        if (error) state.error = text;
        state.mounted = !error;
        const bytes = lengthBytesUTF8(text) + 1;
        const buffer = _malloc(bytes);
        stringToUTF8(text, buffer, bytes);
        // The C++ side copies the text into a string, so the buffer can be freed right after the
        // call.
        _rowguard_storage_mounted(buffer);
        _free(buffer);
    };
    try {
        if (typeof indexedDB === "undefined") throw new Error("this browser keeps no IndexedDB storage");
        FS.mkdirTree(folder);
        FS.mount(IDBFS, {}, folder);
        // `true` loads from IndexedDB into memory; the `false` in StartPersist writes the other
        // way.
        FS.syncfs(true, done);
    } catch (error) {
        // Deferred so that `ready` does not run inside MountPersistentFolder.
        setTimeout(function() { done(error); }, 0);
    }
});

EM_JS(void, StartPersist, (), {
    const state = Module.rowguardStorage;
    if (!state || !state.mounted) return;
    if (state.busy) { state.again = true; return; }
    const run = function() {
        state.busy = true;
        state.again = false;
        FS.syncfs(false, function(error) {
            state.busy = false;
            if (error) state.error = String(error.message || error);
            else state.writes++;
            // Three calls during one write set the same flag and lead to one further write.
            if (state.again) run();
        });
    };
    run();
});
// clang-format on

}  // namespace

void MountPersistentFolder(const std::string& path, std::function<void(const std::string& error)> ready) {
    ReadyHandler() = std::move(ready);
    StartMount(path.c_str());
}

void Persist() { StartPersist(); }

}  // namespace engine::web

// The mount's answer, called from the page's script.
extern "C" EMSCRIPTEN_KEEPALIVE void rowguard_storage_mounted(const char* error) {
    const std::string text = error ? error : "";
    if (!text.empty()) engine::Log::Error("storage: the save stays in memory only: {}", text);
    // Emptying the slot first makes the callback run once and lets it store a new one.
    auto handler = std::exchange(engine::web::ReadyHandler(), nullptr);
    if (handler) handler(text);
}
