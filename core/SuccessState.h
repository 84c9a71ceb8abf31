#pragma once
// The game state of a won battle. On entry the confetti plays for 2 seconds while the battle
// still runs; then game time stops, the result panel shows and the battle pays out with the
// success bonus: gold and player experience, fragments for every card on stage, the next stage
// unlocked and the stage's wave record, and the save is written. A quit during the confetti
// completes that pay-out first. A state component of the game manager's object; `gold` and
// `exp` keep the last pay-out.

#include <vector>

#include "core/GameState.h"
#include "engine/core/Sequence.h"
#include "ui/RewardSlot.h"

namespace rg {

class SuccessState : public GameState {
public:
    static constexpr float kConfettiSeconds = 2.0f;
    // Card fragments per card on stage: for the first two stages, and for any later one.
    static constexpr int kEarlyStageFragments = 2;
    static constexpr int kStageFragments = 5;

    int gold = 0;
    int exp = 0;

    void Enter() override;
    void Exit() override;

    // Computes the pay-out, fills the result panel and returns the reward list it shows.
    std::vector<RewardPair> RefreshStatisticUI();
    // Books the pay-out into the save record and writes it.
    void Save();
    // A quit under the confetti: books the pay-out that its end would have made (the same
    // numbers, once) so that the quit's save keeps the win. Does nothing outside the Success
    // state or once paid; the caller writes the save.
    void CompletePendingPayOut();

private:
    engine::Sequence Confetti();
    // Stage unlock, gold, experience and the wave record into the save record, once per win.
    void Book();

    engine::SequenceHandle confetti;
    bool paidOut = false;  // this win's pay-out is in the record
};

}  // namespace rg
