/*
 * Checks how a running battle turns kills, destroyed blocks and power-up messages into gold and
 * experience. Each test starts a real battle from a save that holds the skill bonus, then calls
 * the stage manager directly or posts to the world's notification center and reads the totals
 * back. Totals build up within a battle, so the expected figures are running sums.
 */
#include <gtest/gtest.h>

#include <any>
#include <ostream>
#include <string>
#include <vector>

#include "core/StageManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotificationCenter.h"
#include "tests/core/GameFlowFixture.h"

namespace {

using rg::GameSaveData;

class StageManagerTest : public flowtest::GameFlowTest {
protected:
    // A new player's first battle, with the battle-experience skill bonus `bonus` in the save.
    rg::StageManager& Battle(float bonus) {
        // The save has to be written before the launch, so that the battle starts with this bonus.
        WriteSave([&](GameSaveData& d) { d.battleExpBonus = bonus; });
        Launch();
        return *rg::StageManager::Instance();
    }
};

TEST_F(StageManagerTest, KillGoldIsTruncatedFromTheEnemysHitPoints) {
    rg::StageManager& stage = Battle(0.0f);
    struct Case {
        int health;
        int gold;
    };
    int expectedGold = 0;
    int expectedHealth = 0;
    // A twentieth of the hit points, cut down for each kill: 19 gives 0.95, so 0. The five kills
    // pay 53 in all, while 1089 hit points taken together would give 54.
    for (const Case& c : std::vector<Case>{{10, 0}, {40, 2}, {1000, 50}, {19, 0}, {20, 1}}) {
        stage.OnEnemyDie({3.0f, -1.0f}, c.health);
        expectedGold += c.gold;
        expectedHealth += c.health;
        EXPECT_EQ(stage.CurrentGold(), expectedGold) << c.health;
    }
    EXPECT_EQ(stage.enemiesDeadCount(), 5);
    EXPECT_EQ(stage.enemiesDeadHealthAmount(), expectedHealth);
    EXPECT_EQ(stage.CurrentPlayerExp(), 5 + 10);
}

struct SkillBonusCase {
    const char* name;
    float bonus;
    int perBlock;
};
// Lets a failing case print its name.
void PrintTo(const SkillBonusCase& c, std::ostream* os) { *os << c.name; }

class BlockExperienceTest : public StageManagerTest, public testing::WithParamInterface<SkillBonusCase> {};

TEST_P(BlockExperienceTest, PaysBattleExperienceWithTheSkillBonus) {
    const SkillBonusCase& c = GetParam();
    rg::StageManager& stage = Battle(c.bonus);
    EXPECT_EQ(stage.BaseExp(), c.perBlock);
    // The fraction is dropped per block: with the 0.3 bonus ten blocks give 190, not 195.
    for (int block = 0; block < 10; ++block) stage.AddExp_Destroy_One(1);
    EXPECT_EQ(stage.levelSystem.GetCurrentExp(), 10 * c.perBlock);
}

INSTANTIATE_TEST_SUITE_P(StageManager, BlockExperienceTest,
                         testing::Values(SkillBonusCase{"NoBonus", 0.0f, 15},
                                         SkillBonusCase{"ThirtyPercent", 0.3f, 19}),  // 15 x 1.3 = 19.5
                         [](const testing::TestParamInfo<SkillBonusCase>& info) {
                             return std::string(info.param.name);
                         });

// Adding gives 1.2 where compounding would give 1.21. Both come to 18 per block, so only the check
// on the multiplier itself tells them apart.
TEST_F(StageManagerTest, ExperienceBonusesOfPowerUpsAddUp) {
    rg::StageManager& stage = Battle(0.0f);
    stage.expMultiplier.Increase(0.1f);
    stage.expMultiplier.Increase(0.1f);
    EXPECT_FLOAT_EQ(stage.expMultiplier.value(), 1.2f);
    EXPECT_EQ(stage.BaseExp(), 18);  // 15 x 1.2
}

TEST_F(StageManagerTest, FollowsTheEconomyPowerUpsOnlyWhileActive) {
    rg::StageManager& stage = Battle(0.0f);
    engine::NotificationCenter& center = world->notifications();

    // The amount's type matters, as std::any does not convert: this message carries a float, so
    // the int 3 posted further down counts as no amount.
    center.PostNotification("ApplyExpUp", nullptr, std::any(0.1f));
    center.PostNotification("ApplyExpUp", nullptr, std::any(0.1f));
    EXPECT_EQ(stage.BaseExp(), 18);
    center.PostNotification("applyGainGoldOnce", nullptr, std::any(25));
    EXPECT_EQ(stage.CurrentGold(), 25);

    // A post without its amount is refused and changes nothing.
    center.PostNotification("ApplyExpUp", nullptr, std::any(3));
    center.PostNotification("applyGainGoldOnce");
    EXPECT_EQ(stage.BaseExp(), 18);
    EXPECT_EQ(stage.CurrentGold(), 25);

    stage.gameObject().SetActive(false);
    center.PostNotification("applyGainGoldOnce", nullptr, std::any(25));
    EXPECT_EQ(stage.CurrentGold(), 25);
    // No observer is left, so the inactive stage has really unsubscribed.
    EXPECT_EQ(center.ObserverCount("ApplyExpUp"), 0u);
}

}  // namespace
