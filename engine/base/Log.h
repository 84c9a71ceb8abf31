#pragma once
// The debug log. Lines go to standard error with a level prefix; tests can capture them. The app
// also keeps each run's lines in a file (`OpenFile`), each with its time, written through at once
// so that a crash leaves everything said before it. Lines may come from any thread. Secrets are
// never passed here.

#include <fmt/format.h>

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Warn, Error };

namespace Log {
// Where lines go; the default writes "[level] text" to standard error.
void SetSink(std::function<void(LogLevel, const std::string&)> sink);
void ResetSink();
void SetMinimumLevel(LogLevel level);
void Write(LogLevel level, const std::string& text);
// Copies every line kept from now on to the end of the file at `path` as well (made when
// missing); false with the reason in `error` when it cannot be opened.
bool OpenFile(const std::string& path, std::string* error = nullptr);
// Stops copying lines into the file and closes it.
void CloseFile();
// Writes a line to the file alone (what the app tells the player on standard error itself, or
// only the log needs); nothing without a file.
void ToFile(LogLevel level, const std::string& text);
// Whether lines of this level are kept (checked before formatting, so quiet levels cost nothing).
bool Enabled(LogLevel level);

template <class... Args>
void Debug(fmt::format_string<Args...> f, Args&&... args) {
    if (Enabled(LogLevel::Debug)) Write(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Info(fmt::format_string<Args...> f, Args&&... args) {
    if (Enabled(LogLevel::Info)) Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Warn(fmt::format_string<Args...> f, Args&&... args) {
    if (Enabled(LogLevel::Warn)) Write(LogLevel::Warn, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Error(fmt::format_string<Args...> f, Args&&... args) {
    if (Enabled(LogLevel::Error)) Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
}
}  // namespace Log

}  // namespace engine
