// The board-playing bot: where it chooses to put a piece on small boards, that it steers the
// real piece there through the player's commands, that it keeps its hands off the board
// while game time stands still, and how it answers the level-up offer and the revive panel.

#include "board/BoardBot.h"
#include "board/PlayerInput.h"
#include "core/StageManager.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/core/NotificationCenter.h"
#include "tests/board/BoardFixture.h"
#include "tests/board/TetrisSpawnerPeer.h"
#include "tests/core/GameFlowFixture.h"
#include "ui/LevelSelectionScrollPage.h"

namespace rg::test {
namespace {

using Cells = std::vector<std::pair<int, int>>;

// The board from strings, the last string row 0 ('#' a block).
BoardBot::Occupancy Board(const std::vector<std::string>& rows) {
    BoardBot::Occupancy board{};
    const int n = static_cast<int>(rows.size());
    for (int i = 0; i < n; ++i)
        for (int x = 0; x < static_cast<int>(rows[static_cast<std::size_t>(i)].size()); ++x)
            board[static_cast<std::size_t>(n - 1 - i)][static_cast<std::size_t>(x)] =
                rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(x)] == '#';
    return board;
}

// A piece of `type` as it appears, anywhere on the board.
BoardBot::PieceCells Piece(TetrisType type, int x0 = 4, int y0 = 16) {
    const auto& cells = Tetris::StandardTemplates()[static_cast<std::size_t>(type)].cells;
    BoardBot::PieceCells out{};
    for (std::size_t i = 0; i < 4; ++i)
        out[i] = {static_cast<int>(cells[i].x) + x0, static_cast<int>(cells[i].y) + y0};
    return out;
}

Cells Sorted(const BoardBot::PieceCells& cells) {
    Cells out;
    for (const auto& c : cells) out.emplace_back(c.x, c.y);
    std::sort(out.begin(), out.end());
    return out;
}

// Empty cells with a block somewhere above them in their column, once `cells` are added.
int HolesWith(BoardBot::Occupancy board, const BoardBot::PieceCells& cells) {
    for (const auto& c : cells) board[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)] = true;
    int holes = 0;
    for (std::size_t x = 0; x < board[0].size(); ++x) {
        bool covered = false;
        for (std::size_t y = board.size(); y-- > 0;) {
            covered = covered || board[y][x];
            holes += covered && !board[y][x] ? 1 : 0;
        }
    }
    return holes;
}

