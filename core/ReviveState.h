#pragma once
// The game state of the revive offer after the board overflowed: game time stops and the
// revive panel shows its countdown. While it is current it listens to the panel: a revive
// advertisement watched to the end marks the battle revived, goes back to the battle and posts
// "Revive" (the board then clears every block); a refusal ends the battle. Leaving the state
// hides the panel and leaves game time frozen for the next state to decide. A state component
// of the game manager's object.

#include "common/NotificationNames.h"
#include "core/GameState.h"
#include "engine/base/Event.h"

namespace rg {

class ReviveState : public GameState {
public:
    // The notification posted after a revive.
    static constexpr const char* onReviveEvent = Notifications::Revive;

    void Enter() override;
    void Exit() override;

    void OnRevive();
    void OnRefuseRevive();

private:
    engine::SubscriptionBag panelEvents;
};

}  // namespace rg
