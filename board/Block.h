#pragma once
// One cell of a piece, and after landing one cell of the board. A block is a component on its
// own scene object with a sprite; while its piece falls the object is a child of the piece's
// root, after landing it is a free object that one grid cell of the board controller refers to.
// The board controller (and row clearing) call the operations below; a block never acts on its
// own.
//
// A block may carry a soldier (`knightObj`), a pooled object that rides along as the block's
// child until the block's row is cleared (`TriggerKnightActive` hands it to the battlefield) or
// the block is removed by a board effect (`RecycleObjectPoolerItem` puts it back in the pool).
// A frozen block (`freezed`) shows the frozen look and may wear a pooled ice overlay (`ice`); it
// survives the next clear of its row, which only thaws it.

#include <string>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class World;
}

namespace rg {

class BlockRider;
class IceOverlay;

class Block : public engine::Component {
public:
    // Sprites of blocks lie above the board's backdrop and below the soldiers and effects.
    static constexpr int kSortingOrder = 10;
    // The art shown while frozen.
    static constexpr const char* kFrozenArt = "block_frozen";
    static constexpr const char* kRockArt = "block_rock";
    // The pool tag of the ice overlay.
    static constexpr const char* kIcePoolTag = "Ice";

    // The soldier riding this block (a component that is also a `BlockRider`), or empty.
    engine::Handle<engine::Component> knightObj;
    // The ice overlay attached by the last `Freeze` (a component that is also an
    // `IceOverlay`); it keeps naming the overlay while it melts after `UnFreeze`.
    engine::Handle<engine::Component> ice;
    bool freezed = false;
    // A rock pushed in by a boss rather than a cell of a piece (drawn and reported as such).
    bool isRock = false;
    // The block's own picture ("block_I" ... "block_J", "block_rock").
    std::string artId;

    bool hasKnight() const { return static_cast<bool>(knightObj); }
    bool isFreezed() const { return freezed; }
    // The rider interface of the soldier, or null.
    BlockRider* Knight() const;

    // Makes a block object with its sprite, under `parent` (a scene root when null).
    static Block* CreateBlock(engine::World& world, const std::string& name, const std::string& art,
                              engine::GameObject* parent = nullptr);
    // A loose rock block (for the rows a boss pushes in), at the world origin.
    static Block* CreateRock(engine::World& world);
    // Readies the memory of `count` blocks (objects, their sprite and block components and their
    // lists), so that a board filling up to that many takes nothing new from the heap.
    static void Reserve(engine::World& world, int count);

    // Gives the block a soldier from the board controller's army spawner (nothing when there is
    // no spawner or it has none to give).
    void CreateKnight();
    // The block's row `y` is being cleared at column `x`: the soldier, if any, starts its drop
    // and moves under the pool's object so that it outlives the block, which is destroyed next.
    void TriggerKnightActive(int y, int x);
    // Before the block is removed without a release: soldier and ice overlay go back to the pool.
    void RecycleObjectPoolerItem();
    // Keeps the soldier upright whatever the turn of the piece.
    void KeepKnightRotation();
    void Freeze();
    void UnFreeze();

    // True while `ice` names an overlay that is still this block's child (not yet melted away).
    bool IceAttached() const;

private:
    // Puts a pooled object back under its pool's object, inactive.
    static void ReturnToPool(engine::GameObject& object);
    // Shows the frozen or the own picture.
    void ShowArt();
};

}  // namespace rg
