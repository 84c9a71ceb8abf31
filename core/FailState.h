#pragma once
// The game state of a lost battle (the base fell, the board overflowed after the revive, or the
// revive was refused or timed out). On entry the fail sound plays, game time stops, the result
// panel shows and the battle pays out without bonus and without card fragments: the gold and
// player experience earned, and the waves survived as the stage's record; the save is written.
// A state component of the game manager's object.

#include <vector>

#include "core/GameState.h"
#include "ui/RewardSlot.h"

namespace rg {

class FailState : public GameState {
public:
    void Enter() override;
    void Exit() override;

    // Fills the result panel, books the pay-out and writes the save; returns the reward list.
    std::vector<RewardPair> PayOut();
};

}  // namespace rg
