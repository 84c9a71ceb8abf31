#pragma once
// The game state of a battle in play: game time runs, the battle HUD shows, and while it is
// current it listens to what ends or interrupts the battle: a battle level-up (power-up offer),
// the base falling ("MyBaseDown"), the board overflowing ("GameOver": revive once, then fail),
// the last enemy dying ("EnemiesAllDie") and the pause button. In a new player's first battle it
// also starts the input guide and keeps the pause button disabled. A state component of the
// game manager's object, reused on every visit.

#include "common/NotificationNames.h"
#include "core/GameState.h"
#include "engine/base/Event.h"
#include "engine/core/NotificationCenter.h"

namespace rg {

class BattleState : public GameState {
public:
    // The notifications that end a battle, as their posters send them.
    static constexpr const char* baseDownEvent = Notifications::MyBaseDown;
    static constexpr const char* GameOverEvent = Notifications::GameOver;
    static constexpr const char* enemiesAllDieEvent = Notifications::EnemiesAllDie;

    void Enter() override;
    void Exit() override;

private:
    void OnLevelUp(int level);
    void OnBaseDown();
    // The board overflowed: the one revive of a battle, or the end.
    void OnBlockOverFlow();
    void OnSuccess();
    void OnClickPause();
    void Unsubscribe();

    engine::Subscription levelUp;
    engine::Subscription pauseClick;
    engine::NotificationToken baseDown;
    engine::NotificationToken gameOver;
    engine::NotificationToken allDie;
};

}  // namespace rg
