// The board controller's falling half: the kick tables and turns, the fit test, gravity and
// its shrinking step, soft landing, fast drop, a board that stops with "GameOver", the
// guaranteed I pieces and the power-up hooks.

#include "board/BoardDefines.h"
#include "engine/core/NotificationCenter.h"
#include "tests/board/BoardFixture.h"
#include "tests/board/TetrisSpawnerPeer.h"

namespace rg::test {
namespace {

using engine::Vec2;
using Cells = std::vector<std::pair<int, int>>;

// ---- kicks and turns ----

TEST(WallKickTest, OffsetsComeFromTheRowOfTheNewOrientation) {
    struct Case {
        TetrisType type;
        int newState, test;
        Vec2 offset;
    };
    const Case cases[] = {
        {TetrisType::T, 1, 1, {1, 0}},  // a turn from 0 to 1 tries one column right first
        {TetrisType::T, 0, 2, {-1, 1}}, {TetrisType::O, 2, 4, {1, -2}},  {TetrisType::J, 3, 3, {0, 2}},
        {TetrisType::L, 1, 2, {1, -1}}, {TetrisType::I, 0, 1, {-1, 0}},  {TetrisType::I, 1, 1, {-2, 0}},
        {TetrisType::I, 2, 3, {1, -2}}, {TetrisType::I, 3, 4, {-1, -2}}, {TetrisType::I, 1, 4, {1, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TetrisSpawner::WallKickOffset(c.type, c.newState, c.test), c.offset)
            << TetrisTypeName(c.type) << " into " << c.newState << " test " << c.test;
    for (int state = 0; state < 4; ++state) {
        EXPECT_EQ(TetrisSpawner::WallKickOffset(TetrisType::I, state, 0), Vec2{});
        EXPECT_EQ(TetrisSpawner::WallKickOffset(TetrisType::S, state, 0), Vec2{});
    }
}

using TurnTest = BoardTest;

// Each case replaces the piece on one shared board and issues its commands with no frame in
// between, so gravity cannot shift the piece and the expected cells depend only on moves and
// turns.
TEST_F(TurnTest, TurnsInPlaceKickOrStayPut) {
    struct Case {
        const char* name;
        TetrisType type;
        std::vector<std::string> rows;  // rows 17 down to 12
        // May exceed the room available, because moves into the wall are refused. The T at the
        // wall needs four moves from column 4 to column 0, and the other five leave it there.
        int leftMoves;
        int turnsBefore;  // turns made before the one under test
        // Pairs of column and row, listed by column and then by row. The vectors are compared
        // element by element, so a new case must keep that order.
        Cells expected;
        int expectedState;
    };
    const Case cases[] = {
        // Free space: the T turns about its middle block.
        {"T in the open", TetrisType::T, {}, 0, 0, {{4, 15}, {4, 16}, {4, 17}, {5, 16}}, 1},
        // Standing at the left wall, the turn to state 2 does not fit in place or at (0, 0);
        // the second offset of row 2, one column right, does.
        {"T at the wall", TetrisType::T, {}, 9, 1, {{0, 16}, {1, 15}, {1, 16}, {2, 16}}, 2},
        // The I stands up in column 5 about its pivot; with that blocked, kicks start from the
        // root's old cell (4, 16): column 4 is blocked too, so (-2, 0) puts it in column 2.
        {"I kicked",
         TetrisType::I,
         {"..........", "..........", "..........", "....##...."},
         0,
         0,
         {{2, 14}, {2, 15}, {2, 16}, {2, 17}},
         1},
        // With all five positions blocked nothing changes.
        {"I stuck",
         TetrisType::I,
         {"..........", "..........", "..........", "##########", "##########"},
         0,
         0,
         {{3, 16}, {4, 16}, {5, 16}, {6, 16}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board->RemoveAllGrids();
        // The piece of the previous case has to go before the next shape is chosen. Destroying it
        // does not ask for a successor, so OnReCreateTetris is called by hand, as no landing will
        // do it.
        if (Tetris* old = board->CurrentTetris()) {
            world.Destroy(&old->gameObject());
            board->OnReCreateTetris();
        }
        OnlyPieces(c.type);
        std::vector<std::string> rows = c.rows;
        while (!rows.empty() && rows.size() < 18) rows.emplace_back("..........");
        SetRows(rows);
        Tetris* piece = WaitForPiece();
        for (int i = 0; i < c.turnsBefore; ++i) board->Rotate();
        for (int i = 0; i < c.leftMoves; ++i) board->MoveLeft();
        // Taken after the preparing moves, so that a failed turn can be shown to restore the root
        // as well as the cells and the state. A kick that was tried and not undone would show up
        // here.
        const Vec2 before = piece->transform().position();
        board->Rotate();
        EXPECT_EQ(PieceCells(), c.expected);
        EXPECT_EQ(piece->rotationState, c.expectedState);
        if (c.expectedState == 0) {
            EXPECT_EQ(piece->transform().position(), before);
        }
    }
}

// ---- the fit test ----

TEST_F(BoardTest, FitTestKeepsPiecesInsideOpenColumnsAndOffBlocks) {
    OnlyPieces(TetrisType::T);  // cells (-1, 0) (0, 0) (1, 0) (0, 1) around the root
    Tetris* piece = WaitForPiece();
    // Place takes the row first, while the roots below are (x, y), so this block sits in column 6,
    // row 5.
    Place(5, 6);
    struct Case {
        Vec2 root;
        int frozenStart;  // -1: open water
        bool fits;
    };
    // Rows run from 0 to 17: root (4, 16) puts the T's top cell in row 17 and fits, while (4, 17)
    // would need row 18. Root (6, 4) fails because its top cell is the block at (6, 5), and (5, 6)
    // passes just above it. A strip from column 7 leaves columns 0 to 6, so root 5 (columns 4 to
    // 6) fits and root 6 does not. A strip from 0 closes columns 0 to 2, so root 4 fits and root 3
    // does not.
    const Case cases[] = {
        {{4, 16}, -1, true}, {{1, 0}, -1, true},   {{0, 5}, -1, false},  {{8, 5}, -1, true},
        {{9, 5}, -1, false}, {{4, -1}, -1, false}, {{4, 17}, -1, false}, {{6, 4}, -1, false},
        {{6, 5}, -1, false}, {{5, 6}, -1, true},   {{5, 10}, 7, true},   {{6, 10}, 7, false},
        {{4, 10}, 0, true},  {{3, 10}, 0, false},
    };
    for (const Case& c : cases) {
        board->OnFreezeWater(c.frozenStart, 3);
        piece->transform().localPosition = c.root;
        EXPECT_EQ(board->Movable(), c.fits)
            << "root (" << c.root.x << ", " << c.root.y << "), strip " << c.frozenStart;
    }
}

TEST_F(BoardTest, ColumnLimitFollowsTheFrozenStrip) {
    struct Case {
        int startCol, freezeCols;
        bool frozen;
        int colMin, colMax;
    };
    // ColMin is the first open column and ColMax is one past the last. The order of the cases
    // matters: a strip that touches neither wall, such as {3, 3} or {5, 2}, leaves the limits of
    // the case before it in force, which is why {5, 2} still expects the 4 set by {0, 4}.
    const Case cases[] = {{7, 3, true, 0, 7},    {0, 3, true, 3, 10}, {3, 3, true, 3, 10},
                          {-1, 0, false, 0, 10}, {0, 4, true, 4, 10}, {5, 2, true, 4, 10}};
    for (const Case& c : cases) {
        board->OnFreezeWater(c.startCol, c.freezeCols);
        board->Movable();  // open water puts the whole width back here
        EXPECT_EQ(board->IsWaterFrozen(), c.frozen) << c.startCol;
        EXPECT_EQ(board->ColMin(), c.colMin) << c.startCol;
        EXPECT_EQ(board->ColMax(), c.colMax) << c.startCol;
    }
}

// ---- gravity ----

TEST_F(BoardTest, TheGravityStepShrinksWithPlayButNotDuringAFastDrop) {
    board->tuning.tetrisTemplates.clear();  // no pieces: the step shrinks all the same
    Seconds(100.0f);
    EXPECT_NEAR(board->DropInterval(), 0.85f, 1e-3f);
    EXPECT_FLOAT_EQ(Peer(board).currentDropInterval(), board->DropInterval());

    board->Drop();
    // Read after Drop, since this is the step the board returns to later. Ten seconds of fast drop
    // must leave it untouched.
    const float before = Peer(board).currentDropInterval();
    Seconds(10.0f);
    EXPECT_FLOAT_EQ(board->DropInterval(), 0.01f);
    EXPECT_FLOAT_EQ(Peer(board).currentDropInterval(), before);

    // There is no piece whose landing could end the drop, so the flag is cleared by hand. The step
    // is then put under the minimum to show that one frame brings it back up to the limit.
    Peer(board).isDropping() = false;
    Peer(board).dropInterval() = 0.004f;
    Frame();
    EXPECT_FLOAT_EQ(board->DropInterval(), board->tuning.minDropInterval);
}

TEST_F(BoardTest, PiecesFallOneRowPerStepScaledByTheMultiplier) {
    OnlyPieces(TetrisType::O);
    Tetris* piece = WaitForPiece();
    world.notifications().PostNotification(TetrisSpawner::DropIntervalUpNotification, nullptr, 1.0f);
    EXPECT_FLOAT_EQ(Peer(board).dropIntervalMultiPlier().value(), 2.0f);
    // With the multiplier at 2, the step is 0.25 x 2 = 0.5 s. The zero timer makes the first step
    // due at once, from row 16 to 15. In the next 2.2 s steps fall due at about 0.5, 1.0, 1.5 and
    // 2.0 s, giving row 11, with a margin before the fifth at 2.5 s.
    Peer(board).dropInterval() = 0.25f;  // 0.5 s a row with the multiplier
    Peer(board).timer() = 0.0f;
    Frame();
    EXPECT_EQ(piece->transform().position().y, 15.0f);
    Seconds(2.2f);
    EXPECT_EQ(piece->transform().position().y, 11.0f);
}

TEST_F(BoardTest, ATimedChangeOfTheStepComesBackAndHoldsTheShrinkingUntilLanding) {
    board->tuning.tetrisTemplates.clear();
    Peer(board).dropInterval() = Peer(board).currentDropInterval() = 0.8f;
    engine::GameObject* boss = world.CreateObject("WindBoss");
    auto* runner = boss->AddComponent<TestIce>();  // any component can run it
    runner->StartSequence(board->ChangeDropInterval(2.0f, 0.05f));
    // No frame has run yet: the sequence changes the step as soon as it is started, before its
    // first wait.
    EXPECT_FLOAT_EQ(board->DropInterval(), 0.05f);
    Seconds(2.1f);
    EXPECT_NEAR(board->DropInterval(), 0.8f, 1e-4f);
    // The step is back but the dropping flag stays set, and it is this flag that holds off the
    // shrinking. Nothing lands on this board, so another second leaves the step at 0.8.
    EXPECT_TRUE(board->IsDropping());
    Seconds(1.0f);
    EXPECT_NEAR(board->DropInterval(), 0.8f, 1e-4f);
}

// ---- resting and landing ----

TEST_F(BoardTest, ARestingPieceLocksOnlyAfterItsGraceTime) {
    OnlyPieces(TetrisType::O);
    // A handle rather than a plain pointer, because landing destroys the piece. The handle then
    // tests false, where a pointer would dangle.
    engine::Handle<Tetris> piece = WaitForPiece();
    piece->transform().localPosition = {4, 0};
    Peer(board).timer() = 0.0f;
    Frame();  // the step down fails: the piece rests
    ASSERT_TRUE(Peer(board).isSoftLand());
    Seconds(0.25f);
    ASSERT_TRUE(piece);
    // The move does not restart the grace time. It is still running after 0.25 s, yet the piece is
    // locked after another 0.1 s.
    board->MoveLeft();  // still free to move
    EXPECT_EQ(PieceCells(), (Cells{{3, 0}, {3, 1}, {4, 0}, {4, 1}}));
    Seconds(0.1f);
    EXPECT_FALSE(piece);
    EXPECT_EQ(Rows(3), (std::vector<std::string>{"..........", "...##.....", "...##....."}));
}

TEST_F(BoardTest, MovedOverAGapDuringTheGraceTimeItFallsOnAndTheFastDropEnds) {
    OnlyPieces(TetrisType::O);
    SetRows({"######...."});
    Tetris* piece = WaitForPiece();
    // Saved before the fast drop replaces it, to compare with the step that returns when the piece
    // falls on.
    const float step = board->DropInterval();
    board->Drop();
    RunUntil([&] { return Peer(board).isSoftLand(); });
    EXPECT_EQ(piece->transform().position().y, 1.0f);
    board->MoveRight();
    board->MoveRight();
    RunUntil([&] { return !Peer(board).isSoftLand(); });
    EXPECT_FALSE(board->IsDropping());
    EXPECT_NEAR(board->DropInterval(), step, 1e-3f);
    // Distinguishes falling on from locking: the same piece is still in play, so the second Drop
    // acts on it.
    EXPECT_EQ(board->CurrentTetris(), piece);
    board->Drop();
    RunUntil([&] { return board->CurrentTetris() == nullptr; });
    EXPECT_EQ(Rows(2), (std::vector<std::string>{"......##..", "########.."}));
}

// ---- a stopped board ----

TEST_F(BoardTest, ANewPieceThatDoesNotFitStopsTheBoardUntilTheGridIsCleared) {
    int gameOvers = 0;
    world.notifications().AddObserver(TetrisSpawner::GameOverEvent, nullptr,
                                      [&](engine::Object* sender, const std::any&) {
                                          EXPECT_EQ(sender, board);
                                          ++gameOvers;
                                      });
    OnlyPieces(TetrisType::T);
    Place(16, 4);
    Tetris* piece = WaitForPiece();
    EXPECT_EQ(gameOvers, 1);
    EXPECT_TRUE(board->IsGridFullOrBaseDown());
    const Cells stuck = PieceCells();
    // Makes a gravity step due, so the unchanged cells below show that the stopped board refuses
    // it and not merely that no step was waiting.
    Peer(board).timer() = 0.0f;
    board->MoveLeft();
    board->Rotate();
    Seconds(1.0f);
    EXPECT_EQ(PieceCells(), stuck);
    EXPECT_EQ(board->CurrentTetris(), piece);

    world.notifications().PostNotification(TetrisSpawner::ReviveNotification);
    EXPECT_FALSE(board->IsGridFullOrBaseDown());
    Peer(board).timer() = 0.0f;
    Frame();
    EXPECT_EQ(piece->transform().position().y, 15.0f);
    EXPECT_EQ(gameOvers, 1);
}

TEST_F(BoardTest, APieceInAFrozenColumnDoesNotFit) {
    int gameOvers = 0;
    world.notifications().AddObserver(TetrisSpawner::GameOverEvent, nullptr,
                                      [&](engine::Object*, const std::any&) { ++gameOvers; });
    board->OnFreezeWater(0, 4);  // columns 0 ... 3 closed; a T spawns over 3 ... 5
    OnlyPieces(TetrisType::T);
    // The grid is empty, so the closed column 3 alone makes the piece fail the fit test.
    WaitForPiece();
    EXPECT_EQ(gameOvers, 1);
    EXPECT_TRUE(board->IsGridFullOrBaseDown());
}

TEST_F(BoardTest, ARestingPieceWithNoRowLeftToLiftIntoEndsTheRun) {
    int gameOvers = 0;
    world.notifications().AddObserver(TetrisSpawner::GameOverEvent, nullptr,
                                      [&](engine::Object*, const std::any&) { ++gameOvers; });
    OnlyPieces(TetrisType::O);
    Tetris* piece = WaitForPiece();
    piece->transform().localPosition = {4, 0};
    Peer(board).timer() = 0.0f;
    Frame();
    // The piece must be resting before the columns are filled. Filled earlier, they would block
    // the spawn cells and the run would end there instead.
    ASSERT_TRUE(Peer(board).isSoftLand());
    // Rows come in under the resting piece until its columns are full to the top.
    for (int y = 0; y < 18; ++y) {
        Place(y, 4);
        Place(y, 5);
    }
    Seconds(0.4f);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_TRUE(board->IsGridFullOrBaseDown());
    EXPECT_EQ(board->CurrentTetris(), piece);
    // The failed search for a free row leaves the piece where it rested, neither lifted nor
    // locked.
    EXPECT_EQ(piece->transform().position(), Vec2(4, 0));
}

TEST_F(BoardTest, ABaseThatFallsStopsTheBoard) {
    OnlyPieces(TetrisType::O);
    Tetris* piece = WaitForPiece();
    world.notifications().PostNotification(TetrisSpawner::BaseDownNotification);
    // Both a player's move and a due gravity step are tried, and the piece must stay in its spawn
    // cells.
    Peer(board).timer() = 0.0f;
    board->MoveLeft();
    Frame();
    EXPECT_EQ(PieceCells(), (Cells{{4, 16}, {4, 17}, {5, 16}, {5, 17}}));
    EXPECT_EQ(board->CurrentTetris(), piece);
}

// ---- choosing pieces ----

TEST_F(BoardTest, WithAnIntervalOfThreeEveryFourthPieceIsAnI) {
    board->tuning.tetrisTemplates = {Tetris::StandardTemplates()[0], Tetris::StandardTemplates()[3]};
    world.notifications().PostNotification(TetrisSpawner::ITetrisEasyNotification, nullptr, 3);
    EXPECT_EQ(Peer(board).I_tetrisCount_Interval(), 3);
    std::vector<int> counts;
    for (int i = 0; i < 12; ++i) {
        Tetris* piece = WaitForPiece();
        // Only pieces 3, 7 and 11 are certain to be an I. The others are drawn from both templates
        // and may be one by chance, which does not reset the counter: it runs 1, 2, 3 and returns
        // to 0 with the guaranteed piece.
        if (i % 4 == 3) {
            EXPECT_EQ(piece->type, TetrisType::I) << "piece " << i;
        }
        counts.push_back(Peer(board).count_Interval());
        // Removing the piece instead of landing it keeps the grid empty, so twelve pieces can
        // spawn without filling the board.
        world.Destroy(&piece->gameObject());
        board->OnReCreateTetris();
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0}));
}

TEST_F(BoardTest, ASoldierBonusForAShapeGivesOneExtraSoldierHoweverOftenTaken) {
    board->tuning.defaultSoldierAmount = 1;
    OnlyPieces(TetrisType::I);
    for (int i = 0; i < 2; ++i)
        world.notifications().PostNotification(TetrisSpawner::SoldierAmountUpNotification, nullptr, 0);
    world.notifications().PostNotification(TetrisSpawner::SoldierAmountUpNotification);  // no number: ignored
    // Both bonuses are recorded, but the piece carries 1 + 1 = 2 soldiers, not 3: what counts is
    // whether the shape is in the list, not how often.
    EXPECT_EQ(Peer(board).indexListSoliderAmountUp(), (std::vector<int>{0, 0}));
    Tetris* piece = WaitForPiece();
    int soldiers = 0;
    for (const auto& b : piece->blocks) soldiers += b->hasKnight() ? 1 : 0;
    EXPECT_EQ(soldiers, 2);
    EXPECT_EQ(army->registrations, 2);  // once by the test set-up, once by the board's start
}

TEST_F(BoardTest, CommandsReachTheSoundsAndTheGuideLinks) {
    std::vector<BoardSound> sounds;
    board->tuning.links.playSound = [&](BoardSound s) { sounds.push_back(s); };
    OnlyPieces(TetrisType::O);
    WaitForPiece();
    std::string error;
    for (const char* c : {"left", "right", "rotate", "drop"})
        EXPECT_TRUE(RunPieceCommand(*board, c, error)) << c;
    EXPECT_FALSE(RunPieceCommand(*board, "jump", error));
    EXPECT_NE(error.find("jump"), std::string::npos);
    // A turn shares the sound of a move, and the unknown command adds none, so five commands leave
    // four sounds.
    EXPECT_EQ(sounds, (std::vector<BoardSound>{BoardSound::MoveTetris, BoardSound::MoveTetris,
                                               BoardSound::MoveTetris, BoardSound::DropTetris}));
}

}  // namespace
}  // namespace rg::test
