#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "config/GameData.h"
#include "core/GameManager.h"
#include "core/StageManager.h"
#include "enemies/EnemySpawner.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Text.h"
#include "scenes/ManagerScene.h"
#include "tests/core/GameFlowFixture.h"
#include "ui/GameUI.h"
#include "ui/StatisticUI.h"

namespace {

// A new player's first battle with the shipped data: the result panel and the stage record
// count the waves the stage's spawner really started.
class StageWavesFlowTest : public flowtest::GameFlowTest {
protected:
    rg::GameDataLoad load = rg::LoadGameData(std::nullopt);  // outlives the world's teardown
};

// Won or lost, the result names as many days as the HUD's day counter showed ("第2/3天":
// two days); the stage record counts a lost battle's last wave as not beaten.
TEST_F(StageWavesFlowTest, TheResultCountsTheDaysAsTheHudDid) {
    ASSERT_TRUE(load) << load.Error();
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        if (!won) {
            world = std::make_unique<engine::World>();
            std::filesystem::remove(dir + "SaveDatadata.json");
        }
        rg::ManagerSceneSettings settings;
        settings.gameData = load.data.get();
        Launch(settings);
        ASSERT_EQ(State(), rg::CurrentGameState::Battle);

        ASSERT_TRUE(RunUntil(
            [] { return rg::EnemySpawner::Instance() && rg::EnemySpawner::Instance()->CurrentWave() >= 2; },
            60 * 120));
        const int started = rg::EnemySpawner::Instance()->CurrentWave();
        EXPECT_EQ(Manager()->links.currentWave(), started);
        const std::string day = Manager()->GameUI()->ConsoleState()["wave"];
        EXPECT_EQ(day, "第" + std::to_string(started) + "/3天");

        world->notifications().PostNotification(won ? "EnemiesAllDie" : "MyBaseDown");
        ASSERT_EQ(State(), won ? rg::CurrentGameState::Success : rg::CurrentGameState::Fail);
        Seconds(2.5f);
        const std::string& text = Manager()->GameUI()->tuning.statisticUI->statisticContentText->text;
        EXPECT_NE(text.find("经过<color=red>" + std::to_string(started) + "</color>天"), std::string::npos)
            << text;
        std::unique_ptr<rg::GameSaveData> written = ReadSave();
        ASSERT_NE(written, nullptr);
        EXPECT_EQ(written->stageHighestRecordDict.at(0), won ? started : started - 1);
    }
}

}  // namespace
