/*
 * Places soldiers and enemies on the same spot, steps the world a few frames and checks what the
 * meeting did to both sides: hit points traded, status factors applied, specials cast, pushes
 * begun. The barrel is tested apart, since its harm comes from a blast after its death.
 * Table-driven tests run all their cases in one world and move each pair 10 units along the lane,
 * so earlier survivors stay out of reach. Chances and amounts are set after the soldier is made
 * but before the first frame, because the trade happens while the frames run. Chances are 1 or 0,
 * so no result hangs on luck.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "army/Barrel.h"
#include "army/KnockBack.h"
#include "army/Pawn_Ice.h"
#include "army/Sheep.h"
#include "army/Torch.h"
#include "army/Warrior.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "tests/army/FightFixture.h"

namespace armytest {
namespace {

// One meeting: the health each side brings, the statuses put on the enemy beforehand, and the
// health each should have left.
struct TradeCase {
    const char* what;
    int soldierHP, enemyHP;
    bool burning, frozen;
    int soldierAfter, enemyAfter;
};

// Each side loses what the other brings, and the enemy's loss is multiplied by the factor of each
// status it carries. A soldier of 40 takes 60 from a burning enemy and 80 from a frozen one. With
// both, the factors multiply: 10 x 1.5 x 2 is 30, leaving 70, where adding them would have left
// 75.
TEST_F(FightTest, ContactTradesHitPointsWithTheTargetFactors) {
    spawner->DamageToBurnTargetMultiplier.Increase(0.5f);    // x1.5
    spawner->DamageToFrozenTargetMultiplier.Increase(1.0f);  // x2
    const TradeCase cases[] = {
        {"the soldier wins and keeps the difference", 40, 25, false, false, 15, 0},
        {"the enemy wins and keeps the difference", 25, 40, false, false, 0, 15},
        {"a burning enemy takes half as much again", 40, 100, true, false, 0, 40},
        {"a frozen enemy takes twice as much", 40, 100, false, true, 0, 20},
        {"burning and frozen: both factors", 10, 100, true, true, 0, 70},
    };
    float x = 0.0f;
    for (const TradeCase& c : cases) {
        SCOPED_TRACE(c.what);
        x += 10.0f;  // each pair on its own stretch of lane
        rg::Enemy* enemy = MakeEnemy({x, -1.0f}, c.enemyHP);
        // The statuses go on before the soldier arrives, so they are already in force at the
        // trade. The expected health counts the trade alone, so the case has to end before the
        // burn deals damage of its own.
        if (c.burning) burn->Burn(&enemy->gameObject(), 1);
        if (c.frozen) freeze->Freeze(&enemy->gameObject(), 30.0f);
        rg::Knight* soldier = MakeFighter(kPawn, c.soldierHP, {x, -1.0f});
        // The list of sounds keeps growing over the cases, so the count is compared with its value
        // just before this meeting.
        const int attacks = Count(rg::SoundName::Attack);
        Frames(3);
        EXPECT_EQ(soldier->health->HP(), c.soldierAfter);
        EXPECT_EQ(enemy->health->HP(), c.enemyAfter);
        EXPECT_EQ(Count(rg::SoundName::Attack), attacks + 1) << "one trade per meeting";
    }
}

TEST_F(FightTest, SoldiersOnlyFightWhenReleasedAndOnlyEnemies) {
    // Riding a piece: not active yet, no trade.
    rg::Enemy* enemy = MakeEnemy({0.0f, -1.0f}, 30);
    // Made with `MakeSoldier` alone, without the `CanRun` call that `MakeFighter` adds, so it
    // overlaps the enemy but is not yet released to fight.
    rg::Knight* rider = MakeSoldier(kPawn, {0.0f, -1.0f});
    rider->health->SetMaxHP(50);
    rider->health->SetHP(50);
    Frames(3);
    EXPECT_EQ(enemy->health->HP(), 30);
    EXPECT_EQ(rider->health->HP(), 50);

    // Hit points on the enemies' layer without an enemy: the warrior fights it, the pawn does not.
    engine::GameObject* dummy = world.CreateObject("Dummy");
    // The layer lets soldiers meet the dummy, but it carries no `Enemy` component. That separates
    // a soldier that asks for an enemy from one content with hit points.
    dummy->layer = kEnemyLayer;
    dummy->transform().localPosition = {10.0f, -1.0f};
    dummy->AddComponent<engine::BoxCollider2D>();
    rg::Health* dummyHealth = dummy->AddComponent<rg::Health>();
    dummyHealth->SetMaxHP(100);
    dummyHealth->SetHP(100);
    rg::Knight* pawn = MakeFighter(kPawn, 20, {10.0f, -1.0f});
    Frames(3);
    EXPECT_EQ(dummyHealth->HP(), 100);
    EXPECT_EQ(pawn->health->HP(), 20);

    auto* warrior = MakeFighter<rg::Warrior>(kWarrior, 30, {10.0f, -1.0f});
    // Rules out the critical bonus, so the dummy loses exactly the warrior's 30 hit points.
    warrior->attackCriticalChance = 0.0f;
    Frames(3);
    EXPECT_EQ(dummyHealth->HP(), 70);
    EXPECT_TRUE(warrior->health->isDead());
}

// The critical amount is added on top of the warrior's health: 30 + 7 leaves 63 of 100, and
// without it 70 remain. The enemy burns, but this test never raises the burn factor, so the status
// does not change the sum.
TEST_F(FightTest, WarriorCriticalAddsItsAmountAndCastsNothing) {
    const struct {
        float chance;
        int enemyAfter;
    } cases[] = {{1.0f, 100 - 30 - 7}, {0.0f, 100 - 30}};
    float x = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chance);
        x += 10.0f;
        rg::Enemy* enemy = MakeEnemy({x, -1.0f}, 100);
        burn->Burn(&enemy->gameObject(), 1);
        auto* warrior = MakeFighter<rg::Warrior>(kWarrior, 30, {x, -1.0f});
        warrior->attackCriticalChance = c.chance;
        warrior->attackCriticalAmount = 7;
        Frames(3);
        EXPECT_EQ(enemy->health->HP(), c.enemyAfter);
        EXPECT_FALSE(enemy->isKnockBacking);
        EXPECT_FALSE(freeze->IsFrozen(&enemy->gameObject()));
    }
}

// Each kind's effect after a hit that leaves the enemy alive: always at chance 1, never at 0.
TEST_F(FightTest, EachKindCastsItsSpecialOnTheEnemyItHit) {
    struct SpecialCase {
        const char* what;
        int armyId;
        float chance;
        bool expected;
    };
    const SpecialCase cases[] = {
        {"ice pawn freezes", kIce, 1.0f, true},     {"ice pawn misses", kIce, 0.0f, false},
        {"sheep pushes", kSheep, 1.0f, true},       {"sheep misses", kSheep, 0.0f, false},
        {"torch sets on fire", kTorch, 1.0f, true}, {"torch misses", kTorch, 0.0f, false},
    };
    float x = 0.0f;
    for (const SpecialCase& c : cases) {
        SCOPED_TRACE(c.what);
        x += 10.0f;
        rg::Enemy* enemy = MakeEnemy({x, -1.0f}, 100);
        rg::Knight* soldier = MakeFighter(c.armyId, 10, {x, -1.0f});
        // The table holds only card numbers, so the cast finds out which kind was made and sets
        // that kind's own fields.
        if (auto* ice = dynamic_cast<rg::Pawn_Ice*>(soldier)) {
            ice->freezeChance = c.chance;
            ice->duration = 3.0f;
        } else if (auto* sheep = dynamic_cast<rg::Sheep*>(soldier)) {
            sheep->knockbackChance = c.chance;
            sheep->knockbackDistance = 2.0f;
            sheep->knockbackDuration = 0.5f;
        } else if (auto* torch = dynamic_cast<rg::Torch*>(soldier)) {
            torch->burnChance = c.chance;
            torch->damageCount = 4;
        }
        Frames(2);
        // Shows that the trade took place and left the enemy alive. Without it, a "misses" case
        // would also pass if the two had never met.
        ASSERT_EQ(enemy->health->HP(), 90);
        const engine::GameObject* target = &enemy->gameObject();
        switch (c.armyId) {
            case kIce:
                EXPECT_EQ(enemy->frozen, c.expected);
                if (c.expected) {
                    // The remaining time is already running down: two frames take about 0.033 s
                    // off the 3 seconds, which the tolerance of 0.05 allows.
                    EXPECT_NEAR(freeze->Find(target)->duration, 3.0f, 0.05f);
                }
                break;
            case kSheep:
                EXPECT_EQ(enemy->isKnockBacking, c.expected);
                if (c.expected) {
                    // Speed is distance over duration: 2.0 / 0.5 is 4.0.
                    EXPECT_FLOAT_EQ(enemy->knockbackSpeed, 4.0f);
                }
                break;
            case kTorch:
                EXPECT_EQ(burn->IsBurning(target), c.expected);
                if (c.expected) {
                    EXPECT_EQ(burn->Find(target)->damage, 4);
                }
                break;
            default:
                break;
        }
    }
}

// The specials are called directly and no frame is stepped, so no contact plays a part. With every
// chance at 1, only the enemy's own state can hold an effect back.
TEST_F(FightTest, SpecialsLeaveDeadAndAlreadyPushedEnemiesAlone) {
    auto* ice = MakeFighter<rg::Pawn_Ice>(kIce, 10);
    auto* torch = MakeFighter<rg::Torch>(kTorch, 10, {40.0f, -1.0f});
    auto* sheep = MakeFighter<rg::Sheep>(kSheep, 10, {50.0f, -1.0f});
    ice->freezeChance = torch->burnChance = sheep->knockbackChance = 1.0f;
    ice->duration = 2.0f;
    torch->damageCount = 3;
    sheep->knockbackDistance = 5.0f;

    rg::Enemy* dead = MakeEnemy({0.0f, -1.0f}, 10);
    dead->health->AutoKill();
    ice->CastSpecial(*dead);
    torch->CastSpecial(*dead);
    sheep->CastSpecial(*dead);
    EXPECT_FALSE(freeze->IsFrozen(&dead->gameObject()));
    EXPECT_FALSE(burn->IsBurning(&dead->gameObject()));
    EXPECT_FALSE(dead->isKnockBacking);

    rg::Enemy* pushed = MakeEnemy({20.0f, -1.0f}, 50);
    pushed->SetKnockBackInfo(1.0f, 0.5f);
    // The flag is set by hand to put the enemy in the middle of a push of speed 1.0 / 0.5 = 2.0,
    // which the sheep's longer push must not overwrite.
    pushed->isKnockBacking = true;
    sheep->CastSpecial(*pushed);
    EXPECT_FLOAT_EQ(pushed->knockbackSpeed, 2.0f) << "the running push is kept";
}

class BarrelBlastTest : public FightTest {
protected:
    // The blast's 30 damage differs from the barrel's 10 hit points, so a result shows which of
    // the two was used.
    rg::Barrel* MakeBarrel() {
        auto* barrel = MakeFighter<rg::Barrel>(kBarrel, 10, {0.0f, -1.0f});
        barrel->damageCount = 30;
        barrel->damageRange = 2.0f;
        return barrel;
    }
};

// With a range of 2, the enemies at distances 1.0 and 1.5 are hit and the one at 3.0 is not. The
// waits bracket the sequence after death: sound and flash by 0.35 s, damage by 0.75 s, flash gone
// and barrel switched off by 1.2 s.
TEST_F(BarrelBlastTest, DeathExplodesOnTheEnemiesInRangeAfterTheFuse) {
    rg::Barrel* barrel = MakeBarrel();
    rg::Enemy* near = MakeEnemy({1.0f, -1.0f}, 100);
    rg::Enemy* behind = MakeEnemy({-1.5f, -1.0f}, 20);
    rg::Enemy* far = MakeEnemy({3.0f, -1.0f}, 100);
    rg::Knight* friendNear = MakeFighter(kPawn, 50, {0.5f, -0.5f});
    friendNear->isActive = false;  // no trade with the enemy beside it
    Frames(1);
    ASSERT_EQ(near->health->HP(), 100);  // the barrel has no contact (the enemies are apart)

    barrel->health->AutoKill();
    EXPECT_FALSE(barrel->col->enabled());
    Seconds(0.35f);
    EXPECT_EQ(Count(rg::SoundName::Explosion), 1);
    // Finds only flashes that are active and sit directly under the pool's root, so a flash given
    // another parent would not be counted.
    const auto lit = [this] {
        int n = 0;
        for (engine::GameObject* o : world.pool().Root()->children())
            if (o->name == "ExplosionFX" && o->activeSelf()) ++n;
        return n;
    };
    EXPECT_EQ(lit(), 1);
    EXPECT_EQ(near->health->HP(), 100) << "the blast waits for the flash";

    Seconds(0.4f);
    EXPECT_EQ(near->health->HP(), 70);
    EXPECT_TRUE(behind->health->isDead());
    EXPECT_EQ(far->health->HP(), 100);
    EXPECT_EQ(friendNear->health->HP(), 50) << "soldiers are not on the blast's layers";
    EXPECT_TRUE(barrel->gameObject().activeSelf());

    Seconds(0.45f);
    EXPECT_EQ(lit(), 0);
    EXPECT_FALSE(barrel->gameObject().activeSelf());
}

// The burn factor is 2 here, yet the burning enemy loses a plain 30 and keeps 70, not 40. `Blast`
// is called directly, so there is no fuse to wait for.
TEST_F(BarrelBlastTest, BlastIgnoresBurnAndFreezeFactorsAndTheDead) {
    spawner->DamageToBurnTargetMultiplier.Increase(1.0f);
    rg::Barrel* barrel = MakeBarrel();
    rg::Enemy* burning = MakeEnemy({1.0f, -1.0f}, 100);
    burn->Burn(&burning->gameObject(), 1);
    rg::Enemy* dying = MakeEnemy({-1.0f, -1.0f}, 10);
    dying->health->AutoKill();
    int deaths = 0;
    // Subscribed after the kill, so the first death is not counted and only a second one would
    // raise `deaths`.
    auto token = dying->health->onDeath.Subscribe([&deaths] { ++deaths; });
    // Two enemies lie within range, but the dead one is left out of the count.
    EXPECT_EQ(barrel->Blast(), 1);
    EXPECT_EQ(burning->health->HP(), 70);
    EXPECT_EQ(deaths, 0);
}

TEST_F(FightTest, KnockBackAreaPushesAnEnemyOnce) {
    engine::GameObject* area = world.CreateObject("PushArea");
    area->transform().localPosition = {5.0f, -1.0f};
    area->AddComponent<engine::BoxCollider2D>()->size = {1.0f, 1.0f};
    auto* knock = area->AddComponent<rg::KnockBack>();
    knock->knockbackDistance = 3.0f;

    rg::Enemy* enemy = MakeEnemy({5.0f, -1.0f}, 50);
    // A collider in the same area without an `Enemy` component, which the area has to pass over
    // without trouble.
    engine::GameObject* other = world.CreateObject("NotAnEnemy");
    other->transform().localPosition = {5.0f, -1.0f};
    other->AddComponent<engine::BoxCollider2D>();
    Frames(2);
    EXPECT_TRUE(enemy->isKnockBacking);
    // The test sets only the distance: 3.0 over the area's own duration of 0.5 s gives 6.0.
    EXPECT_FLOAT_EQ(enemy->knockbackSpeed, 6.0f);

    // A second push while the first runs changes nothing.
    enemy->knockbackSpeed = 1.0f;
    EXPECT_FALSE(rg::KnockBack::Push(*enemy, 9.0f, 0.5f));
    EXPECT_FLOAT_EQ(enemy->knockbackSpeed, 1.0f);
}

}  // namespace
}  // namespace armytest
