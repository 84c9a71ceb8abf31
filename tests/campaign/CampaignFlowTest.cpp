// The campaign on the real game's menu with battles faked: a fixture save as a player stands
// before stage 3, a battle that is lost and then won. After the loss the player opens the
// chest it has reached and spends through the menu's own controls until nothing is affordable;
// after the win it only opens chests. With spending off it buys nothing at all.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>

#include "campaign/Campaign.h"
#include "campaign/HeadlessGame.h"
#include "common/GameSaveData.h"
#include "config/GameData.h"
#include "engine/base/TempFolder.h"
#include "progression/SaveJson.h"
#include "progression/Shop.h"
#include "progression/screens/ArmyDetail.h"
#include "tests/support/ScopedEnv.h"

namespace rg {
namespace {

class CampaignFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = engine::TempFolder("campaign-test");
        ASSERT_TRUE(folder.ok()) << folder.error();
        dir = folder.path();
    }
    void TearDown() override {
        game.reset();
        folder.Remove();
    }

    // A player who has won stages 0 to 2: the guides done, card 1001 on stage with the
    // fragments for its next level, one fragment of card 1002, the half-way chest of stage 2
    // reached, and the gold for the first two skills, the unlock and a level.
    void StartAtStage3() {
        game = std::make_unique<HeadlessGame>(HeadlessGameSettings{1, std::nullopt, dir, {}});
        const GameDataLoad load = LoadGameData(std::nullopt);
        ASSERT_TRUE(load) << load.Error();
        const auto& skills = load.data->skillTreeDataSO.skills;
        ASSERT_GE(skills.size(), 2u);
        GameSaveData record;
        record.currentStageIndex = 3;
        record.isMenuUIGuideFinished = true;
        record.isStageHandleInputGuideFinished = true;
        record.currentGoldCount = skills[0].requiredGoldCount + skills[1].requiredGoldCount +
                                  Shop::CardLevelPrice(0) + Shop::CardLevelPrice(1);
        const int level = std::max(skills[0].requiredLevel, skills[1].requiredLevel);
        record.PlayerLevelSystem.AddExp(1000 * (level - 1));
        record.armyLevelDict[1001] = std::make_shared<ArmyLevelSystem>(1);
        record.armyLevelDict[1001]->AddExp(3);
        record.armyLevelDict[1002] = std::make_shared<ArmyLevelSystem>(0);
        record.armyLevelDict[1002]->AddExp(1);
        record.armyOnStageIDList = {1001};
        record.stageHighestRecordDict = {{2, 12}};
        std::filesystem::create_directories(dir / "SaveData");
        std::ofstream(dir / "SaveDatadata.json") << SaveJson::ToJson(record);
        std::string error;
        ASSERT_TRUE(game->Start(error)) << error;
        ASSERT_TRUE(game->InMenu()) << game->StateName();
    }

    // A battle of `stage` played by hand: the record changes as its pay-out would, and the
    // player comes back to a menu built anew.
    BattleResult Fake(int stage, bool won, int gold) {
        GameSaveData& save = *game->Record();
        save.currentGoldCount += gold;
        if (won) save.currentStageIndex = std::max(save.currentStageIndex, stage + 1);
        std::string error;
        EXPECT_TRUE(game->ReenterMenu(stage, error)) << error;
        BattleResult result;
        result.outcome = won ? BattleResult::Outcome::Won : BattleResult::Outcome::Lost;
        result.stage = stage;
        return result;
    }

    engine::TempFolder folder;
    std::filesystem::path dir;
    std::unique_ptr<HeadlessGame> game;
};

TEST_F(CampaignFlowTest, WithoutASaveFolderItsScratchSaveLivesUnderTmpDirUntilTheEnd) {
    const testsupport::ScopedEnv tmp("TMPDIR", dir.string());
    auto scratch = std::make_unique<HeadlessGame>(HeadlessGameSettings{1, std::nullopt, {}, {}});
    std::string error;
    ASSERT_TRUE(scratch->Start(error)) << error;
    std::vector<std::filesystem::path> made;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) made.push_back(entry.path());
    ASSERT_EQ(made.size(), 1u) << "the save folder is made in TMPDIR";
    EXPECT_EQ(made[0].filename().string().rfind("rowguard-campaign-", 0), 0u) << made[0];
    scratch.reset();
    EXPECT_TRUE(std::filesystem::is_empty(dir)) << "and removed with the game";
}

