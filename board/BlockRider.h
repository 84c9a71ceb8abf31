#pragma once
// What the board needs of a soldier riding one of its blocks. The soldier component (owned by
// the object pool) implements this beside its own component base; the board finds it on the
// soldier's object with `GetComponent<BlockRider>()`, carries the object along as a child of
// the block, and calls `Activate` when the block's row is cleared. The board never owns or
// destroys a rider: it either hands it to the battlefield or puts it back under the pool.

namespace rg {

class BlockRider {
public:
    virtual ~BlockRider() = default;

    // Released by the clear of row `y` (0 = bottom) at column `x`: start the drop to the lane.
    virtual void Activate(int y, int x) = 0;
    // Shows the rider's current hit points on its label; called when it boards a block.
    virtual void RefreshHealthText() = 0;
};

}  // namespace rg
