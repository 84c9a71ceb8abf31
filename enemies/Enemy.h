#pragma once
// An ordinary enemy of the lane battle, and the base of the bosses. Instances come from the
// object pool (the wave spawner registers each kind a stage uses and sends them one at a time
// from its spawn point). While active an enemy walks the stage manager's `enemyWayPoints`
// towards the base tower; it can be pushed back (`isKnockBacking`, set by whoever starts the
// push after `SetKnockBackInfo`), held in place (`frozen`, set by the freeze status) and slowed
// for good by the "ApplyEnemyMoveSpeedDown" notification. Touching the base trades hit points
// with it: the base's hit points come off the enemy, then the enemy's come off the base.
//
// On death (its `Health` reaching 0) it raises the static `OnDie` with its position and maximum
// hit points - the stage manager pays the kill gold from it - and plays its death sequence:
// back under the pool's object, contact box off, the "Die" pose for 1 second, then out of the
// spawner's list and inactive, ready for reuse. Main thread only.

#include <any>
#include <string>

#include "common/NotificationNames.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/core/NotificationCenter.h"
#include "units/CharacterBase.h"

namespace engine {
class Collider2D;
}

namespace rg {

class Enemy : public CharacterBase {
public:
    // The tag of every enemy object (knock-back areas and guards look for it).
    static constexpr const char* Tag = "enemy";
    // The physics layer enemies lie on (soldiers look for it).
    static constexpr const char* LayerName = "Enemy";
    // Posted by the slowdown power-up with itself as sender; its fraction is the argument.
    static constexpr const char* MoveSpeedDownNotification = Notifications::ApplyEnemyMoveSpeedDown;
    // Seconds the death pose shows before the enemy goes back to the pool.
    static constexpr float EnemyDieSeconds = 1.0f;

    // Set while the freeze status holds the enemy: a frozen enemy does not walk.
    bool frozen = false;
    // Set while the burn status holds the enemy (the walk does not change; the console and
    // the soldiers' burn-target damage read it).
    bool burning = false;
    // Raised when any enemy dies, with its world position and `MaxHP`.
    static inline engine::Event<engine::Vec2, int> OnDie;
    // Being pushed back; whoever starts a push sets it after `SetKnockBackInfo`.
    bool isKnockBacking = false;
    // Direction of the current push, recomputed every frame.
    engine::Vec2 knockbackDirection{};
    float knockbackDurationRemaining = 0.0f;  // seconds
    float knockbackSpeed = 0.0f;              // units per second
    // The tag of the base tower.
    std::string basementTag = "MyBase";
    // The enemy kind this instance was made from (its `enemyID`); -1 until the spawner sets it.
    int enemyID = -1;

    // Stores a push of `knockbackDistance` units over `knockbackDuration` seconds. A duration
    // of 0 or less (or a value that is not finite) is refused with an error.
    void SetKnockBackInfo(float knockbackDistance, float knockbackDuration);

    // Bound to the health's `onDeath` while active: starts the death sequence, raises `OnDie`.
    void Die() override;
    // The death sequence: pool parent, contact box off, "Die", 1 second, off the spawner's
    // list, inactive.
    engine::Sequence DieAction() override;

protected:
    // Becoming active: bound to its health, contact box on, back to the first way point,
    // observing the slowdown notification.
    void OnEnable() override;
    // First frame: takes the stage manager's enemy way points.
    void Start() override;
    // One frame: nothing when dead, else a knock-back step, else a walk unless frozen.
    void Update() override;
    // The trade of hit points with the base tower; anything else is ignored.
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // Becoming inactive: push cleared, unbound from its health and from the slowdown.
    void OnDisable() override;

    // One frame of being pushed back along the path.
    void KnockBackStep();

private:
    void OnMoveSpeedDown(const std::any& argument);

    engine::Subscription dieSubscription;
    engine::NotificationToken moveSpeedDownToken{};
};

}  // namespace rg
