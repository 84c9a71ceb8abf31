#pragma once
// Hands every enemy death to the stage manager's `OnEnemyDie` (gold, kill count) while active,
// by listening to `Enemy::OnDie`. For a stage whose manager is not to follow the event itself:
// put it on the stage manager's object before the `StageManager` component, which then leaves
// the paying to it (a battle must have exactly one payer). Main thread only.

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
