#pragma once
// The game state of the menu: game time runs, the menu's level and gold displays are brought up
// to date on entry, a new player's menu guide starts, and while it is current it takes the
// stage selection's request for a battle: it checks that a soldier is on stage and that there is
// stamina, takes the stamina and starts the transition to the stage. A state component of the
// game manager's object, reused on every visit.

#include "core/GameState.h"
#include "engine/base/Event.h"

namespace rg {

class MenuState : public GameState {
public:
    static constexpr int kStaminaPerBattle = 5;

    // A battle is being started; the argument is the stamina change (-5, or 0 on DizIzaZuza).
    static inline engine::Event<int> OnStartGameEvent;

    void Enter() override;
    void Exit() override;

    // The stage selection asked for a battle of `stageIndex`.
    void OnStartGame(int stageIndex);

private:
    engine::Subscription startGame;
};

}  // namespace rg
