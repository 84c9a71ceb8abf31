#include "engine/base/FolderLock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace engine {
namespace {

bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// The process id at the start of the file, 0 when there is none.
long ReadHolder(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    long pid = 0;
    auto [end, error] = std::from_chars(text, text + n, pid);
    return error == std::errc() && pid > 0 ? pid : 0;
}

}  // namespace

FolderLock::~FolderLock() { Unlock(); }

void FolderLock::Unlock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the flock
    fd_ = -1;
}

FolderLock::Result FolderLock::TryLock(const std::string& path, std::string* error) {
    Unlock();
    holder_ = 0;
    // Without blocking, so that a FIFO planted at the path cannot stall the start; a symbolic
    // link is not followed, so the process id is never written somewhere else.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        Fail(error, fmt::format("cannot open {}: {}", path, std::strerror(errno)));
        return Result::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        Fail(error, fmt::format("not a regular file: {}", path));
        return Result::Failed;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int why = errno;
        if (why == EWOULDBLOCK) holder_ = ReadHolder(fd);
        ::close(fd);
        if (why == EWOULDBLOCK) return Result::HeldByOther;
        Fail(error, fmt::format("cannot lock {}: {}", path, std::strerror(why)));
        return Result::Failed;
    }
    fd_ = fd;
    // Only the holder writes, so the one turned away reads a whole number or an empty file.
    const std::string pid = fmt::format("{}\n", static_cast<long>(::getpid()));
    if (::ftruncate(fd, 0) != 0 ||
        ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        // The lock holds all the same; only the name of its holder is missing.
    }
    return Result::Locked;
}

}  // namespace engine
