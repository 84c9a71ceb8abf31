// Pieces and blocks: soldiers seated on a new piece, soldiers kept upright through turns, a
// landing that dissolves the piece, the laser that removes a falling piece, and frozen blocks
// with their ice overlays.

#include <set>

#include "board/Block.h"
#include "board/Tetris.h"
#include "engine/base/Log.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "tests/board/BoardFixture.h"

namespace rg::test {
namespace {

using PieceTest = BoardTest;

// The sorting orders of the pictures under `root`: its own and its descendants', in
// hierarchy order.
std::vector<int> Orders(const engine::GameObject& root) {
    // The walk is depth first: an object's own pictures come before those of its children, so a
    // block with a soldier gives the block's order first and the soldier's second. Inactive
    // objects are counted too.
    std::vector<int> out;
    for (const auto& c : root.components())
        if (auto* picture = dynamic_cast<const engine::Renderable*>(c.get()))
            out.push_back(picture->sortingOrder);
    for (const engine::GameObject* child : root.children())
        for (int order : Orders(*child)) out.push_back(order);
    return out;
}

int Soldiers(const Tetris& piece) {
    int n = 0;
    for (const auto& b : piece.blocks) n += b->hasKnight() ? 1 : 0;
    return n;
}

TEST_F(PieceTest, SoldiersTakeDistinctBlocksAndNeverMoreThanFour) {
    const auto& tpl = Tetris::StandardTemplates()[static_cast<std::size_t>(TetrisType::L)];
    // Requests are clamped at both ends: -1 seats nobody, and 6 seats 4 because the piece has only
    // four blocks to sit on.
    for (const auto& [asked, seated] :
         std::vector<std::pair<int, int>>{{0, 0}, {-1, 0}, {2, 2}, {4, 4}, {6, 4}}) {
        Tetris* piece = Tetris::Create(world, tpl, {4, 10});
        piece->InitBlock(asked);
        EXPECT_EQ(Soldiers(*piece), seated) << "asked for " << asked;
        // A set drops duplicates, so its size matches the seated count only if no two soldiers
        // share a block.
        std::set<engine::GameObject*> parents;
        for (const auto& b : piece->blocks)
            if (b->hasKnight()) {
                parents.insert(b->knightObj->gameObject().parent());
                EXPECT_EQ(b->knightObj->gameObject().parent(), &b->gameObject());
                EXPECT_EQ(b->knightObj->transform().position(), b->transform().position());
                EXPECT_EQ(dynamic_cast<TestRider*>(b->knightObj.Get())->refreshes, 1);
            }
        EXPECT_EQ(static_cast<int>(parents.size()), seated);
        world.Destroy(&piece->gameObject());
        Frame();
    }
}

TEST_F(PieceTest, SoldiersStayUprightThroughTurns) {
    // Must be set before the piece is made. Four soldiers on four blocks fill every seat, which
    // lets the loop below use knightObj without asking hasKnight first.
    board->tuning.defaultSoldierAmount = 4;
    OnlyPieces(TetrisType::T);
    Tetris* piece = WaitForPiece();
    for (int turn = 1; turn <= 3; ++turn) {
        board->Rotate();
        ASSERT_EQ(piece->rotationState, turn);
        for (const auto& b : piece->blocks) {
            // The piece's angle runs backwards from 360: 270 after the first turn, then 180, then
            // 90. The soldiers hang under the turning blocks, so a reading of 0 means each turn is
            // cancelled out for them.
            EXPECT_NEAR(piece->transform().rotation(), 360.0f - 90.0f * turn, 1e-4f);
            EXPECT_NEAR(b->knightObj->transform().rotation(), 0.0f, 1e-4f);
        }
    }
}

TEST_F(PieceTest, LandingLeavesFourFreeBlocksWithTheirSoldiers) {
    board->tuning.defaultSoldierAmount = 2;
    OnlyPieces(TetrisType::S);
    // Handles rather than plain pointers, because the landing destroys the piece and a handle then
    // tests false. The root and pivot are fetched now, as the piece cannot be asked for them
    // afterwards.
    engine::Handle<Tetris> piece = WaitForPiece();
    engine::Handle<engine::GameObject> root = &piece->gameObject();
    engine::Handle<engine::GameObject> pivot = piece->pivotTransform.Get();
    DropAndSettle();
    EXPECT_FALSE(root);
    EXPECT_FALSE(pivot);
    std::vector<std::string> rows = Rows(2);
    // Which two blocks carry soldiers is not fixed here, so their 'k' cells are turned into plain
    // '#' before the shape is compared.
    for (auto& r : rows) std::replace(r.begin(), r.end(), 'k', '#');
    EXPECT_EQ(rows, (std::vector<std::string>{"....##....", "...##....."}));
    int blocks = 0, soldiers = 0;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 10; ++x)
            if (Block* b = board->GridAt(y, x)) {
                ++blocks;
                // The blocks have to be detached from the piece's root, since they outlive it on
                // the grid.
                EXPECT_EQ(b->gameObject().parent(), nullptr);
                EXPECT_EQ(b->transform().position(),
                          engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
                if (b->hasKnight()) {
                    ++soldiers;
                    EXPECT_EQ(b->knightObj->gameObject().parent(), &b->gameObject());
                }
            }
    EXPECT_EQ(blocks, 4);
    EXPECT_EQ(soldiers, 2);
    // Two filled cells in each ten-wide row complete no row, so no soldier may be released.
    EXPECT_TRUE(TestRider::releases.empty());
}

TEST_F(PieceTest, AFallingPieceDrawsOverTheBoardAndLandsAtTheBoardsOrders) {
    board->tuning.defaultSoldierAmount = 2;
    OnlyPieces(TetrisType::T);
    Tetris* piece = WaitForPiece();
    constexpr int kLift = Tetris::kFallingOrderLift;
    EXPECT_TRUE(piece->DrawnAboveBoard());
    // The cells are held by handle because they are looked at again after the landing, when the
    // piece that lists them is gone.
    std::vector<engine::Handle<engine::GameObject>> cells;
    for (const auto& b : piece->blocks) cells.emplace_back(&b->gameObject());
    for (const auto& cell : cells) {
        const std::vector<int> orders = Orders(*cell);
        std::vector<int> lifted{Block::kSortingOrder + kLift};
        // Two pictures mean the cell carries a soldier. Both get the same lift, so the soldier
        // keeps its place relative to its block.
        if (orders.size() == 2) lifted.push_back(TestArmy::kSortingOrder + kLift);
        EXPECT_EQ(orders, lifted);
    }
    board->Rotate();  // turns change nothing
    EXPECT_EQ(Orders(*cells[0]).front(), Block::kSortingOrder + kLift);
    DropAndSettle();
    for (const auto& cell : cells) {
        ASSERT_TRUE(cell);
        const std::vector<int> orders = Orders(*cell);
        EXPECT_EQ(orders.front(), Block::kSortingOrder) << "landed: under what lies over the stack";
        if (orders.size() == 2) {
            EXPECT_EQ(orders.back(), TestArmy::kSortingOrder);
        }
    }
    Tetris* next = WaitForPiece();
    EXPECT_TRUE(next->DrawnAboveBoard()) << "the next piece is lifted in its turn";
}

TEST_F(PieceTest, LaserRemovesAFallingPieceAndSendsItsSoldiersBackUnreleased) {
    ASSERT_TRUE(world.physics().DefineLayer(8, "Lazer"));
    std::vector<std::string> lines;
    // The level is lowered to Debug so that the sink also receives messages below Info. The sink
    // writes into the local list, so it is detached once the frame has run.
    engine::Log::SetSink([&](engine::LogLevel, const std::string& text) { lines.push_back(text); });
    engine::Log::SetMinimumLevel(engine::LogLevel::Debug);
    int raised = 0;
    engine::Subscription s = Tetris::OnDestroyByLazer.Subscribe([&] { ++raised; });

    board->tuning.defaultSoldierAmount = 3;
    OnlyPieces(TetrisType::I);
    engine::Handle<Tetris> piece = WaitForPiece();
    // The soldiers are remembered by handle before the hit, to show later that they outlived the
    // piece.
    std::vector<engine::Handle<engine::GameObject>> riders;
    for (const auto& b : piece->blocks)
        if (b->hasKnight()) riders.emplace_back(&b->knightObj->gameObject());
    ASSERT_EQ(riders.size(), 3u);

    // A beam across the piece's row.
    engine::GameObject* beam = world.CreateObject("Beam");
    beam->layer = 8;
    beam->transform().localPosition = {4.5f, 16.0f};
    // Centred on x = 4.5 and 10 wide, the beam spans -0.5 to 9.5, the whole board. Its 0.3 height
    // covers y from 15.85 to 16.15, so it touches only row 16.
    beam->AddComponent<engine::BoxCollider2D>()->size = {10.0f, 0.3f};
    Frame();
    engine::Log::ResetSink();
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);

