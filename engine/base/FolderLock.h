#pragma once
// One process at a time in a folder: an exclusive `flock` on a lock file inside it, held from
// `TryLock` until `Unlock` or the object's end. The kernel drops the lock when the process ends
// in any way (a crash or a kill included), so a lock is never left stale. Trying never waits:
// it takes the lock, finds another process holding it, or cannot lock at all (the file cannot
// be opened, or the file system offers no locks) and says why. The holder writes its process
// id into the file so that the one turned away can name it; nothing else in the folder is
// touched. The file descriptor is not inherited by programs the holder starts. Main thread.

#include <string>

namespace engine {

class FolderLock {
public:
    enum class Result {
        Locked,       // this object holds the lock now
        HeldByOther,  // another process holds it; `holder` may name it
        Failed,       // no lock could be had either way; `error` says why
    };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Tries once to lock `path` (created when missing; its folder must exist). A lock this
    // object already holds is released first.
    Result TryLock(const std::string& path, std::string* error = nullptr);
    void Unlock();
    bool locked() const { return fd_ >= 0; }
    // The process id the holder wrote, after `HeldByOther`; 0 when the file did not say.
    long holder() const { return holder_; }

private:
    int fd_ = -1;
    long holder_ = 0;
};

}  // namespace engine
