#pragma once
// A falling piece: the root object of four blocks that the player steers down the board. The
// board controller makes each piece from a `TetrisTemplate`, gives it soldiers (`InitBlock`),
// moves and turns its root, and, when it lands, enters its blocks into the grid and dissolves
// it (`RemoveSelfByLand`): the blocks become free objects and the root and pivot are gone.
//
// Turning happens about the world position of the `pivotTransform` child; the templates place
// blocks and pivot so that every block stays on a whole cell through quarter turns. The root
// carries one trigger box per block: when a boss laser touches a falling piece, the piece
// raises `OnDestroyByLazer` and is destroyed with its blocks, its soldiers going back to the
// pool unreleased. Landed blocks have no piece any more, so the laser no longer finds them.
//
// While it falls, every picture under the piece (its blocks and the soldiers riding them) draws
// `kFallingOrderLift` sorting orders higher than it does on the board: over what the bosses put
// over the stack, a storm cloud first. Landing and a laser hit give the pictures their own orders
// back before anything leaves the piece.

#include <array>
#include <string>
#include <vector>

#include "board/TetrisType.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class World;
}

namespace rg {

class Block;

// How one kind of piece is made: its shape, where its four blocks and its pivot sit relative to
// the root (blocks on whole numbers; the pivot on whole numbers or on the middle of a 2 x 2
// square), and the art of its blocks.
struct TetrisTemplate {
    TetrisType type = TetrisType::I;
    std::array<engine::Vec2, 4> cells{};
    engine::Vec2 pivot{};
    std::string artId;
};

class Tetris : public engine::Component {
public:
    engine::Handle<engine::GameObject> pivotTransform;
    // The piece's cells, in hierarchy order; filled by `InitBlock`.
    std::array<engine::Handle<Block>, 4> blocks{};
    // Orientation 0 ... 3; kept by the board controller.
    int rotationState = 0;
    TetrisType type = TetrisType::I;
    // Raised when a falling piece touches a laser, before the piece is removed.
    static inline engine::Event<> OnDestroyByLazer;
    // The collision layer whose colliders destroy a falling piece.
    std::string layerLazerName = "Lazer";
    // Added to the sorting order of every picture under the piece while it falls.
    static constexpr int kFallingOrderLift = 40;

    // The seven shapes in `TetrisType` order (entry 0 the I piece), as the board uses them.
    static const std::vector<TetrisTemplate>& StandardTemplates();
    // Builds a piece from `tpl` with its root at `position`, unrotated, without soldiers.
    static Tetris* Create(engine::World& world, const TetrisTemplate& tpl, engine::Vec2 position);

    // Called once right after the piece is made: collects the blocks, seats the soldiers and
    // lifts the piece's pictures over the board.
    void InitBlock(int soldierAmount);
    // Whether the piece's pictures draw at their falling orders now.
    bool DrawnAboveBoard() const { return lifted_; }
    // Seats `Amount` soldiers on distinct blocks chosen at random (at most one per block, so at
    // most four).
    void CreateKnights(int Amount);
    // After every turn of the piece.
    void KeepKnightRotation();
    // When the piece lands, after its blocks have been entered in the grid.
    void RemoveSelfByLand();

    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    // Raises (or lowers back) every picture under the piece by `kFallingOrderLift`, once.
    void LiftPictures(bool lift);

    bool lifted_ = false;
    bool destroyedByLazer_ = false;
    int lazerLayer_ = -1;  // layerLazerName's number, looked up at the first contact
};

}  // namespace rg