TEST(BoardBotChoiceTest, TakesTheClearAndAvoidsHoles) {
    struct Case {
        const char* name;
        TetrisType type;
        std::vector<std::string> rows;  // top string first, the last one row 0
        int rowsCleared;
        Cells mustCover;  // cells the placement must fill
    };
    const Case cases[] = {
        // A well one column wide and four deep: the I stands up in it and clears all four rows.
        {"I into the well",
         TetrisType::I,
         {"#########.", "#########.", "#########.", "#########."},
         4,
         {{9, 0}, {9, 1}, {9, 2}, {9, 3}}},
        // A one-cell notch: the T goes in stem first and completes the row.
        {"T into the notch", TetrisType::T, {"###.######"}, 1, {{3, 0}}},
        // A step the S matches: it lies flat on it and completes the bottom row.
        {"S on its step", TetrisType::S, {"...#######", "..########"}, 1, {{0, 0}, {1, 0}}},
        // A one-cell gap the O cannot fill: it lands anywhere but over the gap, which stays open.
        {"O leaves the gap open", TetrisType::O, {"#.########"}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoardBot::Occupancy board = Board(c.rows);
        const auto placement = BoardBot::ChoosePlacement(board, Piece(c.type));
        ASSERT_TRUE(placement);
        EXPECT_EQ(placement->rowsCleared, c.rowsCleared);
        EXPECT_EQ(HolesWith(board, placement->cells), 0);
        const Cells got = Sorted(placement->cells);
        for (const auto& cell : c.mustCover)
            EXPECT_NE(std::find(got.begin(), got.end(), cell), got.end()) << cell.first << "," << cell.second;
    }
}

TEST(BoardBotChoiceTest, SameBoardSameChoiceAndKeepsToTheColumnLimit) {
    const auto board = Board({"#.#.#.#.#.", "##.##.##.#"});
    const auto first = BoardBot::ChoosePlacement(board, Piece(TetrisType::L));
    const auto again = BoardBot::ChoosePlacement(board, Piece(TetrisType::L, 1, 10));
    ASSERT_TRUE(first && again);
    EXPECT_EQ(Sorted(first->cells), Sorted(again->cells));  // where the piece is now plays no part

    // Columns 7 and up closed (the frozen water): every cell stays left of them.
    const auto limited = BoardBot::ChoosePlacement(Board({"##########"}), Piece(TetrisType::I), {}, 0, 7);
    ASSERT_TRUE(limited);
    for (const auto& c : limited->cells) EXPECT_LT(c.x, 7);

    // A board full up to the top has no room at all.
    std::vector<std::string> full(18, "#########.");
    full[0] = "##########";
    EXPECT_FALSE(BoardBot::ChoosePlacement(Board(full), Piece(TetrisType::O)));
}

// Lands `p` on `board` and takes the full rows out, as the board does.
void LandOn(BoardBot::Occupancy& board, const BoardBot::Placement& p) {
    for (const auto& c : p.cells) board[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)] = true;
    int write = 0;
    for (std::size_t y = 0; y < board.size(); ++y) {
        const auto& row = board[y];
        if (std::all_of(row.begin(), row.end(), [](bool b) { return b; })) continue;
        board[static_cast<std::size_t>(write++)] = row;
    }
    for (; write < static_cast<int>(board.size()); ++write)
        board[static_cast<std::size_t>(write)].fill(false);
}

int StackHeight(const BoardBot::Occupancy& board) {
    for (std::size_t y = board.size(); y-- > 0;)
        if (std::any_of(board[y].begin(), board[y].end(), [](bool b) { return b; }))
            return static_cast<int>(y) + 1;
    return 0;
}

// Pieces played one after another from `sequence`; how many found a place before the board
// was full, and the highest the stack stood.
std::pair<int, int> PlaySequence(const std::vector<TetrisType>& sequence, bool lookAhead) {
    BoardBot::Occupancy board{};
    BoardBot::Look look;
    look.lookAhead = lookAhead;
    int placed = 0, highest = 0;
    for (TetrisType type : sequence) {
        const auto ranked = BoardBot::RankPlacements(board, Piece(type), BoardBot::Weights{}, look);
        // The pieces appear in rows 16 and 17: a stack reaching them ends the run.
        if (ranked.empty() || StackHeight(board) > 15) break;
        LandOn(board, ranked.front());
        highest = std::max(highest, StackHeight(board));
        ++placed;
    }
    return {placed, highest};
}

TEST(BoardBotChoiceTest, ThinkingAheadSurvivesRunsOfSAndZ) {
    // Runs of four S and Z pieces between the other shapes, the sequences that top a stack out
    // when each piece is placed as if it were the last. Looking a piece ahead holds.
    for (const std::uint64_t seed : {3u, 11u}) {
        SCOPED_TRACE(seed);
        std::vector<TetrisType> sequence;
        engine::Random random(seed);
        for (int i = 0; i < 450; ++i)
            sequence.push_back((i / 4) % 3 == 0 ? (random.Chance(0.5f) ? TetrisType::S : TetrisType::Z)
                                                : static_cast<TetrisType>(random.Range(0, kTetrisTypeCount)));
        const auto [placed, highest] = PlaySequence(sequence, true);
        EXPECT_EQ(placed, static_cast<int>(sequence.size()));
        EXPECT_LE(highest, 12);
    }
}

