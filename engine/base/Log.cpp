/*
 * Sends each line that meets the minimum level first to the log file, when one is open, and then
 * to a replaceable sink. `Write` applies the level; `ToFile` skips both the level and the sink, so
 * even a Debug line sent that way reaches the file. The sink, the level and the file live in
 * function-local statics, built on first use, so logging also works during another file's static
 * initialisation. `OpenFile` and `CloseFile` change the descriptor under the mutex that file
 * writers hold.
 */
#include "engine/base/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>

namespace engine::Log {
namespace {

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warn:
            return "warn";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void DefaultSink(LogLevel level, const std::string& text) {
    std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
}

std::function<void(LogLevel, const std::string&)>& Sink() {
    static std::function<void(LogLevel, const std::string&)> sink = DefaultSink;
    return sink;
}

// The run's log file: its descriptor (-1: none) and the lock its writers share.
struct LogFile {
    std::mutex mutex;
    int fd = -1;
};
LogFile& File() {
    static LogFile file;
    return file;
}

void WriteToFile(LogLevel level, const std::string& text) {
    LogFile& file = File();
    std::lock_guard lock(file.mutex);
    // Tested under the lock, so the descriptor cannot be closed or swapped between here and the
    // write.
    if (file.fd < 0) return;
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%H:%M:%S", &local);
    // Adding 1000 and dropping the first digit pads the milliseconds to three places: 7 becomes
    // "1007", then "007".
    const std::string line = std::string(stamp) + "." + std::to_string(1000 + millis).substr(1) + " [" +
                             LevelName(level) + "] " + text + "\n";
    // One write per line: a crash or a kill never leaves half a line, and nothing waits in a buffer.
    if (::write(file.fd, line.data(), line.size()) < 0) {
        ::close(file.fd);  // a full disk: the log goes on on standard error alone
        // With -1, later lines stop at the check above instead of going to a closed number that
        // the system may have given to another file.
        file.fd = -1;
    }
}

LogLevel& MinLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}

}  // namespace

void SetSink(std::function<void(LogLevel, const std::string&)> sink) { Sink() = std::move(sink); }
void ResetSink() { Sink() = DefaultSink; }
void SetMinimumLevel(LogLevel level) { MinLevel() = level; }

// Relies on the order in which `LogLevel` declares its values: with the minimum at Warn, Info is
// dropped and Error is kept.
bool Enabled(LogLevel level) { return level >= MinLevel(); }

void Write(LogLevel level, const std::string& text) {
    if (level < MinLevel()) return;
    WriteToFile(level, text);
    Sink()(level, text);
}

void ToFile(LogLevel level, const std::string& text) { WriteToFile(level, text); }

bool OpenFile(const std::string& path, std::string* error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error) *error = "cannot open the log file '" + path + "': " + std::strerror(errno);
        return false;
    }
    LogFile& file = File();
    std::lock_guard lock(file.mutex);
    // The new file is already open by now, so a failed open returns earlier and leaves the current
    // log running.
    if (file.fd >= 0) ::close(file.fd);
    file.fd = fd;
    return true;
}

void CloseFile() {
    LogFile& file = File();
    std::lock_guard lock(file.mutex);
    if (file.fd >= 0) ::close(file.fd);
    file.fd = -1;
}

}  // namespace engine::Log
