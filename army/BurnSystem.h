#pragma once
// The battle's fire status, one per stage scene (single instance). `Burn` sets a target on
// fire: a flame effect from the object pool (`burnFXOPTag`) sits on it and it loses hit points
// once a second while any burn contribution on it lasts (each lasts `burnDuration`). Without
// the stacking power-up (`isBurnMulti`) a burning target ignores new burns; with it every new
// burn adds its damage to each tick for its own duration. Torch soldiers burn the enemies they
// hit, and every soldier asks `IsBurning` for its burn-target damage factor.
//
// Each burning target has one `BurnTarget` entry in `_currentTargets`, shared with the timed
// sequences (the burn itself and one per contribution) that this component owns; they all stop
// with it. A target that leaves the battle (a dead unit once its death pose is over) loses its
// fire the next frame, before any further tick, and the flame goes back to the pool. Waits run on game time,
// so a pause pauses the fire. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "common/Singleton.h"
#include "core/Multiplier.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {
class GameObject;
class ObjectPool;
}  // namespace engine

namespace rg {

class BurnSystem : public Singleton<BurnSystem> {
public:
    // The pool tag of the flame effect the stage registers.
    static constexpr const char* FireFXTag = "FireFX";

    // One burning target and the damage of its next tick (before the factor).
    struct BurnTarget {
        engine::Handle<engine::GameObject> target;
        int damage = 0;
    };

    std::string burnFXOPTag = FireFXTag;
    // The factor on every tick; nothing in the battle raises it.
    Multiplier burnDamageMultiplier;
    // Burns on the same target stack; set by the stacking power-up.
    bool isBurnMulti = false;
    float burnDuration = 4.1f;  // seconds of one contribution
    // The world's pool, taken on the first frame.
    engine::ObjectPool* OP = nullptr;
    std::vector<std::shared_ptr<BurnTarget>> _currentTargets;

    // True while the target has an entry (until its fire has gone out).
    bool IsBurning(const engine::GameObject* target) const;
    // Sets the target on fire with `burnDamage` a tick, or stacks on a running fire when
    // `isBurnMulti` is set. A target without `Health` is left alone (a debug line says so).
    void Burn(engine::GameObject* target, int burnDamage);
    // The entry of a burning target, or null.
    const BurnTarget* Find(const engine::GameObject* target) const;

protected:
    void Start() override;

private:
    engine::Sequence BurnSequence(std::shared_ptr<BurnTarget> entry, int burnDamage);
    engine::Sequence Contribution(std::shared_ptr<BurnTarget> entry, int burnDamage);
    engine::ObjectPool& Pool();
};

}  // namespace rg
