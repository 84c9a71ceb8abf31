/*
 * Passes an entering object to the guard if it has both the enemy tag and an Enemy component;
 * without a guard, contacts are ignored.
 */
#include "army/AttackArea.h"

#include "army/BaseGuard.h"
#include "enemies/Enemy.h"
#include "engine/physics/Collider2D.h"

namespace rg {

void AttackArea::Awake() {
    if (!guard) guard = gameObject().GetComponentInParent<BaseGuard>();
}

void AttackArea::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!guard || other.gameObject().tag != Enemy::Tag) return;
    if (Enemy* enemy = other.gameObject().GetComponent<Enemy>()) guard->TriggerAttack(*enemy);
}

}  // namespace rg
