// The board as a player sees it, drawn through SDL's offscreen driver: the water and the well,
// a stack of blocks with soldiers on some of them, frozen blocks and rocks, the falling piece,
// the danger glow and the combo banner. Each picture is saved as a PNG (in ROWGUARD_SHOT_DIR
// when set) and checked at a few places: water where cells are empty, a block's own colour
// where it stands, the ice colour on frozen cells, red in the danger zone while in danger.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "art/Art.h"
#include "art/BoardArt.h"
#include "art/Palette.h"
#include "board/Block.h"
#include "board/BlockRider.h"
#include "board/BoardEffects.h"
#include "board/BoardSetup.h"
#include "board/ComboUI.h"
#include "board/RiderSupplier.h"
#include "board/TetrisSpawner.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/draw/ParticleSystem.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/draw/TextRenderer.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/board/TetrisSpawnerPeer.h"
#include "tests/support/OffscreenBackend.h"
#include "tests/support/PngSurface.h"
#include "tests/support/ShotPixels.h"

namespace rg {
namespace {

using engine::Color;
using engine::Vec2;

// A soldier that stands on its block in the soldier art until released.
class LookRider : public engine::Component, public BlockRider {
public:
    void Activate(int, int) override { gameObject().SetActive(false); }
    void RefreshHealthText() override {}
};

class LookArmy : public engine::Component, public RiderSupplier {
public:
    void RegisterArmyInPool() override {
        world().pool().Register(
            "LookRider",
            [](engine::World& w) {
                engine::GameObject* o = w.CreateObject("Soldier");
                o->SetActive(false);
                auto* sprite = o->AddComponent<engine::SpriteRenderer>("unit_knight", Vec2{0.8f, 0.8f});
                sprite->sortingOrder = 20;
                sprite->offset = {0.0f, 0.15f};
                o->AddComponent<LookRider>();
                return o;
            },
            8, true);
    }
    engine::Component* SpawnArmy() override { return world().pool().Get<LookRider>("LookRider"); }
};

class BoardLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        backend = looktest::OffscreenBackend(540, 960, error);
        if (!backend) GTEST_SKIP() << error;
        engine::TextRenderer::Instance().SetRasterizer(std::make_unique<engine::SdlTextRasterizer>());
        art::RegisterAllArt();
        art::RegisterBoardArt();
        world = std::make_unique<engine::World>();

        engine::GameObject* cam = world->CreateObject("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = 10.0f;
        camera->backgroundColor = Color::Hex(0x1F4F7E);
        cam->transform().localPosition = {4.5f, 8.5f};

        army = world->CreateObject("Army")->AddComponent<LookArmy>();
        board = BuildBoard(*world);
        board->tuning.armySpawner = army;
        board->tuning.defaultSoldierAmount = 2;
        hud = engine::RectTransform::CreateObject(*world, "HUDCanvas");
        hud->AddComponent<engine::Canvas>()->sortingOrder = 100;
        combo = ComboUI::Build(hud);
        renderer = std::make_unique<engine::Renderer>(*backend);
        renderer->AddOverlayPass(100, [this](engine::DrawList& l) { engine::Canvas::DrawAll(*world, l); });
        for (int i = 0; i < 62; ++i) world->Step(1.0f / 60.0f);  // the first piece is in
    }
    void TearDown() override {
        renderer.reset();
        world.reset();
        engine::TextRenderer::Instance().SetRasterizer(nullptr);
        backend.reset();
    }

    // Lays a stack from strings (top string highest, last string row 0): a shape letter is a
    // block of that shape, lower case with a soldier; 'f' frozen, 'r' rock.
    void Stack(const std::vector<std::string>& rows) {
        const int n = static_cast<int>(rows.size());
        for (int i = 0; i < n; ++i)
            for (int x = 0; x < static_cast<int>(rows[i].size()); ++x) {
                const char c = rows[i][static_cast<std::size_t>(x)];
                if (c == '.') continue;
                const int y = n - 1 - i;
                Block* b = c == 'r'
                               ? Block::CreateRock(*world)
                               : Block::CreateBlock(*world, "Landed",
                                                    std::string("block_") +
                                                        static_cast<char>(c == 'f' ? 'O' : std::toupper(c)));
                b->transform().SetPosition({static_cast<float>(x), static_cast<float>(y)});
                Peer(board).SetGrid(y, x, b);
                if (std::islower(c) && c != 'f' && c != 'r') b->CreateKnight();
                if (c == 'f') b->Freeze();
            }
    }

