#pragma once
// A grid of tiles drawn in the world: `width` x `height` cells of tile ids (0 = empty), each
// `cellSize` world units, cell (0, 0) at the lower-left with its lower-left corner at `origin`
// in the object's local space (x to the right, y up). Each non-empty id names its art through
// `SetTileArt`; a cell may carry its own tint. Owned by its object, drawn by the Renderer in
// the same sorted pass as sprites. Out-of-range cells read as 0 and refuse writes (logged).

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/draw/ArtRegistry.h"
#include "engine/draw/Renderable.h"

namespace engine {

class TileMap : public Renderable {
public:
    TileMap() = default;
    TileMap(int width, int height, Vec2 cellSize = {1.0f, 1.0f}) : cellSize(cellSize) {
        Resize(width, height);
    }

    Vec2 cellSize{1.0f, 1.0f};
    Vec2 origin{};
    Color color{255, 255, 255, 255};  // multiplied into every tile's tint

    // Sets the grid size; cells inside both the old and new size keep their tiles.
    void Resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // False (and logged) when the cell is outside the grid or the id is negative.
    bool SetTile(int x, int y, int tileId, Color tint = {255, 255, 255, 255});
    int GetTile(int x, int y) const;
    Color GetTileColor(int x, int y) const;
    void ClearAllTiles();
    // How many cells hold a tile.
    int TileCount() const;

    // The art drawn for a tile id.
    void SetTileArt(int tileId, std::string artId);
    const std::string& TileArt(int tileId) const;

    // The world position of a cell's centre.
    Vec2 CellToWorld(int x, int y) const;
    // The cell under a world point; false when it lies outside the grid.
    bool WorldToCell(Vec2 world, int& x, int& y) const;

    void Draw(RenderContext& context) override;

private:
    struct Cell {
        int id = 0;
        Color tint{255, 255, 255, 255};
    };
    std::vector<Cell> cells_;
    int width_ = 0;
    int height_ = 0;
    std::unordered_map<int, std::string> art_;
    std::unordered_set<int> reportedNoArt_;  // ids drawn without art, logged once each
};

}  // namespace engine
