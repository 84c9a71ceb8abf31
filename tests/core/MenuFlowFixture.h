#pragma once
// The running game's menu driven as the automation console drives it: the game's own data
// (loaded once per test, outliving the world's teardown), taps by control name or `A/B` path
// that must go through, and the console's view of the menu.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "config/GameData.h"
#include "engine/ui/EventSystem.h"
#include "scenes/MenuScene.h"
#include "tests/core/GameFlowFixture.h"

namespace flowtest {

class MenuFlowTest : public GameFlowTest {
protected:
    rg::GameDataLoad load = rg::LoadGameData(std::nullopt);

    // Taps `name` and steps a frame; a refused tap fails the test with the reason.
    void Tap(const std::string& name) {
        std::string error;
        ASSERT_TRUE(engine::EventSystem::Ensure(*world)->Click(name, &error)) << name << ": " << error;
        Frames();
    }
    nlohmann::json Menu() { return rg::DescribeMenu(*world); }
};

}  // namespace flowtest
