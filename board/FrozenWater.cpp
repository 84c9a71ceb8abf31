#include "board/FrozenWater.h"

#include "board/BoardDefines.h"
#include "board/FrozenWaterBossEvents.h"
#include "board/Tetris.h"
#include "board/TetrisSpawner.h"
#include "engine/base/Random.h"
#include "engine/core/World.h"
#include "engine/draw/TileMap.h"

namespace rg {

namespace {

constexpr int kRows = BoardDefines::RowCount;
constexpr int kCols = BoardDefines::ColCount;

}  // namespace

FrozenWater* FrozenWater::Build(engine::World& world) {
    engine::GameObject* o = world.CreateObject("FrozenWater");
    // Map cell (i, j) is centred on board cell (i, j); tile cells count from board cell (5, 5).
    auto* map = o->AddComponent<engine::TileMap>(kCols, kRows);
    map->origin = {-0.5f, -0.5f};
    map->sortingOrder = kSortingOrder;
    map->SetTileArt(kWaterTileId, kWaterArt);
    map->SetTileArt(kIceTileId, kIceArt);
    auto* water = o->AddComponent<FrozenWater>();
    water->WaterTileMap = map;
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kCols; ++x) water->SetTile(BoardToTile(x, y), water->waterTile);
    return water;
}

void FrozenWater::OnEnable() {
    subscriptions_ += FrozenWaterBossEvents::OnFreezeWater.Subscribe([this] { FreezeWater(); });
    subscriptions_ += FrozenWaterBossEvents::OnUnFreezeWater.Subscribe([this] { UnFreezeWater(); });
}

void FrozenWater::OnDisable() { subscriptions_.Clear(); }

bool FrozenWater::SetTile(const TileCell& cell, int tile) {
    engine::TileMap* map = WaterTileMap.Get();
    const int x = cell.x + kTileOriginCol;
    const int y = cell.y + kTileOriginRow;
    if (!map || !map->InBounds(x, y)) return false;
    return map->SetTile(x, y, tile);
}

int FrozenWater::TileAt(int col, int row) const {
    const engine::TileMap* map = WaterTileMap.Get();
    return map ? map->GetTile(col, row) : 0;
}

void FrozenWater::FreezeWater() {
    const TetrisSpawner* board = TetrisSpawner::Instance();
    // The strip is the first `freezecols` columns or the last ones.
    const int rightStrip = BoardDefines::ColCount - freezecols;
    if (const Tetris* piece = board ? board->CurrentTetris() : nullptr) {
        // The strip forms on the side away from the piece.
        const int x = static_cast<int>(piece->transform().position().x);
        startCol = x < BoardDefines::ColCount / 2 ? rightStrip : 0;
    } else {
        startCol = world().random().Range(0.0f, 1.0f) > 0.5f ? 0 : rightStrip;
    }
    OnSetFreezePos.Invoke(startCol, freezecols);
    // A thaw still under way is finished at once, so that no ice of the old strip is left
    // behind when the new one forms (maybe on the other side).
    if (UnFreezeSequence.IsRunning()) {
        StopSequence(UnFreezeSequence);
        for (const TileCell& cell : freezePosList) SetTile(cell, waterTile);
    }
    StopSequence(FreezeSequence);
    FreezeSequence = StartSequence(Freeze());
}

void FrozenWater::UnFreezeWater() {
    OnSetFreezePos.Invoke(-1, 0);
    StopSequence(FreezeSequence);
    StopSequence(UnFreezeSequence);
    UnFreezeSequence = StartSequence(UnFreeze());
}

engine::Sequence FrozenWater::Freeze() {
    freezePosList.clear();
    for (int y = 0; y < kRows; ++y) {
        for (int x = startCol; x < startCol + freezecols; ++x) {
            // A strip wider than the room beside it stops at the board's edge.
            const TileCell cell = BoardToTile(x, y);
            if (SetTile(cell, iceTile)) freezePosList.push_back(cell);
        }
        co_await engine::NextFrame();
    }
    FreezeSequence = {};
}

engine::Sequence FrozenWater::UnFreeze() {
    for (std::size_t i = 0; i < freezePosList.size(); ++i) {
        SetTile(freezePosList[i], waterTile);
        co_await engine::NextFrame();
    }
    UnFreezeSequence = {};
}

}  // namespace rg
