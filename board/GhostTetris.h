#pragma once
// The landing preview: a faint outline of the falling piece drawn where it would come to rest
// if it fell straight down now. It sits on its own root object with four cell objects as
// children (`blocks`, matched by index to the piece's blocks); each frame, after every update,
// it copies the piece's cell positions and lowers the copy until it rests on the floor or on
// the landed blocks. Without a falling piece (while rows clear, after a laser hit) the cells
// are hidden. It only reads the board controller (`currentTetris`, `grid`); the frozen-water
// column limit plays no part in where it rests. One per stage scene, made by `Build`.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class World;
}

namespace rg {

class TetrisSpawner;

class GhostTetris : public engine::Component {
public:
    // The art of a preview cell; its variant is the piece's shape, for the outline's colour.
    static constexpr const char* kCellArt = "ghost_cell";
    // Under the falling blocks, over the landed ones, the water, the ice and what the bosses
    // put over the board (their cloud and wind).
    static constexpr int kSortingOrder = 48;

    std::array<engine::Handle<engine::GameObject>, 4> blocks{};

    // Makes the preview's root object with its four cells.
    static GhostTetris* Build(engine::World& world);

    // The preview's fit test: every cell inside the board and on an empty grid cell.
    bool Fits(const TetrisSpawner& board) const;

protected:
    void LateUpdate() override;

private:
    void ShowCells(bool shown);
    // Lowers the copy to where the piece would rest.
    void Drop(const TetrisSpawner& board);
};

}  // namespace rg
