// The player's input: finger slides, swipes and taps turned into the four piece commands, fingers
// that start over the interface, keys with their repeat, and the board obeying the commands.

#include <string>
#include <vector>

#include "board/PlayerInput.h"
#include "engine/base/Screen.h"
#include "engine/base/Time.h"
#include "engine/draw/Camera.h"
#include "engine/input/Input.h"
#include "tests/board/BoardFixture.h"
#include "tests/board/TetrisSpawnerPeer.h"
#include "tests/core/GameFlowFixture.h"

namespace rg::test {
namespace {

using engine::InputAction;
using engine::Vec2;

// Window pixels map to world units as 100 pixels a unit, y up.
Vec2 ToScreen(Vec2 world) { return {world.x * 100.0f, -world.y * 100.0f}; }

class PlayerInputTest : public ::testing::Test {
protected:
    engine::World world;
    engine::Input& input = world.input();
    PlayerInput* player = nullptr;
    std::string log;  // one letter a command: L R D T (turn)
    engine::SubscriptionBag subs;

    void SetUp() override {
        input.screenToWorld = [](Vec2 s) { return Vec2{s.x / 100.0f, -s.y / 100.0f}; };
        player = world.CreateObject("PlayerInput")->AddComponent<PlayerInput>();
        subs += PlayerInput::onMoveLeft.Subscribe([this] { log += 'L'; });
        subs += PlayerInput::onMoveRight.Subscribe([this] { log += 'R'; });
        subs += PlayerInput::onDrop.Subscribe([this] { log += 'D'; });
        subs += PlayerInput::onRotate.Subscribe([this] { log += 'T'; });
        Frame();
    }
    void TearDown() override { engine::Time::timeScale = 1.0f; }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
    }
    // A finger that goes down at `start`, moves by each step one frame after another, and lifts.
    void Drag(Vec2 start, const std::vector<Vec2>& steps, int id = 0) {
        Vec2 at = start;
        input.FeedPointerDown(id, ToScreen(at), false);
        Frame();
        for (Vec2 step : steps) {
            at += step;
            input.FeedPointerMove(id, ToScreen(at));
            Frame();
        }
        input.FeedPointerUp(id, ToScreen(at));
        Frame();
    }
    static std::vector<Vec2> Repeat(Vec2 step, int times) {
        return std::vector<Vec2>(static_cast<std::size_t>(times), step);
    }
};

TEST_F(PlayerInputTest, SlidesAndSwipesRaiseCommandsByDistanceTravelled) {
    struct Case {
        const char* name;
        std::vector<Vec2> steps;
        std::string expected;
    };
    std::vector<Vec2> diagonal = Repeat({0.25f, -0.05f}, 4);         // one unit sideways first ...
    for (Vec2 s : Repeat({0.05f, -0.4f}, 5)) diagonal.push_back(s);  // ... then mostly down, 2 units
    std::vector<Vec2> dropThenSlide = Repeat({0.0f, -0.4f}, 4);
    for (Vec2 s : Repeat({0.3f, 0.0f}, 6)) dropThenSlide.push_back(s);
    std::vector<Vec2> backAndForth = Repeat({0.25f, 0.0f}, 4);
    for (Vec2 s : Repeat({-0.25f, 0.0f}, 8)) backAndForth.push_back(s);
    const Case cases[] = {
        {"slow slide of 3.25 units right", Repeat({0.125f, 0.0f}, 26), "RRR"},
        {"slide of 0.875 units", Repeat({0.125f, 0.0f}, 7), ""},
        {"fast slide of 2 units left", Repeat({-0.5f, 0.0f}, 4), "LL"},
        {"one unit right then two back", backAndForth, "RLL"},
        {"swipe down 1.6 units", Repeat({0.0f, -0.4f}, 4), "D"},
        {"swipe down 1.4 units", Repeat({0.0f, -0.35f}, 4), ""},
        {"long swipe down drops once", Repeat({0.0f, -0.5f}, 12), "D"},
        {"swipe up", Repeat({0.0f, 0.5f}, 6), ""},
        {"sideways first, then down: no drop", diagonal, "R"},
        {"dropped: no more moves", dropThenSlide, "D"},
    };
    for (const Case& c : cases) {
        log.clear();
        Drag({4.0f, 8.0f}, c.steps);
        EXPECT_EQ(log, c.expected) << c.name;
        EXPECT_FALSE(player->isDroping) << c.name << ": lifting resets the touch";
        EXPECT_FALSE(player->isMovingHorizontal) << c.name;
    }
}

TEST_F(PlayerInputTest, ATapTurnsTheDragDoesNot) {
    Drag({2.0f, 2.0f}, {});
    EXPECT_EQ(log, "T");
    log.clear();
    Drag({2.0f, 2.0f}, Repeat({0.3f, 0.0f}, 2));  // 0.6 units: no move, and too far for a tap
    EXPECT_EQ(log, "");
}

TEST_F(PlayerInputTest, FingersThatStartOverTheInterfaceAreIgnored) {
    input.isOverGui = [](Vec2 screen) { return screen.x > 800.0f; };  // a panel at the right
    // A slide that starts on the panel raises nothing even as it leaves it, and a tap on it
    // does not turn the piece.
    Drag({9.0f, 5.0f}, Repeat({-0.5f, 0.0f}, 6));
    Drag({9.0f, 5.0f}, {});
    EXPECT_EQ(log, "");

    // Lifting such a finger does not reset the flags of a touch on the board.
    input.FeedPointerDown(0, ToScreen({2.0f, 10.0f}), false);
    Frame();
    for (int i = 0; i < 4; ++i) {
        input.FeedPointerMove(0, ToScreen({2.0f, 10.0f - 0.5f * static_cast<float>(i + 1)}));
        Frame();
    }
    EXPECT_TRUE(player->isDroping);
    Drag({9.0f, 5.0f}, {}, 1);
    EXPECT_TRUE(player->isDroping);
    EXPECT_EQ(log, "D");
}

TEST_F(PlayerInputTest, HeldMoveKeysRepeatAfterADelayOtherKeysActOncePerPress) {
    input.FeedAction(InputAction::MoveLeft, true);
    Frame();
    EXPECT_EQ(log, "L") << "a press moves at once";
    Frame(8);  // 0.13 s held
    EXPECT_EQ(log, "L") << "no repeat before the delay";
    Frame(22);  // 0.5 s held: repeats at 0.18, 0.24, 0.30, 0.36, 0.42, 0.48
    EXPECT_EQ(log, "LLLLLLL");
    input.FeedAction(InputAction::MoveLeft, false);
    Frame(30);
    EXPECT_EQ(log, "LLLLLLL") << "released: no more repeats";

    log.clear();
    input.FeedAction(InputAction::MoveRight, true);
    Frame(6);
    input.FeedAction(InputAction::MoveLeft, true);  // the later press takes over
    Frame(6);
    EXPECT_EQ(log, "RL");
    input.FeedAction(InputAction::MoveLeft, false);  // back to the right, after the delay again
    Frame(12);
    EXPECT_EQ(log, "RLR");
    input.FeedAction(InputAction::MoveRight, false);

    log.clear();
    input.FeedAction(InputAction::Rotate, true);
    input.FeedAction(InputAction::Drop, true);
    Frame(60);
    EXPECT_EQ(log, "TD") << "turn and drop do not repeat";
    input.FeedAction(InputAction::Rotate, false);
    input.FeedAction(InputAction::Drop, false);
    Frame();

    log.clear();
    engine::Time::timeScale = 0.0f;  // paused
    input.FeedAction(InputAction::MoveLeft, true);
    input.FeedAction(InputAction::Rotate, true);
    Frame(30);
    EXPECT_EQ(log, "") << "keys do nothing while the game is paused";
}

TEST_F(BoardTest, TheBoardObeysTheInputCommands) {
    OnlyPieces(TetrisType::O);
    Tetris* piece = WaitForPiece();
    ASSERT_TRUE(piece);
    const auto start = PieceCells();
    PlayerInput::onMoveLeft.Invoke();
    PlayerInput::onMoveLeft.Invoke();
    PlayerInput::onMoveRight.Invoke();
    auto cells = PieceCells();
    for (std::size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i].first, start[i].first - 1);
    PlayerInput::onDrop.Invoke();
    EXPECT_TRUE(board->IsDropping());