    // Renders a frame, saves it and loads it back for checks.
    void Shoot(const std::string& name) {
        world->Step(1.0f / 60.0f);
        renderer->Render(*world);
        std::string error;
        ASSERT_TRUE(shot.Take(*renderer, name, &error)) << error;
    }
    // The pixel a little off the centre of a cell (clear of the block's pattern).
    Color CellPixel(int x, int y, Vec2 nudge = {0.3f, -0.3f}) const {
        return shot.At(camera->WorldToScreen({x + nudge.x, y + nudge.y}));
    }
    static bool Bluish(Color c) { return c.b > c.r + 40 && c.b > c.g; }

    std::unique_ptr<engine::SdlRenderBackend> backend;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::Renderer> renderer;
    engine::Camera* camera = nullptr;
    LookArmy* army = nullptr;
    TetrisSpawner* board = nullptr;
    engine::GameObject* hud = nullptr;
    ComboUI* combo = nullptr;
    looktest::ShotPixels shot;
};

TEST_F(BoardLookTest, ABoardInPlay) {
    Stack({
        "..t.......",
        ".zzt..o...",
        "lzjtt.oi..",
        "ljjjsSoi.L",
        "llSSsSOIjL",
    });
    Peer(board).timer() = 1000.0f;
    Tetris* piece = board->CurrentTetris();
    piece->transform().localPosition = {4, 10};
    Shoot("board_play.png");
    EXPECT_TRUE(Bluish(CellPixel(8, 6))) << "open water";
    EXPECT_EQ(CellPixel(9, 1), art::kPieceColors[5]) << "an L block";
    // The falling piece's blocks, beside the soldiers standing on them.
    for (const auto& b : piece->blocks) {
        const Vec2 p = b->transform().position();
        EXPECT_EQ(CellPixel(engine::Mathf::RoundToInt(p.x), engine::Mathf::RoundToInt(p.y), {0.38f, -0.3f}),
                  art::kPieceColors[static_cast<int>(piece->type)]);
    }
}

TEST_F(BoardLookTest, AComboOverADangerousStack) {
    Stack({
        "......t...",
        ".....ttt..",
        "..o.......",
        "..oo......",
        "...o....i.",
        "j.......i.",
        "jjj..z..i.",
        "..s.zz..i.",
        ".ss.z..l..",
        "..t..lll..",
        ".ttt.ooS..",
        "IIII.ooSS.",
        "zz.jjjlllS",
        ".zzSSjlOOS",
    });
    TetrisSpawner::onDangerEvent.Invoke();
    TetrisSpawner::OnCombo.Invoke(2);
    Peer(board).timer() = 1000.0f;
    for (int i = 0; i < 20; ++i) world->Step(1.0f / 60.0f);
    Shoot("board_combo.png");
    const Color danger = CellPixel(1, 16);
    EXPECT_GT(danger.r, danger.b) << "the danger glow";
    EXPECT_TRUE(combo->combo->activeSelf());
}

TEST_F(BoardLookTest, FrozenBlocksAndRocks) {
    Stack({
        "...f......",
        "..fff..t..",
        "..sfz.ttt.",
        "rrrr.rrrrr",
    });
    Peer(board).timer() = 1000.0f;
    Tetris* piece = board->CurrentTetris();
    piece->transform().localPosition = {7, 12};
    Shoot("board_frozen.png");
    EXPECT_EQ(CellPixel(3, 3), Color::Hex(0xBFE9FF)) << "ice";
    EXPECT_FALSE(Bluish(CellPixel(0, 0))) << "a rock";
}

TEST_F(BoardLookTest, ARowClearingBlockByBlock) {
    board->tuning.tetrisTemplates = {Tetris::StandardTemplates()[static_cast<std::size_t>(TetrisType::I)]};
    world->Destroy(&board->CurrentTetris()->gameObject());
    board->OnReCreateTetris();
    world->Step(1.0f / 60.0f);
    Stack({
        "..o.......",
        "ss.....j..",
        "lll....jjj",
    });
    board->Drop();
    for (int i = 0; i < 300 && board->GridAt(0, 4) == nullptr; ++i) world->Step(1.0f / 60.0f);
    // Four blocks of the full row have gone.
    for (int i = 0; i < 300 && board->GridAt(0, 3) != nullptr; ++i) world->Step(1.0f / 60.0f);
    Shoot("board_clear.png");
    EXPECT_EQ(board->GridAt(0, 0), nullptr);
    EXPECT_NE(board->GridAt(0, 9), nullptr);
    BoardEffects* effects = world->FindObjectOfType<BoardEffects>();
    ASSERT_NE(effects, nullptr);
    EXPECT_GT(effects->ChipsFor("block_L")->particleCount(), 0);
}

}  // namespace
}  // namespace rg
