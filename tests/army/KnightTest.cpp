/*
 * Follows a soldier from its release to its return to the pool: the hit points and kind-specific
 * values it gets, the fall to the ground line, the walk along the way points, and death. Most
 * tests build a soldier in the fixture's world, let it go with Activate or through its block, and
 * step frames to compare it with times worked out from the fall height and walking speed. Card
 * level, skill points, strength factor and cleared row count are set before the release, because
 * the maximum hit points are checked straight after it, with no frame in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "army/Barrel.h"
#include "army/Pawn.h"
#include "army/Pawn_Ice.h"
#include "army/Sheep.h"
#include "army/Torch.h"
#include "army/Warrior.h"
#include "board/Block.h"
#include "board/TetrisSpawner.h"
#include "engine/anim/Animator.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Text.h"
#include "tests/army/ArmyFixture.h"
#include "tests/board/TetrisSpawnerPeer.h"

namespace armytest {
namespace {

using rg::Knight;

class KnightTest : public ArmyTest {
protected:
    KnightTest() {
        // The board only as the place the soldiers read the rows of a landing from.
        board = world.CreateObject("Board")->AddComponent<rg::TetrisSpawner>();
        // The component is disabled so that it only holds the row count and does not run as a live
        // board while the tests step frames.
        board->SetEnabled(false);
        board->tuning.armySpawner = spawner;
    }

    // The kind's own values, in the order of its fields.
    static std::vector<float> OwnValues(Knight& k) {
        // Each cast tries one kind; a soldier that matches none, such as the plain pawn, gives an
        // empty list. The integer fields need the explicit cast because a braced list does not
        // accept a narrowing conversion.
        if (auto* s = dynamic_cast<rg::Sheep*>(&k))
            return {s->knockbackDistance, s->knockbackChance, s->knockbackDuration};
        if (auto* t = dynamic_cast<rg::Torch*>(&k))
            return {static_cast<float>(t->damageCount), t->burnChance};
        if (auto* w = dynamic_cast<rg::Warrior*>(&k))
            return {w->attackCriticalChance, static_cast<float>(w->attackCriticalAmount)};
        if (auto* b = dynamic_cast<rg::Barrel*>(&k))
            return {static_cast<float>(b->damageCount), b->damageRange};
        if (auto* i = dynamic_cast<rg::Pawn_Ice*>(&k)) return {i->freezeChance, i->duration};
        return {};
    }

    rg::TetrisSpawner* board = nullptr;
};

// One row of the card table: the inputs set before release, then the hit points and own values
// expected after it. The order in own must match the order OwnValues returns for that kind.
struct CardCase {
    const char* what;
    int armyId, level, rows;
    float strength;  // bonus on the strength factor
    int skill;       // hit points from the skill tree
    int maxHP;
    std::vector<float> own;
};

// Hit points are summed first and multiplied last, and the fraction is dropped. Two rows with a
// 0.2 bonus give (40 + 6) x 1.2 = 55.2, so 55; ten skill points with 0.15 give (40 + 10) x 1.15 =
// 57.5, so 57. Rows add 3 each once more than one clears, and a single row adds nothing.
TEST_F(KnightTest, InitVariousFollowsTheCardLevelRules) {
    const CardCase cases[] = {
        {"pawn at level 0", kPawn, 0, 1, 0, 0, 40, {}},
        {"pawn at level 1 gets the flat bonus", kPawn, 1, 1, 0, 0, 47, {}},
        {"pawn at level 3 adds the entries for 1 and 3", kPawn, 3, 1, 0, 0, 61, {}},
        {"barrel at level 1: no flat bonus yet", kBarrel, 1, 1, 0, 0, 40, {5, 1.5f}},
        {"barrel at level 3", kBarrel, 3, 1, 0, 0, 50, {9, 1.75f}},
        {"sheep at level 3", kSheep, 3, 1, 0, 0, 42, {2.5f, 0.35f, 0.5f}},
        {"torch at level 3", kTorch, 3, 1, 0, 0, 44, {5, 0.25f}},
        {"warrior at level 3", kWarrior, 3, 1, 0, 0, 68, {0.25f, 10}},
        {"ice pawn at level 5, every entry", kIce, 5, 1, 0, 0, 40, {0.5f, 5.5f}},
        {"two rows at once: +6", kPawn, 0, 2, 0, 0, 46, {}},
        {"four rows at once: +12", kPawn, 0, 4, 0, 0, 52, {}},
        {"the strength factor comes last, whole points", kPawn, 0, 2, 0.2f, 0, 55, {}},
        {"skill hit points, under the factor", kPawn, 0, 1, 0.15f, 10, 57, {}},
    };
    for (const CardCase& c : cases) {
        SCOPED_TRACE(c.what);
        // All inputs are written afresh for each case, so nothing carries over from the case
        // before.
        SetLevel(c.armyId, c.level);
        Save().skillAddedHealth = c.skill;
        spawner->HealthMultiplier.bonus = c.strength;
        Peer(board).destroyedRowCount_Once() = c.rows;
        Knight* k = MakeSoldier(c.armyId);
        k->Activate(5, 3);
        EXPECT_EQ(k->health->MaxHP(), c.maxHP);
        EXPECT_EQ(k->health->HP(), c.maxHP);
        const std::vector<float> own = OwnValues(*k);
        // The sizes must agree before the loop indexes both lists; a mismatch ends the whole test,
        // not just this case.
        ASSERT_EQ(own.size(), c.own.size());
        for (std::size_t i = 0; i < own.size(); ++i) EXPECT_NEAR(own[i], c.own[i], 1e-5f) << "value " << i;
        world.Destroy(&k->gameObject());
    }
}

// The drop from row r is r + 1 units, and the time is sqrt(2h / 9.81): 0.4515 s for one unit,
// 1.9157 s for eighteen. Both the shortest drop and a long one are stepped through to catch errors
// in the frame timing.
TEST_F(KnightTest, ReleasedSoldierFallsToTheGroundLineInFreeFallTime) {
    struct Case {
        int row;
        float seconds;
    };
    for (const Case c : {Case{0, 0.4515f}, Case{17, 1.9157f}}) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        EXPECT_NEAR(Knight::FallSeconds(static_cast<float>(c.row + 1)), c.seconds, 1e-3f);
        Knight* k = MakeSoldier(kPawn, {3.0f, static_cast<float>(c.row)});
        k->Activate(c.row, 3);
        EXPECT_FALSE(k->isActive);
        EXPECT_FALSE(k->health->healthHeadInfo) << "no number while falling";

        // Rounded down to whole frames: 0.4515 s is 27 frames, 1.9157 s is 114.
        const int frames = static_cast<int>(c.seconds * 60.0f);
        Frames(frames / 2);
        // Quadratic ease-in: a quarter of the way down to the ground line at half the time.
        const float fallen = (static_cast<float>(c.row) - k->transform().position().y) /
                             (static_cast<float>(c.row) - Knight::GroundY);
        EXPECT_NEAR(fallen, 0.25f, 0.05f);
        // Stops one frame short of the rounded count. For row 0 that is 13 + 13 = 26 frames, or
        // 0.433 s, so the soldier must still be in the air.
        Frames(frames - frames / 2 - 1);
        EXPECT_FALSE(k->isActive);
        EXPECT_GT(k->transform().position().y, Knight::GroundY);

        // Two more frames pass the landing time: 28 frames is 0.467 s for row 0. The position must
        // then equal the ground line exactly, so the landing has to snap to it rather than stop
        // near it.
        Frames(2);
        EXPECT_TRUE(k->isActive);
        EXPECT_EQ(k->transform().position(), (engine::Vec2{3.0f, Knight::GroundY}));
        ASSERT_TRUE(k->health->healthHeadInfo);
        EXPECT_TRUE(k->health->healthHeadInfo->activeSelf());
        EXPECT_EQ(k->health->healthText->text, "40");
        world.Destroy(&k->gameObject());
        Frames();
    }
}

// The path is 2 units right and 3 down, 5 in all, which takes about 1.67 s at 3 units a second.
// The waits after landing add up to 2.2 s, enough to run past its end.
TEST_F(KnightTest, LandedSoldierWalksThePathThenLeaves) {
    AddWayPoint({5.0f, Knight::GroundY});
    AddWayPoint({5.0f, Knight::GroundY - 3.0f});
    Knight* k = MakeSoldier(kPawn, {3.0f, 0.0f});
    Frames();
    k->Activate(0, 3);
    Seconds(Knight::FallSeconds(1.0f) + 0.05f);
    ASSERT_TRUE(k->isActive);
    const float x0 = k->transform().position().x;

    Seconds(0.4f);  // 3 units a second to the right
    // The tolerance is a little over one frame of walking, 3 / 60 = 0.05 units.
    EXPECT_NEAR(k->transform().position().x, x0 + 3.0f * 0.4f, 0.06f);
    EXPECT_EQ(k->transform().position().y, Knight::GroundY);
    EXPECT_GT(k->transform().localScale.x, 0.0f);
    EXPECT_EQ(k->GetComponent<engine::SpriteRenderer>()->pose, "walk");

    // After about one second the soldier has walked 3 units: 2 to the corner and 1 down, so x must
    // sit exactly on the corner's column.
    Seconds(0.6f);  // round the corner, heading down
    EXPECT_FLOAT_EQ(k->transform().position().x, 5.0f);
    EXPECT_LT(k->transform().position().y, Knight::GroundY);
    EXPECT_EQ(k->currentWaypointIndex, 1);

    // The raw pointer is taken while the label is still attached, so the label can be checked
    // after the soldier has gone.
    engine::GameObject* label = k->health->healthHeadInfo.Get();
    Seconds(1.2f);
    EXPECT_FALSE(k->gameObject().activeSelf()) << "past the last point the soldier leaves";
    EXPECT_FALSE(k->health->isDead());
    EXPECT_FALSE(label->activeSelf());
}

TEST_F(KnightTest, FacesTheWayItWalks) {
    AddWayPoint({0.0f, Knight::GroundY});
    Knight* k = MakeSoldier(kPawn, {4.0f, Knight::GroundY});
    Frames();
    // The soldier already stands on the ground line, so it starts walking directly, without
    // Activate and its fall.
    k->CanRun();
    Frames(3);
    EXPECT_LT(k->transform().localScale.x, 0.0f);
    // Zero has no side, so the soldier keeps facing left; a positive value turns it right, and its
    // size does not stretch the sprite.
    k->SetFaceDirection(0.0f);
    EXPECT_LT(k->transform().localScale.x, 0.0f);
    k->SetFaceDirection(2.0f);
    EXPECT_FLOAT_EQ(k->transform().localScale.x, 1.0f);
}

TEST_F(KnightTest, RidesItsBlockUntilTheRowClears) {
    AddWayPoint({9.0f, Knight::GroundY});
    // With a single kind on stage the block can only create a pawn, which fixes the 40 base hit
    // points used below. The list must be filled before the army is registered in the pool.
    Save().armyOnStageIDList = {kPawn};
    spawner->RegisterArmyInPool();
    rg::Block* block = rg::Block::CreateBlock(world, "Block", "block_T");
    block->transform().localPosition = {4.0f, 6.0f};
    block->CreateKnight();
    ASSERT_TRUE(block->hasKnight());
    auto* k = dynamic_cast<Knight*>(block->knightObj.Get());
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->gameObject().parent(), &block->gameObject());
    EXPECT_EQ(k->transform().position(), (engine::Vec2{4.0f, 6.0f}));
    EXPECT_FALSE(k->isActive);
    EXPECT_FALSE(k->health->isVisable);
    EXPECT_FALSE(k->health->healthHeadInfo);

    // The piece moves; the soldier goes with it.
    block->transform().localPosition = {5.0f, 3.0f};
    Frames();
    EXPECT_EQ(k->transform().position(), (engine::Vec2{5.0f, 3.0f}));
    EXPECT_TRUE(spawner->ReleasedSoldiers().empty());

    // A two-row clear releases it with the bonus, and it outlives its block.
    Peer(board).destroyedRowCount_Once() = 2;
    // The row count is set after the soldier was created, so the 40 + 2 x 3 = 46 hit points
    // checked below prove the bonus is read at release.
    block->TriggerKnightActive(3, 5);
    world.Destroy(&block->gameObject());
    // The soldier must hang under its pool root and no longer under the block, or destroying the
    // block would take it along.
    EXPECT_EQ(k->gameObject().parent(), world.pool().RootOf(&k->gameObject()));
    EXPECT_EQ(k->health->MaxHP(), 46);
    EXPECT_EQ(spawner->ReleasedSoldiers(), std::vector<Knight*>{k});
    // Released from row 3, it has 3 + 1 = 4 units to fall.
    Seconds(Knight::FallSeconds(4.0f) + 0.05f);
    EXPECT_TRUE(k->isActive);
    EXPECT_EQ(k->transform().position().y, Knight::GroundY);
}

// Death takes effect in two steps: collider, animation flag and label change at once, while the
// object stays active until the death animation has played.
TEST_F(KnightTest, DeadSoldierPlaysItsDeathThenIsReadyForReuse) {
    AddWayPoint({9.0f, Knight::GroundY});
    Knight* k = MakeSoldier(kPawn, {3.0f, 0.0f});
    Frames();
    k->Activate(0, 3);
    // The one-unit fall takes 0.45 s, so the soldier has landed and is walking when it is killed.
    Seconds(0.6f);
    ASSERT_TRUE(k->isActive);
    const float x = k->transform().position().x;

    k->health->AutoKill();
    EXPECT_FALSE(k->col->enabled());
    EXPECT_TRUE(k->anim->GetBool("Die"));
    EXPECT_FALSE(k->health->healthHeadInfo);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(k->transform().position().x, x) << "the dead do not walk";
    EXPECT_EQ(k->GetComponent<engine::SpriteRenderer>()->pose, "die");
    // In all 0.9 s after the kill, the object must have switched itself off.
    Seconds(0.6f);
    EXPECT_FALSE(k->gameObject().activeSelf());

    // Taken out again, it is a fresh rider.
    k->gameObject().SetActive(true);
    // Activation alone has to undo release, death and damage, since a reused soldier gets no other
    // reset here.
    EXPECT_FALSE(k->isActive);
    EXPECT_FALSE(k->IsReleased());
    EXPECT_TRUE(k->col->enabled());
    EXPECT_FALSE(k->health->isVisable);
    EXPECT_EQ(k->health->HP(), k->health->MaxHP());
}

}  // namespace
}  // namespace armytest
