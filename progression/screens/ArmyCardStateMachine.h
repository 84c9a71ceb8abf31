#pragma once
// The state machine of one army-card slot: one instance of each of the slot's eight states,
// with the transition rule every machine of the game follows (a change to the current state,
// or one asked for while a change runs, is ignored). Made by the slot at its first `Init` and
// owned by it; the states reach the slot through it.

#include "common/UniversalStateMachine.h"
#include "progression/screens/ArmyCardState.h"

namespace rg {

class ArmyCardSlot;

class ArmyCardStateMachine final : public UniversalStateMachine {
public:
    explicit ArmyCardStateMachine(rg::ArmyCardSlot& slot);
    ~ArmyCardStateMachine() override;

    rg::ArmyCardSlot& ArmyCardSlot;  // the slot this machine runs
    rg::LockState LockState;
    rg::UnlockedState UnlockedState;
    rg::UseState UseState;
    rg::RemoveState RemoveState;
    rg::WaitingForRemoveState WaitingForRemoveState;
    rg::InitState InitState;
    rg::WaitingForUnlockState WaitingForUnlockState;
    rg::LevelUpState LevelUpState;

    // The current state as a card state, or null before the first change.
    ArmyCardState* Current() const { return static_cast<ArmyCardState*>(CurrentState()); }
};

}  // namespace rg
