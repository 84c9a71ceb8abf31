#pragma once
// What every fuzz target shares: a quiet log (the readers warn about every fault they skip,
// which would drown the fuzzer's own lines) and a check that stops the run on a broken promise,
// so that libFuzzer keeps the input as a finding.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/TempFolder.h"

namespace rg::fuzz {

inline void SilenceLog() {
    engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
}

inline void Check(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
    std::abort();
}

// A fresh folder in the temporary folder for a target's files, removed with everything in it
// at exit; `path` ends with a slash.
struct ScratchFolder {
    engine::TempFolder folder;
    std::string path;
    explicit ScratchFolder(const char* name) : folder(std::string("fuzz-") + name) {
        Check(folder.ok(), "a scratch folder can be made");
        path = folder.Slashed();
    }
};

}  // namespace rg::fuzz
