/*
 * Freezes time, shows the revive panel and turns its two static events into a change of state:
 * revive leads back to the battle, refusal to the fail state. The subscriptions last from `Enter`
 * to `Exit`, so panel events at other times do nothing here.
 */
#include "core/ReviveState.h"

#include "core/BattleState.h"
#include "core/FailState.h"
#include "core/GameManager.h"
#include "core/PauseController.h"
#include "core/StageManager.h"
#include "engine/core/World.h"
#include "ui/GameUI.h"
#include "ui/ReviveUI.h"

namespace rg {

void ReviveState::Enter() {
    if (!owner) return;
    owner->currentGameState = CurrentGameState::Revive;
    if (owner->pauseController) owner->pauseController->Pause();
    if (rg::GameUI* ui = owner->GameUI(); ui && ui->tuning.reviveUI) ui->tuning.reviveUI->Show();
    panelEvents += ReviveUI::OnRefuseRevive.Subscribe([this] { OnRefuseRevive(); });
    panelEvents += ReviveUI::OnRevive.Subscribe([this] { OnRevive(); });
}

void ReviveState::OnRevive() {
    // Set before the change of state, so the flag is already true for code that runs as the battle
    // is entered.
    if (StageManager* stage = StageManager::Instance()) stage->isRevived = true;
    owner->ChangeState<BattleState>();
    // Posted after the change is requested, so observers are not called ahead of it.
    world().notifications().PostNotification(onReviveEvent, this);
}

void ReviveState::OnRefuseRevive() {
    owner->PlaySound(SoundName::FailSound);
    owner->ChangeState<FailState>();
}

void ReviveState::Exit() {
    // Cleared before the owner test, so the handlers go even without a manager and do not pile up
    // over repeated visits.
    panelEvents.Clear();
    if (!owner) return;
    if (rg::GameUI* ui = owner->GameUI(); ui && ui->tuning.reviveUI) ui->tuning.reviveUI->Hide();
}

}  // namespace rg
