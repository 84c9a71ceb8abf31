// The boss's cycle: pacing between the wander points at the raw speed, an attack on the first
// frame and then every 5 to 8 seconds of unfrozen time, pacing again one second into each
// attack, the skill at its frame of the attack; a push still moves a frozen boss and keeps its
// clock running.

#include <algorithm>
#include <cmath>
#include <vector>

#include "enemies/Rocker_Boss.h"
#include "engine/anim/Animator.h"
#include "tests/enemies/BossFixture.h"

namespace bosstest {
namespace {

TEST_F(BossTest, PacesAgainOneSecondIntoEachAttackAndCastsEveryFiveToEightUnfrozenSeconds) {
    auto* boss = MakeBoss<rg::Rocker_Boss>("Rocker_Boss", {kFar, kGround}, 500, 1.0f);
    ASSERT_NE(boss, nullptr);
    boss->moveSpeedMultiplier.Decrease(0.5f);  // slowdowns do not hold a boss back

    // Times on the clock that only runs while the boss is not frozen.
    std::vector<float> attacks, runsAgain, casts;
    float clock = 0.0f;
    bool attacking = false;
    int castsSoFar = 0;
    float minX = boss->transform().position().x, maxX = minX, fastest = 0.0f;
    constexpr float kFreezeFrom = 12.0f, kFreezeTo = 15.5f;
    float heldAtX = 0.0f;
    for (int frame = 0; frame < 60 * 45; ++frame) {
        const float t = frame * kFrame;
        const bool frozen = t >= kFreezeFrom && t < kFreezeTo;
        if (frozen != boss->frozen) {
            Hold(*boss, frozen);
            heldAtX = boss->transform().position().x;
        }
        const float x = boss->transform().position().x;
        Frames();
        const float moved = std::fabs(boss->transform().position().x - x);
        if (frozen) {
            EXPECT_EQ(boss->transform().position().x, heldAtX) << "a frozen boss stands at " << t;
        } else {
            clock += kFrame;
            fastest = std::max(fastest, moved);
        }
        minX = std::min(minX, boss->transform().position().x);
        maxX = std::max(maxX, boss->transform().position().x);
        if (boss->isAttack != attacking) {
            (boss->isAttack ? attacks : runsAgain).push_back(clock);
            attacking = boss->isAttack;
            EXPECT_EQ(boss->isRunning, !attacking);
        }
        if (boss->skillCount != castsSoFar) {
            casts.push_back(clock);
            castsSoFar = boss->skillCount;
        }
    }

    ASSERT_GE(attacks.size(), 5u);
    EXPECT_NEAR(attacks[0], kFrame, 1e-4f) << "the first attack comes on the first active frame";
    ASSERT_GE(runsAgain.size(), attacks.size() - 1);
    ASSERT_GE(casts.size(), attacks.size() - 1);
    for (std::size_t i = 0; i + 1 < attacks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(runsAgain[i] - attacks[i], rg::Boss::RunAgainSeconds, 1.5f * kFrame);
        EXPECT_NEAR(casts[i] - attacks[i], 5.0f / 12.0f, 1.5f * kFrame)
            << "the skill at frame 5 of the attack";
        const float pause = attacks[i + 1] - attacks[i];
        EXPECT_GE(pause, 5.0f);
        EXPECT_LE(pause, 8.0f + 1.5f * kFrame);
    }
    EXPECT_NEAR(fastest, 1.0f * kFrame, 1e-4f) << "the raw speed, whatever the slowdown";
    EXPECT_NEAR(minX, kNear, 0.02f);
    EXPECT_NEAR(maxX, kFar, 0.02f);
}

TEST_F(BossTest, APushMovesAFrozenBossAndKeepsItsClockRunning) {
    struct Case {
        bool frozen, pushed;
        bool moves, clockRuns;
    };
    for (const Case c :
         {Case{false, false, true, true}, Case{true, false, false, false}, Case{true, true, true, true}}) {
        SCOPED_TRACE(testing::Message() << "frozen " << c.frozen << " pushed " << c.pushed);
        auto* boss = MakeBoss("Ice_Boss", {7.0f, kGround});
        ASSERT_NE(boss, nullptr);
        Seconds(1.5f);  // the first attack is over; pacing again
        ASSERT_TRUE(boss->isRunning);
        Hold(*boss, c.frozen);
        if (c.pushed) {
            boss->SetKnockBackInfo(2.0f, 1.0f);
            boss->isKnockBacking = true;
        }
        const float x = boss->transform().position().x;
        const float timer = boss->skillTimer;
        Seconds(0.5f);
        EXPECT_EQ(std::fabs(boss->transform().position().x - x) > 0.1f, c.moves);
        EXPECT_EQ(boss->skillTimer > timer + 0.4f, c.clockRuns);
        world.Destroy(&boss->gameObject());
        Frames();
    }
}

TEST_F(BossTest, DiesAndPaysAsAnEnemyDoes) {
    auto* boss = MakeBoss("Ice_Boss", {7.0f, kGround}, 300);
    ASSERT_NE(boss, nullptr);
    std::vector<int> paid;
    engine::Subscription s =
        rg::Enemy::OnDie.Subscribe([&](engine::Vec2, int maxHP) { paid.push_back(maxHP); });
    Seconds(1.5f);
    boss->TriggerAttack();  // an attack begun just as it dies
    boss->health->HPChange(-1000);
    EXPECT_EQ(paid, std::vector<int>{300});
    Seconds(0.5f);
    EXPECT_EQ(boss->GetComponent<engine::Animator>()->currentClipName(), "Die")
        << "no attack pulls it back up";
    Seconds(0.6f);
    EXPECT_FALSE(boss->gameObject().activeSelf()) << "back in the pool after its death pose";
}

}  // namespace
}  // namespace bosstest
