/*
 * Starts enemy pushes: the trigger handler filters contacts by tag, and Push stores the values on
 * the enemy and raises isKnockBacking, which turns away further pushes while it is set.
 */
#include "army/KnockBack.h"

#include <cmath>

#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace rg {

bool KnockBack::Push(Enemy& enemy, float distance, float duration) {
    if (enemy.isKnockBacking) return false;
    // Only the duration must be positive; a zero or negative distance passes.
    if (!std::isfinite(distance) || !std::isfinite(duration) || duration <= 0.0f) {
        enemy.SetKnockBackInfo(distance, duration);  // reports the refusal
        return false;
    }
    enemy.SetKnockBackInfo(distance, duration);
    enemy.isKnockBacking = true;
    return true;
}

void KnockBack::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& o = other.gameObject();
    if (o.tag != Enemy::Tag) return;
    if (Enemy* enemy = o.GetComponent<Enemy>()) Push(*enemy, knockbackDistance, knockbackDuration);
}

}  // namespace rg