    // The beam crosses all four blocks of the flat piece, yet the event is raised once for the
    // piece, not once per block.
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(piece);
    for (const auto& r : riders) {
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->activeSelf());
        EXPECT_EQ(r->parent(), world.pool().RootOf(r.Get()));
        EXPECT_EQ(Orders(*r), std::vector<int>{TestArmy::kSortingOrder})
            << "back in the pool at its own order";
    }
    EXPECT_TRUE(TestRider::releases.empty());
    // One message for the whole piece, although three soldiers were on it.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "小兵被激光急死了"), 1);
    // The next piece comes a frame later; blocks on other layers are left alone.
    world.Destroy(beam);
    // The beam is removed first, as the new piece would otherwise appear in its path and be hit as
    // well.
    Frame();
    EXPECT_NE(board->CurrentTetris(), nullptr);
    EXPECT_EQ(raised, 1);
}

TEST_F(PieceTest, FreezingAttachesOneOverlayAndAThawedBlockGetsAFreshOne) {
    // The pool has to be registered before the first Freeze, which takes its overlay from there.
    // TestIce counts its calls, which tells a repeated freeze from a single one.
    world.pool().Register(
        Block::kIcePoolTag,
        [](engine::World& w) {
            engine::GameObject* o = w.CreateObject("Ice");
            o->SetActive(false);
            o->AddComponent<TestIce>();
            return o;
        },
        2, true);
    Block* block = Place(0, 0);
    block->UnFreeze();  // never frozen: only the flag
    EXPECT_FALSE(block->isFreezed());
    EXPECT_FALSE(block->ice);

    block->Freeze();
    // Freezing a frozen block does nothing: the overlay's count stays at 1 and no second overlay
    // is attached.
    block->Freeze();
    ASSERT_TRUE(block->IceAttached());
    auto* first = dynamic_cast<TestIce*>(block->ice.Get());
    EXPECT_EQ(first->freezes, 1);
    EXPECT_EQ(first->gameObject().parent(), &block->gameObject());
    EXPECT_EQ(block->GetComponent<engine::SpriteRenderer>()->artId, Block::kFrozenArt);

    block->UnFreeze();
    EXPECT_FALSE(block->isFreezed());
    EXPECT_EQ(first->unfreezes, 1);
    EXPECT_EQ(block->ice.Get(), first);  // still named while it melts
    // Thawing gives the block its own art back at once, without waiting for the overlay to finish
    // melting.
    EXPECT_EQ(block->GetComponent<engine::SpriteRenderer>()->artId, "block_T");

    block->Freeze();  // the melting overlay is not reused
    // A second overlay is taken while the first still belongs to its melt, so the pool needs at
    // least two here.
    EXPECT_NE(block->ice.Get(), first);
    EXPECT_EQ(dynamic_cast<TestIce*>(block->ice.Get())->freezes, 1);
}

TEST_F(PieceTest, FreezingWithoutAnIcePoolStillFreezes) {
    Block* block = Place(0, 0);
    block->Freeze();
    EXPECT_TRUE(block->isFreezed());
    // A frozen block may have no overlay, so the frozen flag, not the ice handle, tells whether it
    // is frozen. The grid text shows it as 'f' either way.
    EXPECT_FALSE(block->ice);
    EXPECT_EQ(Rows(1), std::vector<std::string>{"f........."});
}

}  // namespace
}  // namespace rg::test
