#pragma once
// Pays the kill gold of the battle: while active it listens to `Enemy::OnDie` and hands every
// death to the stage manager's `OnEnemyDie` (gold, kill count). It sits on the stage manager's
// object, put there by `BuildEnemies`, so it lives and dies with the battle. Main thread only.

#include "engine/Component.h"
#include "engine/Event.h"

namespace rg {

class EnemyKillGold : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription dieSubscription;
};

}  // namespace rg
