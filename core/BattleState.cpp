/*
 * Runs the battle phase by turning events into state changes. Enter unpauses the game, shows the
 * HUD and subscribes; the handlers then do little more than ask the owner for the next state. Exit
 * drops the subscriptions, so an event raised while another state is current does not reach these
 * handlers. The object is reused, so each visit has to subscribe afresh.
 */
#include "core/BattleState.h"

#include "core/FailState.h"
#include "core/GameManager.h"
#include "core/PauseController.h"
#include "core/PauseState.h"
#include "core/PowerUpMenuState.h"
#include "core/ReviveState.h"
#include "core/StageManager.h"
#include "core/SuccessState.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "ui/GameUI.h"

namespace rg {

void BattleState::Enter() {
    if (!owner) return;
    owner->currentGameState = CurrentGameState::Battle;
    if (owner->pauseController) owner->pauseController->UnPause();
    rg::GameUI* ui = owner->GameUI();
    if (ui) ui->Show();

    if (StageManager* stage = StageManager::Instance())
        levelUp = stage->levelSystem.LevelUpEvent.Subscribe([this](int level) { OnLevelUp(level); });
    engine::NotificationCenter& center = world().notifications();
    baseDown =
        center.AddObserver(baseDownEvent, this, [this](engine::Object*, const std::any&) { OnBaseDown(); });
    gameOver = center.AddObserver(GameOverEvent, this,
                                  [this](engine::Object*, const std::any&) { OnBlockOverFlow(); });
    allDie = center.AddObserver(enemiesAllDieEvent, this,
                                [this](engine::Object*, const std::any&) { OnSuccess(); });
    if (ui && ui->tuning.pauseBtn)
        pauseClick = ui->tuning.pauseBtn->onClick.Subscribe([this] { OnClickPause(); });

    const GameSaveData* save = owner->SavedData();
    // Without a save record the guide is skipped. The pause button locked here stays locked until
    // Exit, which also hides the guide panel.
    if (save && !save->isStageHandleInputGuideFinished) {
        if (ui && ui->tuning.NoviceGuide) {
            ui->tuning.NoviceGuide->Show();
            if (owner->links.runGuideStep) owner->links.runGuideStep(*ui->tuning.NoviceGuide, 0);
        }
        owner->isGuidingTetrisInput = true;
        if (ui && ui->tuning.pauseBtn) ui->tuning.pauseBtn->SetInteractable(false);
    }
}

void BattleState::Exit() {
    if (owner) {
        if (rg::GameUI* ui = owner->GameUI()) {
            if (ui->tuning.NoviceGuide) ui->tuning.NoviceGuide->Hide();
            if (ui->tuning.pauseBtn) ui->tuning.pauseBtn->SetInteractable(true);
        }
    }
    // Stands outside the owner check, so the observers are removed even when there is no owner.
    Unsubscribe();
}

void BattleState::Unsubscribe() {
    levelUp.Reset();
    pauseClick.Reset();
    engine::NotificationCenter& center = world().notifications();
    // Clearing each token after removal lets a second call skip it; tokens never filled, because
    // Enter returned early, are skipped too.
    for (engine::NotificationToken* token : {&baseDown, &gameOver, &allDie}) {
        if (*token) center.RemoveObserver(*token);
        *token = {};
    }
}

void BattleState::OnLevelUp(int) { owner->ChangeState<PowerUpMenuState>(); }

void BattleState::OnBaseDown() { owner->ChangeState<FailState>(); }

// isRevived is only read here: an overflow before the revive leads to the revive offer, one after
// it to the fail state.
void BattleState::OnBlockOverFlow() {
    StageManager* stage = StageManager::Instance();
    if (!stage) return;  // the stage is gone
    if (stage->isRevived)
        owner->ChangeState<FailState>();
    else
        owner->ChangeState<ReviveState>();
}

void BattleState::OnSuccess() { owner->ChangeState<SuccessState>(); }

void BattleState::OnClickPause() {
    owner->PlaySound(SoundName::BtnClick);
    owner->ChangeState<PauseState>();
}

}  // namespace rg
