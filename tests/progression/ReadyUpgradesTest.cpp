#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/ArmyLevelSystem.h"
#include "common/GameSaveData.h"
#include "config/SkillTreeDataSO.h"
#include "progression/ReadyUpgrades.h"

namespace {

using rg::ReadyUpgrades;

rg::SkillTreeDataSO Ladder() {
    rg::SkillTreeDataSO ladder;
    for (auto [id, level, gold] : {std::tuple{1, 1, 100}, {2, 3, 200}}) {
        rg::Skill skill;
        skill.ID = id;
        skill.requiredLevel = level;
        skill.requiredGoldCount = gold;
        ladder.skills.push_back(skill);
    }
    return ladder;
}

// A card is ready exactly when the shop would sell its next level (its unlock at level 0) now.
TEST(ReadyUpgradesTest, ACardIsReadyWhenItsFragmentsAndItsGoldAreThere) {
    struct Case {
        int level, fragments, gold;
        bool ready;
    };
    const Case cases[] = {
        {1, 3, 400, true},    // level 2 for 3 fragments and 400 gold
        {1, 3, 399, false},   // the gold falls short
        {1, 2, 5000, false},  // a fragment short
        {0, 1, 100, true},    // the unlock
        {0, 0, 5000, false},  // locked, no fragment yet
        {10, 99, 99999, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.fragments << " " << c.gold);
        rg::GameSaveData record;
        record.currentGoldCount = c.gold;
        record.maxAppliedSkillID = 2;
        record.armyLevelDict[1002] = std::make_shared<rg::ArmyLevelSystem>(c.level);
        record.armyLevelDict[1002]->AddExp(c.fragments);
        const std::vector<int> ids{1001, 1002, 1003};  // 1001 and 1003 have no entry
        const rg::SkillTreeDataSO ladder = Ladder();
        const ReadyUpgrades ready = ReadyUpgrades::Of(&record, ids, &ladder);
        EXPECT_EQ(ready.cards, c.ready ? std::vector<int>{1002} : std::vector<int>{});
        EXPECT_EQ(ready.Army(), c.ready);
    }
}

TEST(ReadyUpgradesTest, TheSkillBadgeIsTheNextSkillOfTheLadderOnly) {
    struct Case {
        int applied, playerExp, gold;
        bool ready;
    };
    const Case cases[] = {
        {0, 0, 100, true},       // skill 1: level 1, 100 gold
        {0, 0, 99, false},       // the gold falls short
        {1, 0, 5000, false},     // skill 2 asks for level 3
        {1, 2420, 200, true},    // at level 3
        {2, 2420, 9999, false},  // the ladder is bought out
    };
    const rg::SkillTreeDataSO ladder = Ladder();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.applied << " " << c.playerExp << " " << c.gold);
        rg::GameSaveData record;
        record.maxAppliedSkillID = c.applied;
        record.PlayerLevelSystem.AddExp(c.playerExp);
        record.currentGoldCount = c.gold;
        EXPECT_EQ(ReadyUpgrades::Of(&record, {}, &ladder).skill, c.ready);
    }
    EXPECT_EQ(ReadyUpgrades::Of(nullptr, std::vector<int>{1001}, &ladder), ReadyUpgrades{});
    EXPECT_EQ(ReadyUpgrades{}.ToJson(),
              (nlohmann::json{{"army", false}, {"skill", false}, {"cards", nlohmann::json::array()}}));
}

}  // namespace
