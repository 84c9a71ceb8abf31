/*
 * Runs purchases against an in-memory record and checks both the answer and what changed. The
 * fixture hands the shop a pointer to the record and a save callback that appends the record's
 * JSON to a list, so a test can tell how many saves were made and what each one contained. Each
 * test puts levels, fragments, gold or best waves into the record, makes a purchase, then compares
 * the refusal, the record and the list. The last test uses no fixture and gives the shop a null
 * record.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/ArmyLevelSystem.h"
#include "common/GameSaveData.h"
#include "config/SkillTreeDataSO.h"
#include "progression/SaveJson.h"
#include "progression/Shop.h"

namespace {

using rg::GameSaveData;
using rg::Shop;
using Refusal = Shop::Refusal;

// Sets just the id, level and price, the fields a purchase is judged by here; the rest keep their
// defaults.
rg::Skill SkillOf(int id, int level, int gold) {
    rg::Skill skill;
    skill.ID = id;
    skill.requiredLevel = level;
    skill.requiredGoldCount = gold;
    return skill;
}

// The callback keeps a reference to the caller's counter, so the counter must outlive the payout.
// It adds instead of assigning, so a double payment would show as a doubled number.
Shop::Payout StaminaTo(int& handed) {
    Shop::Payout payout;
    payout.addStamina = [&handed](int amount) { handed += amount; };
    return payout;
}

// A record and a shop whose save keeps the record as it was at each save.
class ShopTest : public ::testing::Test {
protected:
    // The shop gets the address of the record and a callback that writes to the list. Both are
    // declared before the shop, so they are built first and destroyed after it; keep that order.
    ShopTest() : shop(&record, [this] { saved.push_back(rg::SaveJson::ToJson(record)); }) {}

    // Replaces the whole entry, so nothing is left over from an earlier case. Adding fragments is
    // not expected to raise a card's level: the already unlocked card with 3 fragments must still
    // be level 1 after its refusal.
    void SetCard(int id, int level, int fragments) {
        record.armyLevelDict[id] = std::make_shared<rg::ArmyLevelSystem>(level);
        record.armyLevelDict[id]->AddExp(fragments);
    }
    // Throws when the id has no entry, so the absence of a card is tested with count() instead.
    const rg::ArmyLevelSystem& Card(int id) const { return *record.armyLevelDict.at(id); }
    // A granted purchase was saved once, after its change; a refused one not at all.
    void ExpectSavedOnlyIfBought(Refusal refusal) {
        // The list must be empty before the purchase, or older saves are counted too.
        if (refusal != Refusal::None) {
            EXPECT_TRUE(saved.empty()) << "a refused purchase wrote the save";
            return;
        }
        ASSERT_EQ(saved.size(), 1u);
        // The snapshot was taken inside the save callback and is compared with the record as it is
        // now. A shop that saved first and took the gold afterwards would give two different
        // texts.
        EXPECT_EQ(saved[0], rg::SaveJson::ToJson(record)) << "the save did not see the whole purchase";
    }

    GameSaveData record;
    std::vector<std::string> saved;
    Shop shop;
};

TEST_F(ShopTest, CardLevelsAndUnlocksCheckFragmentsThenGold) {
    struct Case {
        const char* what;
        bool unlock;  // UnlockCard rather than BuyCardLevel
        int level, fragments, gold;
        Refusal refusal;
        int levelAfter, goldAfter;
    };
    // Going from level 1 to 2 takes 3 fragments and 400 gold, so 5000 leaves 4600 and 399 is one
    // short. Level 2 to 3 takes 5 and 900. Both ways of unlocking take 1 fragment and 100 gold.
    const Case cases[] = {
        {"a level, paid", false, 1, 3, 5000, Refusal::None, 2, 4600},
        {"a level, paid exactly", false, 2, 5, 900, Refusal::None, 3, 0},
        {"one fragment short", false, 1, 2, 5000, Refusal::NoFragments, 1, 5000},
        {"fragments are asked first", false, 1, 2, 0, Refusal::NoFragments, 1, 0},
        {"one gold short", false, 1, 3, 399, Refusal::NoGold, 1, 399},
        {"the top level", false, 10, 500, 99999, Refusal::TopLevel, 10, 99999},
        {"a level from 0 unlocks", false, 0, 1, 100, Refusal::None, 1, 0},
        {"an unlock", true, 0, 1, 150, Refusal::None, 1, 50},
        {"an unlock without a fragment", true, 0, 0, 5000, Refusal::NoFragments, 0, 5000},
        {"an unlock of an unlocked card", true, 1, 3, 5000, Refusal::NotLocked, 1, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetCard(1002, c.level, c.fragments);
        record.currentGoldCount = c.gold;
        saved.clear();
        const Refusal refusal = c.unlock ? shop.UnlockCard(1002) : shop.BuyCardLevel(1002);
        EXPECT_EQ(refusal, c.refusal) << Shop::Describe(refusal);
        EXPECT_EQ(Card(1002).GetCurrentLevel(), c.levelAfter);
        EXPECT_EQ(record.currentGoldCount, c.goldAfter);
        ExpectSavedOnlyIfBought(refusal);
    }
    // A card the record has no entry for has no fragments, and gets no entry from asking.
    EXPECT_EQ(shop.BuyCardLevel(1005), Refusal::NoFragments);
    // Uses count() because operator[] would itself create the entry whose absence is being
    // checked.
    EXPECT_EQ(record.armyLevelDict.count(1005), 0u);
}

TEST_F(ShopTest, OnlyTheNextSkillWithinTheLevelIsSoldAndOnlyOnceApplied) {
    const rg::Skill second = SkillOf(2, 2, 200);
    std::vector<int> applied;
    // Moves the record's maximum as well as noting the id. The shop gets no return value from it,
    // so the record is where success can be seen.
    const auto apply = [&](int id) {
        applied.push_back(id);
        record.maxAppliedSkillID = id;
    };
    record.maxAppliedSkillID = 1;
    record.currentGoldCount = 1000;

    // Level 0 and a price of 1 rule out the other refusals, leaving the order of ids as the
    // reason: with skill 1 applied, 3 skips one and 1 is already owned.
    EXPECT_EQ(shop.BuySkill(SkillOf(3, 0, 1), apply), Refusal::NotNext);
    EXPECT_EQ(shop.BuySkill(SkillOf(1, 0, 1), apply), Refusal::NotNext);
    EXPECT_EQ(shop.BuySkill(second, apply), Refusal::LevelTooLow);
    // Exactly enough experience for level 2, so the next refusal can come from the gold, which is
    // one short.
    record.PlayerLevelSystem.AddExp(1000);  // level 2
    record.currentGoldCount = 199;
    EXPECT_EQ(shop.BuySkill(second, apply), Refusal::NoGold);
    EXPECT_TRUE(applied.empty());
    EXPECT_TRUE(saved.empty());

    // A game that could not apply it keeps the gold.
    record.currentGoldCount = 200;
    // This callback notes the id but leaves maxAppliedSkillID at 1, which the shop must treat as a
    // failed purchase.
    EXPECT_EQ(shop.BuySkill(second, [&](int id) { applied.push_back(id); }), Refusal::NotApplied);
    EXPECT_EQ(record.currentGoldCount, 200);
    EXPECT_TRUE(saved.empty());

    // The failed attempt above has already noted id 2.
    applied.clear();
    const Refusal refusal = shop.BuySkill(second, apply);
    EXPECT_EQ(refusal, Refusal::None);
    EXPECT_EQ(applied, std::vector<int>{2});
    EXPECT_EQ(record.currentGoldCount, 0);
    ExpectSavedOnlyIfBought(refusal);
}

TEST_F(ShopTest, AChestOpensAtItsWavesAndPaysEveryKindOfItemOnce) {
    struct Case {
        int stage;
        bool half;
        int best;  // 0: no record for the stage
        Refusal refusal;
    };
    // The half-way chest needs 5 waves per stage number and the finish chest 10: stage 2 opens at
    // 10 and 20. Each limit is tried exactly and one wave short.
    const Case cases[] = {
        {1, true, 5, Refusal::None},       {1, true, 4, Refusal::NotReached},
        {1, false, 10, Refusal::None},     {1, false, 9, Refusal::NotReached},
        {2, true, 10, Refusal::None},      {2, true, 9, Refusal::NotReached},
        {2, false, 20, Refusal::None},     {2, false, 19, Refusal::NotReached},
        {3, true, 0, Refusal::NotReached},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + (c.half ? " half-way" : " finish") + ", best " +
                     std::to_string(c.best));
        record.stageHighestRecordDict.clear();
        if (c.best) record.stageHighestRecordDict[c.stage] = c.best;
        EXPECT_EQ(Shop::CheckChest(&record, c.stage, c.half), c.refusal);
    }

    record.stageHighestRecordDict = {{2, 20}};
    SetCard(1001, 1, 0);
    record.currentGoldCount = 300;
    int stamina = 0;
    Shop::Payout payout = StaminaTo(stamina);
    // Makes 1002 the one id recognised as a card. 1001 is paid because it already has an entry,
    // while 1099 has neither and is dropped.
    payout.isArmyCard = [](int id) { return id == 1002; };
    const std::vector<Shop::Item> chest{{2001, 440}, {2002, 1000}, {2003, 5},
                                        {1001, 2},   {1002, 1},    {1099, 3}};
    const Refusal refusal = shop.CollectChest(2, false, chest, payout);
    EXPECT_EQ(refusal, Refusal::None);
    EXPECT_EQ(record.currentGoldCount, 740);
    // The 1000 of item 2002 went into the player's experience, which is just enough for level 2.
    EXPECT_EQ(record.PlayerLevelSystem.GetCurrentLevel(), 2);
    EXPECT_EQ(stamina, 5);
    EXPECT_EQ(Card(1001).GetCurrentExp(), 2);
    EXPECT_EQ(Card(1002).GetCurrentLevel(), 0) << "a known card without an entry gets one";
    EXPECT_EQ(Card(1002).GetCurrentExp(), 1);
    EXPECT_EQ(record.armyLevelDict.count(1099), 0u) << "an id of no card is dropped";
    EXPECT_EQ(record.finishRewardGotStageIndexList, std::vector<int>{2});
    ExpectSavedOnlyIfBought(refusal);

    // A second tap on the same chest pays nothing; the other chest of the stage is its own.
    EXPECT_EQ(shop.CollectChest(2, false, chest, payout), Refusal::Collected);
    EXPECT_EQ(record.currentGoldCount, 740);
    EXPECT_EQ(saved.size(), 1u);
    // The best of 20 waves also covers the half-way chest, which needs 10.
    EXPECT_EQ(shop.CollectChest(2, true, {{2001, 1}}, payout), Refusal::None);
    EXPECT_EQ(record.currentGoldCount, 741);
}

TEST_F(ShopTest, StaminaGoesToTheStaminaManagerOrElseIntoTheRecord) {
    int handed = 0;
    // An amount of zero is refused before anything is saved; the save count of 1 further down
    // depends on it.
    EXPECT_EQ(shop.TopUpStamina(0, {}), Refusal::Nothing);
    EXPECT_EQ(shop.TopUpStamina(5, StaminaTo(handed)), Refusal::None);
    EXPECT_EQ(handed, 5);
    EXPECT_EQ(saved.size(), 1u);
    // With no callback in the payout the amount is added to the record: 3 + 5 = 8.
    record.currrentTiLi = 3;
    EXPECT_EQ(shop.TopUpStamina(5, {}), Refusal::None);
    EXPECT_EQ(record.currrentTiLi, 8);
    EXPECT_EQ(saved.size(), 2u);
}

// The requests would be reasonable with a record, so the missing record has to be noticed first,
// before it is read or a save is made.
TEST(ShopWithoutARecordTest, RefusesEverythingAndWritesNothing) {
    int saves = 0;
    Shop shop(nullptr, [&] { ++saves; });
    EXPECT_EQ(shop.BuyCardLevel(1001), Refusal::NoRecord);
    EXPECT_EQ(shop.UnlockCard(1001), Refusal::NoRecord);
    EXPECT_EQ(shop.BuySkill(SkillOf(1, 0, 0), [](int) {}), Refusal::NoRecord);
    EXPECT_EQ(shop.CollectChest(1, true, {{2001, 1}}, {}), Refusal::NoRecord);
    EXPECT_EQ(shop.TopUpStamina(5, {}), Refusal::NoRecord);
    EXPECT_EQ(saves, 0);
}

}  // namespace
