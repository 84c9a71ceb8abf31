// Board effects of bosses and power-ups: the rock row pushed in from below, a frozen group,
// the 3 x 3 blast, clearing the whole grid and the dynamite's target cell; and the console's
// picture of the board.

#include "engine/base/Random.h"
#include "tests/board/BoardFixture.h"
#include "tests/board/TetrisSpawnerPeer.h"

namespace rg::test {
namespace {

using BoardEffectTest = BoardTest;
using Cell = TetrisSpawner::Cell;

TEST_F(BoardEffectTest, ARowPushLiftsTheStackAndPutsTheRocksUnderIt) {
    std::vector<std::string> rows(18, "..........");
    rows[0] = "..k..#....";  // row 17: every block here has one under it
    rows[1] = "##########";  // row 16
    rows[17] = "#.........";
    SetRows(rows);
    engine::GameObject* topRider = &board->GridAt(17, 2)->knightObj->gameObject();

    std::vector<Block*> rocks;
    for (int x = 0; x < 10; ++x) rocks.push_back(x == 4 ? nullptr : Block::CreateRock(world));
    std::vector<BoardSound> sounds;
    board->tuning.links.playSound = [&](BoardSound s) { sounds.push_back(s); };
    board->IncreaseRow_RockBoss(rocks);
    EXPECT_EQ(sounds, std::vector<BoardSound>{BoardSound::AddRock});
    EXPECT_EQ(Rows(18)[1], "##########");  // nothing moves before the next frame
    Frame();

    const std::vector<std::string> now = Rows(18);
    EXPECT_EQ(now[0], "##########");
    EXPECT_EQ(now[1], "..........");
    EXPECT_EQ(now[16], "#.........");
    EXPECT_EQ(now[17], "rrrr.rrrrr");
    EXPECT_EQ(board->GridAt(17, 3)->transform().position(), engine::Vec2(3, 17));
    EXPECT_EQ(board->GridAt(0, 9)->transform().position(), engine::Vec2(9, 0));
    // The overwritten top blocks went as a blast takes them: the soldier back in the pool.
    EXPECT_FALSE(topRider->activeSelf());
    EXPECT_TRUE(TestRider::releases.empty());

    board->IncreaseRow_RockBoss({nullptr, nullptr});  // too short: refused
    Frame();
    EXPECT_EQ(Rows(18), now);
}

TEST_F(BoardEffectTest, FreezingTakesTheGroupAroundOneCellBesideTheStack) {
    // Two blocks too far apart for one 3 x 3 group: exactly one of them freezes, and the
    // chosen group is never empty.
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        world.random().Seed(seed);
        board->RemoveAllGrids();
        Place(0, 0);
        Place(5, 9);
        board->Freeze();
        const int frozen =
            (board->GridAt(0, 0)->isFreezed() ? 1 : 0) + (board->GridAt(5, 9)->isFreezed() ? 1 : 0);
        EXPECT_EQ(frozen, 1) << "seed " << seed;
    }
    board->RemoveAllGrids();
    EXPECT_FALSE(board->Freeze()) << "nothing on the board: nothing happens";
}

TEST_F(BoardEffectTest, ABlastRemovesTheNineCellsAroundItsCentreWithoutReleasing) {
    SetRows({"kkkkk", "kkkkk", "kkkkk", "kkkkk", "kkkkk"});
    board->RemoveGridsAround(2, 2);
    EXPECT_EQ(Rows(5), (std::vector<std::string>{"kkkkk.....", "k...k.....", "k...k.....", "k...k.....",
                                                 "kkkkk....."}));
    board->RemoveGridsAround(0, 0);  // a corner: the cells outside are skipped
    EXPECT_EQ(Rows(2), (std::vector<std::string>{"....k.....", "..kkk....."}));
    EXPECT_TRUE(TestRider::releases.empty());
    EXPECT_EQ(ActiveRiders(), 13);
}

TEST_F(BoardEffectTest, ClearingTheGridReturnsEverySoldierAndRunsAStoppedBoard) {
    SetRows({"kkkkkkkkkk", "#f#r######"});
    Peer(board).isGridFullOrBaseDown() = true;
    world.notifications().PostNotification(TetrisSpawner::RemoveAllNotification);
    EXPECT_EQ(Rows(2), (std::vector<std::string>{"..........", ".........."}));
    EXPECT_FALSE(board->IsGridFullOrBaseDown());
    EXPECT_EQ(ActiveRiders(), 0);
    EXPECT_TRUE(TestRider::releases.empty());
}

TEST_F(BoardEffectTest, TheDynamiteAimsAtTheLowestEmptyCellBesideOrUnderABlock) {
    struct Case {
        std::vector<std::string> rows;
        std::vector<Cell> allowed;
    };
    const Case cases[] = {
        {{}, {{0, 0}}},                            // empty board
        {{"###......."}, {{0, 3}}},                // beside the stack
        {{".....#....", ".........."}, {{0, 5}}},  // under an overhang
        {{"....#.....", "####.#####"}, {{0, 4}}},  // a hole with a roof
        {{"#........#"}, {{0, 1}, {0, 8}}},        // either side of the lowest row
        {{"##########", "##########"}, {{0, 0}}},  // full rows: nothing beside them
    };
    for (const Case& c : cases) {
        board->RemoveAllGrids();
        SetRows(c.rows);
        const Cell got = board->FindBlankGrid();
        EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), got), c.allowed.end())
            << "got (" << got.first << ", " << got.second << ") for "
            << (c.rows.empty() ? "empty" : c.rows.back());
    }
}

TEST_F(BoardEffectTest, TheConsoleShowsEachCellAndTheFallingPiece) {
    board->tuning.tetrisTemplates = {Tetris::StandardTemplates()[static_cast<std::size_t>(TetrisType::J)]};
    SetRows({"r.f", "#k#"});
    WaitForPiece();
    board->Rotate();
    const nlohmann::json state = DescribeBoard(*board);
    ASSERT_EQ(state["rows"].size(), 18u);
    EXPECT_EQ(state["rows"][16], "r.f.......");
    EXPECT_EQ(state["rows"][17], "#k#.......");
    EXPECT_EQ(state["piece"]["type"], "J");
    EXPECT_EQ(state["piece"]["rotationState"], 1);
    EXPECT_EQ(PieceCells(), (std::vector<std::pair<int, int>>{{4, 15}, {4, 16}, {4, 17}, {5, 17}}));
    EXPECT_FLOAT_EQ(state["dropInterval"].get<float>(), board->DropInterval());
    EXPECT_EQ(state["colMin"], 0);
    EXPECT_EQ(state["colMax"], 10);
    board->RemoveAllGrids();
    world.Destroy(&board->CurrentTetris()->gameObject());
    EXPECT_TRUE(DescribeBoard(*board)["piece"].is_null());
}

}  // namespace
}  // namespace rg::test
