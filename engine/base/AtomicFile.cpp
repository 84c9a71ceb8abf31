#include "engine/base/AtomicFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>

#include "engine/base/Log.h"

namespace engine {
namespace {

bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

std::string Reason(const char* step, const std::string& path) {
    return fmt::format("{} {}: {}", step, path, std::strerror(errno));
}

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Unique within the process and across processes sharing the folder.
std::string TemporaryName(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return fmt::format("{}.tmp-{}-{}", path, static_cast<long>(getpid()), counter.fetch_add(1));
}

// The writer's process id in `name` when it is a temporary name of file `base`: "<base>.tmp-PID-N".
std::optional<long> WriterOf(std::string_view name, std::string_view base) {
    const std::string prefix = std::string(base) + ".tmp-";
    if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
    name.remove_prefix(prefix.size());
    long pid = 0;
    unsigned long n = 0;
    auto [dash, pidError] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (pidError != std::errc() || pid <= 0 || dash == name.data() + name.size() || *dash != '-')
        return std::nullopt;
    auto [end, nError] = std::from_chars(dash + 1, name.data() + name.size(), n);
    if (nError != std::errc() || end != name.data() + name.size() || end == dash + 1) return std::nullopt;
    return pid;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

bool AtomicFile::Write(const std::string& path, std::string_view contents, std::string* error) {
    if (path.empty() || path.back() == '/') return Fail(error, fmt::format("not a file path: '{}'", path));
    const std::string temporary = TemporaryName(path);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, Reason("cannot create", temporary));

    std::string reason;
    if (!WriteAll(fd, contents))
        reason = Reason("cannot write", temporary);
    else if (::fsync(fd) != 0)
        reason = Reason("cannot flush", temporary);
    if (::close(fd) != 0 && reason.empty()) reason = Reason("cannot close", temporary);
    if (reason.empty() && ::rename(temporary.c_str(), path.c_str()) != 0)
        reason = Reason("cannot replace", path);
    if (!reason.empty()) {
        ::unlink(temporary.c_str());
        return Fail(error, std::move(reason));
    }

    // The rename is only durable once the folder itself reaches the disk. The new content is
    // in place by now, so a failure here is reported but does not undo the write.
    const std::string folder = FolderOf(path);
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0 || ::fsync(dirFd) != 0) Log::Warn("{}", Reason("cannot flush folder", folder));
    if (dirFd >= 0) ::close(dirFd);
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::string& path, std::string* error) {
    // Opened without blocking, so that a FIFO or a device at the path cannot stall the caller
    // before its type is checked; reads of a regular file never block anyway.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Fail(error, Reason("cannot open", path));
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        Fail(error, fmt::format("not a regular file: {}", path));
        ::close(fd);
        return std::nullopt;
    }
    std::string out;
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(error, Reason("cannot read", path));
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

std::optional<std::string> AtomicFile::SpecialFileAt(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // A link to nowhere opens as a new file; a path that cannot be looked at is left to the open.
        return std::nullopt;
    }
    if (S_ISREG(info.st_mode)) return std::nullopt;
    if (S_ISDIR(info.st_mode)) return std::string("a folder");
    if (S_ISFIFO(info.st_mode)) return std::string("a FIFO");
    if (S_ISSOCK(info.st_mode)) return std::string("a socket");
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return std::string("a device");
    return std::string("not a regular file");
}

int AtomicFile::RemoveStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    const std::string folder = FolderOf(path);
    const std::string base = fs::path(path).filename().string();
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::optional<long> writer = WriterOf(name, base);
        if (!writer || *writer == static_cast<long>(::getpid())) continue;
        // Only a process that is certainly gone: "no such process", not "not yours to signal".
        if (::kill(static_cast<pid_t>(*writer), 0) == 0 || errno != ESRCH) continue;
        std::error_code kindError;
        if (!it->is_regular_file(kindError)) continue;
        if (fs::remove(it->path(), kindError)) {
            ++removed;
            Log::Info("removed {}, left by a save that did not finish", it->path().string());
        }
    }
    return removed;
}

std::string AtomicFile::AsideName(const std::string& path, std::string_view tag) {
    const std::string base = fmt::format("{}.{}-{}", path, tag, static_cast<long long>(std::time(nullptr)));
    std::string name = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(name, ec)); ++n)
        name = fmt::format("{}-{}", base, n);
    return name;
}

}  // namespace engine