TEST_F(CampaignFlowTest, ALossIsFollowedBySpendingThroughTheMenuAndAWinIsNot) {
    StartAtStage3();
    const int startGold = game->Record()->currentGoldCount;
    int attempt = 0;
    int goldAfterLoss = 0;
    bool leftNothingAffordable = false;
    CampaignSettings settings;
    settings.firstStage = 3;
    settings.lastStage = 3;
    Campaign campaign(*game, settings, [&](int stage) {
        if (++attempt == 2) {
            // Back from the loss's menu visit: everything affordable was bought.
            goldAfterLoss = game->Record()->currentGoldCount;
            leftNothingAffordable = !CampaignShopper::NextAction(*game->Record(), game->Data(), true);
            return Fake(stage, true, 5000);
        }
        return Fake(stage, false, 0);
    });
    const CampaignReport report = campaign.Run();
    ASSERT_TRUE(report.error.empty()) << report.error;
    ASSERT_EQ(report.stages.size(), 1u);
    const StageReport& row = report.stages[0];
    EXPECT_TRUE(report.finished);
    EXPECT_EQ(row.attempts, 2);
    EXPECT_TRUE(leftNothingAffordable);

    const GameSaveData& save = *game->Record();
    EXPECT_EQ(save.halfRewardGotStageIndexList, std::vector<int>{2}) << "the reached chest was opened";
    EXPECT_TRUE(save.finishRewardGotStageIndexList.empty()) << "the finish chest was not reached";
    EXPECT_EQ(save.armyLevelDict.at(1002)->GetCurrentLevel(), 1) << "the fragment unlocked its card";
    EXPECT_EQ(save.armyOnStageIDList, (std::vector<int>{1001, 1002}));
    EXPECT_GE(save.maxAppliedSkillID, 2);
    std::vector<int> inOrder(static_cast<std::size_t>(save.maxAppliedSkillID));
    std::iota(inOrder.begin(), inOrder.end(), 1);
    EXPECT_EQ(row.skillsBought, inOrder) << "skills in ladder order, each once";
    EXPECT_GE(save.armyLevelDict.at(1001)->GetCurrentLevel(), 2);

    // The books balance: what was earned and spent is what the gold shows.
    EXPECT_GT(row.goldSpent, 0);
    EXPECT_EQ(goldAfterLoss, startGold + row.goldEarned - 5000 - row.goldSpent);
    EXPECT_EQ(save.currentGoldCount, goldAfterLoss + 5000) << "nothing was bought after the win";
    EXPECT_EQ(row.gold, save.currentGoldCount);
}

TEST_F(CampaignFlowTest, WithSpendingOffOnlyChestsAreOpened) {
    StartAtStage3();
    const int startGold = game->Record()->currentGoldCount;
    int attempt = 0;
    CampaignSettings settings;
    settings.firstStage = 3;
    settings.lastStage = 3;
    settings.spend = SpendMode::Never;
    Campaign campaign(*game, settings, [&](int stage) { return Fake(stage, ++attempt == 3, 0); });
    const CampaignReport report = campaign.Run();
    ASSERT_TRUE(report.error.empty()) << report.error;
    ASSERT_EQ(report.stages.size(), 1u);
    EXPECT_EQ(report.stages[0].attempts, 3);
    const GameSaveData& save = *game->Record();
    EXPECT_EQ(save.halfRewardGotStageIndexList, std::vector<int>{2});
    EXPECT_EQ(save.maxAppliedSkillID, 0);
    EXPECT_EQ(save.armyLevelDict.at(1002)->GetCurrentLevel(), 0);
    EXPECT_EQ(save.armyOnStageIDList, std::vector<int>{1001});
    EXPECT_EQ(report.stages[0].goldSpent, 0);
    EXPECT_EQ(save.currentGoldCount, startGold + report.stages[0].goldEarned);
}

}  // namespace
}  // namespace rg
