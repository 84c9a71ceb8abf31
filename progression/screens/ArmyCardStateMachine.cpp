/*
 * Builds a card's states, handing each one the machine and the slot by reference; none is entered
 * here, so Current() is null until the first change.
 */
#include "progression/screens/ArmyCardStateMachine.h"

namespace rg {

ArmyCardStateMachine::ArmyCardStateMachine(rg::ArmyCardSlot& slot)
    : ArmyCardSlot(slot),
      LockState(*this, slot),
      UnlockedState(*this, slot),
      UseState(*this, slot),
      RemoveState(*this, slot),
      WaitingForRemoveState(*this, slot),
      InitState(*this, slot),
      WaitingForUnlockState(*this, slot),
      LevelUpState(*this, slot) {}

ArmyCardStateMachine::~ArmyCardStateMachine() = default;

}  // namespace rg
