#pragma once
// Checks on what a built scene must have: `ROWGUARD_REQUIRE_WIRING(condition, format, args...)`
// says at error level, once per place in the code, that a builder left something out (a stage
// without its army spawner plays on with no soldiers, which nobody would notice in a log line at
// debug level). Where a quiet fault must not pass — the sanitizer builds, GCC's and clang's,
// which run the tests and the fuzz targets, and any build with ROWGUARD_STRICT_WIRING defined —
// it then aborts, so the test that built the scene fails at the fault. A place where a missing
// piece is allowed does not use this: it says so in a comment and goes on.

#include <fmt/format.h>

#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Sanitizer.h"

namespace engine::wiring {

#if defined(ROWGUARD_STRICT_WIRING) || ROWGUARD_ADDRESS_SANITIZER
inline constexpr bool kStrict = true;
#else
inline constexpr bool kStrict = false;
#endif

// Reports a missing piece once per call site (`told` is that site's flag).
inline void Missing(bool& told, const char* file, int line, const std::string& what) {
    if (!told) Log::Error("wiring: {} ({}:{})", what, file, line);
    told = true;
    if (kStrict) std::abort();
}

}  // namespace engine::wiring

#define ROWGUARD_REQUIRE_WIRING(condition, ...)                                                          \
    do {                                                                                                 \
        if (!(condition)) {                                                                              \
            static bool rowguardWiringTold = false;                                                      \
            ::engine::wiring::Missing(rowguardWiringTold, __FILE__, __LINE__, fmt::format(__VA_ARGS__)); \
        }                                                                                                \
    } while (false)
