/*
 * Passes enemy deaths on to whichever StageManager exists at that moment; with none, a death goes
 * unpaid.
 */
#include "enemies/EnemyKillGold.h"

#include "core/StageManager.h"
#include "enemies/Enemy.h"

namespace rg {

void EnemyKillGold::OnEnable() {
    dieSubscription = Enemy::OnDie.Subscribe([](engine::Vec2 position, int maxHP) {
        if (StageManager* stage = StageManager::Instance()) stage->OnEnemyDie(position, maxHP);
    });
}

void EnemyKillGold::OnDisable() { dieSubscription.Reset(); }

}  // namespace rg
