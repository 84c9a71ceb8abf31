#pragma once
// What every fuzz target shares: a quiet log (the readers warn about every fault they skip,
// which would drown the fuzzer's own lines) and a check that stops the run on a broken promise,
// so that libFuzzer keeps the input as a finding.

#include <cstdio>
#include <cstdlib>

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

}  // namespace rg::fuzz
