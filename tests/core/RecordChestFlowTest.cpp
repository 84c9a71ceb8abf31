#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/ArmyLevelSystem.h"
#include "config/GameData.h"
#include "engine/ui/EventSystem.h"
#include "scenes/ManagerScene.h"
#include "scenes/MenuScene.h"
#include "tests/core/GameFlowFixture.h"

namespace {

// The running game's wave record on the battle tab, driven by the console's tap names: the
// record follows the page shown, a reached chest shakes and pays its authored list once through
// the reward panel, and any other chest shows its preview.
class RecordChestFlowTest : public flowtest::GameFlowTest {
protected:
    rg::GameDataLoad load = rg::LoadGameData(std::nullopt);  // outlives the world's teardown

    bool Tap(const std::string& name, std::string* error = nullptr) {
        std::string message;
        const bool ok = engine::EventSystem::Ensure(*world)->Click(name, &message);
        if (error) *error = message;
        Frames();
        return ok;
    }
    nlohmann::json Menu() { return rg::DescribeMenu(*world); }
    nlohmann::json Record() { return Menu()["waveRecord"]; }

    // A returning player (both guides done) in the menu, past the loading cover.
    void LaunchToMenu(const std::function<void(rg::GameSaveData&)>& edit) {
        ASSERT_TRUE(load) << load.Error();
        WriteSave([&](rg::GameSaveData& d) {
            d.isStageHandleInputGuideFinished = true;
            d.isMenuUIGuideFinished = true;
            edit(d);
        });
        rg::ManagerSceneSettings settings;
        settings.gameData = load.data.get();
        Launch(settings);
        ASSERT_EQ(State(), rg::CurrentGameState::Menu);
        Frames(120);  // past the loading cover
    }
    void LaunchAtStage3WithRecords() {
        LaunchToMenu([](rg::GameSaveData& d) {
            d.currentStageIndex = 3;
            d.stageHighestRecordDict = {{1, 7}, {2, 25}};
        });
    }
};

// The rocking is the only sign a chest can be opened: it must be on when the menu opens on the
// page, and again after the battle tab was left and shown again.
TEST_F(RecordChestFlowTest, AReachedChestShakesAtMenuEntryAndAfterATabRoundTrip) {
    LaunchToMenu([](rg::GameSaveData& d) {
        d.currentStageIndex = 1;
        d.stageHighestRecordDict = {{1, 7}};
    });
    ASSERT_EQ(Record()["stageIndex"], 1);
    EXPECT_EQ(Record()["half"]["shaking"], true) << "at menu entry";
    EXPECT_EQ(Record()["finish"]["shaking"], false);

    ASSERT_TRUE(Tap("TabButton0"));
    Frames(30);
    ASSERT_TRUE(Tap("TabButton1"));
    Frames(30);
    ASSERT_EQ(Record()["stageIndex"], 1);
    EXPECT_EQ(Record()["half"]["shaking"], true) << "after a tab round trip";
    EXPECT_EQ(Record()["finish"]["shaking"], false);
}

TEST_F(RecordChestFlowTest, TheRecordFollowsThePageAndAReachedChestPaysOnce) {
    LaunchAtStage3WithRecords();
    // Stage 3 has no record: both chests closed and quiet.
    EXPECT_EQ(Record()["stageIndex"], 3);
    EXPECT_EQ(Record()["highest"], 0);
    EXPECT_EQ(Record()["half"], (nlohmann::json{{"count", 10}, {"collected", false}, {"shaking", false}}));
    EXPECT_EQ(Record()["finish"]["shaking"], false);

    // Stage 2, past its finish count: both chests shake.
    ASSERT_TRUE(Tap("prevBtn"));
    EXPECT_EQ(Record()["stageIndex"], 2);
    EXPECT_EQ(Record()["highest"], 25);
    EXPECT_EQ(Record()["half"]["shaking"], true);
    EXPECT_EQ(Record()["finish"]["shaking"], true);

    // Stage 1 with 7: the half chest (5) opens, the finish chest (10) only shows its preview.
    ASSERT_TRUE(Tap("prevBtn"));
    ASSERT_EQ(Record()["stageIndex"], 1);
    EXPECT_EQ(Record()["half"], (nlohmann::json{{"count", 5}, {"collected", false}, {"shaking", true}}));
    EXPECT_EQ(Record()["finish"], (nlohmann::json{{"count", 10}, {"collected", false}, {"shaking", false}}));
    ASSERT_TRUE(Tap("WaveRecordUI/finishBtn"));
    const rg::StageRewardItem* authored = load.data->stageRecordRewardDataSO.Find(1);
    ASSERT_NE(authored, nullptr);
    const auto& finishList = authored->finishRecordRewardList;
    EXPECT_EQ(Record()["preview"],
              (nlohmann::json{{finishList[0].x, finishList[0].y}, {finishList[1].x, finishList[1].y}}));
    EXPECT_TRUE(Menu()["rewardPanel"].is_null());
    EXPECT_TRUE(Save().finishRewardGotStageIndexList.empty());

    const int gold = Save().currentGoldCount;
    const int fragments =
        Save().armyLevelDict.count(1001) ? Save().armyLevelDict.at(1001)->GetCurrentExp() : 0;
    ASSERT_TRUE(Tap("WaveRecordUI/halfBtn"));
    EXPECT_TRUE(Record()["preview"].is_null()) << "the record redraws after the payout";
    EXPECT_EQ(Record()["half"], (nlohmann::json{{"count", 5}, {"collected", true}, {"shaking", false}}));
    EXPECT_EQ(Save().halfRewardGotStageIndexList, std::vector<int>{1});

    // The panel lists the authored items one by one; its return control waits for the last.
    const auto& halfList = authored->halfRecordRewardList;
    EXPECT_EQ(Menu()["rewardPanel"]["items"].size(), 0u);
    EXPECT_EQ(Menu()["rewardPanel"]["returnEnabled"], false);
    Frames(static_cast<int>(60 * 0.5f * static_cast<float>(halfList.size() + 1)) + 2);
    nlohmann::json shown = nlohmann::json::array();
    int paidGold = 0, paidFragments = 0;
    for (const rg::Coord& item : halfList) {
        shown.push_back({item.x, item.y});
        if (item.x == 2001) paidGold += item.y;
        if (item.x == 1001) paidFragments += item.y;
    }
    EXPECT_EQ(Menu()["rewardPanel"]["items"], shown);
    EXPECT_EQ(Menu()["rewardPanel"]["returnEnabled"], true);
    EXPECT_EQ(Save().currentGoldCount, gold + paidGold);
    EXPECT_EQ(Menu()["gold"], gold + paidGold);
    EXPECT_EQ(Save().armyLevelDict.at(1001)->GetCurrentExp(), fragments + paidFragments);

    ASSERT_TRUE(Tap("GainItemsUI/returnBtn"));
    EXPECT_TRUE(Menu()["rewardPanel"].is_null());
    std::string error;
    EXPECT_FALSE(Tap("WaveRecordUI/halfBtn", &error)) << "an opened chest cannot be opened again";
    EXPECT_EQ(Save().currentGoldCount, gold + paidGold);
    EXPECT_EQ(Save().halfRewardGotStageIndexList, std::vector<int>{1});

    // Paging away and back keeps each page's own record.
    ASSERT_TRUE(Tap("nextBtn"));
    EXPECT_EQ(Record()["stageIndex"], 2);
    EXPECT_EQ(Record()["half"]["collected"], false);
}

// After a won stage the menu opens on the next one: the arrow back carries a badge, and the won
// stage's chest that pays a soldier still locked points at it until it is opened.
TEST_F(RecordChestFlowTest, AChestThatPaysTheNextSoldierIsPointedAtFromTheNextStage) {
    LaunchToMenu([](rg::GameSaveData& d) {
        d.currentStageIndex = 2;
        d.stageHighestRecordDict = {{1, 10}};  // stage 1 won: both chests reached
        d.armyLevelDict[1001] = std::make_shared<rg::ArmyLevelSystem>(1);
        d.armyOnStageIDList = {1001};
    });
    auto shown = [this](const char* name) {
        const engine::GameObject* object = engine::EventSystem::Ensure(*world)->Find(name);
        return object && object->activeInHierarchy();
    };
    const rg::StageRewardItem* authored = load.data->stageRecordRewardDataSO.Find(1);
    ASSERT_NE(authored, nullptr);
    int soldier = 0;  // the first card fragment of the finish chest
    for (const rg::Coord& item : authored->finishRecordRewardList)
        if (!soldier && item.x > 1000 && item.x < 2000) soldier = static_cast<int>(item.x);
    ASSERT_NE(soldier, 0) << "stage 1's finish chest pays a soldier";
    ASSERT_NE(soldier, 1001);

    ASSERT_EQ(Record()["stageIndex"], 2);
    EXPECT_EQ(Record()["newSoldier"], (nlohmann::json{{"half", nullptr}, {"finish", nullptr}}));
    EXPECT_TRUE(shown("prevBtn/Badge")) << "the won stage's chests wait on the page before";

    ASSERT_TRUE(Tap("prevBtn"));
    ASSERT_EQ(Record()["stageIndex"], 1);
    EXPECT_EQ(Record()["newSoldier"], (nlohmann::json{{"half", nullptr}, {"finish", soldier}}))
        << "the half chest pays card 1001, which is unlocked";
    EXPECT_TRUE(shown("WaveRecordUI/finishPointer"));
    EXPECT_FALSE(shown("WaveRecordUI/halfPointer"));
    EXPECT_FALSE(shown("nextBtn/Badge")) << "stage 2 has nothing to open";

    ASSERT_TRUE(Tap("WaveRecordUI/finishBtn"));
    EXPECT_EQ(Record()["newSoldier"]["finish"], nullptr) << "opened: the soldier is on its way";
    EXPECT_FALSE(shown("WaveRecordUI/finishPointer"));
    Frames(60 * 3);
    ASSERT_TRUE(Tap("GainItemsUI/returnBtn"));
    ASSERT_TRUE(Tap("nextBtn"));
    EXPECT_TRUE(shown("prevBtn/Badge")) << "the half chest still waits";
    ASSERT_TRUE(Tap("prevBtn"));
    ASSERT_TRUE(Tap("WaveRecordUI/halfBtn"));
    Frames(60 * 3);
    ASSERT_TRUE(Tap("GainItemsUI/returnBtn"));
    ASSERT_TRUE(Tap("nextBtn"));
    EXPECT_FALSE(shown("prevBtn/Badge")) << "nothing left to open";
}

}  // namespace
