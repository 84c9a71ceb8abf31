#pragma once
// The game state of a paused battle: game time and the music stop and the pause panel shows.
// While it is current it listens to the panel's continue button (back to the battle) and its
// back-to-menu button (which asks for confirmation on the reminder panel; the state stays
// current until the menu has loaded). A state component of the game manager's object.

#include "core/GameState.h"
#include "engine/base/Event.h"

namespace rg {

class PauseState : public GameState {
public:
    void Enter() override;
    void Exit() override;

    void OnClickContinueBtn();
    void OnClickBackToMenu();

private:
    engine::SubscriptionBag buttons;
};

}  // namespace rg
