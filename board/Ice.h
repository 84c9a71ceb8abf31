#pragma once
// The ice overlay a frozen block wears: a pooled object (pool tag "Ice") with a sprite and an
// animator. The block takes one from the pool when it freezes, makes it its child and calls
// `Freeze` (the crust forms and shimmers); the row clear that thaws the block calls `Unfreeze`,
// and the overlay melts for a second and goes back to the pool by itself. The animator's bool
// "Freeze" drives the clips ("Empty", "Freeze", "Frozen", "Melt"); the sprite shows the clip
// and how far it has played. Main thread only.

#include "board/IceOverlay.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {
class Animator;
class World;
}  // namespace engine

namespace rg {

class Ice : public engine::Component, public IceOverlay {
public:
    static constexpr const char* kPoolTag = "Ice";
    static constexpr const char* kArt = "ice_overlay";
    static constexpr const char* kFreezeFlag = "Freeze";
    // How long the overlay melts before it goes back to the pool, in seconds of game time.
    static constexpr float kMeltSeconds = 1.0f;
    // Over the block it covers, under the soldier riding it.
    static constexpr int kSortingOrder = 11;

    // Found on the same object when the overlay is made.
    engine::Handle<engine::Animator> anim;
    bool isFreezed = false;

    // Registers the overlay's template with the world's pool under "Ice".
    static void RegisterPool(engine::World& world, int initialCount = 9);
    // Makes one inactive overlay object (the pool's template).
    static engine::GameObject* CreateOverlay(engine::World& world);

    void Freeze() override;
    void Unfreeze() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    engine::Sequence ReturnAfterMelt();

    engine::SequenceHandle melt_;
};

}  // namespace rg
