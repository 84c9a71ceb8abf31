#include <gtest/gtest.h>

#include <string>

#include "config/GameData.h"
#include "core/GameManager.h"
#include "engine/ui/EventSystem.h"
#include "scenes/GameSetup.h"
#include "scenes/ManagerScene.h"
#include "scenes/MenuScene.h"
#include "tests/core/GameFlowFixture.h"

namespace {

// The menu tour of a player who has just won stage 0, driven by the console's tap names: each
// taught tap moves it one step, the mask keeps other controls out of reach, skill 1 is bought
// in it, and once it is finished (or the app was hidden during it) the menu shows no tour.
class MenuTourFlowTest : public flowtest::GameFlowTest {
protected:
    rg::GameDataLoad load = rg::LoadGameData(std::nullopt);  // outlives the world's teardown

    bool Tap(const std::string& name) {
        const bool ok = engine::EventSystem::Ensure(*world)->Click(name, nullptr);
        Frames();
        return ok;
    }
    nlohmann::json Guide() { return rg::DescribeState(*world)["guide"]; }
    // Waits out the step's delay; the tour then waits for `eventName` at `step`.
    void ExpectStep(int step, const std::string& eventName) {
        Frames(90);
        const nlohmann::json guide = Guide();
        ASSERT_TRUE(guide.is_object()) << "no tour at step " << step;
        EXPECT_EQ(guide["tour"], "menu");
        EXPECT_EQ(guide["step"], step);
        EXPECT_EQ(guide["waitsFor"], eventName);
        EXPECT_EQ(guide["pending"], false);
    }
    // Into a battle of stage 1 and back, as a player comes back to the menu.
    void EnterMenuAgain() {
        Loader()->LoadStage(1);
        ASSERT_TRUE(Settle());
        ASSERT_EQ(State(), rg::CurrentGameState::Battle);
        Loader()->LoadMenu();
        ASSERT_TRUE(Settle());
        ASSERT_EQ(State(), rg::CurrentGameState::Menu);
    }
    void LaunchAfterStage0(rg::PlatformType platform = rg::PlatformType::Android) {
        ASSERT_TRUE(load) << load.Error();
        WriteSave([](rg::GameSaveData& d) {
            d.currentStageIndex = 1;
            d.isStageHandleInputGuideFinished = true;
            d.isMenuUIGuideFinished = false;
        });
        rg::ManagerSceneSettings settings;
        settings.gameData = load.data.get();
        settings.platformType = platform;
        Launch(settings);
        ASSERT_EQ(State(), rg::CurrentGameState::Menu);
        ASSERT_TRUE(Manager()->isGuidingMenuUI);
    }
};

TEST_F(MenuTourFlowTest, EachTaughtTapMovesTheTourOneStepAndSkillOneIsBoughtInIt) {
    LaunchAfterStage0();
    const rg::Skill& first = load.data->skillTreeDataSO.skills.front();
    ASSERT_LE(first.requiredLevel, Save().PlayerLevelSystem.GetCurrentLevel())
        << "skill 1 needs no more levels";
    ASSERT_LE(first.requiredGoldCount, Save().currentGoldCount) << "a new player can pay for skill 1";

    ExpectStep(0, "ClickBottomArmyBtn");
    EXPECT_FALSE(Tap("TabButton2")) << "the mask keeps untaught controls out of reach";
    EXPECT_FALSE(Tap("startGameBtn"));
    EXPECT_EQ(Guide()["step"], 0);

    ASSERT_TRUE(Tap("TabButton0"));
    ExpectStep(1, "GuideArmy");
    ASSERT_TRUE(Tap("TabButton1"));
    ExpectStep(2, "EnterSkilPanel");
    // The skill tab raises its own event and the battle tab's: one step only.
    ASSERT_TRUE(Tap("TabButton2"));
    ExpectStep(3, "ClickFirstSkillBtn");
    ASSERT_TRUE(Tap("SkillBtn_1"));
    ExpectStep(4, "ClickSkillDetailBtn");
    const int gold = Save().currentGoldCount;
    ASSERT_TRUE(Tap("SkillDetailSlot/unlockBtn"));

    EXPECT_TRUE(Guide().is_null());
    EXPECT_TRUE(Save().isMenuUIGuideFinished);
    EXPECT_FALSE(Manager()->isGuidingMenuUI);
    EXPECT_EQ(Save().maxAppliedSkillID, 1);
    EXPECT_EQ(Save().currentGoldCount, gold - first.requiredGoldCount);

    // The next menu entry, after a battle, shows no tour.
    EnterMenuAgain();
    ASSERT_TRUE(Settle());
    Frames(90);
    EXPECT_TRUE(Guide().is_null());
    EXPECT_FALSE(Manager()->isGuidingMenuUI);
}

TEST_F(MenuTourFlowTest, HidingTheAppDuringTheTourFinishesItForTheNextMenuEntry) {
    // A first launch on the mini-game platform (its own save): stage 0, then the menu.
    rg::ManagerSceneSettings settings;
    settings.gameData = load.data.get();
    settings.platformType = rg::PlatformType::WX;
    Launch(settings);
    ASSERT_EQ(State(), rg::CurrentGameState::Battle);
    Save().currentStageIndex = 1;
    Save().isStageHandleInputGuideFinished = true;
    Loader()->LoadMenu();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Manager()->isGuidingMenuUI);
    ExpectStep(0, "ClickBottomArmyBtn");
    ASSERT_TRUE(Tap("TabButton0"));
    ExpectStep(1, "GuideArmy");
    rg::NotifyAppHidden(*world, "blur");
    EXPECT_TRUE(Guide().is_null());
    EXPECT_TRUE(Save().isMenuUIGuideFinished);

    EnterMenuAgain();
    Frames(90);
    EXPECT_TRUE(Guide().is_null());
    EXPECT_TRUE(Tap("TabButton2")) << "nothing is masked any more";
}

TEST_F(MenuTourFlowTest, AnUnfinishedTourStartsAgainAtItsFirstStepAndPassesOverAControlThatIsGone) {
    // Skill 1 was bought before the tour reached it: its card has no unlock button to teach.
    ASSERT_TRUE(load) << load.Error();
    WriteSave([](rg::GameSaveData& d) {
        d.currentStageIndex = 1;
        d.isStageHandleInputGuideFinished = true;
        d.isMenuUIGuideFinished = false;
        d.maxAppliedSkillID = 1;
    });
    rg::ManagerSceneSettings settings;
    settings.gameData = load.data.get();
    Launch(settings);
    ExpectStep(0, "ClickBottomArmyBtn");
    ASSERT_TRUE(Tap("TabButton0"));
    ExpectStep(1, "GuideArmy");

    EnterMenuAgain();
    ExpectStep(0, "ClickBottomArmyBtn");
    for (const char* tap : {"TabButton0", "TabButton1", "TabButton2", "SkillBtn_1"}) {
        ASSERT_TRUE(Tap(tap)) << tap;
        Frames(90);
    }
    EXPECT_TRUE(Guide().is_null()) << "the tour ends instead of waiting for a hidden button";
    EXPECT_TRUE(Save().isMenuUIGuideFinished);
    EXPECT_EQ(Save().maxAppliedSkillID, 1);
}

}  // namespace
