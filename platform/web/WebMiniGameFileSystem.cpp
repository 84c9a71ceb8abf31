/*
 * Wraps the success handlers of the operations that change files so that persist_ runs first, then
 * leaves the work itself to the local file system. Failure handlers are passed on untouched.
 */
#include "platform/web/WebMiniGameFileSystem.h"

namespace rg {

MiniGameFileSystem::Done WebMiniGameFileSystem::Persisting(Done done) {
    // Captures this, so the file system must outlive any handler still waiting to run.
    return [this, done = std::move(done)] {
        if (persist_) persist_();
        if (done) done();
    };
}

void WebMiniGameFileSystem::WriteFile(WriteFileOptions options) {
    options.success = Persisting(std::move(options.success));
    LocalMiniGameFileSystem::WriteFile(std::move(options));
}

void WebMiniGameFileSystem::RenameFile(RenameFileOptions options) {
    options.success = Persisting(std::move(options.success));
    LocalMiniGameFileSystem::RenameFile(std::move(options));
}

void WebMiniGameFileSystem::CallFunction(CallFunctionOptions options) {
    // Only a store changes a file; a fetch has nothing to write back.
    if (options.name == "setuserdata") {
        // The old handler is moved out before its slot is overwritten, so the wrapper can still
        // call it.
        Text success = std::move(options.success);
        options.success = [this, success = std::move(success)](const std::string& result) {
            if (persist_) persist_();
            if (success) success(result);
        };
    }
    LocalMiniGameFileSystem::CallFunction(std::move(options));
}

}  // namespace rg