    board->gameObject().SetActive(false);  // an inactive board no longer listens
    Peer(board).isDropping() = false;
    PlayerInput::onDrop.Invoke();
    EXPECT_FALSE(board->IsDropping());
}

}  // namespace
}  // namespace rg::test

namespace flowtest {
namespace {

using StageInputTest = GameFlowTest;

// In the real stage, a mouse drag across the board reaches the piece through the main camera
// and past the battle screen's interface; a drag that starts on the pause button does not.
TEST_F(StageInputTest, AMouseDragOverTheBoardMovesThePiece) {
    Launch();
    ASSERT_TRUE(SceneLoaded("Stage"));
    rg::TetrisSpawner* board = rg::TetrisSpawner::Instance();
    ASSERT_TRUE(board);
    ASSERT_TRUE(RunUntil([&] { return board->CurrentTetris() != nullptr; }, 300));
    Peer(board).dropIntervalMultiPlier().Increase(1000.0f);  // no gravity step while we look
    Peer(board).timer() = 1000.0f;
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    auto column = [&] { return engine::Mathf::RoundToInt(board->CurrentTetris()->transform().position().x); };
    const int before = column();

    const engine::Vec2 start = camera->WorldToScreen({4.0f, 8.0f});
    const float unit = camera->PixelsPerUnit();
    engine::Input& input = world->input();
    input.FeedPointerDown(0, start, true);
    Frames();
    for (int i = 1; i <= 10; ++i) {
        input.FeedPointerMove(0, start + engine::Vec2{unit * 0.25f * static_cast<float>(i), 0.0f});
        Frames();
    }
    input.FeedPointerUp(0, start + engine::Vec2{unit * 2.5f, 0.0f});
    Frames();
    EXPECT_EQ(column(), before + 2);

    // The pause button sits at the top right of the screen.
    const engine::Vec2 button{engine::Screen::width - 50.0f, 50.0f};
    input.FeedPointerDown(0, button, true);
    Frames();
    for (int i = 1; i <= 10; ++i) {
        input.FeedPointerMove(0, button + engine::Vec2{-unit * 0.25f * static_cast<float>(i), 0.0f});
        Frames();
    }
    input.FeedPointerUp(0, button + engine::Vec2{-unit * 2.5f, 0.0f});
    Frames();
    EXPECT_EQ(column(), before + 2);
}

}  // namespace
}  // namespace flowtest
