#pragma once
// The game state of the power-up offer after a battle level-up: game time stops, the power-up
// menu shows three choices drawn from the battle's pool, and when the player confirms one
// ("ConfirmSelection", the power-up as argument) it is applied, taken out of the pool unless it
// is repeatable, and the battle goes on; the menu's take-all takes every card the same way.
// Leaving the state hides the menu and resumes game
// time. A state component of the game manager's object; `PowerUpChoices` keeps the last offer.

#include <vector>

#include "common/NotificationNames.h"
#include "core/GameState.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Sequence.h"

namespace rg {

class PowerUp;

class PowerUpMenuState : public GameState {
public:
    static constexpr const char* confirmSelectionEvent = Notifications::ConfirmSelection;
    static constexpr int kChoiceCount = 3;

    // The offer on screen.
    std::vector<PowerUp*> PowerUpChoices;

    void Enter() override;
    void Exit() override;

    // A choice was confirmed on the menu.
    void OnConfirm(engine::Object* sender, PowerUp* powerUp);
    // The menu's take-all: every card on offer is taken, then the battle goes on.
    void OnTakeAll(const std::vector<PowerUp*>& powerUps);

private:
    // The one way out with power-ups: each is taken through the flow's take link (applied, and
    // out of the pool unless repeatable), then back to the battle.
    void TakeAndResume(const std::vector<PowerUp*>& powerUps);
    // Back to the battle on the next frame (a change from inside Enter would be dropped).
    engine::Sequence ResumeBattle();

    engine::NotificationToken confirm;
    engine::SequenceHandle resumeSequence;
};

}  // namespace rg
