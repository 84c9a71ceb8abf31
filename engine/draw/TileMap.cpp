/*
 * Keeps the grid as one flat row-major vector, with cell (x, y) at y * width_ + x, and draws it
 * tile by tile. Art is found in two steps: art_ turns a tile id into an art name, and Draw looks
 * that name up in ArtRegistry. Placing, picking and drawing each repeat the same origin and
 * cellSize arithmetic, so a change to one must be made in the others.
 */
#include "engine/draw/TileMap.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Time.h"

namespace engine {

// Copies cell by cell because a new width shifts the rows: going from 3 to 5 columns, cell (1, 2)
// moves from index 7 to 11. width_ and height_ change last, since the copy still reads the old
// grid through them.
void TileMap::Resize(int width, int height) {
    if (width < 0 || height < 0) {
        Log::Error("TileMap: refused size {} x {}", width, height);
        return;
    }
    std::vector<Cell> next(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < std::min(height, height_); ++y)
        for (int x = 0; x < std::min(width, width_); ++x) next[y * width + x] = cells_[y * width_ + x];
    cells_ = std::move(next);
    width_ = width;
    height_ = height;
}

bool TileMap::SetTile(int x, int y, int tileId, Color tint) {
    if (!InBounds(x, y) || tileId < 0) {
        Log::Warn("TileMap '{}': refused tile {} at ({}, {}) on a {} x {} grid", gameObject().name, tileId, x,
                  y, width_, height_);
        return false;
    }
    cells_[y * width_ + x] = {tileId, tint};
    return true;
}

int TileMap::GetTile(int x, int y) const { return InBounds(x, y) ? cells_[y * width_ + x].id : 0; }

Color TileMap::GetTileColor(int x, int y) const {
    return InBounds(x, y) ? cells_[y * width_ + x].tint : Color{255, 255, 255, 255};
}

void TileMap::ClearAllTiles() { std::fill(cells_.begin(), cells_.end(), Cell{}); }

int TileMap::TileCount() const {
    return static_cast<int>(
        std::count_if(cells_.begin(), cells_.end(), [](const Cell& c) { return c.id != 0; }));
}

void TileMap::SetTileArt(int tileId, std::string artId) { art_[tileId] = std::move(artId); }

const std::string& TileMap::TileArt(int tileId) const {
    static const std::string kNone;
    auto it = art_.find(tileId);
    return it == art_.end() ? kNone : it->second;
}

Vec2 TileMap::CellToWorld(int x, int y) const {
    return transform().TransformPoint(
        {origin.x + (x + 0.5f) * cellSize.x, origin.y + (y + 0.5f) * cellSize.y});
}

// Floors rather than truncates, so a point 0.3 cells left of the grid gives -1 and is rejected
// instead of landing in column 0. Outside the grid x and y still receive the computed cell; with a
// cell size of zero or less they stay untouched.
bool TileMap::WorldToCell(Vec2 world, int& x, int& y) const {
    if (cellSize.x <= 0 || cellSize.y <= 0) return false;
    Vec2 local = transform().InverseTransformPoint(world) - origin;
    x = static_cast<int>(std::floor(local.x / cellSize.x));
    y = static_cast<int>(std::floor(local.y / cellSize.y));
    return InBounds(x, y);
}

void TileMap::Draw(RenderContext& context) {
    if (cells_.empty() || color.a == 0) return;
    DrawList& list = context.list;
    Transform2D toScreen = ObjectToScreen(transform(), context.worldToScreen);
    // The geometric mean of the two axis scales gives art a single scale: 2 by 8 counts as 4.
    float ppu =
        context.pixelsPerUnit * std::sqrt(std::fabs(transform().lossyScale().x * transform().lossyScale().y));
    ArtContext ctx;
    ctx.size = cellSize;
    ctx.time = static_cast<float>(Time::time);
    ctx.pixelsPerUnit = ppu;
    list.PushTransform();
    // SetTile refuses negative ids, so -1 forces a lookup for the first tile; after that a run of
    // equal ids shares one.
    int lastId = -1;
    const ArtFunction* art = nullptr;
    const std::string* artId = nullptr;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Cell& cell = cells_[y * width_ + x];
            if (cell.id == 0) continue;
            if (cell.id != lastId) {
                lastId = cell.id;
                artId = &TileArt(cell.id);
                art = ArtRegistry::Find(*artId);
                if (artId->empty() && reportedNoArt_.insert(cell.id).second)
                    Log::Warn("TileMap '{}': tile id {} has no art (SetTileArt); drawing a placeholder",
                              gameObject().name, cell.id);
            }
            Color tint = cell.tint;
            // 128 under a map colour of 128 gives 16384 / 255 = 64, while 255 leaves a channel
            // unchanged.
            tint = {static_cast<std::uint8_t>(tint.r * color.r / 255),
                    static_cast<std::uint8_t>(tint.g * color.g / 255),
                    static_cast<std::uint8_t>(tint.b * color.b / 255),
                    static_cast<std::uint8_t>(tint.a * color.a / 255)};
            ctx.tint = tint;
            ctx.variant = x + y * width_;
            // Built afresh from toScreen for each cell, so offsets do not add up from tile to
            // tile.
            list.SetTransform(toScreen * Transform2D::Translation({origin.x + (x + 0.5f) * cellSize.x,
                                                                   origin.y + (y + 0.5f) * cellSize.y}));
            if (art)
                (*art)(list, ctx);
            else if (artId->empty())
                ArtRegistry::DrawPlaceholder(list, ctx);
            else
                ArtRegistry::Draw(*artId, list, ctx);
        }
    }
    list.PopTransform();
}

}  // namespace engine
