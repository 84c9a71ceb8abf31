/*
 * Checks how ArmySpawner turns the save's list of on-stage ids into pooled soldiers, and how
 * posted power-ups move its multipliers. RegisterArmyInPool matches the ids with the fixture's
 * soldier kinds and registers their tags in the world's pool; SpawnArmy then draws from those
 * tags. The tests therefore write the list first, register, and only then draw. Power-ups take
 * another road, through the world's notification center.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "army/Barrel.h"
#include "army/Pawn.h"
#include "army/Sheep.h"
#include "engine/core/NotificationCenter.h"
#include "tests/army/ArmyFixture.h"

namespace armytest {
namespace {

using rg::ArmySpawner;

class ArmySpawnerTest : public ArmyTest {
protected:
    // Hands out `n` soldiers, each activated and given back at once; counts them by pool tag.
    std::map<std::string, int> Draw(int n) {
        std::map<std::string, int> seen;
        for (int i = 0; i < n; ++i) {
            rg::Knight* k = spawner->SpawnArmy();
            if (!k) {
                // A fatal assertion can't be used in a function that returns a value, so the
                // failure is recorded and the loop left before the null pointer is used.
                ADD_FAILURE() << "no soldier on draw " << i;
                break;
            }
            EXPECT_FALSE(k->gameObject().activeSelf()) << "soldiers are handed out inactive";
            ++seen[k->gameObject().name];
            k->gameObject().SetActive(true);
            // Giving each soldier back before the next draw lets the same few instances serve
            // hundreds of draws.
            world.pool().Return(&k->gameObject());
        }
        return seen;
    }
};

TEST_F(ArmySpawnerTest, RegistersTheOnStageKindsInTheirOrder) {
    Save().armyOnStageIDList = {kSheep, 4242, kPawn};  // 4242 has no soldier kind: skipped
    spawner->RegisterArmyInPool();
    // The tags follow the save's list, not the cards, where Pawn comes before Sheep.
    EXPECT_EQ(spawner->armyTagList, (std::vector<std::string>{"Soldier_Sheep", "Soldier_Pawn"}));
    EXPECT_EQ(world.pool().InstanceCount("Soldier_Sheep"), ArmySpawner::InitialSoldiersPerKind);
    EXPECT_EQ(world.pool().InstanceCount("Soldier_Pawn"), ArmySpawner::InitialSoldiersPerKind);
    // Barrel has a card and a kind in the fixture, but its id isn't on stage.
    EXPECT_FALSE(world.pool().IsRegistered("Soldier_Barrel"));

    // A new battle starts the list afresh.
    Save().armyOnStageIDList = {kBarrel};
    spawner->RegisterArmyInPool();
    EXPECT_EQ(spawner->armyTagList, (std::vector<std::string>{"Soldier_Barrel"}));
}

TEST_F(ArmySpawnerTest, HandsOutSoldiersOfTheOnStageKindsOnly) {
    Save().armyOnStageIDList = {kBarrel};
    spawner->RegisterArmyInPool();
    rg::Knight* k = spawner->SpawnArmy();
    ASSERT_NE(k, nullptr);
    auto* barrel = dynamic_cast<rg::Barrel*>(k);
    ASSERT_NE(barrel, nullptr);
    // Compares addresses: the soldier points at the shared card itself, not at a copy.
    EXPECT_EQ(barrel->dataSO, FindCard(kBarrel));
    EXPECT_EQ(k->gameObject().tag, "Knight");
    EXPECT_EQ((Draw(30)), (std::map<std::string, int>{{"Soldier_Barrel", 30}}));

    // Two kinds: both come up, about equally often; the pool grows as soldiers stay out.
    Save().armyOnStageIDList = {kPawn, kSheep};
    spawner->RegisterArmyInPool();
    const auto seen = Draw(400);
    EXPECT_EQ(seen.size(), 2u);
    // An even choice gives about 200 of each with a standard deviation of 10, so 150 lies five
    // deviations below and chance alone hardly ever fails this.
    EXPECT_GT(seen.at("Soldier_Pawn"), 150);
    EXPECT_GT(seen.at("Soldier_Sheep"), 150);
    std::set<rg::Knight*> out;
    // Nothing is returned in this loop, so the ten pointers must all differ and the pool must hold
    // at least ten instances across both kinds.
    for (int i = 0; i < 10; ++i) {
        rg::Knight* soldier = spawner->SpawnArmy();
        ASSERT_NE(soldier, nullptr);
        soldier->gameObject().SetActive(true);
        out.insert(soldier);
    }
    EXPECT_EQ(out.size(), 10u);
    EXPECT_GE(world.pool().InstanceCount("Soldier_Pawn") + world.pool().InstanceCount("Soldier_Sheep"), 10);
}

TEST_F(ArmySpawnerTest, NothingOnStageMeansNoSoldiers) {
    spawner->RegisterArmyInPool();
    EXPECT_TRUE(spawner->armyTagList.empty());
    // An empty tag list gives null, so callers have to check the result.
    EXPECT_EQ(spawner->SpawnArmy(), nullptr);
}

TEST_F(ArmySpawnerTest, PowerUpsRaiseOnlyTheirOwnFactor) {
    struct Case {
        const char* name;
        std::any argument;
        float health, burn, frozen;
    };
    // The cases run in order on one spawner and their effects pile up. Bonuses add instead of
    // compounding: 1.0 + 0.1 + 0.1 is 1.2, not 1.21. The first two also show that a float and a
    // double are both accepted, which matters because std::any keeps the exact type.
    const Case cases[] = {
        {ArmySpawner::HealthUpNotification, 0.1f, 1.1f, 1.0f, 1.0f},
        {ArmySpawner::HealthUpNotification, 0.1, 1.2f, 1.0f, 1.0f},  // two strength ups of 0.1
        {"applyDamageUpToBurnTarget ", 0.5f, 1.2f, 1.5f, 1.0f},
        {"applyDamageUpToFrozenTarget ", 0.25f, 1.2f, 1.5f, 1.25f},
        {"applyDamageUpToFrozenTarget", 0.25f, 1.2f, 1.5f, 1.25f},  // without the trailing blank: not ours
        {ArmySpawner::HealthUpNotification, std::any{}, 1.2f, 1.5f, 1.25f},  // no bonus sent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.name + "\"");
        world.notifications().PostNotification(c.name, nullptr, c.argument);
        EXPECT_FLOAT_EQ(spawner->HealthMultiplier.value(), c.health);
        EXPECT_FLOAT_EQ(spawner->DamageToBurnTargetMultiplier.value(), c.burn);
        EXPECT_FLOAT_EQ(spawner->DamageToFrozenTargetMultiplier.value(), c.frozen);
    }

    // While inactive the spawner hears nothing.
    spawner->gameObject().SetActive(false);
    world.notifications().PostNotification(ArmySpawner::HealthUpNotification, nullptr, 1.0f);
    // Had the bonus of 1.0 been heard, this would read 2.2.
    EXPECT_FLOAT_EQ(spawner->HealthMultiplier.value(), 1.2f);
}

}  // namespace
}  // namespace armytest
