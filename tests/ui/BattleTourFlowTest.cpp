/*
 * Plays the real game flow twice, once as a new player and once from a save that is past stage 0,
 * and checks the tour, the pause control, the music and the effects that were played. The fixture
 * launches the game on the loaded data; the tests then act through the PlayerInput events and the
 * pause key instead of a keyboard, and read the outcome from the managers and the HUD panels.
 * Saves are written before LaunchWithData, and Tour() and PauseButton() go through the game UI, so
 * they need a launched game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "board/PlayerInput.h"
#include "board/TetrisSpawner.h"
#include "common/ArmyLevelSystem.h"
#include "config/GameData.h"
#include "core/BattleState.h"
#include "core/GameManager.h"
#include "core/StageManager.h"
#include "engine/audio/Audio.h"
#include "engine/base/Time.h"
#include "engine/ui/Button.h"
#include "platform/AudioManager.h"
#include "scenes/ManagerScene.h"
#include "tests/core/GameFlowFixture.h"
#include "ui/GameUI.h"
#include "ui/NoviceGuidePanel.h"
#include "ui/Step.h"

namespace {

using rg::CurrentGameState;

// The real game with the shipped data: a new player's first battle with its tour, the pause
// button and keys around it, and the sounds the battle makes. The clips are short silences
// (the synthesised sounds are not needed to check what plays when).
class BattleTourFlowTest : public flowtest::GameFlowTest {
protected:
    // Kept as a member because LaunchWithData hands the game only a plain pointer from it, which
    // does not keep the data alive.
    rg::GameDataLoad load = rg::LoadGameData(std::nullopt);

    void LaunchWithData() {
        ASSERT_TRUE(load) << load.Error();
        // Each clip gets 800 zero samples at 8000 a second, a tenth of a second, under its real
        // name and before Launch.
        for (const auto& entry : load.data->soundDetailsListData.clips)
            world->audio().RegisterClip(entry.first, std::vector<std::int16_t>(800, 0), 8000);
        rg::ManagerSceneSettings settings;
        settings.gameData = load.data.get();
        Launch(settings);
    }
    rg::NoviceGuidePanel* Tour() const {
        return dynamic_cast<rg::NoviceGuidePanel*>(Manager()->GameUI()->tuning.NoviceGuide.Get());
    }
    // The place of the shown step in the tour's list, counted from 0; -1 when there is no tour
    // panel, no step shown, or a step the list does not hold.
    int ShownStep() const {
        const rg::Step* shown = Tour() ? Tour()->ShownStep() : nullptr;
        if (!shown) return -1;
        for (std::size_t i = 0; i < Tour()->steps.size(); ++i)
            if (Tour()->steps[i].Get() == shown) return static_cast<int>(i);
        return -1;
    }
    bool WaitForStep(int step) {
        return RunUntil([&] { return ShownStep() == step; }, 180);
    }
    // Looks through the whole effect history, so it tells that a sound was played at some point,
    // not when or how often.
    bool Heard(const std::string& name) const {
        const auto& h = rg::AudioManager::Instance()->EffectHistory();
        return std::find(h.begin(), h.end(), name) != h.end();
    }
    engine::Button& PauseButton() const { return *Manager()->GameUI()->tuning.pauseBtn.Get(); }
};

TEST_F(BattleTourFlowTest, ANewPlayersFirstBattleTeachesTheControlsThenThePauseWorks) {
    LaunchWithData();
    ASSERT_EQ(State(), CurrentGameState::Battle);
    ASSERT_EQ(Manager()->stageIndexLoaded, 0);
    EXPECT_EQ(world->audio().musicClip(), "menu_music") << "stage 0 keeps the menu music";
    ASSERT_NE(Tour(), nullptr);
    EXPECT_TRUE(Tour()->IsShown());
    EXPECT_TRUE(Manager()->isGuidingTetrisInput);
    EXPECT_FALSE(PauseButton().interactable);

    ASSERT_TRUE(WaitForStep(0));
    ASSERT_NE(rg::TetrisSpawner::Instance(), nullptr);
    // The inputs below need a current piece to act on.
    ASSERT_TRUE(RunUntil([] { return rg::TetrisSpawner::Instance()->CurrentTetris() != nullptr; }, 120));
    EXPECT_FALSE(Manager()->GameUI()->OnPauseKey()) << "the key obeys the disabled button";
    EXPECT_EQ(State(), CurrentGameState::Battle);

    rg::PlayerInput::onRotate.Invoke();  // not what step 0 teaches
    // Gives the tour a second to move on, so that a step still at 0 shows the rotation was ignored
    // and not merely handled late.
    Seconds(1.0f);
    EXPECT_EQ(ShownStep(), 0);
    rg::PlayerInput::onMoveLeft.Invoke();
    ASSERT_TRUE(WaitForStep(1));
    rg::PlayerInput::onMoveRight.Invoke();
    ASSERT_TRUE(WaitForStep(2));
    rg::PlayerInput::onRotate.Invoke();
    ASSERT_TRUE(WaitForStep(3));
    // The last step ends the tour inside this call: no frame runs before the checks below.
    rg::PlayerInput::onDrop.Invoke();
    EXPECT_FALSE(Tour()->IsShown());
    EXPECT_TRUE(Save().isStageHandleInputGuideFinished);
    EXPECT_FALSE(Manager()->isGuidingTetrisInput);
    EXPECT_FALSE(PauseButton().interactable) << "enabled again only once the battle state is left";
    EXPECT_TRUE(Heard("MoveTetris"));
    EXPECT_TRUE(Heard("DropTetris"));

    // The first level-up leaves the battle state; coming back, pause works by button and key.
    rg::StageManager::Instance()->levelSystem.AddExp(1000);
    ASSERT_EQ(State(), CurrentGameState::PowerUp);
    EXPECT_TRUE(Heard("ShowPowerUp"));
    Manager()->ChangeState<rg::BattleState>();
    ASSERT_EQ(State(), CurrentGameState::Battle);
    EXPECT_TRUE(PauseButton().interactable);
    EXPECT_FALSE(Tour()->IsShown()) << "a finished tour does not come back";

    std::string why;
    ASSERT_TRUE(Manager()->GameUI()->OnPauseKey(&why)) << why;
    EXPECT_EQ(State(), CurrentGameState::Pause);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_TRUE(world->audio().IsMusicPaused());
    // The second press comes some frames into the pause, with game time standing still, not in the
    // frame that began it.
    Frames(10);
    ASSERT_TRUE(Manager()->GameUI()->OnPauseKey(&why)) << why;  // the same key continues
    EXPECT_EQ(State(), CurrentGameState::Battle);
    EXPECT_FALSE(world->audio().IsMusicPaused());
    EXPECT_TRUE(Heard("BtnClick"));
}

TEST_F(BattleTourFlowTest, APlayerPastStageZeroNeverSeesTheTour) {
    // Both guides are marked finished, and the one army on the stage has its level entry too. The
    // save is in place before the launch, which then ends in the menu and not in a battle.
    WriteSave([](rg::GameSaveData& save) {
        save.currentStageIndex = 2;
        save.isStageHandleInputGuideFinished = true;
        save.isMenuUIGuideFinished = true;
        save.armyOnStageIDList = {1001};
        save.armyLevelDict[1001] = std::make_shared<rg::ArmyLevelSystem>(1);
    });
    LaunchWithData();
    ASSERT_EQ(State(), CurrentGameState::Menu);
    EXPECT_EQ(world->audio().musicClip(), "menu_music");
    Loader()->LoadStage(1);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(State(), CurrentGameState::Battle);
    EXPECT_EQ(world->audio().musicClip(), "battle_music");
    // Leaves the tour time to appear before its absence is checked.
    Seconds(2.0f);
    EXPECT_FALSE(Tour()->IsShown());
    EXPECT_TRUE(PauseButton().interactable);
    EXPECT_TRUE(Manager()->GameUI()->OnPauseKey());
    EXPECT_EQ(State(), CurrentGameState::Pause);
}

}  // namespace
