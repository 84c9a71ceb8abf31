// Row clearing: full rows removed from the top down one block per frame with their soldiers
// released, the rows above sinking, combos, frozen blocks that only thaw, the bottom-row bonus,
// the danger events, and a cell emptied by a board effect while its row is being cleared.

#include "core/StageManager.h"
#include "tests/board/BoardFixture.h"
#include "tests/board/TetrisSpawnerPeer.h"

namespace rg::test {
namespace {

using RowClearTest = BoardTest;

TEST_F(RowClearTest, TwoFullRowsGoFromTheTopDownReleasingEverySoldier) {
    auto* stage = world.CreateObject("StageManager")->AddComponent<StageManager>();
    std::vector<int> combos;
    engine::Subscription s = TetrisSpawner::OnCombo.Subscribe([&](int n) { combos.push_back(n); });
    board->tuning.defaultSoldierAmount = 4;
    OnlyPieces(TetrisType::O);
    SetRows({"#.........", "kkkk..kkkk", "kkkk..kkkk"});
    WaitForPiece();
    DropAndSettle();

    EXPECT_EQ(combos, std::vector<int>{2});
    ASSERT_EQ(TestRider::releases.size(), 20u);
    for (std::size_t i = 0; i < 20; ++i) {
        const auto& r = TestRider::releases[i];
        EXPECT_EQ(r.y, i < 10 ? 1 : 0) << i;
        EXPECT_EQ(r.x, static_cast<int>(i % 10)) << i;
        EXPECT_EQ(r.rowsOfLanding, 2) << i;
        if (i % 10 != 0) {
            EXPECT_EQ(r.frame, TestRider::releases[i - 1].frame + 1) << "one block per frame";
        }
    }
    EXPECT_EQ(Rows(3), (std::vector<std::string>{"..........", "..........", "#........."}));
    EXPECT_EQ(board->GridAt(0, 0)->transform().position(), engine::Vec2(0, 0));
    int released = 0;  // the next piece carries four more, not yet released
    for (TestRider* rider : world.FindObjectsOfType<TestRider>())
        if (rider->released) {
            ++released;
            EXPECT_EQ(rider->gameObject().parent(), world.pool().RootOf(&rider->gameObject()));
        }
    EXPECT_EQ(released, 20);
    EXPECT_EQ(stage->levelSystem.GetCurrentExp(), 300);  // 20 blocks x 15 experience
}

TEST_F(RowClearTest, AFrozenBlockInAFullRowThawsStaysAndHoldsUpItsColumn) {
    std::vector<int> combos;
    engine::Subscription s = TetrisSpawner::OnCombo.Subscribe([&](int n) { combos.push_back(n); });
    OnlyPieces(TetrisType::O);
    SetRows({".#.....#..", "kfkk..kkkk"});
    WaitForPiece();
    DropAndSettle();

    EXPECT_TRUE(combos.empty());
    std::vector<int> columns;
    for (const auto& r : TestRider::releases) {
        EXPECT_EQ(r.y, 0);
        EXPECT_EQ(r.rowsOfLanding, 1);
        columns.push_back(r.x);
    }
    EXPECT_EQ(columns, (std::vector<int>{0, 2, 3, 6, 7, 8, 9}));
    EXPECT_EQ(Rows(2), (std::vector<std::string>{".#........", ".#..##.#.."}));
    EXPECT_FALSE(board->GridAt(0, 1)->isFreezed());
}

TEST_F(RowClearTest, EveryThirdFullRowOnAnIntervalOfTwoAlsoTakesTheBottomRow) {
    OnlyPieces(TetrisType::O);
    world.notifications().PostNotification(TetrisSpawner::DestroyRowNotification, nullptr, 2);
    SetRows({"#.........", "####..####", "####..####", "####..####", "####..####"});
    WaitForPiece();
    DropAndSettle();  // two full rows: both only count
    EXPECT_EQ(Peer(board).count_DestoryedRow_Interval(), 2);
    EXPECT_EQ(Rows(3), (std::vector<std::string>{"#.........", "####..####", "####..####"}));

    DropAndSettle();  // the first full row of this landing brings the bottom row along
    EXPECT_EQ(Peer(board).count_DestoryedRow_Interval(), 1);
    EXPECT_EQ(Rows(2), (std::vector<std::string>{"..........", ".........."}));
}

TEST_F(RowClearTest, DangerIsSignalledWhenTheStackEntersAndLeavesTheTopFiveRows) {
    int danger = 0, clear = 0;
    engine::Subscription a = TetrisSpawner::onDangerEvent.Subscribe([&] { ++danger; });
    engine::Subscription b = TetrisSpawner::onDangerRemoveEvent.Subscribe([&] { ++clear; });
    OnlyPieces(TetrisType::O);  // each lands on the last, in columns 4 and 5
    for (int y = 0; y < 12; ++y) Place(y, 9);
    WaitForPiece();
    DropAndSettle();  // top row 11
    Place(12, 9);
    DropAndSettle();  // 12: still calm
    EXPECT_EQ(danger + clear, 0);
    Place(13, 9);
    DropAndSettle();  // 13: danger
    DropAndSettle();  // still 13: nothing new
    EXPECT_EQ(danger, 1);
    EXPECT_EQ(Peer(board).topGridY(), 13);
    board->RemoveGrid(13, 9);
    board->RemoveGrid(12, 9);
    DropAndSettle();  // back to 11
    EXPECT_EQ(danger, 1);
    EXPECT_EQ(clear, 1);
    board->RemoveAllGrids();  // always clears the danger, even from low
    EXPECT_EQ(clear, 2);
    EXPECT_EQ(Peer(board).topGridY(), 0);
}

TEST_F(RowClearTest, ACellEmptiedWhileItsRowIsClearedHasNothingToRelease) {
    OnlyPieces(TetrisType::I);
    SetRows({"kkk....kkk"});
    Tetris* piece = WaitForPiece();
    engine::GameObject* rider = &board->GridAt(0, 8)->knightObj->gameObject();
    piece->transform().localPosition = {4, 0};  // the I lies in columns 3 ... 6
    board->Drop();
    RunUntil([&] { return !TestRider::releases.empty(); });
    board->RemoveGrid(0, 8);  // a blast during the clear
    RunUntil([&] { return board->CurrentTetris() != nullptr; });

    std::vector<int> columns;
    for (const auto& r : TestRider::releases) columns.push_back(r.x);
    EXPECT_EQ(columns, (std::vector<int>{0, 1, 2, 7, 9}));
    EXPECT_FALSE(rider->activeSelf());
    EXPECT_EQ(Rows(1), std::vector<std::string>{".........."});
}

}  // namespace
}  // namespace rg::test
