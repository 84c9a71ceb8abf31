// What each boss's skill does to the board and the army, and what it does when there is
// nothing to act on. Each test makes its boss on the fixture's lane, lets its first attack
// (on its first frame) cast, and looks at the board.

#include <algorithm>
#include <set>
#include <vector>

#include "enemies/Archer_Boss.h"
#include "enemies/Cloud_Boss.h"
#include "enemies/FrozenWater_Boss.h"
#include "enemies/Ice_Boss.h"
#include "enemies/Lazer_Boss.h"
#include "enemies/Rocker_Boss.h"
#include "enemies/TNT_Boss.h"
#include "enemies/Wind_Boss.h"
#include "engine/anim/Animator.h"
#include "engine/draw/ParticleSystem.h"
#include "tests/board/TetrisSpawnerPeer.h"
#include "tests/enemies/BossFixture.h"

namespace bosstest {
namespace {

// The first cast comes 5 frames (at 12 a second) into the first attack, on the first frame.
constexpr float kFirstCast = 0.5f;

// The expected heights are the midpoint between the top block and row 16, with an empty grid
// counted as row 0: a top of 9 gives (9 + 16) / 2 = 12.5, and 15 gives 15.5. A top of 16 leaves no
// gap, so the attack plays but skillCount stays 0. Each case clears the grid and destroys its
// boss, so the next starts from a fresh first attack.
TEST_F(BossTest, LaserBurnsHalfwayAboveTheStackThenFadesAndFindsNoRoomAboveRow15) {
    struct Case {
        int top;  // -1: an empty grid
        bool fires;
        float beamY;
    };
    for (const Case c : {Case{-1, true, 8.0f}, Case{0, true, 8.0f}, Case{9, true, 12.5f},
                         Case{15, true, 15.5f}, Case{16, false, 0.0f}}) {
        SCOPED_TRACE(c.top);
        board->RemoveAllGrids();
        Frames();
        if (c.top >= 0) Place(c.top, 3);
        auto* boss = MakeBoss<rg::Lazer_Boss>("Lazer_Boss");
        ASSERT_NE(boss, nullptr);
        Seconds(kFirstCast);
        EXPECT_TRUE(boss->isAttack) << "the attack plays either way";
        EXPECT_EQ(boss->LazerShowing(), c.fires);
        EXPECT_EQ(boss->skillCount, c.fires ? 1 : 0);
        if (c.fires) {
            const engine::GameObject* beam = boss->lazer.Get();
            ASSERT_NE(beam, nullptr);
            EXPECT_FLOAT_EQ(beam->transform().position().x, -0.5f);
            EXPECT_FLOAT_EQ(beam->transform().position().y, c.beamY);
            ASSERT_TRUE(boss->lazerCollider);
            EXPECT_TRUE(boss->lazerCollider->enabled());
            // The cast came about 5/12 of a second in and kFirstCast waits 0.5, so this lands just
            // after the beam's time is up: the fade has begun but has not finished. That is the
            // only window in which the collider is off while the FadeOut clip still plays.
            Seconds(boss->lazerLastTime);
            EXPECT_FALSE(boss->lazerCollider->enabled()) << "a fading beam burns nothing";
            ASSERT_TRUE(boss->lazerAnim);
            EXPECT_EQ(boss->lazerAnim->currentClipName(), "FadeOut");
            Seconds(1.0f);
            EXPECT_FALSE(boss->LazerShowing());
        }
        // Far more damage than the boss has hit points, so it dies whatever its health. The wait
        // of 1.1 seconds lets the death pose run out before the beam is looked for.
        boss->health->HPChange(-10000);
        Seconds(1.1f);
        EXPECT_FALSE(boss->lazer) << "the beam goes with the boss";
        world.Destroy(&boss->gameObject());
        Frames();
    }
}

// The piece is held clear of the beam while it fires and only then moved into it, so the count
// going from 0 to 1 can come from nothing but the contact.
TEST_F(BossTest, LaserDestroysTheFallingPieceItTouches) {
    // With the O piece as the sole template the shape is known, and so are the rows it covers at a
    // given position.
    board->tuning.tetrisTemplates = {
        rg::Tetris::StandardTemplates()[static_cast<std::size_t>(rg::TetrisType::O)]};
    int destroyed = 0;
    engine::Subscription s = rg::Tetris::OnDestroyByLazer.Subscribe([&] { ++destroyed; });
    ASSERT_TRUE(RunUntil([&] { return board->CurrentTetris() != nullptr; }));
    // Row 12 is well above the beam at row 8, so firing must leave the piece alone.
    board->CurrentTetris()->transform().localPosition = {4.0f, 12.0f};
    Peer(board).timer() = 1000.0f;
    auto* boss = MakeBoss<rg::Lazer_Boss>("Lazer_Boss");  // over an empty grid: the beam at row 8
    ASSERT_NE(boss, nullptr);
    Seconds(kFirstCast);
    ASSERT_TRUE(boss->LazerShowing());
    EXPECT_EQ(destroyed, 0);
    board->CurrentTetris()->transform().localPosition = {4.0f, 7.0f};  // the O piece over rows 7 and 8
    Frames(2);
    EXPECT_EQ(destroyed, 1);
}

// The cloud sits at the middle of the ten columns, (0 + 9) / 2 = 4.5, and at the row of the top
// block, or row 0 when the grid is empty. The rate is sampled about 1.1, 3.3 and 5.6 seconds after
// the cast: at its peak, half way down, and at zero.
TEST_F(BossTest, CloudGathersOverTheTopOfTheStackSwellsAndEbbs) {
    for (int top : {-1, 6}) {
        SCOPED_TRACE(top);
        board->RemoveAllGrids();
        Frames();
        if (top >= 0) Place(top, 7);
        auto* boss = MakeBoss<rg::Cloud_Boss>("Cloud_Boss");
        ASSERT_NE(boss, nullptr);
        // The checks run to about 6 seconds, and the next attack may come after 5. A second cast
        // would swell the cloud again and spoil the reading of zero.
        OneAttackOnly(*boss);
        Seconds(kFirstCast);
        engine::ParticleSystem* cloud = boss->particle.Get();
        ASSERT_NE(cloud, nullptr);
        EXPECT_FLOAT_EQ(cloud->transform().position().x, 4.5f);
        EXPECT_FLOAT_EQ(cloud->transform().position().y, std::max(top, 0));
        Seconds(1.0f);
        EXPECT_NEAR(cloud->tuning.rate, rg::Cloud_Boss::PeakRate, 2.0f);
        EXPECT_TRUE(boss->CloudShowing());
        Seconds(2.25f);
        EXPECT_NEAR(cloud->tuning.rate, rg::Cloud_Boss::PeakRate / 2.0f, 4.0f) << "half way down the ebb";
        Seconds(2.3f);
        EXPECT_EQ(cloud->tuning.rate, 0.0f);
        boss->health->HPChange(-10000);
        Frames();
        EXPECT_FALSE(boss->particle) << "the cloud goes with the boss";
        world.Destroy(&boss->gameObject());
        Frames();
    }
}

// A stack with one blank cell beside it at the lowest row: (row 0, column 4).
const std::vector<std::string> kStack = {
    "..###.....",
    "#########.",
    "####.#####",
};

// Two blank cells touch the stack, (0, 4) and (1, 9), and the dynamite must take the lower one. Of
// the nine cells around it, row 0 loses columns 3 and 5 and row 1 loses columns 3 to 5, five
// blocks in all; row 2 is out of reach and stays whole.
TEST_F(BossTest, DynamiteFliesToABlankCellBlinksAndClearsTheNineCellsAroundIt) {
    SetRows(kStack);
    const int before = Blocks();
    auto* boss = MakeBoss<rg::TNT_Boss>("TNT_Boss");
    ASSERT_NE(boss, nullptr);
    // The dynamite leaves on frame 3 of the attack, not on frame 5, so this waits 0.25 seconds and
    // a little more to catch it in the air. While it flies, y is -1, which no cell of the board
    // has.
    Seconds(3.0f / 12.0f + 0.1f);
    ASSERT_EQ(boss->Sticks().size(), 1u);
    rg::TNT* stick = boss->Sticks()[0].Get();
    EXPECT_EQ(stick->y, -1) << "in flight";
    Seconds(rg::TNT::FlySeconds);
    EXPECT_EQ(stick->y, 0);
    EXPECT_EQ(stick->x, 4);
    EXPECT_FLOAT_EQ(stick->transform().position().x, 4.0f);
    EXPECT_FLOAT_EQ(stick->transform().localScale.x, 1.0f);
    EXPECT_EQ(Blocks(), before) << "nothing goes before the blast";
    // The stick landed up to a tenth of a second ago and blinks for two seconds, so this ends just
    // past the blast.
    Seconds(2.0f + 0.05f);
    // The 3 x 3 around (0, 4): rows 0 and 1, columns 3 to 5 (row -1 lies outside).
    EXPECT_EQ(Rows(3), (std::vector<std::string>{"..###.....", "###...###.", "###...####"}));
    EXPECT_EQ(Blocks(), before - 5);
    // The blocks go when the blast starts, but the stick stays active until BlastSeconds have
    // passed. It is switched off rather than destroyed, so the pointer can still be read.
    Seconds(rg::TNT::BlastSeconds + 0.05f);
    EXPECT_FALSE(stick->gameObject().activeSelf());
}

TEST_F(BossTest, DynamiteWhoseCellFillsIsGoneWithoutABlast) {
    SetRows(kStack);
    auto* boss = MakeBoss<rg::TNT_Boss>("TNT_Boss");
    ASSERT_NE(boss, nullptr);
    // Half a second into the two seconds of blinking: landed, but well short of the blast.
    Seconds(3.0f / 12.0f + rg::TNT::FlySeconds + 0.5f);
    ASSERT_EQ(boss->Sticks().size(), 1u);
    rg::TNT* stick = boss->Sticks()[0].Get();
    ASSERT_TRUE(stick->IsBlinking());
    Place(0, 4);  // a piece lands on it
    // Counted after the new block is placed, so that block is included and must survive as well.
    const int before = Blocks();
    Frames();
    EXPECT_FALSE(stick->gameObject().activeSelf());
    // Longer than what was left of the blinking, so a blast still pending would have gone off by
    // now.
    Seconds(2.0f);
    EXPECT_EQ(Blocks(), before) << "no blast";
    EXPECT_EQ(world.pool().InstanceCount("ExplosionFX"), 2) << "no blast was taken from the pool";
    for (engine::GameObject* o : world.objects())
        if (o && o->name == "ExplosionFX") {
            EXPECT_FALSE(o->activeSelf());
        }
}

// skillCount counts the casts that did something, not the attacks. At half a second the attack is
// still playing, since pacing only resumes one second in.
TEST_F(BossTest, NothingToActOnPlaysTheAttackAndCastsNothing) {
    // An empty board: no blank cell beside a stack for the dynamite, no group for the ice.
    for (const char* kind : {"TNT_Boss", "Ice_Boss"}) {
        SCOPED_TRACE(kind);
        auto* boss = MakeBoss(kind);
        ASSERT_NE(boss, nullptr);
        Seconds(kFirstCast);
        EXPECT_TRUE(boss->isAttack);
        EXPECT_EQ(boss->skillCount, 0);
        EXPECT_EQ(Blocks(), 0);
        // Only the dynamite boss keeps sticks; for the ice boss the cast yields null and the check
        // is skipped.
        if (auto* tnt = dynamic_cast<rg::TNT_Boss*>(boss)) {
            EXPECT_TRUE(tnt->Sticks().empty());
        }
        world.Destroy(&boss->gameObject());
        Frames();
    }
}

// Three soldiers stand in the arrow's column with 1000000, 5 and 300 hit points. One death each
// shows that neither hit points nor an earlier kill stops the arrow; the fourth stands three
// columns aside and must live.
TEST_F(BossTest, ArcherArrowKillsEverySoldierItTouchesWhateverItsHitPoints) {
    // Over the board, facing the far wander point: the bow is over the columns at once.
    auto* boss = MakeBoss<rg::Archer_Boss>("Archer_Boss", {kNear, kGround});
    ASSERT_NE(boss, nullptr);
    Frames();  // first frame: the arrows' pool and the attack
    // Read after the first frame, when the attack has begun and the boss stands still, so the bow
    // is over this same column when the arrow leaves.
    const float column = boss->ShootPoint->transform().position().x;
    rg::Block* block = Place(6, 9);
    block->transform().SetPosition({column, 6.0f});
    std::vector<TestSoldier*> inLine = {MakeSoldier({column, 2.0f}, 1000000),
                                        MakeSoldier({column, 6.0f}, 5, block),
                                        MakeSoldier({column, 12.0f}, 300)};
    TestSoldier* aside = MakeSoldier({column - 3.0f, 6.0f}, 5);
    Seconds(kFirstCast);
    ASSERT_EQ(boss->skillCount, 1);
    Seconds(5.0f);
    for (TestSoldier* s : inLine) EXPECT_EQ(s->deaths, 1);
    EXPECT_EQ(aside->deaths, 0);
    EXPECT_FALSE(block->knightObj) << "the block no longer carries its dead soldier";
    for (engine::GameObject* o : world.objects())
        if (o && o->name == "Arrow_Boss") {
            EXPECT_FALSE(o->activeSelf()) << "back in the pool above the board";
        }
}

// Columns are centred on whole numbers from 0 to 9, so the board spans -0.5 to 9.5. The boss keeps
// walking with its clock at zero until the bow crosses that edge, then attacks at once.
TEST_F(BossTest, ArcherWalkingInHoldsItsShotUntilItsBowIsOverTheBoard) {
    // Walking in from the lane's end towards the far wander point: the first attack is due at
    // once, but the bow is beside the board.
    auto* boss = MakeBoss<rg::Archer_Boss>("Archer_Boss", {rg::EnemyEntryX, kGround}, 500, 2.0f);
    ASSERT_NE(boss, nullptr);
    Frames();
    EXPECT_FALSE(boss->isAttack) << "due, but beside the board";
    EXPECT_TRUE(boss->isRunning);
    EXPECT_EQ(boss->SecondsToNextSkill(), 0.0f);
    auto bow = [&] { return boss->ShootPoint->transform().position().x; };
    ASSERT_GT(bow(), 9.5f);
    ASSERT_TRUE(RunUntil([&] { return boss->isAttack; }, 600)) << "the attack never came";
    EXPECT_LE(bow(), 9.5f);
    // At speed 2 and 60 frames a second the boss covers 0.033 a frame. A bow further in than that
    // would mean the attack came at least a frame late.
    EXPECT_GT(bow(), 9.5f - 2.0f / 60.0f - 1e-3f) << "it attacks on the frame it is over the board";
    Seconds(kFirstCast);
    ASSERT_EQ(boss->skillCount, 1);
    for (engine::GameObject* o : world.objects())
        if (o && o->name == "Arrow_Boss" && o->activeSelf()) {
            EXPECT_GE(o->transform().position().x, -0.5f);
            EXPECT_LE(o->transform().position().x, 9.5f);
        }
    // From the board's far side, too.
    boss->transform().SetPosition({-3.0f, kGround});
    EXPECT_FALSE(boss->CanCastHere());
    boss->transform().SetPosition({1.0f, kGround});
    EXPECT_TRUE(boss->CanCastHere());
}

// Calls the skill directly instead of waiting out eight attacks. The one gap keeps each new row
// from being full, and rocks read as 'r', so they cannot be mistaken for the original row of '#'.
TEST_F(BossTest, RockRowPushesTheStackUpWithExactlyOneGap) {
    SetRows({"#.#.#.#.#."});
    auto* boss = MakeBoss<rg::Rocker_Boss>("Rocker_Boss");
    ASSERT_NE(boss, nullptr);
    std::set<int> gaps;
    for (int cast = 0; cast < 8; ++cast) {
        ASSERT_TRUE(boss->SpawnRock());
        Frames(2);  // the push waits a frame
        const std::string bottom = Rows(1)[0];
        EXPECT_EQ(std::count(bottom.begin(), bottom.end(), 'r'), 9) << bottom;
        gaps.insert(static_cast<int>(bottom.find('.')));
    }
    // Rows lists the highest row first, so the front of nine is row 8: the original row 0 after
    // eight pushes.
    EXPECT_EQ(Rows(9).front(), "#.#.#.#.#.") << "the stack rose one row a push";
    // Were each column equally likely, eight casts would give fewer than three different gaps
    // about once in 8700 runs, so the random draw hardly ever fails this.
    EXPECT_GE(gaps.size(), 3u) << "the gap falls in a random column";
}

// The sound is expected once for the cast, however many of the one to three blocks freeze.
TEST_F(BossTest, IceFreezesAGroupOfBlocksWithItsSound) {
    std::vector<rg::SoundName> sounds;
    manager->links.playSound = [&](rg::SoundName s) { sounds.push_back(s); };
    SetRows({"##########"});
    auto* boss = MakeBoss<rg::Ice_Boss>("Ice_Boss");
    ASSERT_NE(boss, nullptr);
    Seconds(kFirstCast);
    EXPECT_EQ(boss->skillCount, 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), rg::SoundName::BlockFreeze), 1);
    const std::string row = Rows(1)[0];
    const auto frozen = std::count(row.begin(), row.end(), 'f');
    EXPECT_GE(frozen, 1);
    EXPECT_LE(frozen, 3);
}

