#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Wiring.h"

namespace {

void BuildWithout(const char* what) { ROWGUARD_REQUIRE_WIRING(false, "the scene has no {}", what); }

// A piece a built scene must have is said loudly: an error line naming it and the place, once
// per place, and where faults must not pass quietly (the sanitizer builds that run the tests) the
// program stops there.
TEST(WiringTest, AMissingPieceIsAnErrorOnceAndStopsStrictBuilds) {
    if constexpr (engine::wiring::kStrict) {
        EXPECT_DEATH(BuildWithout("army spawner"),
                     "wiring: the scene has no army spawner \\(.*WiringTest.cpp");
    } else {
        std::vector<std::string> errors;
        engine::Log::SetSink([&](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Error) errors.push_back(text);
        });
        BuildWithout("army spawner");
        BuildWithout("army spawner");
        engine::Log::ResetSink();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("the scene has no army spawner"), std::string::npos);
    }
    ROWGUARD_REQUIRE_WIRING(true, "never said");
}

}  // namespace
