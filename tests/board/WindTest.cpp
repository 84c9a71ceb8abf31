// The wind's fast drop, which the board owns: a tenth of the step before any wind, kept across
// landings, never compounding, ending five seconds after the latest gust began.

#include "common/Defines.h"
#include "tests/board/BoardFixture.h"
#include "tests/board/TetrisSpawnerPeer.h"

namespace rg::test {
namespace {

TEST_F(BoardTest, WindDropsEveryPieceFastUntilFiveSecondsAfterTheLatestGust) {
    OnlyPieces(TetrisType::O);
    board->tuning.dropIntervalAcceleration = 0.0f;
    Peer(board).dropInterval() = Peer(board).currentDropInterval() = 0.6f;
    WaitForPiece();
    board->StartWind(5.0f, 0.1f);
    EXPECT_FLOAT_EQ(board->DropInterval(), 0.06f);
    EXPECT_FLOAT_EQ(board->WindSecondsLeft(), 5.0f);

    // A piece lands during the gust: the next one falls fast too.
    DropAndSettle();
    EXPECT_FLOAT_EQ(board->DropInterval(), 0.06f);
    EXPECT_FLOAT_EQ(Peer(board).currentDropInterval(), 0.6f) << "the step to come back to stays put";

    Seconds(2.0f);
    board->StartWind(5.0f, 0.1f);  // a second gust: no faster, but longer
    EXPECT_FLOAT_EQ(board->DropInterval(), 0.06f);
    Seconds(4.9f);
    EXPECT_FLOAT_EQ(board->DropInterval(), 0.06f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(board->DropInterval(), 0.6f);
    EXPECT_EQ(board->WindSecondsLeft(), 0.0f);
    DropAndSettle();
    EXPECT_FLOAT_EQ(board->DropInterval(), 0.6f) << "the gust is over for the next piece";
}

TEST_F(BoardTest, WindDuringAFastDropTakesTheStepTheDropWillReturnTo) {
    OnlyPieces(TetrisType::O);
    board->tuning.dropIntervalAcceleration = 0.0f;
    Peer(board).dropInterval() = Peer(board).currentDropInterval() = 0.5f;
    WaitForPiece();
    board->Drop();
    board->StartWind(5.0f, 0.1f);
    EXPECT_FLOAT_EQ(board->DropInterval(), Defines::FastDropInterval) << "the fast drop keeps its pace";
    RunUntil([&] { return !board->CurrentTetris(); });
    EXPECT_FLOAT_EQ(board->DropInterval(), 0.05f) << "a tenth of the step before the drop";
    board->StartWind(0.0f, 0.1f);  // refused: no such gust
    EXPECT_FLOAT_EQ(board->DropInterval(), 0.05f);
}

}  // namespace
}  // namespace rg::test
