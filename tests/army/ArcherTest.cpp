// The tower's archer and its arrows: flight time and the broken arrow on the ground, one enemy
// per arrow, the volley's independent points along the target line, and the clean-up.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "army/Archer.h"
#include "army/Arrow.h"
#include "config/CharacterStageInfo.h"
#include "enemies/Enemy.h"
#include "engine/core/World.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "units/Health.h"

namespace {

using engine::Vec2;

// Time moves only through World::Step in frames of 1/60 s, so the waits below are exact frame
// counts and don't depend on the machine.
class ArcherTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kEnemyLayer = 9;

    // Gives the layer number used by MakeEnemy the name the game knows enemies by; the number
    // itself is this fixture's choice.
    ArcherTest() { world.physics().DefineLayer(kEnemyLayer, rg::Enemy::LayerName); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // Rounds instead of truncating, so a quotient just under a whole number, such as 14.9999 for
    // 0.25 s, doesn't lose a frame.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame))); }

    rg::Arrow* MakeArrow() {
        engine::GameObject* o = rg::Arrow::CreateArrowObject(world);
        o->SetActive(true);
        return o->GetComponent<rg::Arrow>();
    }

    // An enemy standing at `at`, a tall box so that an arrow's arc crosses it.
    rg::Enemy* MakeEnemy(Vec2 at, int hp = 100) {
        // With no offset the box reaches 1.5 above and below the enemy's position and 0.5 to
        // either side.
        rg::UnitTemplate unit;
        unit.kind = "Enemy";
        unit.artId = "enemy_slime";
        unit.colliderSize = {1.0f, 3.0f};
        unit.colliderOffset = {0.0f, 0.0f};
        engine::GameObject* o = rg::CharacterBase::CreateUnitObject(world, "Enemy", unit);
        o->tag = rg::Enemy::Tag;
        o->layer = kEnemyLayer;
        o->transform().localPosition = at;
        auto* enemy = o->AddComponent<rg::Enemy>();
        // Set before activation, so the unit starts its life with this maximum; the tests count
        // damage down from it.
        o->GetComponent<rg::Health>()->_maxHP = hp;
        o->SetActive(true);
        return enemy;
    }

    engine::GameObject* Point(Vec2 at) {
        engine::GameObject* o = world.CreateObject("Point");
        o->transform().localPosition = at;
        return o;
    }

    engine::World world;
};

TEST_F(ArcherTest, ArrowFliesDistanceOverSpeedThenLiesBrokenAndHarmless) {
    rg::Arrow* arrow = MakeArrow();
    // A handle turns false once its object is destroyed, where a raw pointer would dangle.
    const engine::Handle<engine::GameObject> object = &arrow->gameObject();
    // The distance is 5 (a 3-4-5 triangle), so 0.5 s means 10 units a second. The flight below is
    // also 5 long and lands after 0.5 s.
    EXPECT_FLOAT_EQ(arrow->FlightSeconds({0.0f, 0.0f}, {3.0f, 4.0f}), 0.5f);
    arrow->Fly({0.0f, 0.0f}, {5.0f, 0.0f}, 7);
    Seconds(0.25f);
    EXPECT_FALSE(arrow->IsLanded());
    EXPECT_GT(arrow->transform().position().y, 0.2f);  // up in its arc
    // 15 frames and then 16 make 31, about 0.517 s, just past the landing.
    Seconds(0.27f);
    ASSERT_TRUE(arrow->IsLanded());
    EXPECT_NEAR(arrow->transform().position().x, 5.0f, 1e-4f);
    EXPECT_LT(arrow->transform().rotation(), 0.0f);  // nose down as it came in
    EXPECT_EQ(arrow->spriteRenderer->artId, arrow->brokenSprite);
    EXPECT_FALSE(arrow->col->enabled());

    // An enemy walking over it later is not hurt.
    rg::Enemy* enemy = MakeEnemy({5.0f, 0.0f});
    Frames(3);
    EXPECT_EQ(enemy->health->HP(), 100);

    // Gone eight seconds after its first frame.
    Seconds(7.0f);
    // By now 31 + 3 + 420 = 454 frames have run, about 7.57 s; the 36 that follow bring it to
    // about 8.17 s.
    EXPECT_TRUE(object);
    Seconds(0.6f);
    EXPECT_FALSE(object);
}

TEST_F(ArcherTest, ArrowHurtsOnlyTheFirstEnemyAndIsGoneAtOnce) {
    // Both stand on the same spot, so the arrow reaches them together at x = 3, about halfway
    // through its 0.6 s flight.
    rg::Enemy* a = MakeEnemy({3.0f, 0.0f});
    rg::Enemy* b = MakeEnemy({3.0f, 0.0f});
    rg::Arrow* arrow = MakeArrow();
    const engine::Handle<engine::GameObject> object = &arrow->gameObject();
    arrow->Fly({0.0f, 0.0f}, {6.0f, 0.0f}, 15);
    Seconds(0.6f);
    EXPECT_FALSE(object);
    // Either enemy may be the one hit, so the losses are summed: one hit gives 15, a hit on both
    // would give 30.
    const int lost = (100 - a->health->HP()) + (100 - b->health->HP());
    EXPECT_EQ(lost, 15);
}

TEST_F(ArcherTest, VolleyLoosesTheCountAtIndependentPointsOfTheLine) {
    engine::GameObject* archerObject = rg::Archer::CreateArcherObject(world);
    auto* archer = archerObject->GetComponent<rg::Archer>();
    archer->SetArea(Point({1.0f, -1.0f}), Point({9.0f, -1.0f}));
    // Damage 4 for each arrow, three arrows to a volley.
    archer->SetAttackProperty(4, 3);
    archerObject->transform().localPosition = {-2.0f, 1.0f};
    archerObject->SetActive(true);

    // The first volley leaves 6 frames into the first swing, on the archer's first frame.
    Seconds(0.4f);
    EXPECT_TRUE(world.FindObjectsOfType<rg::Arrow>().empty());
    Seconds(0.2f);
    std::vector<rg::Arrow*> arrows = world.FindObjectsOfType<rg::Arrow>();
    ASSERT_EQ(arrows.size(), 3u);
    // Even the far end (9, -1) is about 11.2 units from the archer at (-2, 1), some 1.12 s of
    // flight, so all three are down.
    Seconds(1.5f);
    std::set<float> landedX;
    for (rg::Arrow* arrow : arrows) {
        ASSERT_TRUE(arrow->IsLanded());
        const Vec2 at = arrow->transform().position();
        EXPECT_NEAR(at.y, -1.0f, 1e-4f);
        EXPECT_GE(at.x, 1.0f);
        EXPECT_LE(at.x, 9.0f);
        EXPECT_EQ(arrow->arrowDamage, 4);
        landedX.insert(at.x);
    }
    // Three different x values show that each arrow drew its own point; a shared target would
    // leave one.
    EXPECT_EQ(landedX.size(), 3u);
    EXPECT_FLOAT_EQ(archer->attackPoint.y, -1.0f);

    // The next volley three seconds after the first.
    Seconds(1.0f);
    // About 3.1 s have passed, too early for the second volley. At 3.6 s it is out, and the first
    // three arrows still lie there, which makes 6.
    EXPECT_EQ(world.FindObjectsOfType<rg::Arrow>().size(), 3u);
    Seconds(0.5f);
    EXPECT_EQ(world.FindObjectsOfType<rg::Arrow>().size(), 6u);
}

TEST_F(ArcherTest, RandomPointOfACollapsedOrMissingLineIsItsFirstEnd) {
    engine::GameObject* archerObject = rg::Archer::CreateArcherObject(world);
    archerObject->SetActive(true);
    auto* archer = archerObject->GetComponent<rg::Archer>();
    engine::GameObject* a = Point({2.0f, 3.0f});
    // The ends differ by about a millionth, which a float can still tell apart at 3.0, so the line
    // counts as collapsed without its ends being equal.
    archer->SetArea(a, Point({2.0f, 3.000001f}));
    EXPECT_EQ(archer->GetRandomPoint(), (Vec2{2.0f, 3.0f}));
    archer->SetArea(a, nullptr);
    EXPECT_EQ(archer->GetRandomPoint(), (Vec2{2.0f, 3.0f}));
}

}  // namespace
