#pragma once
// The common base of every unit that walks the lane: the soldiers and, later, the enemies and
// bosses. A component on the unit's object; it finds the unit's animator, contact box and hit
// points when the unit is created, walks the unit along its `waypoints` one frame at a time
// (`Run`, called by the derived kind's per-frame step), mirrors it to face where it goes, and
// plays the death sequence that puts a dead unit back into the pool. In LateUpdate it also
// hands the animator's clip and frame to the unit's sprite, which is how the procedural art
// knows whether to draw the unit walking, attacking or dying.
//
// Units are pooled: `CreateUnitObject` builds the shared part of an instance (sprite, animator,
// box trigger, hit points with their label point) from a unit template, inactive; the kind's
// own component goes on top. Main thread only.

#include <string>
#include <vector>

#include "core/Multiplier.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {
class Animator;
class BoxCollider2D;
class SpriteRenderer;
class World;
}  // namespace engine

namespace rg {

class Health;
struct UnitTemplate;

class CharacterBase : public engine::Component {
public:
    // Sprites of units lie above the board's blocks.
    static constexpr int kSortingOrder = 20;

    // Found on the unit's object when it is created; they live and die with it.
    engine::Animator* anim = nullptr;
    engine::BoxCollider2D* col = nullptr;
    Health* health = nullptr;
    // The path the unit walks, in order.
    std::vector<engine::Handle<engine::GameObject>> waypoints;
    float moveSpeed = 3.0f;  // units per second
    Multiplier moveSpeedMultiplier;
    int currentWaypointIndex = 0;

    float MoveSpeed() const { return moveSpeed * moveSpeedMultiplier.value(); }

    // One frame of walking towards the current way point; past the last one the unit leaves
    // the battle (deactivated, not dead).
    virtual void Run();
    // Bound to the health's `onDeath` while the unit is active: starts the death sequence.
    virtual void Die();
    // The death sequence: back under the pool's object, contact box off, the "Die" flag, a
    // wait of `DieSeconds`, then inactive.
    virtual engine::Sequence DieAction();
    // Mirrors the unit so that the sign of its horizontal scale is the sign of `x` (0: as is).
    void SetFaceDirection(float x);

    // How far a unit's picture is drawn above its point for a template scale: 0 for every unit
    // of ordinary size, so that the feet of the biggest (the bosses) stay on the road too.
    static float SpriteLift(float scale);

    // The shared part of a unit instance, inactive: sprite, animator with the template's clips
    // (plus a standing "Idle" clip played first), box trigger and `Health` with a "HealthPos"
    // child. The caller adds the kind's component.
    static engine::GameObject* CreateUnitObject(engine::World& world, const std::string& name,
                                                const UnitTemplate& unit);

protected:
    static constexpr float DieSeconds = 0.8f;

    void Awake() override;
    void LateUpdate() override;

    engine::SequenceHandle dieSequence;

private:
    engine::SpriteRenderer* sprite = nullptr;
};

}  // namespace rg
