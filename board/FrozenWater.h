#pragma once
// The water under the board, and the strip of it that the frozen-water boss turns to ice. One
// per stage scene, beside the board. It draws the water as a tile map over the board's cells
// (`WaterTileMap`, open water `waterTile`, ice `iceTile`) and, while active, listens to the
// boss's freeze and thaw signals:
//
//   freeze   a strip of `freezecols` columns on the side away from the falling piece (columns
//            ColCount - freezecols ... or 0 ...) is closed to pieces at once (`OnSetFreezePos`, which the
//            board controller turns into its column limit), and the ice climbs it from the bottom row to the
//            top, one row per frame;
//   thaw     every column opens at once (`OnSetFreezePos(-1, 0)`), the climb stops, and the
//            cells it reached turn back to water one per frame, in the order they froze.
//
// Tile-map cells are numbered from the board's cell (5, 5): board cell (x, y) is tile cell
// (x - 5, y - 5, 0). Both sequences belong to this component and run on the main thread.

#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {
class TileMap;
class World;
}  // namespace engine

namespace rg {

class FrozenWater : public engine::Component {
public:
    // A cell of the water tile map (z is always 0 on a flat map).
    struct TileCell {
        int x = 0;
        int y = 0;
        int z = 0;
        bool operator==(const TileCell&) const = default;
    };

    // Board cell (5, 5) is tile cell (0, 0).
    static constexpr int kTileOriginCol = 5;
    static constexpr int kTileOriginRow = 5;
    // Tile ids and their art, as `Build` sets them up.
    static constexpr int kWaterTileId = 1;
    static constexpr int kIceTileId = 2;
    static constexpr const char* kWaterArt = "water_tile";
    static constexpr const char* kIceArt = "ice_tile";
    // Over the backdrop and the well's shade, under the preview and the blocks.
    static constexpr int kSortingOrder = -45;

    int waterTile = kWaterTileId;
    int iceTile = kIceTileId;
    engine::Handle<engine::TileMap> WaterTileMap;
    engine::SequenceHandle FreezeSequence;
    engine::SequenceHandle UnFreezeSequence;
    // Width of the frozen strip in columns.
    int freezecols = 3;
    // First column of the current strip: 0 or ColCount - freezecols (7).
    int startCol = 0;
    // Which columns are closed: (startCol, freezeCols); (-1, 0) opens them all.
    static inline engine::Event<int, int> OnSetFreezePos;
    // The cells the last freeze turned to ice, in order.
    std::vector<TileCell> freezePosList;

    // Makes the water object with its tile map, every cell open water.
    static FrozenWater* Build(engine::World& world);

    // Freezes a strip on the side away from the falling piece.
    void FreezeWater();
    // Opens every column and lets the ice thaw.
    void UnFreezeWater();

    // The board cell of a tile cell and back.
    static TileCell BoardToTile(int col, int row) { return {col - kTileOriginCol, row - kTileOriginRow, 0}; }
    // The tile at board cell (col, row) of the map, 0 outside it or without a map.
    int TileAt(int col, int row) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence Freeze();
    engine::Sequence UnFreeze();
    // Sets a tile cell; false when it lies outside the map (or there is no map).
    bool SetTile(const TileCell& cell, int tile);

    engine::SubscriptionBag subscriptions_;
};

}  // namespace rg
