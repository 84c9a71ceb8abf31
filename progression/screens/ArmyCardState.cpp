/*
 * Carries out what each card state does to its slot on entry and exit, and where a tap leads next.
 * A state reads the card afresh through info(), writes it into the slot's controls, and may
 * subscribe a tap action to SelfBtn that opens the detail panel, raises a selection event and
 * changes state, or rewrites the saved stage list. The states share one set of controls, so what
 * one leaves shown or relabelled is where the next one starts.
 */
#include "progression/screens/ArmyCardState.h"

#include <algorithm>

#include "common/ArmyLevelSystem.h"
#include "common/GameSaveData.h"
#include "config/Texts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progression/screens/ArmyCardFace.h"
#include "progression/screens/ArmyCardSlot.h"
#include "progression/screens/ArmyCardStateMachine.h"
#include "progression/screens/ArmyPanelUI.h"
#include "ui/ScreenServices.h"

namespace rg {

namespace {

// Every button of the card out of sight.
void HideAllButtons(ArmyCardSlot& slot) {
    ArmyCardSlot::SetButtonShown(slot.infoBtn, false);
    ArmyCardSlot::SetButtonShown(slot.useBtn, false);
    ArmyCardSlot::SetButtonShown(slot.removeBtn, false);
    ArmyCardSlot::SetButtonShown(slot.levelUpBtn, false);
}

// The level-up button when the card can level now (enough fragments, below the top level),
// else the info button.
void ShowLevelUpOrInfo(ArmyCardSlot& slot, const std::optional<CardInfo>& info) {
    // With 5 fragments of 5 needed, below the top level, the level-up button appears; with 4 of 5,
    // at the top level, or without a snapshot, it is the info button.
    const bool canLevel =
        info && info->currentExp >= info->expForNextLevel && info->currentLevel < ArmyLevelSystem::MaxLevel;
    // LevelUpState words this same button for unlocking, so the label is set back before the
    // button can show.
    slot.SetLevelUpLabel(/*unlock=*/false);
    ArmyCardSlot::SetButtonShown(canLevel ? slot.levelUpBtn : slot.infoBtn, true);
}

void ShowLevelText(ArmyCardSlot& slot, const std::string& text) {
    if (engine::Text* level = slot.levelText.Get()) level->SetText(text);
}

}  // namespace

std::optional<CardInfo> ArmyCardState::info() const {
    const ArmyCardManager* cards = ArmyCardManager::Instance();
    return cards ? cards->GetCardInfoByID(slot.armyID) : std::nullopt;
}

void ArmyCardState::AttachSelfBtn(std::function<void()> action) {
    if (engine::Button* face = slot.SelfBtn.Get()) selfBtnAction = face->onClick.Subscribe(std::move(action));
}

void ArmyCardState::DetachSelfBtn() { selfBtnAction.Reset(); }

void InitState::Enter() {
    slot.SetSliderShown(false);
    slot.SetLevelInfoShown(false);
    HideAllButtons(slot);
    slot.SetUnlockTextShown(false);
}

void LockState::Enter() {
    const std::optional<CardInfo> card = info();
    if (engine::Text* text = slot.unlockText.Get())
        text->SetText(cardface::UnlockText(card ? card->unlockStageIndex : 0));
    slot.SetUnlockTextShown(true);
    slot.SetBackground(false);
    AttachSelfBtn([this] { slot.ShowDetail(); });
}

// WaitingForUnlockState sets no background of its own, so a card that leaves the lock gets the
// unlocked one here.
void LockState::Exit() {
    slot.SetBackground(true);
    slot.SetUnlockTextShown(false);
    DetachSelfBtn();
}

void WaitingForUnlockState::Enter() {
    slot.SetSliderShown(true);
    slot.SetLevelInfoShown(true);
    // It still needs its unlock: the header says so, the fragment bar says it can be had.
    ShowLevelText(slot, Tr("cardface.locked"));
    if (const std::optional<CardInfo> card = info())
        slot.ShowLevelDisplay(card->currentLevel, card->currentExp, card->expForNextLevel);
    // The event goes out while this card is still in its old state. The change comes last because
    // it runs Exit, which drops the subscription this action is running from.
    AttachSelfBtn([this] {
        OnSelectSomeCard.Invoke(slot.armyID);
        stateMachine.ChangeState(&stateMachine.LevelUpState);
    });
}

// The fragment bar and level header stay on under LevelUpState, which does not touch them.
void WaitingForUnlockState::Exit() { DetachSelfBtn(); }

void LevelUpState::Enter() {
    slot.SetLevelUpLabel(/*unlock=*/true);
    ArmyCardSlot::SetButtonShown(slot.levelUpBtn, true);
}

void LevelUpState::Exit() { ArmyCardSlot::SetButtonShown(slot.levelUpBtn, false); }

void UnlockedState::Enter() {
    slot.SetSliderShown(true);
    slot.SetLevelInfoShown(true);
    if (const std::optional<CardInfo> card = info()) {
        ShowLevelText(slot, cardface::LevelText(card->currentLevel));
        slot.ShowLevelDisplay(card->currentLevel, card->currentExp, card->expForNextLevel);
    }
    slot.SetBackground(true);
    HideAllButtons(slot);
    slot.SetUnlockTextShown(false);
    // isApplying is read at the tap, not on entry, so the branch follows whether the card is on
    // stage at that moment.
    AttachSelfBtn([this] {
        OnSelectSomeCard.Invoke(slot.armyID);
        if (slot.isApplying)
            stateMachine.ChangeState(&stateMachine.RemoveState);
        else
            stateMachine.ChangeState(&stateMachine.UseState);
    });
}

void UnlockedState::Exit() {
    slot.SetSliderShown(false);
    slot.SetLevelInfoShown(false);
    DetachSelfBtn();
}

void UseState::Enter() {
    ShowLevelUpOrInfo(slot, info());
    slot.SetLevelInfoShown(true);
    ArmyCardSlot::SetButtonShown(slot.useBtn, true);
}

// Entry showed either the level-up or the info button; hiding both saves remembering which.
void UseState::Exit() {
    ArmyCardSlot::SetButtonShown(slot.useBtn, false);
    ArmyCardSlot::SetButtonShown(slot.infoBtn, false);
    ArmyCardSlot::SetButtonShown(slot.levelUpBtn, false);
    slot.SetLevelInfoShown(false);
}

void RemoveState::Enter() {
    ShowLevelUpOrInfo(slot, info());
    slot.SetLevelInfoShown(true);
    ArmyCardSlot::SetButtonShown(slot.removeBtn, true);
}

void RemoveState::Exit() {
    ArmyCardSlot::SetButtonShown(slot.levelUpBtn, false);
    slot.SetLevelInfoShown(false);
    ArmyCardSlot::SetButtonShown(slot.removeBtn, false);
}

void WaitingForRemoveState::Enter() {
    slot.SetWaitingForRemoveTween();
    AttachSelfBtn([this] {
        if (!slot.isApplying) return;
        GameSaveData* save = ScreenServices::Get().SaveData();
        ArmyPanelUI* panel = slot.ArmyPanelUI.Get();
        if (!save || !panel) return;
        std::vector<int>& onStage = save->armyOnStageIDList;
        // The waiting card joins at the end and this card then drops out: with 3 and 5 on stage, 7
        // waiting and card 5 tapped, the list becomes 3, 5, 7 and then 3, 7.
        onStage.push_back(panel->waitingForOnStageID);
        onStage.erase(std::remove(onStage.begin(), onStage.end(), slot.armyID), onStage.end());
        ScreenServices::Get().SaveNow();
        // Arranging restarts the cards' machines and so leaves this state, which is why it comes
        // last, after the new list is saved.
        panel->ArrangeCards();
    });
}

void WaitingForRemoveState::Exit() {
    slot.StopWaitingForRemoveTween();
    DetachSelfBtn();
}

}  // namespace rg
