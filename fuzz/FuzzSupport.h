#pragma once
// What every fuzz target shares: a quiet log (the readers warn about every fault they skip,
// which would drown the fuzzer's own lines) and a check that stops the run on a broken promise,
// so that libFuzzer keeps the input as a finding.

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"

namespace rg::fuzz {

inline void SilenceLog() {
    engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
}

inline void Check(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
    std::abort();
}

// A fresh folder under /tmp for a target's files, removed with everything in it at exit;
// `path` ends with a slash.
struct ScratchFolder {
    std::string path;
    explicit ScratchFolder(const char* name) {
        std::string pattern = std::string("/tmp/rowguard-fuzz-") + name + "-XXXXXX";
        Check(mkdtemp(pattern.data()) != nullptr, "a scratch folder can be made");
        path = pattern + "/";
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
};

}  // namespace rg::fuzz
