/*
 * Checks burning and freezing on enemies: how much a burn takes and when, how long a freeze holds,
 * what happens when effects overlap, and how both end when the target leaves the battle. The tests
 * apply an effect through the fixture's burn or freeze object, step the world, and compare hit
 * points, position, flags and child objects. Waits end slightly before or after a whole tick or an
 * expiry, so that a single frame of rounding cannot change the result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "tests/army/FightFixture.h"

namespace armytest {
namespace {

class StatusTest : public FightTest {
protected:
    // Hit points of `enemy` sampled a few frames after each whole second, for `seconds`
    // seconds; `at(frame)` runs before each frame.
    std::vector<int> HitPointsEachSecond(rg::Enemy& enemy, int seconds,
                                         const std::function<void(int)>& at = {}) {
        // Samples fall on steps 65, 125, 185 and so on, five frames after each full second, so the
        // tick of that second has already landed. Step 5 also leaves remainder 5 and is kept out
        // by the > 60 test. Six seconds run 365 steps and give six values.
        std::vector<int> hp;
        for (int frame = 0; frame < seconds * 60 + 5; ++frame) {
            if (at) at(frame);
            world.Step(1.0f / 60.0f);
            if (frame + 1 > 60 && (frame + 1) % 60 == 5) hp.push_back(enemy.health->HP());
        }
        return hp;
    }
};

// One burn of 5 ticks four times: 100 falls to 80 and stays there. With stacking, the second burn
// added after half a second makes each of those four ticks cost 10, down to 60, and no fifth tick
// follows.
TEST_F(StatusTest, BurnTicksOnceASecondUntilItsContributionsEnd) {
    struct BurnCase {
        const char* what;
        bool stacking;
        std::vector<int> hp;  // after 1 .. 6 seconds
    };
    const BurnCase cases[] = {
        {"a second burn does nothing without stacking", false, {95, 90, 85, 80, 80, 80}},
        {"with stacking it adds to every tick while both last", true, {90, 80, 70, 60, 60, 60}},
    };
    for (const BurnCase& c : cases) {
        SCOPED_TRACE(c.what);
        burn->isBurnMulti = c.stacking;
        rg::Enemy* enemy = MakeEnemy({0.0f, -1.0f}, 100);
        engine::GameObject* target = &enemy->gameObject();
        burn->Burn(target, 5);
        EXPECT_TRUE(enemy->burning);
        ASSERT_EQ(target->children().size(), 2u) << "label point and flame";
        // Frame 30 is half a second in, before the first tick, so both burns count from that tick
        // on.
        const auto again = [&](int frame) {
            if (frame == 30) burn->Burn(target, 5);
        };
        EXPECT_EQ(HitPointsEachSecond(*enemy, 6, again), c.hp);
        EXPECT_FALSE(burn->IsBurning(target));
        EXPECT_FALSE(enemy->burning);
        EXPECT_EQ(target->children().size(), 1u) << "the flame is back in the pool";
        // Takes this enemy out of the battle before the next case places its own at the same spot.
        target->SetActive(false);
    }
}

TEST_F(StatusTest, BurnTickUsesTheFactorAndStopsOnALeavingTarget) {
    rg::Enemy* enemy = MakeEnemy({0.0f, -1.0f}, 100);
    // The bonus is added to a base factor of 1, so a tick costs 1.5 x 5 = 7.5, rounded down to 7.
    burn->burnDamageMultiplier.Increase(0.5f);
    burn->Burn(&enemy->gameObject(), 5);
    Seconds(1.05f);
    EXPECT_EQ(enemy->health->HP(), 93) << "floor(1.5 x 5)";
    // Leaving the battle puts the fire out before the next tick: a pooled enemy that comes
    // back soon after is not burnt.
    enemy->gameObject().SetActive(false);
    Frames(2);
    EXPECT_FALSE(burn->IsBurning(&enemy->gameObject()));
    // Coming back restores full hit points. The wait of 1.5 s is longer than a tick, so a fire
    // that had survived the absence would show as less than 100.
    enemy->gameObject().SetActive(true);
    Seconds(1.5f);
    EXPECT_EQ(enemy->health->HP(), 100);
}

TEST_F(StatusTest, BurningSomethingWithoutHitPointsOnlyWritesADebugLine) {
    std::vector<std::string> lines;
    engine::Log::SetSink([&lines](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    // The level has to drop to Debug, or the line would not reach the sink.
    engine::Log::SetMinimumLevel(engine::LogLevel::Debug);
    engine::GameObject* rock = world.CreateObject("Rock");
    burn->Burn(rock, 5);
    // The sink holds a reference to the local list, so it is removed before any assertion can
    // return from the test.
    engine::Log::ResetSink();
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    EXPECT_FALSE(burn->IsBurning(rock));
    EXPECT_TRUE(rock->children().empty());
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("No health attached to burn target: Rock"), std::string::npos);
}

// The second freeze asks for 2 s with 0.5 s left and must change nothing: the enemy is still
// frozen at 0.95 s and free at 1.05 s. A restarted timer would hold it until 2.5 s.
TEST_F(StatusTest, FreezeHoldsTheEnemyForItsTimeAndARefreezeKeepsTheRest) {
    engine::GameObject* point = world.CreateObject("WayPoint");
    point->transform().localPosition = {-10.0f, -1.0f};
    stage->enemyWayPoints.emplace_back(point);
    rg::Enemy* enemy = MakeEnemy({0.0f, -1.0f}, 100);
    // The enemy needs its path before it is frozen, since the last check expects it to walk left
    // again.
    Frames(1);  // takes its path
    engine::GameObject* target = &enemy->gameObject();
    auto* anim = target->GetComponent<engine::Animator>();

    freeze->Freeze(target, 1.0f);
    EXPECT_TRUE(enemy->frozen);
    EXPECT_FLOAT_EQ(anim->speed, 0.0f);
    EXPECT_EQ(target->children().size(), 2u) << "label point and ice";
    const float x0 = target->transform().position().x;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(target->transform().position().x, x0) << "a frozen enemy stands still";

    freeze->Freeze(target, 2.0f);  // 0.5 s left: kept
    EXPECT_EQ(Count(rg::SoundName::BlockFreeze), 2) << "the sound plays anyway";
    Seconds(0.45f);
    EXPECT_TRUE(freeze->IsFrozen(target));
    Seconds(0.1f);
    EXPECT_FALSE(freeze->IsFrozen(target));
    EXPECT_FALSE(enemy->frozen);
    EXPECT_FLOAT_EQ(anim->speed, 1.0f);
    EXPECT_EQ(target->children().size(), 1u) << "the ice is back in the pool";
    Frames(2);
    EXPECT_LT(target->transform().position().x, x0) << "walking again";
}

// Freezing stops walking but not a push. The way point lies to the left and the push goes right,
// so ending near x = 1 shows the slide ran in full with no walking mixed in.
TEST_F(StatusTest, FrozenEnemyStillSlidesWhenPushed) {
    engine::GameObject* point = world.CreateObject("WayPoint");
    point->transform().localPosition = {-10.0f, -1.0f};
    stage->enemyWayPoints.emplace_back(point);
    rg::Enemy* enemy = MakeEnemy({0.0f, -1.0f}, 100);
    Frames(1);
    freeze->Freeze(&enemy->gameObject(), 5.0f);
    enemy->SetKnockBackInfo(1.0f, 0.5f);
    enemy->isKnockBacking = true;
    // Slightly longer than the 0.5 s push, and far shorter than the 5 s freeze.
    Seconds(0.6f);
    EXPECT_NEAR(enemy->gameObject().transform().position().x, 1.0f, 0.05f);
    EXPECT_TRUE(enemy->frozen);
}

TEST_F(StatusTest, FreezeRefusesWhatIsNoEnemyAndEndsWithALeavingTarget) {
    engine::GameObject* rock = world.CreateObject("Rock");
    freeze->Freeze(rock, 2.0f);
    EXPECT_FALSE(freeze->IsFrozen(rock));

    rg::Enemy* enemy = MakeEnemy({0.0f, -1.0f}, 100);
    // Ten seconds cannot run out within two frames, so only leaving the battle can have ended this
    // freeze.
    freeze->Freeze(&enemy->gameObject(), 10.0f);
    enemy->gameObject().SetActive(false);
    Frames(2);
    EXPECT_FALSE(freeze->IsFrozen(&enemy->gameObject()));
    EXPECT_FALSE(enemy->frozen);
}

// No frame is stepped between applying the effects and reading them, so both must be listed at
// once. The different damage and x values show that each list holds the right target.
TEST_F(StatusTest, ConsoleListsBurningAndFrozenTargets) {
    rg::Enemy* a = MakeEnemy({1.0f, -1.0f}, 100);
    rg::Enemy* b = MakeEnemy({4.0f, -1.0f}, 100);
    burn->Burn(&a->gameObject(), 3);
    freeze->Freeze(&b->gameObject(), 2.0f);
    const nlohmann::json state = rg::DescribeStatuses();
    ASSERT_EQ(state["burning"].size(), 1u);
    EXPECT_EQ(state["burning"][0]["damage"], 3);
    ASSERT_EQ(state["frozen"].size(), 1u);
    EXPECT_FLOAT_EQ(state["frozen"][0]["x"].get<float>(), 4.0f);
    EXPECT_EQ(state["burnStacks"], false);
}

}  // namespace
}  // namespace armytest
