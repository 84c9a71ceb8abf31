/*
 * Plays one continuous session of the army menu in a headless game, from a hand-written save to
 * the soldiers of the following battle. The steps share one world and one purse, so each expected
 * gold amount, level and stage list follows from the taps before it and the order can't be changed
 * freely. Taps go in by name, results come back as JSON, and the save record and the spawner are
 * read at the end to show that the menu's changes reached both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "army/ArmySpawner.h"
#include "config/GameData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/SaveJson.h"
#include "progression/screens/PlayerLevelUI.h"
#include "scenes/GameSetup.h"
#include "scenes/ManagerScene.h"
#include "scenes/MenuScene.h"
#include "tests/core/MenuFlowFixture.h"
#include "ui/MenuUI.h"

namespace {

// The running game's menu after the first win, driven by the names the automation console taps
// and read through the console's menu view: unlock, put on stage, replace, level up, and the
// next battle's soldiers.
class ArmyMenuFlowTest : public flowtest::MenuFlowTest {
protected:
    // Searches a named copy of the menu view, which keeps the cards alive during the loop. An id
    // that isn't listed gives a JSON null, and indexing that null yields null again, so a missing
    // card fails the caller's comparison instead of throwing.
    nlohmann::json CardOf(int id) {
        const nlohmann::json menu = Menu();
        for (const nlohmann::json& card : menu["cards"])
            if (card["armyID"] == id) return card;
        return nullptr;
    }
};

TEST_F(ArmyMenuFlowTest, TheArmyTabUnlocksDeploysReplacesAndLevelsCardsForTheNextBattle) {
    ASSERT_TRUE(load) << load.Error();
    WriteSave([](rg::GameSaveData& d) {
        d.currentStageIndex = 1;
        d.isStageHandleInputGuideFinished = true;
        d.isMenuUIGuideFinished = true;
        d.currentGoldCount = 600;
        // These 2420 points are what the checks after launch read back as level 3 with the bar at
        // 0.42.
        d.PlayerLevelSystem.AddExp(2420);
        d.armyLevelDict[1001] = std::make_shared<rg::ArmyLevelSystem>(1);
        d.armyOnStageIDList = {1001};
        // Fragments paid into two cards by earlier rewards.
        d.armyLevelDict[1002] = std::make_shared<rg::ArmyLevelSystem>(0);
        // One fragment on a level 0 card makes it ready to unlock, while 1004, which gets no entry
        // here, shows as locked.
        d.armyLevelDict[1002]->AddExp(1);
        d.armyLevelDict[1003] = std::make_shared<rg::ArmyLevelSystem>(1);
        // The three fragments don't raise the level by themselves: the card stays at 1 until the
        // paid tap below uses them up and leaves its experience at 0.
        d.armyLevelDict[1003]->AddExp(3);
    });
    rg::ManagerSceneSettings settings;
    settings.gameData = load.data.get();
    Launch(settings);
    ASSERT_EQ(State(), rg::CurrentGameState::Menu);
    EXPECT_EQ(Menu()["tab"], 1);
    EXPECT_EQ(Menu()["playerLevel"], 3);
    // The top bar's level display beside stamina and gold.
    const auto* level = dynamic_cast<const rg::PlayerLevelUI*>(Manager()->MenuUI()->playerLevelUI.Get());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->levelText->text, "3");
    EXPECT_FLOAT_EQ(level->slider->fillAmount, 0.42f);
    EXPECT_EQ(Menu()["detail"], nullptr);

    Tap("TabButton0");
    EXPECT_EQ(Menu()["tab"], 0);
    EXPECT_EQ(CardOf(1001)["box"], "applied");
    EXPECT_EQ(CardOf(1001)["level"], 1);
    EXPECT_EQ(CardOf(1004)["state"], "LockState");
    EXPECT_EQ(CardOf(1002)["state"], "WaitingForUnlockState");

    // Unlock 1002 for 100 gold and put it on stage.
    Tap("ArmyCardSlot_1002/SelfBtn");
    // On the slot this button opens the detail panel, and the button of the same name inside
    // ArmyDetail does the buying.
    Tap("ArmyCardSlot_1002/levelUpBtn");
    EXPECT_EQ(Menu()["detail"]["price"], 100);
    EXPECT_EQ(Menu()["detail"]["priceRed"], false);
    Tap("ArmyDetail/levelUpBtn");
    EXPECT_EQ(Menu()["gold"], 500);
    EXPECT_EQ(Menu()["detail"]["level"], 1);
    // The level-up animation lies over the detail panel, so it is closed first and the panel under
    // it second.
    Tap("ArmyCardLevelUpUI/closeBtn");
    Tap("ArmyDetail/closeBtn");
    EXPECT_EQ(Menu()["detail"], nullptr);
    Tap("ArmyCardSlot_1002/SelfBtn");
    Tap("ArmyCardSlot_1002/useBtn");
    EXPECT_EQ(Menu()["onStage"], nlohmann::json({1001, 1002}));

    // Level 1003 up to the animation, which closes by itself.
    Tap("ArmyCardSlot_1003/SelfBtn");
    Tap("ArmyCardSlot_1003/levelUpBtn");
    EXPECT_EQ(Menu()["detail"]["price"], 400);
    Tap("ArmyDetail/levelUpBtn");
    EXPECT_EQ(Menu()["gold"], 100);
    // After 600 - 100 - 400 the purse holds 100, short of the next 900, so the price turns red at
    // once.
    EXPECT_EQ(Menu()["detail"]["priceRed"], true) << "level 3 costs 900";
    const nlohmann::json effects = rg::DescribeState(*world)["audio"]["effects"];
    EXPECT_NE(std::find(effects.begin(), effects.end(), "ShowPowerUp"), effects.end()) << effects;
    Seconds(2.5f);
    // Both are short now, no fragments left and 100 gold against 900, so the tip shown tells which
    // of the two is tested first.
    Tap("ArmyDetail/levelUpBtn");
    EXPECT_EQ(Menu()["tips"], "碎片不足，无法升级") << "fragments are checked before gold";
    EXPECT_EQ(Menu()["gold"], 100);
    Tap("ArmyDetail/closeBtn");
    EXPECT_EQ(CardOf(1003)["level"], 2);

    // Replace 1001 by 1003 through the wobble.
    Tap("ArmyCardSlot_1003/SelfBtn");
    Tap("ArmyCardSlot_1003/useBtn");
    // With two cards on stage there is no free place, so using a third puts both into the waiting
    // state, and the one tapped next leaves.
    EXPECT_EQ(CardOf(1001)["state"], "WaitingForRemoveState");
    EXPECT_EQ(CardOf(1002)["state"], "WaitingForRemoveState");
    Tap("ArmyCardSlot_1001/SelfBtn");
    // 1003 goes to the end of the list and doesn't take over the first place that 1001 had.
    EXPECT_EQ(Menu()["onStage"], nlohmann::json({1002, 1003}));
    EXPECT_EQ(CardOf(1001)["box"], "unApplied");

    // The record holds exactly the purchases, and every card the panel showed.
    const std::string saved = rg::SaveJson::ToJson(Save());
    EXPECT_NE(saved.find("\"currentGoldCount\":100,"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"armyLevelDict\":{\"1001\":{\"currentLevel\":1,\"currentExp\":0},"
                         "\"1002\":{\"currentLevel\":1,\"currentExp\":0},"
                         "\"1003\":{\"currentLevel\":2,\"currentExp\":0},"
                         "\"1004\":{\"currentLevel\":0,\"currentExp\":0},"
                         "\"1005\":{\"currentLevel\":0,\"currentExp\":0},"
                         "\"1006\":{\"currentLevel\":0,\"currentExp\":0}},"
                         "\"armyOnStageIDList\":[1002,1003],"),
              std::string::npos)
        << saved;

    // The next battle's soldiers come from the new cards on stage.
    Tap("TabButton1");
    Tap("startGameBtn");
    ASSERT_TRUE(Settle());
    ASSERT_EQ(State(), rg::CurrentGameState::Battle);
    // The spawner may not exist yet in the first frames, so the pointer is tested before its list;
    // the wait gives up after 300 frames, five seconds of game time.
    ASSERT_TRUE(RunUntil(
        [] { return rg::ArmySpawner::Instance() && !rg::ArmySpawner::Instance()->armyTagList.empty(); },
        60 * 5));
    std::vector<std::string> expected;
    // The tags are looked up in the same data the game was launched with, in stage order, because
    // the comparison is order-sensitive.
    for (int id : {1002, 1003}) expected.push_back(load.data->armyStageDataSO.Find(id)->opTag);
    EXPECT_EQ(rg::ArmySpawner::Instance()->armyTagList, expected);
}

}  // namespace
