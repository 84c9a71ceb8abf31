#pragma once
// The hit points of one fighting unit - a soldier, an enemy, a boss, the base tower or a guard -
// and the number that floats over it. A component on the unit's object, reused with the pooled
// unit: becoming active refills the hit points to the maximum. All damage and healing goes
// through `HPChange`, which raises the death and half-health events; code listens with
// subscription tokens (a unit adds its own `Die` while it is active).
//
// The number is a label borrowed from the object pool under `healthHeadInfoTag` the first time
// it is shown with hit points left. It is placed under the stage manager's `healthCanvas` and
// kept over the unit's `healthPos` point every frame; it goes back to the pool as soon as the
// hit points reach 0, when the unit's reset asks for it, and when the unit stops being active
// (so a unit that leaves the lane never leaves its number behind). With no label to be had
// (no pool entry, no canvas, every label in use) no number is shown and the hit points work
// the same. The label's plate tells the sides apart at a glance (`labelLook`: a blue pill for
// the player's units, a pointed red plate for the enemies'); the pool's labels serve both
// sides, so a label takes its unit's look whenever it is shown. Units that last a whole fight
// (the base tower, the bosses) set `showsBar`: a thin bar under the number shows the share of
// hit points left, green for the player's side and red for the enemies'.
//
// Every loss of hit points is also announced through `OnHurt` (the unit and the points lost),
// for the stage's floating damage numbers. Main thread only.

#include <string>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
class World;
}  // namespace engine

namespace rg {

// Which side a unit's hit-point label shows it on.
enum class HealthLabelLook { Friend, Foe };

class Health : public engine::Component {
public:
    // The pool tag of the hit-point labels.
    static constexpr const char* HealthTextTag = "HealthText";

    // The label borrowed from the pool; empty while none is held.
    engine::Handle<engine::GameObject> healthHeadInfo;
    // The text element among the children of the borrowed label.
    engine::Handle<engine::Text> healthText;
    // The plate behind the number, among the children of the borrowed label (none: no plate).
    engine::Handle<engine::Image> healthPlate;
    // The bar under the number (its fill), among the children of the borrowed label.
    engine::Handle<engine::Image> healthBar;
    // The side the label shows; enemies set Foe when they become active.
    HealthLabelLook labelLook = HealthLabelLook::Friend;
    // Whether the label carries the bar of hit points left under its number.
    bool showsBar = false;
    // The point on the unit over which the label floats (set in the unit's template); the
    // unit's own position when unset.
    engine::Handle<engine::GameObject> healthPos;
    // The maximum: the template's value until code sets it through `SetMaxHP`.
    int _maxHP = 100;
    // Hit points reached 0.
    engine::Event<> onDeath;
    // Fell from above half to half or below while staying above 0.
    engine::Event<> onLowerThanHalf;
    // Rose from below half to half or above.
    engine::Event<> onBeyondHalf;
    // Whether the label is shown; soldiers keep it hidden while they ride a piece.
    bool isVisable = true;
    // The one buffer the label text is written into.
    std::string healthTextString;
    std::string healthHeadInfoTag = HealthTextTag;

    // A unit lost hit points: the unit and how many it lost (more than 0). Raised by
    // `HPChange` after its own events; listeners must not destroy the unit.
    static inline engine::Event<Health&, int> OnHurt;

    Health();

    int MaxHP() const { return _maxHP; }
    // Changes the maximum: a raise is added to the current hit points too, a cut clamps them,
    // and a maximum of 0 or less raises `onDeath`. No half events and no label refresh.
    void SetMaxHP(int value);
    int HP() const { return hp; }
    // Stores the current hit points as they are: no events, no label refresh.
    void SetHP(int value) { hp = value; }
    bool isDead() const { return hp <= 0; }

    // Adds `change` (negative for damage), clamped to 0 ... MaxHP; raises the events and
    // refreshes the label.
    void HPChange(int change);
    // Kills the unit through the normal damage path.
    void AutoKill();
    // Brings the label in line with `isVisable` and the hit points.
    void RefreshHealthText();
    // Gives a held label back to the pool.
    void RecycleHeadInfoToOp();
    // Where the shown label stands on the hit-point canvas (canvas units) and the half size of
    // what it covers there (its plate, and its bar when it has one); false while none shows.
    bool LabelBox(engine::Vec2& centre, engine::Vec2& halfSize) const;

    // Makes one inactive hit-point label: a small UI object with a plate and a text child.
    static engine::GameObject* CreateHeadInfo(engine::World& world);
    // Registers the labels with the world's pool under "HealthText" (growth allowed); the stage
    // scene does this once before any unit shows its hit points.
    static void RegisterHealthTextPool(engine::World& world, int initialCount = 12);

protected:
    void OnEnable() override;
    // Follows the unit after everything has moved this frame.
    void LateUpdate() override;
    void OnDisable() override;

private:
    // Takes a label from the pool and puts it under the canvas; false when none can be had.
    bool BorrowHeadInfo();
    // Moves the held label over `healthPos`.
    void PlaceHeadInfo();
    // Gives the held label this unit's look and a plate as wide as the number.
    void StyleHeadInfo();
    // The stage's hit-point canvas, or null.
    static engine::GameObject* HealthCanvas();

    int hp = 0;
    engine::Vec2 labelAt_;  // canvas point of the label as last placed
};

}  // namespace rg