TEST(BoardBotChoiceTest, CountsTheSoldiersAClearReleasesAndPlansOnlyWhatItCanReach) {
    // Four rows open at the right wall, two soldiers on them and one on the I piece's cells.
    const auto board = Board({"#########.", "#########.", "#########.", "#########."});
    BoardBot::Look look;
    look.riders[0][0] = look.riders[2][5] = true;
    look.riders[5][5] = true;  // above the rows: stays
    look.pieceRiders = {false, true, false, false};
    const auto ranked =
        BoardBot::RankPlacements(board, Piece(TetrisType::I, 1, 16), BoardBot::Weights{}, look);
    ASSERT_FALSE(ranked.empty());
    EXPECT_EQ(ranked.front().rowsCleared, 4);
    EXPECT_EQ(ranked.front().ridersReleased, 3);

    // The same piece at the left wall falling a row every 0.05 s (a gust): the well nine
    // columns away is out of reach at six commands a second, so the bot plans a place on the way.
    look.secondsPerRow = 0.05f;
    look.commandsPerSecond = 6.0f;
    const auto rushed =
        BoardBot::RankPlacements(board, Piece(TetrisType::I, 1, 16), BoardBot::Weights{}, look);
    ASSERT_FALSE(rushed.empty());
    EXPECT_EQ(rushed.front().rowsCleared, 0);
    EXPECT_LT(rushed.front().column, 8);
    look.secondsPerRow = 0.5f;  // a calm fall: the well again
    EXPECT_EQ(BoardBot::RankPlacements(board, Piece(TetrisType::I, 1, 16), BoardBot::Weights{}, look)
                  .front()
                  .rowsCleared,
              4);
}

class BoardBotPlayTest : public BoardTest {
protected:
    BoardBot* bot = nullptr;
    int commands = 0;
    std::vector<long long> commandFrames;
    engine::SubscriptionBag counted;

    void SetUp() override {
        BoardTest::SetUp();
        bot = board->gameObject().AddComponent<BoardBot>();
        bot->thinkSeconds = 0.1f;
        bot->commandsPerSecond = 10.0f;
        for (auto* e : {&PlayerInput::onMoveLeft, &PlayerInput::onMoveRight, &PlayerInput::onRotate,
                        &PlayerInput::onDrop})
            counted += e->Subscribe([this] {
                ++commands;
                commandFrames.push_back(engine::Time::frameCount);
            });
    }
    void TearDown() override { engine::Time::timeScale = 1.0f; }
};

TEST_F(BoardBotPlayTest, SteersThePieceToItsPlanAndClearsTheRow) {
    OnlyPieces(TetrisType::I);
    SetRows({"#########.", "#########.", "#########.", "#########."});
    engine::Handle<Tetris> piece = WaitForPiece();
    Peer(board).timer() = 0.0f;  // gravity on again: the bot must beat it
    RunUntil([&] { return bot->Plan().has_value(); }, 10);
    RunUntil([&] { return !piece; }, 600);
    RunUntil([&] { return board->CurrentTetris() != nullptr; }, 600);
    EXPECT_EQ(Rows(4), (std::vector<std::string>{"..........", "..........", "..........", ".........."}));
    // At the bot's pace (ten a second): never two commands closer than six frames.
    ASSERT_GE(commandFrames.size(), 3u);
    for (std::size_t i = 1; i < commandFrames.size(); ++i)
        EXPECT_GE(commandFrames[i] - commandFrames[i - 1], 5) << "command " << i;
}

TEST_F(BoardBotPlayTest, ASlippingBotTakesAWorsePlacementThanTheBest) {
    // Four rows open at the right wall: the best placement clears them all.
    OnlyPieces(TetrisType::I);
    SetRows({"#########.", "#########.", "#########.", "#########."});
    bot->mistakeChance = 1.0f;
    engine::Handle<Tetris> piece = WaitForPiece();
    RunUntil([&] { return bot->Plan().has_value(); }, 10);
    ASSERT_TRUE(bot->Plan());
    EXPECT_EQ(bot->Plan()->rowsCleared, 0);
    EXPECT_EQ(bot->Plan()->column, 8) << "one column beside the well";
    EXPECT_EQ(bot->mistakesMade, 1);
    RunUntil([&] { return !piece; }, 600);
    EXPECT_EQ(Rows(4)[0], "#########.") << "the rows are still open";
}

