#pragma once
// The game state of the power-up offer after a battle level-up: game time stops, the power-up
// menu shows three choices drawn from the battle's pool, and when the player confirms one
// ("ConfirmSelection", the power-up as argument) it is applied, taken out of the pool unless it
// is repeatable, and the battle goes on. Leaving the state hides the menu and resumes game
// time. A state component of the game manager's object; `PowerUpChoices` keeps the last offer.

#include <vector>

#include "engine/Sequence.h"

#include "core/GameState.h"
#include "engine/NotificationCenter.h"

namespace rg {

class PowerUp;

class PowerUpMenuState : public GameState {
public:
    static constexpr const char* confirmSelectionEvent = "ConfirmSelection";
    static constexpr int kChoiceCount = 3;

    // The offer on screen.
    std::vector<PowerUp*> PowerUpChoices;

    void Enter() override;
    void Exit() override;

    // A choice was confirmed on the menu.
    void OnConfirm(engine::Object* sender, PowerUp* powerUp);

private:
    // Back to the battle on the next frame (a change from inside Enter would be dropped).
    engine::Sequence ResumeBattle();

    engine::NotificationToken confirm;
    engine::SequenceHandle resumeSequence;
};

}  // namespace rg
