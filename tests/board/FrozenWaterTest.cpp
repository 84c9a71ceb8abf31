// The frozen water: the side the strip forms on, the ice climbing row by row and thawing cell by
// cell, the board's closed columns matching the ice, a thaw that cuts a freeze short, and the
// ice overlays of frozen blocks going back to their pool.

#include <set>

#include "board/FrozenWater.h"
#include "board/FrozenWaterBossEvents.h"
#include "board/Ice.h"
#include "engine/anim/Animator.h"
#include "engine/core/ObjectPool.h"
#include "tests/board/BoardFixture.h"

namespace rg::test {
namespace {

class FrozenWaterTest : public BoardTest {
protected:
    FrozenWater* water = nullptr;
    std::vector<std::pair<int, int>> closed;  // every OnSetFreezePos seen
    engine::Subscription watch;

    void SetUp() override {
        BoardTest::SetUp();
        water = FrozenWater::Build(world);
        watch = FrozenWater::OnSetFreezePos.Subscribe([this](int s, int n) { closed.emplace_back(s, n); });
    }
    // Board columns whose every cell is ice.
    std::set<int> IcedColumns() const {
        std::set<int> cols;
        for (int x = 0; x < BoardDefines::ColCount; ++x) {
            bool all = true;
            for (int y = 0; y < BoardDefines::RowCount; ++y)
                all = all && water->TileAt(x, y) == water->iceTile;
            if (all) cols.insert(x);
        }
        return cols;
    }
    int IceCount() const {
        int n = 0;
        for (int y = 0; y < BoardDefines::RowCount; ++y)
            for (int x = 0; x < BoardDefines::ColCount; ++x)
                n += water->TileAt(x, y) == water->iceTile ? 1 : 0;
        return n;
    }
};

TEST_F(FrozenWaterTest, TheStripFormsAwayFromThePieceAndClosesTheSameColumns) {
    struct Case {
        float rootX;
        int startCol;
        std::set<int> iced;
    };
    const Case cases[] = {
        {4.9f, 7, {7, 8, 9}}, {5.0f, 0, {0, 1, 2}}, {2.0f, 7, {7, 8, 9}}, {8.0f, 0, {0, 1, 2}}};
    OnlyPieces(TetrisType::O);
    Tetris* piece = WaitForPiece();
    ASSERT_TRUE(piece);
    for (const Case& c : cases) {
        closed.clear();
        piece->transform().localPosition.x = c.rootX;
        FrozenWaterBossEvents::OnFreezeWater.Invoke();
        EXPECT_EQ(water->startCol, c.startCol) << c.rootX;
        EXPECT_EQ(closed, (std::vector<std::pair<int, int>>{{c.startCol, 3}})) << "closed at once";
        EXPECT_TRUE(board->IsWaterFrozen());
        Frame(BoardDefines::RowCount);
        EXPECT_EQ(IcedColumns(), c.iced) << c.rootX;
        EXPECT_EQ(IceCount(), 3 * BoardDefines::RowCount) << c.rootX;
        // The board's open columns are exactly the ones without ice.
        for (int x = 0; x < BoardDefines::ColCount; ++x)
            EXPECT_EQ(x >= board->ColMin() && x < board->ColMax(), c.iced.count(x) == 0)
                << c.rootX << " column " << x;
        FrozenWaterBossEvents::OnUnFreezeWater.Invoke();
        EXPECT_FALSE(board->IsWaterFrozen()) << "open at once";
        Frame(3 * BoardDefines::RowCount);
        EXPECT_EQ(IceCount(), 0);
    }

    // Without a falling piece the side is drawn at random; both come up.
    world.Destroy(&piece->gameObject());
    Frame();
    std::set<int> sides;
    for (int i = 0; i < 40; ++i) {
        water->FreezeWater();
        sides.insert(water->startCol);
    }
    EXPECT_EQ(sides, (std::set<int>{0, 7}));
}

TEST_F(FrozenWaterTest, IceClimbsARowAFrameAndThawsInTheOrderItFroze) {
    OnlyPieces(TetrisType::O);
    ASSERT_TRUE(WaitForPiece());  // at x = 4: the strip forms in columns 7 ... 9
    water->FreezeWater();
    EXPECT_EQ(IceCount(), 3) << "row 0 freezes at once";
    Frame(4);
    EXPECT_EQ(IceCount(), 15);
    EXPECT_EQ(water->TileAt(7, 4), water->iceTile);
    EXPECT_EQ(water->TileAt(7, 5), water->waterTile) << "not yet up to row 5";

    // A thaw now cuts the climb short and gives back exactly the cells reached, first frozen
    // first thawed.
    water->UnFreezeWater();
    ASSERT_EQ(water->freezePosList.size(), 15u);
    EXPECT_EQ(water->freezePosList.front(), FrozenWater::BoardToTile(7, 0));
    EXPECT_EQ(water->freezePosList.back(), FrozenWater::BoardToTile(9, 4));
    EXPECT_EQ(IceCount(), 14) << "the first cell thaws at once";
    EXPECT_EQ(water->TileAt(7, 0), water->waterTile);
    Frame(5);
    EXPECT_EQ(IceCount(), 9);
    EXPECT_EQ(water->TileAt(9, 1), water->waterTile);
    EXPECT_EQ(water->TileAt(7, 2), water->iceTile);
    Frame(20);
    EXPECT_EQ(IceCount(), 0);
    EXPECT_EQ(water->TileAt(7, 5), water->waterTile) << "the climb did not go on";
    EXPECT_FALSE(water->FreezeSequence.IsRunning());
    EXPECT_FALSE(water->UnFreezeSequence.IsRunning());

    // A new freeze in the middle of a thaw leaves no ice of the old strip behind.
    water->FreezeWater();
    Frame(BoardDefines::RowCount);
    water->UnFreezeWater();
    Frame(10);
    board->CurrentTetris()->transform().localPosition.x = 8.0f;  // the new strip forms on the left
    water->FreezeWater();
    Frame(BoardDefines::RowCount);
    EXPECT_EQ(IcedColumns(), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(IceCount(), 3 * BoardDefines::RowCount);
}

TEST_F(FrozenWaterTest, APieceStaysOutOfTheClosedColumnsUntilTheThaw) {
    OnlyPieces(TetrisType::O);  // columns 4 and 5
    ASSERT_TRUE(WaitForPiece());
    water->FreezeWater();  // 7 ... 9 closed
    for (int i = 0; i < 5; ++i) board->MoveRight();
    EXPECT_EQ(PieceCells().back().first, 6) << "stops before column 7";
    water->UnFreezeWater();
    for (int i = 0; i < 5; ++i) board->MoveRight();
    EXPECT_EQ(PieceCells().back().first, 9) << "open again at once, while the ice still thaws";
}

class IceTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        Ice::RegisterPool(world, 2);
    }
    int FreeOverlays() const {
        int n = 0;
        for (Ice* ice : world.FindObjectsOfType<Ice>(true)) n += ice->gameObject().activeSelf() ? 0 : 1;
        return n;
    }
};

TEST_F(IceTest, AFrozenBlocksOverlayMeltsForASecondAndGoesBackToThePool) {
    Block* block = Place(0, 3, 'f');
    auto* ice = dynamic_cast<Ice*>(block->ice.Get());
    ASSERT_TRUE(ice);
    EXPECT_TRUE(ice->isFreezed);
    EXPECT_TRUE(ice->anim->GetBool(Ice::kFreezeFlag));
    EXPECT_EQ(ice->gameObject().parent(), &block->gameObject()) << "worn by the block";
    EXPECT_EQ(FreeOverlays(), 1);

    ice->Freeze();  // twice: nothing more
    ice->Unfreeze();
    EXPECT_FALSE(ice->isFreezed);
    EXPECT_FALSE(ice->anim->GetBool(Ice::kFreezeFlag));
    ice->Unfreeze();  // not frozen any more: nothing, and no second return
    Seconds(0.9f);
    EXPECT_TRUE(ice->gameObject().activeSelf()) << "still melting";
    Seconds(0.2f);
    EXPECT_FALSE(ice->gameObject().activeSelf());
    EXPECT_EQ(ice->gameObject().parent(), world.pool().RootOf(&ice->gameObject())) << "back under the pool";
    EXPECT_EQ(FreeOverlays(), 2);

    // An overlay never frozen stays where it is on Unfreeze.
    engine::GameObject* spare = world.pool().Get(Ice::kPoolTag);
    ASSERT_TRUE(spare);
    spare->SetActive(true);
    spare->GetComponent<Ice>()->Unfreeze();
    Seconds(1.5f);
    EXPECT_TRUE(spare->activeSelf());
}

TEST_F(IceTest, ARowClearThawsTheFrozenBlockAndItsIceReturns) {
    OnlyPieces(TetrisType::I);  // flat over columns 3 ... 6
    SetRows({"fff....fff"});
    Block* frozen = board->GridAt(0, 0);
    auto* ice = dynamic_cast<Ice*>(frozen->ice.Get());
    ASSERT_TRUE(ice);
    ASSERT_TRUE(WaitForPiece());
    DropAndSettle();
    EXPECT_EQ(board->GridAt(0, 0), frozen) << "the frozen block survives its row's clear";
    EXPECT_FALSE(frozen->isFreezed());
    RunUntil([&] { return !ice->gameObject().activeSelf(); }, 120);
    EXPECT_EQ(ice->gameObject().parent(), world.pool().RootOf(&ice->gameObject()));
}

}  // namespace
}  // namespace rg::test
