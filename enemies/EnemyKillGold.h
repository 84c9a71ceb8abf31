#pragma once
// Hands every enemy death to the stage manager's `OnEnemyDie` (gold, kill count) while active,
// by listening to `Enemy::OnDie`: the one payer of a battle. The stage scene puts it on the stage
// manager's object. Main thread only.

#include "engine/base/Event.h"
#include "engine/core/Component.h"

namespace rg {

class EnemyKillGold : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription dieSubscription;
};

}  // namespace rg
