#pragma once
// A headless run of the real game for the flow tests: a private save folder, a test clock, a
// world with the game's four scenes registered, and helpers to write a save before launching,
// step frames and game seconds, and wait for the flow to settle.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "common/GameSaveData.h"
#include "core/GameManager.h"
#include "core/LevelLoader.h"
#include "engine/base/Paths.h"
#include "engine/base/TempFolder.h"
#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "progression/Clock.h"
#include "progression/SaveJson.h"
#include "scenes/ManagerScene.h"
#include "scenes/SplashScene.h"

namespace flowtest {

class GameFlowTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        folder = engine::TempFolder("flow");
        ASSERT_TRUE(folder.ok()) << folder.error();
        dir = folder.Slashed();
        engine::Paths::SetPersistentDataPath(dir);
        world = std::make_unique<engine::World>();
    }
    void TearDown() override {
        world.reset();
        engine::Paths::SetPersistentDataPath("");
        folder.Remove();
    }

    // Writes a local save file made from a new record changed by `edit`.
    void WriteSave(const std::function<void(rg::GameSaveData&)>& edit) {
        rg::GameSaveData record;
        edit(record);
        std::filesystem::create_directories(dir + "SaveData");
        std::ofstream(dir + "SaveDatadata.json") << rg::SaveJson::ToJson(record);
    }
    // The local save file as written last, or null.
    std::unique_ptr<rg::GameSaveData> ReadSave() const {
        std::ifstream in(dir + "SaveDatadata.json");
        if (!in) return nullptr;
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return rg::SaveJson::FromJson(text);
    }

    // Registers the scenes, loads the splash scene and steps until the first transition is over.
    void Launch(const rg::ManagerSceneSettings& settings = {}) {
        rg::RegisterGameScenes(*world, settings);
        world->scenes().LoadSceneAsync(rg::kSplashSceneName);
        ASSERT_TRUE(RunUntil([this] { return Manager() && Manager()->HasStartedGame(); }, 60))
            << "start-up never ran";
        ASSERT_TRUE(Settle());
    }
    // Steps until no scene transition runs.
    bool Settle(int maxFrames = 600) {
        return RunUntil([this] { return Loader() && Loader()->RunningTransitions() == 0; }, maxFrames);
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) world->Step(kFrame);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame))); }
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frames();
        }
        return done();
    }

    rg::GameManager* Manager() const { return rg::GameManager::Instance(); }
    rg::LevelLoader* Loader() const { return Manager() ? Manager()->StageLoader : nullptr; }
    rg::GameSaveData& Save() const { return *Manager()->SavedData(); }
    rg::CurrentGameState State() const {
        return Manager() ? Manager()->currentGameState : rg::CurrentGameState::None;
    }
    bool SceneLoaded(const char* name) const { return world->scenes().GetSceneByName(name) != nullptr; }

    engine::TempFolder folder;
    std::string dir;
    rg::TestClock clock;
    std::unique_ptr<engine::World> world;
};

}  // namespace flowtest
