// The landing preview: where it rests (floor, stack, under an overhang, over closed columns),
// coinciding with a piece that already rests, and hidden while there is no falling piece.

#include <algorithm>

#include "board/GhostTetris.h"
#include "engine/core/GameObject.h"
#include "tests/board/BoardFixture.h"

namespace rg::test {
namespace {

using Cells = std::vector<std::pair<int, int>>;

class GhostTetrisTest : public BoardTest {
protected:
    GhostTetris* ghost = nullptr;

    void SetUp() override {
        BoardTest::SetUp();
        ghost = GhostTetris::Build(world);
    }
    Cells GhostCells() const {
        Cells cells;
        for (const auto& cell : ghost->blocks) {
            const engine::Vec2 p = cell->transform().position();
            cells.emplace_back(engine::Mathf::RoundToInt(p.x), engine::Mathf::RoundToInt(p.y));
        }
        std::sort(cells.begin(), cells.end());
        return cells;
    }
    bool Shown() const {
        return std::all_of(ghost->blocks.begin(), ghost->blocks.end(),
                           [](const auto& c) { return c->activeSelf(); });
    }
    bool Hidden() const {
        return std::none_of(ghost->blocks.begin(), ghost->blocks.end(),
                            [](const auto& c) { return c->activeSelf(); });
    }
};

TEST_F(GhostTetrisTest, RestsWhereThePieceWouldStopFallingStraightDown) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;  // the lowest rows, row 0 last
        int moves;                      // columns to the right (negative: left) before looking
        Cells expected;
    };
    // The O piece spawns over columns 4 and 5.
    const Case cases[] = {
        {"on the floor", {}, 0, {{4, 0}, {4, 1}, {5, 0}, {5, 1}}},
        {"on the stack below",
         {".....#....", "....##....", "##########"},
         0,
         {{4, 3}, {4, 4}, {5, 3}, {5, 4}}},
        // The gap under the overhang is out of reach straight down.
        {"on an overhang, not in the gap under it",
         {"......##..", ".........."},
         2,
         {{6, 2}, {6, 3}, {7, 2}, {7, 3}}},
        {"at the wall", {"#.........", "#........."}, -4, {{0, 2}, {0, 3}, {1, 2}, {1, 3}}},
    };
    OnlyPieces(TetrisType::O);
    for (const Case& c : cases) {
        board->RemoveAllGrids();
        SetRows(c.rows);
        Tetris* piece = WaitForPiece();
        ASSERT_TRUE(piece);
        for (int i = 0; i < std::abs(c.moves); ++i) c.moves > 0 ? board->MoveRight() : board->MoveLeft();
        Frame();
        EXPECT_TRUE(Shown()) << c.name;
        EXPECT_EQ(GhostCells(), c.expected) << c.name;
        // The falling piece itself is left where it is.
        EXPECT_EQ(PieceCells().front().second, 16) << c.name;
        // Next case: a fresh piece at the spawn cell.
        world.Destroy(&piece->gameObject());
        board->OnReCreateTetris();
        Frame();
    }
}

TEST_F(GhostTetrisTest, IgnoresTheFrozenColumnsAndCoincidesWithARestingPiece) {
    OnlyPieces(TetrisType::I);  // lies flat over columns 3 ... 6
    Tetris* piece = WaitForPiece();
    ASSERT_TRUE(piece);
    board->MoveRight();
    board->MoveRight();
    board->MoveRight();          // columns 6 ... 9
    board->OnFreezeWater(7, 3);  // the strip closes 7 ... 9 under the piece
    EXPECT_FALSE(board->Movable());
    Frame();
    EXPECT_EQ(GhostCells(), (Cells{{6, 0}, {7, 0}, {8, 0}, {9, 0}})) << "the column limit plays no part";

    board->OnFreezeWater(-1, 0);
    SetRows({"......####"});  // row 0 under the piece
    while (PieceCells().front().second > 1) piece->transform().localPosition.y -= 1.0f;
    Frame();
    EXPECT_EQ(GhostCells(), PieceCells()) << "a piece at rest is its own preview";
}

TEST_F(GhostTetrisTest, HiddenWithoutAFallingPieceAndBackWithTheNext) {
    EXPECT_TRUE(Hidden()) << "before the first piece";
    OnlyPieces(TetrisType::T);
    ASSERT_TRUE(WaitForPiece());
    EXPECT_TRUE(Shown());

    // While the landed piece's rows clear there is no falling piece.
    SetRows({"###...####"});
    engine::Handle<Tetris> piece = board->CurrentTetris();
    board->Drop();
    RunUntil([&] { return !piece; });
    Frame();
    EXPECT_TRUE(Hidden());
    RunUntil([&] { return board->CurrentTetris() != nullptr; });
    Frame();
    EXPECT_TRUE(Shown()) << "back with the next piece";

    // A laser takes the falling piece: hidden until the next one is made.
    world.Destroy(&board->CurrentTetris()->gameObject());
    Frame();
    EXPECT_TRUE(Hidden());
    board->OnReCreateTetris();
    RunUntil([&] { return board->CurrentTetris() != nullptr; });
    Frame();
    EXPECT_TRUE(Shown());
}

}  // namespace
}  // namespace rg::test
