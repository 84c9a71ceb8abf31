#pragma once
// A headless board for the board tests: a world with a board controller at the usual spawn
// cell, an army that hands out pooled test riders (recording their releases), an optional
// pool of test ice overlays, and helpers that lay blocks into the grid from strings, read the
// grid back the way the console does, and step frames until something happens.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "board/Block.h"
#include "board/BlockRider.h"
#include "board/BoardConsole.h"
#include "board/IceOverlay.h"
#include "board/RiderSupplier.h"
#include "board/Tetris.h"
#include "board/TetrisSpawner.h"
#include "engine/base/Time.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/draw/SpriteRenderer.h"
#include "tests/board/TetrisSpawnerPeer.h"

namespace rg::test {

// A soldier that only records what the board does with it.
class TestRider : public engine::Component, public BlockRider {
public:
    struct Release {
        int y, x, rowsOfLanding;
        long long frame;
    };
    static inline std::vector<Release> releases;

    int refreshes = 0;
    bool released = false;

    void Activate(int y, int x) override {
        released = true;
        const TetrisSpawner* board = TetrisSpawner::Instance();
        releases.push_back({y, x, board ? board->DestroyedRowCount_Once() : -1, engine::Time::frameCount});
    }
    void RefreshHealthText() override { ++refreshes; }
};

// The army: registers the test riders with the pool and hands them out.
class TestArmy : public engine::Component, public RiderSupplier {
public:
    static constexpr const char* kTag = "TestRider";
    // A rider's picture draws at a soldier's order.
    static constexpr int kSortingOrder = 20;
    int registrations = 0;

    void RegisterArmyInPool() override {
        ++registrations;
        world().pool().Register(
            kTag,
            [](engine::World& w) {
                engine::GameObject* o = w.CreateObject("Rider");
                o->SetActive(false);
                o->AddComponent<engine::SpriteRenderer>("soldier")->sortingOrder = kSortingOrder;
                o->AddComponent<TestRider>();
                return o;
            },
            3, true);
    }
    engine::Component* SpawnArmy() override { return world().pool().Get<TestRider>(kTag); }
};

// An ice overlay that counts its calls.
class TestIce : public engine::Component, public IceOverlay {
public:
    int freezes = 0;
    int unfreezes = 0;
    void Freeze() override { ++freezes; }
    void Unfreeze() override { ++unfreezes; }
};

class BoardTest : public ::testing::Test {
protected:
    engine::World world;
    TetrisSpawner* board = nullptr;
    TestArmy* army = nullptr;

    void SetUp() override {
        TestRider::releases.clear();
        army = world.CreateObject("Army")->AddComponent<TestArmy>();
        army->RegisterArmyInPool();
        engine::GameObject* o = world.CreateObject("TetrisSpawner");
        o->transform().localPosition = {4.0f, 16.0f};
        board = o->AddComponent<TetrisSpawner>();
        board->tuning.armySpawner = army;
        board->tuning.defaultSoldierAmount = 0;
        Frame();  // the board starts with an empty grid: blocks laid from here on stay
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
    }
    void Seconds(float s) { Frame(static_cast<int>(s * 60.0f + 0.5f)); }
    // Steps until `done` holds (checked before each frame); fails the test after `limit` frames.
    void RunUntil(const std::function<bool()>& done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return;
            Frame();
        }
        ADD_FAILURE() << "condition not reached within " << limit << " frames";
    }

    // New pieces are always of this shape.
    void OnlyPieces(TetrisType type) {
        board->tuning.tetrisTemplates = {Tetris::StandardTemplates()[static_cast<std::size_t>(type)]};
    }
    // Waits for a falling piece; it is then still at the spawn cell, and gravity is held off.
    Tetris* WaitForPiece() {
        RunUntil([&] { return board->CurrentTetris() != nullptr; });
        Peer(board).timer() = 1000.0f;
        return board->CurrentTetris();
    }
    // Fast-drops the falling piece and waits until its landing has been cleared and the next
    // piece exists.
    void DropAndSettle() {
        engine::Handle<Tetris> piece = board->CurrentTetris();
        ASSERT_TRUE(piece);
        board->Drop();
        RunUntil([&] { return !piece && board->CurrentTetris(); });
        Peer(board).timer() = 1000.0f;
    }

    // Lays blocks from strings, the top string the highest row and the last string row 0: '#' a
    // block, 'k' a block with a soldier, 'f' a frozen block, 'r' a rock, '.' nothing.
    void SetRows(const std::vector<std::string>& rows) {
        const int n = static_cast<int>(rows.size());
        for (int i = 0; i < n; ++i) {
            const int y = n - 1 - i;
            for (int x = 0; x < static_cast<int>(rows[static_cast<std::size_t>(i)].size()); ++x)
                if (char c = rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(x)]; c != '.')
                    Place(y, x, c);
        }
    }
    Block* Place(int y, int x, char kind = '#') {
        Block* b = kind == 'r' ? Block::CreateRock(world) : Block::CreateBlock(world, "Landed", "block_T");
        b->transform().SetPosition({static_cast<float>(x), static_cast<float>(y)});
        Peer(board).SetGrid(y, x, b);
        if (kind == 'k') b->CreateKnight();
        if (kind == 'f') b->Freeze();
        return b;
    }
    // The grid as the console shows it, the lowest `count` rows, top string first.
    std::vector<std::string> Rows(int count) const {
        std::vector<std::string> all = DescribeBoard(*board)["rows"].get<std::vector<std::string>>();
        return {all.end() - count, all.end()};
    }
    // The cells of the falling piece as (x, y), sorted.
    std::vector<std::pair<int, int>> PieceCells() const {
        std::vector<std::pair<int, int>> cells;
        const nlohmann::json state = DescribeBoard(*board);
        for (const auto& c : state["piece"]["cells"]) cells.emplace_back(c[0].get<int>(), c[1].get<int>());
        std::sort(cells.begin(), cells.end());
        return cells;
    }
    // Riders of the test army that are out of the pool right now.
    int ActiveRiders() const {
        int n = 0;
        for (TestRider* r : world.FindObjectsOfType<TestRider>())
            n += r->gameObject().activeInHierarchy() ? 1 : 0;
        return n;
    }
};

}  // namespace rg::test
