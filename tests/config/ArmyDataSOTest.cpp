#include <gtest/gtest.h>

#include <climits>

#include "config/ArmyDataSO.h"
#include "config/GameData.h"

namespace {

using namespace rg;

TEST(ArmyDataSO, BaseHealthGrowsPerLevelWithTheBarrelOneLevelShort) {
    PawnDataSO pawn;
    pawn.baseHealthAmount = 20;
    pawn.healthFlatBonus = 3;
    pawn.levelBindingSpecialList = {{2, 4}, {4, 6}};
    BarrelDataSO barrel;
    barrel.baseHealthAmount = 20;
    barrel.healthFlatBonus = 3;
    WarriorDataSO warrior;
    warrior.baseHealthAmount = 20;
    warrior.healthFlatBonus = 3;

    struct Row {
        int level, pawn, barrel, warrior;
    };
    for (const Row& r : {Row{1, 23, 20, 23}, Row{2, 30, 23, 26}, Row{4, 42, 29, 32}, Row{10, 60, 47, 50}}) {
        SCOPED_TRACE(r.level);
        EXPECT_EQ(pawn.BaseHealthAtLevel(r.level), r.pawn);  // 20 + 3L plus the unlocked health bonuses
        EXPECT_EQ(barrel.BaseHealthAtLevel(r.level), r.barrel);
        EXPECT_EQ(warrior.BaseHealthAtLevel(r.level), r.warrior);
    }
}

// Card health values at the int limit (the data check refuses them; code built on the cards
// must not overflow all the same) saturate instead of wrapping.
TEST(ArmyDataSO, BaseHealthAtTheIntLimitSaturates) {
    PawnDataSO pawn;
    pawn.baseHealthAmount = INT_MAX;
    pawn.healthFlatBonus = INT_MAX;
    pawn.levelBindingSpecialList = {{1, INT_MAX}, {2, INT_MAX}};
    BarrelDataSO barrel;
    barrel.baseHealthAmount = INT_MAX;
    barrel.healthFlatBonus = INT_MAX;
    EXPECT_EQ(pawn.BaseHealthAtLevel(10), INT_MAX);
    EXPECT_EQ(pawn.HealthBonusAtLevel(10), INT_MAX);
    EXPECT_EQ(barrel.BaseHealthAtLevel(10), INT_MAX);
    EXPECT_EQ(barrel.BaseHealthAtLevel(INT_MIN), INT_MIN);
}

// Every entry up to the card's level counts, not only the highest; later ones do not.
TEST(ArmyDataSO, KindValuesAddEveryUnlockedEntryToTheBase) {
    TorchDataSO torch;
    torch.baseBurnChance = 0.2f;
    torch.baseDamageCount = 2;
    torch.levelBindingSpecialList = {{1, 1, 0.05f}, {3, 2, 0.1f}, {5, 4, 0.2f}};
    EXPECT_EQ(torch.StatsAtLevel(0).damageCount, 2);
    EXPECT_EQ(torch.StatsAtLevel(3).damageCount, 5);
    EXPECT_NEAR(torch.StatsAtLevel(3).burnChance, 0.35f, 1e-6);
    EXPECT_EQ(torch.StatsAtLevel(10).damageCount, 9);

    PawnIceDataSO ice;
    ice.baseFreezeChance = 0.1f;
    ice.baseDuration = 1.5f;
    ice.levelBindingSpecialList = {{2, 1, 0.05f}, {6, 2, 0.0f}};
    EXPECT_FLOAT_EQ(ice.StatsAtLevel(5).duration, 2.5f);
    EXPECT_FLOAT_EQ(ice.StatsAtLevel(6).duration, 4.5f);

    BarrelDataSO barrel;  // constructor defaults: 2 damage, range 1
    EXPECT_EQ(barrel.StatsAtLevel(1).damageCount, 2);
    EXPECT_FLOAT_EQ(barrel.StatsAtLevel(1).damageRange, 1.0f);
    SheepDataSO sheep;  // constructor defaults: distance 1, chance 0.2
    sheep.levelBindingSpecialList = {{1, 0.5f, 0.1f}};
    EXPECT_FLOAT_EQ(sheep.StatsAtLevel(1).knockbackDistance, 1.5f);
    EXPECT_NEAR(sheep.StatsAtLevel(1).knockbackChance, 0.3f, 1e-6);
    WarriorDataSO warrior;
    warrior.baseCriticalChance = 0.1f;
    warrior.basettackCriticalAmount = 10;
    warrior.levelBindingSpecialList = {{4, 0.05f, 5}};
    EXPECT_EQ(warrior.StatsAtLevel(3).attackCriticalAmount, 10);
    EXPECT_EQ(warrior.StatsAtLevel(4).attackCriticalAmount, 15);
}

TEST(ArmyDataSO, EntryTextsShowTheirNumbersAsAPlayerReadsThem) {
    EXPECT_EQ((BarrelLevelBindingSpecial{2, 4, 0.5f}.description()),
              "爆炸伤害额外增加4，爆炸范围额外增加0.5");
    EXPECT_EQ((SheepLevelBindingSpecial{2, 1.0f, 0.05f}.description()),
              "击退概率额外增加5%，击退距离额外增加1");
    EXPECT_EQ((TorchLevelBindingSpecial{2, 3, 0.07f}.description()), "火伤概率额外增加7%，每秒伤害额外增加3");
    EXPECT_EQ((WarriorLevelBindingSpecial{2, 0.125f, 6}.description()),
              "暴击概率额外增加12.5%，暴击伤害额外增加6");
    EXPECT_TRUE(PawnDataSO{}.EntryDescriptions().empty());
}

// The shipped cards: a player's card gets stronger at every level, and the starter card is a
// plain pawn a new player can fight with.
TEST(ArmyDataSO, ShippedCardsGrowStrongerEveryLevel) {
    GameDataLoad load = LoadGameData(std::nullopt);
    ASSERT_TRUE(load) << load.Error();
    const ArmyDataSO* starter = load.data->FindArmyData(1001);
    ASSERT_NE(starter, nullptr);
    EXPECT_EQ(starter->Kind(), ArmyKind::Pawn);
    for (const auto& card : load.data->armyDataSOList) {
        SCOPED_TRACE(card->armyId);
        EXPECT_GT(card->BaseHealthAtLevel(1), 0);
        for (int level = 2; level <= 10; ++level)
            EXPECT_GT(card->BaseHealthAtLevel(level), card->BaseHealthAtLevel(level - 1));
        EXPECT_FALSE(card->levelDescriptionList.empty());
    }
}

}  // namespace
