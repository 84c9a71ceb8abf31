/*
 * Drives single enemies by hand through contact with the base, pushes, slowdowns and death, and
 * checks hit points, position and gold after a counted number of frames. A test places an enemy
 * with MakeEnemy, which also appends its path to the stage's shared way points, then sets fields
 * or posts notifications and steps the world. One frame is 1/8 s, so an expected distance is speed
 * times frames divided by 8. Only the death test makes a spawner, because it also checks the list
 * of live enemies.
 */
#include <cmath>
#include <vector>

#include "common/Defines.h"
#include "engine/anim/Animator.h"
#include "engine/core/NotificationCenter.h"
#include "tests/enemies/EnemyFixture.h"

namespace enemytest {
namespace {

using engine::Vec2;

class EnemyUnitTest : public EnemyTest {
protected:
    // The base tower: tag "MyBase", hit points and a box on the default layer.
    rg::Health* MakeBase(Vec2 at, int hp) {
        engine::GameObject* o = world.CreateObject("Base");
        o->tag = "MyBase";
        o->transform().localPosition = at;
        o->AddComponent<engine::BoxCollider2D>()->size = {1.0f, 2.0f};
        auto* h = o->AddComponent<rg::Health>();
        // Only the maximum is set; the expected 70 left of 100 relies on the current hit points
        // starting from it.
        h->_maxHP = hp;
        return h;
    }
};

// Both sides lose the smaller of the two totals: 30 against 100 leaves 0 and 70, 150 against 100
// leaves 50 and 0.
TEST_F(EnemyUnitTest, ContactWithTheBaseTradesHitPoints) {
    struct Case {
        int enemyHP, baseHP, enemyAfter, baseAfter;
    };
    for (const Case c : {Case{30, 100, 0, 70}, Case{150, 100, 50, 0}}) {
        SCOPED_TRACE(c.enemyHP);
        rg::Health* base = MakeBase({-2.0f, -1.0f}, c.baseHP);
        Frames();
        // The way point at -5 lies beyond the tower at -2, so a survivor still has somewhere to
        // walk.
        rg::Enemy* enemy = MakeEnemy({0.0f, -1.0f}, {{-5.0f, -1.0f}}, c.enemyHP, 2.0f);
        Frames(12);  // walks into the tower's box
        EXPECT_EQ(enemy->health->HP(), c.enemyAfter);
        EXPECT_EQ(base->HP(), c.baseAfter);
        if (c.enemyAfter > 0) {
            const float x = enemy->transform().position().x;
            Frames(2);
            EXPECT_LT(enemy->transform().position().x, x) << "a survivor walks on";
        }
        world.Destroy(&base->gameObject());
        world.Destroy(&enemy->gameObject());
        // MakeEnemy appends to this list, so the next case would otherwise inherit the old path.
        stage->enemyWayPoints.clear();
        Frames();
    }
}

TEST_F(EnemyUnitTest, FreezeHoldsTheWalkButNotAPush) {
    struct Case {
        bool frozen, pushed;
        float dx;  // movement over 0.5 s
    };
    // Over 0.5 s a walk at 2 units/s covers -1, while a push of 4 units in 1 s covers +2 even when
    // frozen.
    for (const Case c : {Case{false, false, -1.0f}, Case{true, false, 0.0f}, Case{true, true, 2.0f}}) {
        SCOPED_TRACE(testing::Message() << "frozen " << c.frozen << " pushed " << c.pushed);
        stage->enemyWayPoints.clear();
        rg::Enemy* enemy = MakeEnemy({10.0f, -1.0f}, {{12.0f, -1.0f}, {-2.0f, -1.0f}}, 30, 2.0f);
        enemy->currentWaypointIndex = 1;
        Frames();  // first frame: takes the path
        // Measured after the first frame, so that movement during start-up does not count.
        const float x = enemy->transform().position().x;
        enemy->frozen = c.frozen;
        if (c.pushed) {
            enemy->SetKnockBackInfo(4.0f, 1.0f);
            enemy->isKnockBacking = true;
        }
        Frames(4);
        EXPECT_NEAR(enemy->transform().position().x - x, c.dx, 1e-4f);
        EXPECT_EQ(enemy->isKnockBacking, c.pushed) << "half the push is left";
        world.Destroy(&enemy->gameObject());
        Frames();
    }
}

TEST_F(EnemyUnitTest, PushedPastItsPreviousWayPointItWalksBackToIt) {
    rg::Enemy* enemy = MakeEnemy({6.0f, -1.0f}, {{12.0f, -1.0f}, {6.0f, -1.0f}, {-2.0f, -1.0f}}, 30, 2.0f);
    Frames();
    enemy->currentWaypointIndex = 2;  // just past the middle point, walking to the tower
    enemy->transform().localPosition = {5.9f, -1.0f};
    enemy->SetKnockBackInfo(2.0f, 1.0f);  // 2 units to the right
    enemy->isKnockBacking = true;
    // The full 1 s of the push: 5.9 + 2 = 7.9, which crosses the middle point at 6 and drops the
    // index from 2 to 1.
    Frames(8);
    EXPECT_FALSE(enemy->isKnockBacking);
    EXPECT_EQ(enemy->currentWaypointIndex, 1) << "the point it was pushed over is ahead again";
    EXPECT_NEAR(enemy->transform().position().x, 7.9f, 1e-3f);
    // 10 frames cover 2.5 units; the 1.9 back to the middle point fit, and the rest takes the
    // enemy below 6.
    Frames(10);  // 2 units/s: back on the middle point within 1 s, then on to the tower
    EXPECT_EQ(enemy->currentWaypointIndex, 2);
    EXPECT_LT(enemy->transform().position().x, 6.0f);
}

TEST_F(EnemyUnitTest, SlowdownsMultiplyAndStayWithTheInstance) {
    rg::Enemy* enemy = MakeEnemy({10.0f, -1.0f}, {{-2.0f, -1.0f}}, 30, 2.0f);
    Frames();
    // Each post takes a tenth off the current speed: 2 to 1.8 to 1.62. Subtracting from the base
    // speed twice would give 1.6.
    for (int i = 0; i < 2; ++i)
        world.notifications().PostNotification(rg::Enemy::MoveSpeedDownNotification, nullptr, 0.1f);
    world.notifications().PostNotification(rg::Enemy::MoveSpeedDownNotification, nullptr,
                                           std::string("fast"));
    EXPECT_NEAR(enemy->MoveSpeed(), 2.0f * 0.81f, 1e-5f) << "a notification without a number changes nothing";
    const float x = enemy->transform().position().x;
    Frames(8);
    EXPECT_NEAR(x - enemy->transform().position().x, 1.62f, 1e-3f);

    // Back in the pool and out again: still slowed, and no longer listening while away.
    enemy->gameObject().SetActive(false);
    // Had the inactive enemy heard this, its speed would be halved to 0.81.
    world.notifications().PostNotification(rg::Enemy::MoveSpeedDownNotification, nullptr, 0.5f);
    enemy->gameObject().SetActive(true);
    EXPECT_NEAR(enemy->MoveSpeed(), 2.0f * 0.81f, 1e-5f);
}

TEST_F(EnemyUnitTest, DeathPaysGoldOnceThenReturnsToThePool) {
    // The 100 s pause keeps the schedule from sending enemies or ending the battle during the
    // test.
    waves = {rg::Wave_SO{.timeBetweenWave = 100.0f, .waves = {}, .levelID = 0}};
    MakeSpawner();
    std::vector<std::pair<Vec2, int>> deaths;
    // Declared after `deaths`, so it is destroyed before the vector its callback writes to.
    engine::Subscription seen =
        rg::Enemy::OnDie.Subscribe([&](Vec2 at, int maxHP) { deaths.emplace_back(at, maxHP); });
    Frames(2);

    rg::Enemy* enemy = MakeEnemy({4.0f, -1.0f}, {}, 200);
    spawner->AddEnemyToList(*enemy);
    // Killed before another frame runs, so the reported position is still the starting x of 4. The
    // overkill does not matter to the reward, which follows the maximum of 200.
    enemy->health->HPChange(-500);
    enemy->health->HPChange(-10);  // already dead: no second death
    Frames(4);
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].second, 200);
    EXPECT_FLOAT_EQ(deaths[0].first.x, 4.0f);
    EXPECT_EQ(stage->enemiesDeadCount(), 1);
    EXPECT_EQ(stage->CurrentGold(), 10);  // 200 hit points x 0.05 gold
    EXPECT_TRUE(enemy->anim->GetBool("Die"));
    EXPECT_FALSE(enemy->col->enabled());
    EXPECT_EQ(spawner->EnemiesList().size(), 1u) << "still dying";

    // 4 + 5 frames make 1.125 s since the death, just over the 1 s for which the dying enemy stays
    // listed.
    Frames(5);  // past 1 s
    EXPECT_TRUE(spawner->EnemiesList().empty());
    EXPECT_FALSE(enemy->gameObject().activeSelf());
    EXPECT_EQ(stage->enemiesDeadCount(), 1);
}

TEST_F(EnemyUnitTest, BadPushIsRefused) {
    rg::Enemy* enemy = MakeEnemy({4.0f, -1.0f});
    enemy->SetKnockBackInfo(2.0f, 0.5f);
    // NaN needs its own case because every ordered comparison with it is false, so a plain
    // `duration <= 0` check would let it through. The speed must stay at 2 / 0.5 = 4 from the
    // valid push.
    for (float duration : {0.0f, -1.0f, NAN}) enemy->SetKnockBackInfo(3.0f, duration);
    EXPECT_FLOAT_EQ(enemy->knockbackSpeed, 4.0f);
    EXPECT_FLOAT_EQ(enemy->knockbackDurationRemaining, 0.5f);
}

}  // namespace
}  // namespace enemytest
