#pragma once
// The states of an army-card slot on the army panel. Each state shows its part of the card
// when it is entered and hides it again when it is left; the states that give the card face a
// meaning for a tap (`SelfBtn`) attach that action on entry and detach it on exit:
//
//   InitState              everything hidden; the slot passes through it at each arrangement
//   LockState              level 0 without fragments: the unlock text on the locked background
//   WaitingForUnlockState  level 0 with fragments: "未解锁" and the fragment bar; a tap selects it
//   LevelUpState           after that tap: the level-up button, labelled "解锁"
//   UnlockedState          level 1 or more: the level and the fragment bar; a tap selects it
//   UseState               selected, not on stage: the use button (and level-up or info)
//   RemoveState            selected, on stage: the remove button (and level-up or info)
//   WaitingForRemoveState  on stage while a third card waits to come on: the card wobbles, and
//                          a tap swaps it for the waiting card
//
// A selection raises one of the two `OnSelectSomeCard` events with the card's identifier; every
// other unlocked slot returns to `UnlockedState` on it. The states are plain objects owned by
// the slot's state machine; `info` is a fresh snapshot of the card each time it is read.

#include <optional>
#include <string_view>

#include "common/IState.h"
#include "engine/base/Event.h"
#include "progression/screens/ArmyCardManager.h"

namespace rg {

class ArmyCardSlot;
class ArmyCardStateMachine;

class ArmyCardState : public IState {
public:
    ArmyCardState(ArmyCardStateMachine& machine, ArmyCardSlot& slot) : stateMachine(machine), slot(slot) {}

    void Enter() override {}
    void Exit() override {}
    // The state's class name, for the automation console.
    virtual std::string_view Name() const = 0;

    // A fresh snapshot of the slot's card, or none when it cannot be looked up.
    std::optional<CardInfo> info() const;

protected:
    // Makes `action` what a tap on the card face does, until DetachSelfBtn.
    void AttachSelfBtn(std::function<void()> action);
    void DetachSelfBtn();

    ArmyCardStateMachine& stateMachine;
    ArmyCardSlot& slot;

private:
    engine::Subscription selfBtnAction;
};

class InitState final : public ArmyCardState {
public:
    using ArmyCardState::ArmyCardState;
    void Enter() override;
    std::string_view Name() const override { return "InitState"; }
};

class LockState final : public ArmyCardState {
public:
    using ArmyCardState::ArmyCardState;
    void Enter() override;
    void Exit() override;
    std::string_view Name() const override { return "LockState"; }
};

class WaitingForUnlockState final : public ArmyCardState {
public:
    using ArmyCardState::ArmyCardState;
    // A card at level 0 with fragments was selected.
    static inline engine::Event<int> OnSelectSomeCard;

    void Enter() override;
    void Exit() override;
    std::string_view Name() const override { return "WaitingForUnlockState"; }
};

class LevelUpState final : public ArmyCardState {
public:
    using ArmyCardState::ArmyCardState;
    void Enter() override;
    void Exit() override;
    std::string_view Name() const override { return "LevelUpState"; }
};

class UnlockedState final : public ArmyCardState {
public:
    using ArmyCardState::ArmyCardState;
    // An unlocked card was selected.
    static inline engine::Event<int> OnSelectSomeCard;

    void Enter() override;
    void Exit() override;
    std::string_view Name() const override { return "UnlockedState"; }
};

class UseState final : public ArmyCardState {
public:
    using ArmyCardState::ArmyCardState;
    void Enter() override;
    void Exit() override;
    std::string_view Name() const override { return "UseState"; }
};

class RemoveState final : public ArmyCardState {
public:
    using ArmyCardState::ArmyCardState;
    void Enter() override;
    void Exit() override;
    std::string_view Name() const override { return "RemoveState"; }
};

class WaitingForRemoveState final : public ArmyCardState {
public:
    using ArmyCardState::ArmyCardState;
    void Enter() override;
    void Exit() override;
    std::string_view Name() const override { return "WaitingForRemoveState"; }
};

}  // namespace rg
