// Saved numbers no game can reach (a tower of INT_MIN hit points, a time stamp of INT64_MIN)
// once overflowed the arithmetic built on them. They are clamped into sane ranges when the
// record is read, every value a real game writes is kept exactly, and a game started from each
// damaged save plays a battle through to its save without undefined behaviour (the sanitizer
// build aborts on any).

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "army/ArmySpawner.h"
#include "army/Knight.h"
#include "config/GameData.h"
#include "core/StageManager.h"
#include "progression/SaveJson.h"
#include "scenes/GameSetup.h"
#include "tests/core/GameFlowFixture.h"
#include "ui/LevelSelectionScrollPage.h"

namespace {

using rg::GameSaveData;
using rg::SaveJson;

struct Damaged {
    const char* name;
    std::string members;  // the save's members, without the braces
    std::function<bool(const GameSaveData&)> clamped;
    std::vector<std::string> keys;  // as the reader names them
};
void PrintTo(const Damaged& d, std::ostream* os) { *os << d.name; }

const std::string kMin = std::to_string(INT_MIN), kMax = std::to_string(INT_MAX);

// `item` repeated `times` times, comma-separated: a list flooded with copies.
std::string Repeated(const std::string& item, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += (i ? "," : "") + item;
    return text;
}

const Damaged kDamaged[] = {
    {"TowerHealthMin",
     R"("basementHealth":)" + kMin,
     [](auto& d) { return d.basementHealth == 1; },
     {"basementHealth"}},
    {"SkillHealthMax",
     R"("skillAddedHealth":)" + kMax,
     [](auto& d) { return d.skillAddedHealth == 100'000'000; },
     {"skillAddedHealth"}},
    {"SkillHealthMin",
     R"("skillAddedHealth":-)" + kMax,
     [](auto& d) { return d.skillAddedHealth == 0; },
     {"skillAddedHealth"}},
    {"StaminaMaxWithATimeStamp",
     R"("currrentTiLi":)" + kMax + R"(,"TimeStamp":1700000000)",
     [](auto& d) { return d.currrentTiLi == 1'000'000 && d.TimeStamp == 1700000000; },
     {"currrentTiLi"}},
    {"TimeStampMin",
     R"("TimeStamp":-9223372036854775808)",
     [](auto& d) { return d.TimeStamp == 0; },
     {"TimeStamp"}},
    {"SecondsLeftMin",
     R"("countLeftSeconds":)" + kMin + R"(,"TimeStamp":1700000000)",
     [](auto& d) { return d.countLeftSeconds == 0; },
     {"countLeftSeconds"}},
    {"GoldAndStageOutOfReach",
     R"("currentGoldCount":)" + kMax + R"(,"currentStageIndex":)" + kMax,
     [](auto& d) { return d.currentGoldCount == 1'000'000'000 && d.currentStageIndex == 10'000; },
     {"currentGoldCount", "currentStageIndex"}},
    {"NegativeGoldAndStage",
     R"("currentGoldCount":)" + kMin + R"(,"currentStageIndex":-1)",
     [](auto& d) { return d.currentGoldCount == 0 && d.currentStageIndex == 0; },
     {"currentGoldCount", "currentStageIndex"}},
    {"LevelsOutOfReach",
     R"("PlayerLevelSystem":{"currentLevel":)" + kMax + R"(,"currentExp":)" + kMin +
         R"(,"expRequiredForNextLevel":)" + kMax +
         R"(},"armyLevelDict":{"1001":{"currentLevel":1,"currentExp":)" + kMax + "}}",
     [](auto& d) {
         return d.PlayerLevelSystem.GetCurrentLevel() == 1'000'000 &&
                d.PlayerLevelSystem.GetCurrentExp() == 0 &&
                d.PlayerLevelSystem.GetExpRequiredForNextLevel() == 1'000'000'000 &&
                d.armyLevelDict.at(1001)->GetCurrentExp() == 1'000'000'000;
     },
     {"PlayerLevelSystem.currentLevel", "PlayerLevelSystem.currentExp",
      "PlayerLevelSystem.expRequiredForNextLevel", "armyLevelDict.1001.currentExp"}},
    {"SharesAndCountsOutOfReach",
     R"("baseMentReviveHealthPercentage":-0.5,"battleExpBonus":1e30,"soldierCount":)" + kMax +
         R"(,"maxAppliedSkillID":)" + kMin,
     [](auto& d) {
         return d.baseMentReviveHealthPercentage == 0.0f && d.battleExpBonus == 1000.0f &&
                d.soldierCount == 100 && d.maxAppliedSkillID == 0;
     },
     {"soldierCount", "maxAppliedSkillID", "baseMentReviveHealthPercentage", "battleExpBonus"}},
    // Once every start built one card face per entry and ran out of memory.
    {"OnStageListFlooded",
     R"("armyOnStageIDList":[)" + Repeated("1001", 200'000) + R"(,0,2001,-5,1002,1003])",
     [](auto& d) {
         return d.armyOnStageIDList == std::vector<int>{1001, 1002};
     },
     {"armyOnStageIDList"}},
    {"RecordsFlooded",
     R"("halfRewardGotStageIndexList":[)" + Repeated("3", 200'000) +
         R"(,-1,20000,4],"finishRewardGotStageIndexList":[2,2],"stageHighestRecordDict":{"-3":1,"5":2,"99999":3},)"
         R"("armyLevelDict":{"1001":{"currentLevel":1,"currentExp":0},"0":{},"2001":{"currentLevel":2}})",
     [](auto& d) {
         return d.halfRewardGotStageIndexList == std::vector<int>{3, 4} &&
                d.finishRewardGotStageIndexList == std::vector<int>{2} &&
                d.stageHighestRecordDict == std::map<int, int>{{5, 2}} && d.armyLevelDict.size() == 1 &&
                d.armyLevelDict.count(1001) == 1;
     },
     {"halfRewardGotStageIndexList", "finishRewardGotStageIndexList", "stageHighestRecordDict",
      "armyLevelDict"}},
};

TEST(SaveRangesTest, OutOfRangeValuesAreClampedAndNamed) {
    for (const Damaged& c : kDamaged) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> repaired;
        auto d = SaveJson::FromJson("{" + c.members + "}", nullptr, &repaired);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(c.clamped(*d)) << SaveJson::ToJson(*d);
        std::sort(repaired.begin(), repaired.end());
        std::vector<std::string> keys = c.keys;
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(repaired, keys);
    }
}

TEST(SaveRangesTest, ValuesAGameWritesAreKeptExactly) {
    GameSaveData edge;
    edge.currentGoldCount = 0;
    edge.basementHealth = 1;
    edge.currrentTiLi = -2;  // a clock moved back takes stamina away
    edge.TimeStamp = 4'102'444'800;
    edge.countLeftSeconds = 179;
    edge.soldierCount = 0;
    edge.battleExpBonus = 0.35f;
    edge.baseMentReviveHealthPercentage = 0.25f;
    edge.stageHighestRecordDict[3] = 0;
    edge.armyLevelDict[1001] = std::make_shared<rg::ArmyLevelSystem>(0);
    const std::string text = SaveJson::ToJson(edge);
    std::vector<std::string> repaired;
    auto back = SaveJson::FromJson(text, nullptr, &repaired);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(SaveJson::ToJson(*back), text);
    EXPECT_TRUE(repaired.empty());
}

// ---- a game started from each damaged save ----

class DamagedSavePlay : public flowtest::GameFlowTest, public testing::WithParamInterface<Damaged> {
protected:
    rg::GameDataLoad load = rg::LoadGameData(std::nullopt);  // the shipped data; outlives the world
};

TEST_P(DamagedSavePlay, PlaysABattleThroughToItsSave) {
    const Damaged& c = GetParam();
    clock.Set(1'700'000'600);
    std::filesystem::create_directories(dir + "SaveData");
    std::ofstream(dir + "SaveDatadata.json")
        << R"({"currentStageIndex":4,"isMenuUIGuideFinished":true,"isStageHandleInputGuideFinished":true,)"
        << R"("armyLevelDict":{"1001":{"currentLevel":1,"currentExp":0}},"armyOnStageIDList":[1001],)"
        << c.members << "}";
    ASSERT_TRUE(load) << load.Error();
    rg::ManagerSceneSettings settings;
    settings.gameData = load.data.get();
    Launch(settings);
    if (State() == rg::CurrentGameState::Menu) {  // else a new player: the first battle comes at once
        Seconds(1.5f);
        clock.Advance(400);  // the stamina clock runs in the menu
        Seconds(1.5f);
        rg::LevelSelectionScrollPage::OnStartGameEvent.Invoke(1);
        ASSERT_TRUE(Settle());
    }
    if (State() != rg::CurrentGameState::Battle) return;  // refused (no stamina): nothing more to play
    rg::StageManager& stage = *rg::StageManager::Instance();
    stage.levelSystem.AddExp(3000);  // level-ups heal the tower by its share
    ASSERT_TRUE(RunUntil([] { return !rg::ArmySpawner::Instance()->armyTagList.empty(); }, 600));
    for (int i = 0; i < 3; ++i)  // soldiers released into the lane take the skill's health
        if (rg::Knight* soldier = rg::ArmySpawner::Instance()->SpawnArmy()) soldier->Activate(0, i);
    Seconds(20.0f);
    world->notifications().PostNotification("EnemiesAllDie");
    Seconds(3.0f);
    rg::OnAppQuit(*world);
    EXPECT_NE(ReadSave(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(SaveRanges, DamagedSavePlay, testing::ValuesIn(kDamaged),
                         [](const testing::TestParamInfo<Damaged>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
