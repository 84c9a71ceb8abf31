// Every kind of purchase and reward of the menu, and every other change the player makes there
// (the cards on stage, the stamina a battle start spends), made with the player's taps on the real game
// (its game manager, save manager and screen services), is in the save file on disk the moment
// the tap returns: no frame, no quit and no battle comes in between.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "common/ArmyLevelSystem.h"
#include "config/GameData.h"
#include "engine/ui/EventSystem.h"
#include "progression/SaveJson.h"
#include "tests/core/GameFlowFixture.h"
#include "tests/progression/SaveFixture.h"

namespace {

using rg::GameSaveData;

// One row of the table, played by the single test below: `edit` changes the common start, `taps`
// are played in order, and `check` gets the record parsed back from the file, not the one in
// memory.
struct Purchase {
    // Also the suffix of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::function<void(GameSaveData&)> edit;  // the save the game starts from
    std::vector<std::string> taps;            // the player's taps, the last one buys
    std::function<void(const GameSaveData& disk)> check;
};

// Lets GoogleTest print the row by name instead of as raw bytes. It is found by argument lookup,
// so it has to stay in the namespace of Purchase.
void PrintTo(const Purchase& p, std::ostream* out) { *out << p.name; }

// `at` throws if the card is missing from the file, which fails the test instead of adding an
// empty entry.
int Level(const GameSaveData& d, int card) { return d.armyLevelDict.at(card)->GetCurrentLevel(); }
int Fragments(const GameSaveData& d, int card) { return d.armyLevelDict.at(card)->GetCurrentExp(); }

// Replaces any entry the card already has. Adding fragments never buys a level by itself, so the
// card stays at `level`.
void Card(GameSaveData& d, int id, int level, int fragments) {
    d.armyLevelDict[id] = std::make_shared<rg::ArmyLevelSystem>(level);
    d.armyLevelDict[id]->AddExp(fragments);
}

const Purchase kPurchases[] = {
    {"CardLevel",
     [](GameSaveData& d) {
         d.currentGoldCount = 5000;
         Card(d, 1001, 1, 3);
     },
     {"TabButton0", "ArmyCardSlot_1001/SelfBtn", "ArmyCardSlot_1001/levelUpBtn", "ArmyDetail/levelUpBtn"},
     [](const GameSaveData& disk) {
         // 5000 less the 400 that level 2 costs; its 3 fragments are used up.
         EXPECT_EQ(disk.currentGoldCount, 4600);
         EXPECT_EQ(Level(disk, 1001), 2);
         EXPECT_EQ(Fragments(disk, 1001), 0);
     }},
    {"CardUnlock",
     [](GameSaveData& d) { Card(d, 1002, 0, 1); },
     {"TabButton0", "ArmyCardSlot_1002/SelfBtn", "ArmyCardSlot_1002/levelUpBtn", "ArmyDetail/levelUpBtn"},
     [](const GameSaveData& disk) {
         // The row sets no gold: the save starts with 300 and the unlock takes 100.
         EXPECT_EQ(disk.currentGoldCount, 200);
         EXPECT_EQ(Level(disk, 1002), 1);
     }},
    {"Skill",
     [](GameSaveData& d) { d.currentGoldCount = 150; },
     {"TabButton2", "SkillBtn_1", "SkillDetailSlot/unlockBtn"},
     [](const GameSaveData& disk) {
         EXPECT_EQ(disk.maxAppliedSkillID, 1);
         EXPECT_EQ(disk.currentGoldCount, 50);
         EXPECT_EQ(disk.skillAddedHealth, 3) << "the skill's effect is saved with it";
     }},
    {"RecordChest",
     [](GameSaveData& d) { d.stageHighestRecordDict[1] = 10; },
     {"WaveRecordUI/finishBtn"},
     [](const GameSaveData& disk) {
         EXPECT_EQ(disk.finishRewardGotStageIndexList, std::vector<int>{1});
         // The 300 the save starts with plus the chest's 320. The chest also gives one fragment of
         // card 1002, checked next.
         EXPECT_EQ(disk.currentGoldCount, 300 + 320);
         EXPECT_EQ(Fragments(disk, 1002), 1);
     }},
    {"CardOnStage",
     [](GameSaveData& d) { Card(d, 1002, 1, 0); },
     {"TabButton0", "ArmyCardSlot_1002/SelfBtn", "ArmyCardSlot_1002/useBtn"},
     [](const GameSaveData& disk) {
         // The order counts: the new card goes behind the one already on stage.
         EXPECT_EQ(disk.armyOnStageIDList, (std::vector<int>{1001, 1002}));
     }},
    {"CardOffStage",
     [](GameSaveData& d) {
         // The card needs a level as well as a place in the list, since the row takes an owned
         // card off the stage.
         Card(d, 1002, 1, 0);
         d.armyOnStageIDList = {1001, 1002};
     },
     {"TabButton0", "ArmyCardSlot_1002/SelfBtn", "ArmyCardSlot_1002/removeBtn"},
     [](const GameSaveData& disk) { EXPECT_EQ(disk.armyOnStageIDList, std::vector<int>{1001}); }},
    {"BattleStartStamina",
     [](GameSaveData&) {},
     {"startGameBtn"},
     [](const GameSaveData& disk) { EXPECT_EQ(disk.currrentTiLi, 20); }},
    {"StaminaByAReward",
     [](GameSaveData& d) { d.currrentTiLi = 2; },
     {"startGameBtn", "AddTiLiUI/yesBtn"},
     [](const GameSaveData& disk) { EXPECT_EQ(disk.currrentTiLi, 7); }},
};

class PurchaseSaveTest : public flowtest::GameFlowTest, public ::testing::WithParamInterface<Purchase> {
protected:
    static const rg::GameData& Data() {
        // Loaded once and shared by all rows. It is static because the settings keep only its
        // address, which must stay valid while the game runs.
        static const rg::GameDataLoad load = rg::LoadGameData(std::nullopt);
        EXPECT_TRUE(load) << load.Error();
        return *load.data;
    }
    // Taps `name` as soon as it takes taps (panels and tabs slide in over a few frames).
    bool TapWhenReady(const std::string& name, std::string* error) {
        for (int frame = 0; frame < 120; ++frame) {
            // The click is tried before a frame is run and success returns at once, so no frame
            // follows a tap that worked. Running one here would let a delayed save pass for an
            // immediate one. After 120 failed tries `error` holds the last reason.
            if (engine::EventSystem::Ensure(*world)->Click(name, error)) return true;
            Frames();
        }
        return false;
    }
};

TEST_P(PurchaseSaveTest, IsOnDiskWhenTheTapReturns) {
    const Purchase& p = GetParam();
    WriteSave([&](GameSaveData& d) {
        d.currentStageIndex = 1;
        d.isMenuUIGuideFinished = true;
        d.isStageHandleInputGuideFinished = true;
        Card(d, 1001, 1, 0);
        d.armyOnStageIDList = {1001};
        // Enough for a battle start, which spends 5 and leaves the 20 its row expects. The reward
        // row lowers it to 2 and ends at 7.
        d.currrentTiLi = 25;
        // Runs last, so a row can overwrite any part of the common start.
        p.edit(d);
    });
    rg::ManagerSceneSettings settings;
    settings.gameData = &Data();
    Launch(settings);
    ASSERT_EQ(State(), rg::CurrentGameState::Menu);
    // Read after the launch, so a save written while starting up is not taken for the purchase's.
    const std::string before = savetest::ReadText(dir + "SaveDatadata.json");

    for (const std::string& tap : p.taps) {
        std::string error;
        ASSERT_TRUE(TapWhenReady(tap, &error)) << tap << ": " << error;
    }
    // Nothing may come between the last tap and this read, or the test would no longer show that
    // the tap itself saved.
    const std::string text = savetest::ReadText(dir + "SaveDatadata.json");
    ASSERT_NE(text, before) << "nothing was written by the purchase";
    std::string error;
    const std::unique_ptr<GameSaveData> disk = rg::SaveJson::FromJson(text, &error);
    ASSERT_NE(disk, nullptr) << error;
    p.check(*disk);
    // Compares the whole record, so it also catches a change that the row's own check does not
    // name.
    EXPECT_EQ(text, rg::SaveJson::ToJson(Save())) << "the file holds the live record";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, PurchaseSaveTest, ::testing::ValuesIn(kPurchases),
                         [](const ::testing::TestParamInfo<Purchase>& info) { return info.param.name; });

}  // namespace
