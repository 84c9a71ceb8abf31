#pragma once
// The mini-game host's file system in the browser build. The files live where the local one
// keeps them (the save folder's "wx/"), but the browser's save folder is a mount of the page's
// IndexedDB storage that holds its files in memory until it is told to write them back: after
// every write, move and cloud store that succeeded, this file system asks `persist` to do so,
// before the success handler runs, so the page's storage has what the game believes is saved.
// Reads, refusals and the "no such file" answer are the local file system's. Made by the
// page's entry point and handed to the host; `persist` must outlive it.

#include <functional>

#include "platform/LocalMiniGameFileSystem.h"

namespace rg {

class WebMiniGameFileSystem final : public LocalMiniGameFileSystem {
public:
    explicit WebMiniGameFileSystem(std::function<void()> persist) : persist_(std::move(persist)) {}

    void WriteFile(WriteFileOptions options) override;
    void RenameFile(RenameFileOptions options) override;
    void CallFunction(CallFunctionOptions options) override;

private:
    // `done` with the storage written back first.
    Done Persisting(Done done);

    std::function<void()> persist_;
};

}  // namespace rg
