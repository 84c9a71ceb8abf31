#pragma once
// A guard of the base tower, with the tower's hit points (`basementHealth` from the save record,
// raised by the tower's maximum-health power-up). Its attack area (`AttackArea`, a child) reports
// every enemy that walks in; the guard swings ("Attack" trigger) and, 4 frames into its "Attack"
// clip, hits the latest reported enemy for `attackMultiplier` x `attackPower` hit points, then
// forgets it. At each battle level-up it heals the tower-revive skill's share. A guard that dies
// shows its "Die" pose for a second, leaves the battle and posts "MyBaseDown", which loses it.
// `BuildBase` makes the guards; main thread only.

#include <any>

#include "common/NotificationNames.h"
#include "core/Multiplier.h"
#include "engine/base/Event.h"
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

class Enemy;
class Health;

class BaseGuard : public engine::Component {
public:
    static constexpr const char* baseDownEvent = Notifications::MyBaseDown;
    static constexpr int AttackFrame = 4;
    static constexpr float DieSeconds = 1.0f;

    // Found on the same object when created.
    Health* health = nullptr;
    engine::BoxCollider2D* col = nullptr;
    engine::Animator* anim = nullptr;
    int attackPower = 10;
    Multiplier attackMultiplier;
    // The enemy the next swing hits; the latest one the attack area reported.
    engine::Handle<Enemy> target;

    // Called by the attack area when an enemy walks in.
    void TriggerAttack(Enemy& enemy);
    // The swing lands; runs as the "Attack" clip's event (or at once without an animator).
    void Attack();
    // The hit points a swing takes.
    int SwingDamage() const;

    void OnAddMaxHealth(int addAmount);
    void OnBattleLevelUp(int level);
    // Bound to the health's `onDeath` while active.
    void Die();

    // An inactive guard: sprite, animator ("Idle", "Attack", "Die"), body box, hit points with a
    // label point, and an "AttackArea" child reaching `reach` units ahead (to the right).
    static engine::GameObject* CreateGuardObject(engine::World& world, float reach = 1.6f);

protected:
    void Awake() override;
    void OnEnable() override;
    // First frame: hit points from the save record, level-ups observed, the swing hooked.
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    engine::Sequence DieAction();
    void OnMaxHealthUpPosted(const std::any& argument);

    engine::Subscription dieSubscription;
    engine::Subscription levelUpSubscription;
    engine::SequenceHandle dieSequence;
    engine::SpriteRenderer* sprite = nullptr;
    bool dead = false;
};

}  // namespace rg
