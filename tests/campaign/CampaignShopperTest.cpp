// The simulated player's spending rules on a small fixture: three cards, a three-rung skill
// ladder and chests on stages 1 to 3. Each case is a record as a battle left it and the next
// action the player takes.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "campaign/CampaignShopper.h"
#include "common/GameSaveData.h"
#include "config/ArmyDataSO.h"
#include "config/GameData.h"

namespace rg {
namespace {

using Kind = MenuAction::Kind;

std::unique_ptr<GameData> FixtureData() {
    auto data = std::make_unique<GameData>();
    // The other card fields keep their defaults, since the cases tell cards apart by id, level and
    // fragments.
    for (int id : {1001, 1002, 1003}) {
        auto card = std::make_unique<PawnDataSO>();
        card->armyId = id;
        data->armyDataSOList.push_back(std::move(card));
    }
    // Each skill starts with its id, the player level it needs and its price, so the ladder costs
    // 100, 300 and 900 gold and only skill 3 asks for more than level 1.
    data->skillTreeDataSO.skills = {
        Skill{1, 1, 100, "", SkillType::AddFarmerHealth, 5},
        Skill{2, 1, 300, "", SkillType::AddTowerHealth, 0, 100},
        Skill{3, 3, 900, "", SkillType::SoldierCount, 0, 0, 2},
    };
    for (int stage = 1; stage <= 3; ++stage)
        data->stageRecordRewardDataSO.StageRewardItemList.push_back(
            StageRewardItem{stage, {{2001, 100}, {1002, 1}}, {{2001, 200}, {1003, 1}}});
    data->waveSOArray.resize(5);  // stages 0 to 4
    return data;
}

// Replaces the card's whole entry, so a case can override what Base set. Level 0 is a card still
// locked, and fragments alone do not raise a level: that takes a purchase.
void SetCard(GameSaveData& save, int id, int level, int fragments) {
    save.armyLevelDict[id] = std::make_shared<ArmyLevelSystem>(level);
    save.armyLevelDict[id]->AddExp(fragments);
}

// A player past stage 3 with the starter card on stage, guides done, broke.
void Base(GameSaveData& save) {
    save.currentStageIndex = 3;
    save.currentGoldCount = 0;
    save.maxAppliedSkillID = 0;
    SetCard(save, 1001, 1, 0);
    SetCard(save, 1002, 0, 0);
    SetCard(save, 1003, 0, 0);
    save.armyOnStageIDList = {1001};
}

// edit changes a record already filled by Base, so a case states only what differs. An empty
// expected means that the player has nothing left to do.
struct Case {
    const char* name;
    std::function<void(GameSaveData&)> edit;
    bool spend;
    std::optional<MenuAction> expected;
};

TEST(CampaignShopperTest, TheNextActionForEachRecord) {
    const auto data = FixtureData();
    const std::vector<Case> cases = {
        {"a broke player has nothing to do", [](GameSaveData&) {}, true, std::nullopt},
        {"a reached chest is opened first, also without spending",
         [](GameSaveData& s) {
             // The gold would pay for a skill, but with spending off the chest is the one thing
             // left.
             s.currentGoldCount = 5000;
             s.stageHighestRecordDict = {{2, 12}};
         },
         false, MenuAction{Kind::OpenChest, 2, true}},
        {"stage 1 counts 5 and 10 waves; an opened chest is not opened again",
         [](GameSaveData& s) {
             // Ten waves reach both chests of stage 1. The half-way one is already taken, so the
             // finish chest, marked false, comes next.
             s.stageHighestRecordDict = {{1, 10}};
             s.halfRewardGotStageIndexList = {1};
         },
         true, MenuAction{Kind::OpenChest, 1, false}},
        {"a chest of a stage past the unlocked ones waits",
         [](GameSaveData& s) {
             s.currentStageIndex = 2;
             s.stageHighestRecordDict = {{3, 20}};
         },
         true, std::nullopt},
        {"without spending nothing is bought", [](GameSaveData& s) { s.currentGoldCount = 5000; }, false,
         std::nullopt},
        {"a fragment unlocks its card for 100 gold",
         [](GameSaveData& s) {
             // Skill 1 also costs 100 and is within reach, so this shows the unlock going ahead of
             // it.
             s.currentGoldCount = 100;
             SetCard(s, 1003, 0, 1);
         },
         true, MenuAction{Kind::UnlockCard, 1003, false, 0, 100}},
        {"99 gold unlocks nothing",
         [](GameSaveData& s) {
             // One short of both the unlock and skill 1.
             s.currentGoldCount = 99;
             SetCard(s, 1003, 0, 1);
         },
         true, std::nullopt},
        {"an unlocked card takes the free place on stage", [](GameSaveData& s) { SetCard(s, 1002, 1, 0); },
         true, MenuAction{Kind::StageCard, 1002}},
        {"a stronger card takes the weaker one's place",
         [](GameSaveData& s) {
             // Both places are taken, by levels 2 and 1. Card 1003 at level 3 replaces the lower,
             // 1002, and the swap costs nothing.
             SetCard(s, 1001, 2, 0);
             SetCard(s, 1002, 1, 0);
             SetCard(s, 1003, 3, 0);
             s.armyOnStageIDList = {1001, 1002};
         },
         true, MenuAction{Kind::StageCard, 1003, false, 1002}},
        {"an older card of the same level does not take a newer one's place",
         [](GameSaveData& s) {
             SetCard(s, 1001, 1, 0);
             SetCard(s, 1002, 1, 0);
             SetCard(s, 1003, 1, 0);
             s.armyOnStageIDList = {1003, 1002};
         },
         true, std::nullopt},
        {"the next skill when the gold and the level allow",
         [](GameSaveData& s) { s.currentGoldCount = 100; }, true,
         MenuAction{Kind::BuySkill, 1, false, 0, 100}},
        {"skills go in order: skill 3 waits for level 3",
         [](GameSaveData& s) {
             // 5000 covers the 900 for skill 3, so only the player's level holds it back, and no
             // card has fragments to spend on.
             s.maxAppliedSkillID = 2;
             s.currentGoldCount = 5000;
         },
         true, std::nullopt},
        {"the cheaper of the next skill and a card level comes first",
         [](GameSaveData& s) {
             s.maxAppliedSkillID = 1;
             // Enough for both (300 + 400 = 700), so the price decides the order, not what is
             // affordable.
             s.currentGoldCount = 1000;
             SetCard(s, 1001, 1, 3);  // level 2 costs 400, skill 2 costs 300
         },
         true, MenuAction{Kind::BuySkill, 2, false, 0, 300}},
        {"a card on stage levels when its fragments allow",
         [](GameSaveData& s) {
             // With the ladder finished no skill competes, and gold equal to the price is enough.
             s.maxAppliedSkillID = 3;
             s.currentGoldCount = 400;
             SetCard(s, 1001, 1, 3);
         },
         true, MenuAction{Kind::LevelCard, 1001, false, 0, 400}},
        {"a card off stage is not levelled",
         [](GameSaveData& s) {
             s.maxAppliedSkillID = 3;
             s.currentGoldCount = 5000;
             // Card 1001 has the fragments and the gold but no place on stage, and at an equal
             // level it cannot take one. The two cards on stage have no fragments.
             SetCard(s, 1001, 1, 3);
             SetCard(s, 1002, 1, 0);
             SetCard(s, 1003, 1, 0);
             s.armyOnStageIDList = {1002, 1003};
         },
         true, std::nullopt},
    };
    for (const Case& c : cases) {
        // A new record for each case, so nothing carries over, and edit must follow Base or its
        // changes would be overwritten.
        GameSaveData save;
        Base(save);
        c.edit(save);
        const auto got = CampaignShopper::NextAction(save, *data, c.spend);
        EXPECT_EQ(got.has_value(), c.expected.has_value())
            << c.name << ": " << (got ? got->Describe() : "nothing");
        // Both must hold an action before they are compared; a mismatch in presence has already
        // been reported above.
        if (got && c.expected) {
            EXPECT_EQ(*got, *c.expected) << c.name << ": " << got->Describe();
        }
    }
}

}  // namespace
}  // namespace rg
