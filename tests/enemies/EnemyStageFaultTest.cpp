// A battle whose stage has no waves, in the real game flow: the player is sent back to the
// menu and told so on its tips line.

#include <memory>
#include <optional>

#include "common/ArmyLevelSystem.h"
#include "config/GameData.h"
#include "enemies/EnemySpawner.h"
#include "engine/ui/Text.h"
#include "tests/core/GameFlowFixture.h"
#include "ui/MenuUI.h"
#include "ui/TipsUI.h"

namespace flowtest {
namespace {

TEST_F(GameFlowTest, StageWithoutWavesGoesBackToTheMenuWithATip) {
    rg::GameDataLoad load = rg::LoadGameData(std::nullopt);
    ASSERT_TRUE(load) << load.Error();
    WriteSave([](rg::GameSaveData& s) {
        s.currentStageIndex = 4;
        s.isMenuUIGuideFinished = true;
        s.isStageHandleInputGuideFinished = true;
        s.armyLevelDict[1001] = std::make_shared<rg::ArmyLevelSystem>(1);
        s.armyOnStageIDList = {1001};
    });
    rg::ManagerSceneSettings settings;
    settings.gameData = load.data.get();
    Launch(settings);
    ASSERT_EQ(State(), rg::CurrentGameState::Menu);

    Loader()->LoadStage(99);
    Frames(5);
    ASSERT_TRUE(RunUntil(
        [this] {
            return State() == rg::CurrentGameState::Menu && Loader()->RunningTransitions() == 0 &&
                   SceneLoaded("Menu");
        },
        1200));
    EXPECT_FALSE(SceneLoaded("Stage"));
    rg::MenuUI* menu = Manager()->MenuUI();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->tipsUI.Get(), nullptr);
    EXPECT_EQ(menu->tipsUI->tipsText->text, rg::EnemySpawner::StageDataFaultTip);
}

}  // namespace
}  // namespace flowtest