TEST_F(BoardBotPlayTest, NeverActsWhileGameTimeStandsStill) {
    // Paused in the middle of steering: a T that must turn and travel to the right wall.
    OnlyPieces(TetrisType::T);
    SetRows({"#######..."});
    Tetris* piece = WaitForPiece();
    RunUntil([&] { return commands == 1; }, 120);
    const Cells before = PieceCells();
    engine::Time::timeScale = 0.0f;
    Seconds(5.0f);
    EXPECT_EQ(commands, 1);
    EXPECT_EQ(PieceCells(), before);
    EXPECT_EQ(board->CurrentTetris(), piece);

    engine::Time::timeScale = 1.0f;
    RunUntil([&] { return commands > 1; }, 120);
}

// The real game, a battle of stage 2 started from the menu, with a bot on its board.
class BoardBotFlowTest : public flowtest::GameFlowTest {
protected:
    BoardBot* bot = nullptr;

    void SetUp() override {
        GameFlowTest::SetUp();
        WriteSave([](GameSaveData& d) {
            d.currentStageIndex = 2;
            d.isMenuUIGuideFinished = true;
            d.isStageHandleInputGuideFinished = true;
            d.armyLevelDict[1001] = std::make_shared<ArmyLevelSystem>(1);
            d.armyOnStageIDList = {1001};
        });
        Launch();
        LevelSelectionScrollPage::OnStartGameEvent.Invoke(2);
        ASSERT_TRUE(Settle());
        ASSERT_EQ(State(), CurrentGameState::Battle);
        bot = BoardBot::AttachTo(*world, BoardBot::Skill{});
        ASSERT_NE(bot, nullptr);
        EXPECT_EQ(BoardBot::AttachTo(*world, BoardBot::Skill{}), bot) << "one bot a board";
        engine::World other;
        EXPECT_EQ(BoardBot::AttachTo(other, BoardBot::Skill{}), nullptr) << "another world has no board";
    }
};

TEST_F(BoardBotFlowTest, TakesTheFirstOfferAndRefusesTheReviveAfterALook) {
    int fakes[3] = {};
    auto fake = [&](int i) { return reinterpret_cast<PowerUp*>(&fakes[i]); };
    std::vector<PowerUp*> taken;
    GameFlowLinks& links = Manager()->links;
    links.getRandomPowerUp = [&](int) { return std::vector<PowerUp*>{fake(0), fake(1), fake(2)}; };
    links.setPowerUpMenuData = [](int, PowerUp*) {};
    links.takePowerUp = [&](PowerUp* p) { taken.push_back(p); };

    StageManager::Instance()->levelSystem.AddExp(1000);
    ASSERT_EQ(State(), CurrentGameState::PowerUp);
    Seconds(bot->menuSeconds * 0.5f);
    EXPECT_EQ(State(), CurrentGameState::PowerUp);
    EXPECT_TRUE(taken.empty());
    Seconds(bot->menuSeconds);
    EXPECT_EQ(State(), CurrentGameState::Battle);
    EXPECT_EQ(taken, std::vector<PowerUp*>{fake(0)});

    world->notifications().PostNotification("GameOver");
    ASSERT_EQ(State(), CurrentGameState::Revive);
    Seconds(bot->menuSeconds * 0.5f);
    EXPECT_EQ(State(), CurrentGameState::Revive);
    Seconds(bot->menuSeconds);
    EXPECT_EQ(State(), CurrentGameState::Fail);
}

TEST_F(BoardBotFlowTest, LeavesTheReviveToThePlayerWhenItsSkillSaysSo) {
    bot->turnsDownRevive = false;
    world->notifications().PostNotification("GameOver");
    ASSERT_EQ(State(), CurrentGameState::Revive);
    Seconds(bot->menuSeconds * 3.0f);
    EXPECT_EQ(State(), CurrentGameState::Revive);
}

}  // namespace
}  // namespace rg::test
