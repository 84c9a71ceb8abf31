#include "engine/base/Log.h"

#include <cstdio>

namespace engine::Log {
namespace {

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warn: return "warn";
        case LogLevel::Error: return "error";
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

LogLevel& MinLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}

}  // namespace

void SetSink(std::function<void(LogLevel, const std::string&)> sink) { Sink() = std::move(sink); }
void ResetSink() { Sink() = DefaultSink; }
void SetMinimumLevel(LogLevel level) { MinLevel() = level; }

bool Enabled(LogLevel level) { return level >= MinLevel(); }

void Write(LogLevel level, const std::string& text) {
    if (level < MinLevel()) return;
    Sink()(level, text);
}

}  // namespace engine::Log