// The water is frozen twice: once by an attack and left to time out, then by a direct call and cut
// short by the boss's death.
TEST_F(BossTest, FrozenWaterClosesColumnsForAWhileAndThawsWhenTheBossDies) {
    auto* boss = MakeBoss<rg::FrozenWater_Boss>("FrozenWater_Boss");
    ASSERT_NE(boss, nullptr);
    // A further attack would freeze the water again and hide the thaw.
    OneAttackOnly(*boss);
    Seconds(kFirstCast);
    EXPECT_TRUE(board->IsWaterFrozen());
    EXPECT_FALSE(rg::DescribeBoard(*board)["frozenColumns"].is_null());
    Seconds(boss->FreezeLastTime);
    EXPECT_FALSE(board->IsWaterFrozen()) << "thawed after its time";
    EXPECT_TRUE(rg::DescribeBoard(*board)["frozenColumns"].is_null());
    ASSERT_TRUE(boss->FreezeWater());
    Frames();
    EXPECT_TRUE(board->IsWaterFrozen());
    boss->health->HPChange(-10000);
    // No frame runs between the killing blow and this check, so the thaw has to happen inside the
    // death itself.
    EXPECT_FALSE(board->IsWaterFrozen()) << "its death thaws the water at once";
}

TEST_F(BossTest, WindsFastDropOutlivesTheBossAndTwoWindsDoNotCompound) {
    // Both the base and the current step start at 0.8, and the acceleration is zeroed below, so
    // only the wind can change the interval.
    Peer(board).dropInterval() = Peer(board).currentDropInterval() = 0.8f;
    board->tuning.dropIntervalAcceleration = 0.0f;
    auto* boss = MakeBoss<rg::Wind_Boss>("Wind_Boss");
    ASSERT_NE(boss, nullptr);
    Seconds(kFirstCast);
    EXPECT_NEAR(board->DropInterval(), 0.08f, 1e-5f);
    EXPECT_NEAR(board->WindSecondsLeft(), rg::Wind_Boss::WindSeconds, 0.1f);
    ASSERT_NE(boss->particle.Get(), nullptr);
    Seconds(2.0f);
    // The first gust began about two seconds ago. The second must take its tenth from 0.8, giving
    // 0.08 again rather than 0.008, and must restart the five seconds.
    ASSERT_TRUE(boss->GenerateWind());  // a second gust while the first blows
    EXPECT_NEAR(board->DropInterval(), 0.08f, 1e-5f)
        << "a tenth of the step before any wind, not a hundredth";
    boss->health->HPChange(-10000);
    // By now the first gust alone would have ended some two seconds ago, so the fast drop still
    // holding shows that the second one extended it. It also shows that the wind belongs to the
    // board, as the boss is dead.
    Seconds(4.9f);
    EXPECT_NEAR(board->DropInterval(), 0.08f, 1e-5f) << "five seconds after the latest gust began";
    Seconds(0.2f);
    EXPECT_NEAR(board->DropInterval(), 0.8f, 1e-4f) << "back although the boss is dead";
    EXPECT_EQ(board->WindSecondsLeft(), 0.0f);
}

}  // namespace
}  // namespace bosstest
