/*
 * Plays one path from a prepared save through the skill tab into the next battle. The save is
 * launched into the menu, skills are tapped and unlocked in turn, and each purchase is checked
 * against figures read from the save before the first one. Gold ties the steps together, since
 * what the third purchase leaves is what the fourth has to fail on.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/GameData.h"
#include "scenes/GameSetup.h"
#include "scenes/ManagerScene.h"
#include "scenes/MenuScene.h"
#include "tests/core/MenuFlowFixture.h"

namespace {

// The running game's skill tab, driven by the console's tap names: skills are bought in order
// through the game manager, and the record changes by each skill's own amount.
class SkillMenuFlowTest : public flowtest::MenuFlowTest {
protected:
    nlohmann::json Skills() { return Menu()["skills"]; }
};

TEST_F(SkillMenuFlowTest, SkillsOneTwoThreeAreBoughtInOrderIntoTheRecord) {
    // The settings below take a bare pointer into the loaded data, so a failed load has to end the
    // test here.
    ASSERT_TRUE(load) << load.Error();
    WriteSave([](rg::GameSaveData& d) {
        d.currentStageIndex = 3;
        d.isStageHandleInputGuideFinished = true;
        d.isMenuUIGuideFinished = true;
        // The first three prices plus 50 left over: 650 - 600 = 50.
        d.currentGoldCount = 100 + 200 + 300 + 50;
        d.PlayerLevelSystem.AddExp(2420);  // level 3
        d.armyOnStageIDList = {1001};
    });
    rg::ManagerSceneSettings settings;
    settings.gameData = load.data.get();
    Launch(settings);
    ASSERT_EQ(State(), rg::CurrentGameState::Menu);
    Tap("TabButton2");
    ASSERT_TRUE(Skills().is_object());
    EXPECT_EQ(Skills()["maxAppliedSkillID"], 0);

    const int addedHealth = Save().skillAddedHealth;
    const int baseHealth = Save().basementHealth;
    const float expBonus = Save().battleExpBonus;
    Tap("SkillBtn_2");
    EXPECT_EQ(Skills()["unlockShown"], false) << "skill 2 before skill 1";
    Tap("SkillBtn_1");
    Tap("SkillDetailSlot/unlockBtn");
    EXPECT_EQ(Save().skillAddedHealth, addedHealth + 3);
    Tap("SkillBtn_2");
    Tap("SkillDetailSlot/unlockBtn");
    EXPECT_EQ(Save().basementHealth, baseHealth + 150);
    Tap("SkillBtn_3");
    Tap("SkillDetailSlot/unlockBtn");
    EXPECT_FLOAT_EQ(Save().battleExpBonus, expBonus + 0.15f);
    EXPECT_EQ(Save().maxAppliedSkillID, 3);
    EXPECT_EQ(Save().currentGoldCount, 50);
    EXPECT_EQ(rg::DescribeMenu(*world)["gold"], 50);

    // Skill 4 is next in order, so only its price can hold it back: 400 against the 50 left.
    Tap("SkillBtn_4");
    EXPECT_EQ(Skills()["priceRed"], true);
    Tap("SkillDetailSlot/unlockBtn");
    EXPECT_EQ(Save().maxAppliedSkillID, 3) << "50 gold does not buy a 400 skill";
    EXPECT_EQ(Save().currentGoldCount, 50);

    // The next battle's tower stands on the bought hit points.
    Tap("TabButton1");
    Frames(30);
    Tap("startGameBtn");
    ASSERT_TRUE(Settle()) << rg::DescribeMenu(*world).dump();
    ASSERT_EQ(State(), rg::CurrentGameState::Battle) << rg::DescribeMenu(*world)["tips"];
    // Read from the running battle, not from the save.
    EXPECT_EQ(rg::DescribeState(*world)["base"]["maxHp"], baseHealth + 150);
}

}  // namespace
