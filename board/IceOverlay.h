#pragma once
// What a block needs of the pooled ice overlay (pool tag "Ice") it wears while frozen. The
// overlay component implements this beside its component base; the block finds it with
// `GetComponent<IceOverlay>()` on the object the pool hands out, makes that object its child
// and calls `Freeze`; `Unfreeze` lets the overlay melt and return itself to the pool.

namespace rg {

class IceOverlay {
public:
    virtual ~IceOverlay() = default;

    virtual void Freeze() = 0;
    virtual void Unfreeze() = 0;
};

}  // namespace rg
