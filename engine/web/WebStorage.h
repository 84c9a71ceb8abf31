#pragma once
// The page's lasting storage (browser build only): a folder of the in-memory file system
// mounted on the browser's IndexedDB (emscripten's IDBFS). Files written under it stay in
// memory until `Persist` writes the folder back; the browser keeps it across reloads. The
// page's entry point mounts the folder once, before the game starts, and calls `Persist`
// after each save and when the page is hidden or left. Main thread only.
//
// The page can watch the writes: `Module.rowguardStorage` holds `writes` (write-backs done),
// `busy` (one is under way), `error` (the last failure's text, or null).

#include <functional>
#include <string>

namespace engine::web {

// Mounts `path` on IndexedDB and reads back what it held; `ready` runs once that is done,
// on a later turn of the page, with an empty error or the reason the storage is unusable (the
// folder is then memory only: the game runs, and the page says that nothing will last).
void MountPersistentFolder(const std::string& path, std::function<void(const std::string& error)> ready);

// Writes the mounted folder back to IndexedDB. A call while a write-back runs queues one more
// after it (calls in between fold into that one), so the last state always reaches the disk.
void Persist();

}  // namespace engine::web
