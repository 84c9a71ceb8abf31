/*
 * Freezes the battle, mutes the music and listens to the pause panel's two buttons until `Exit`.
 * Continue switches to the battle state, while back-to-menu only opens the reminder panel and
 * leaves this state current. `Exit` does not touch the time scale, so restarting time is up to the
 * state entered next, as `MenuState::Enter` does.
 */
#include "core/PauseState.h"

#include "core/BattleState.h"
#include "core/GameManager.h"
#include "core/PauseController.h"
#include "engine/ui/Button.h"
#include "ui/GameUI.h"
#include "ui/PausePanelUI.h"
#include "ui/RemindUI.h"

namespace rg {

void PauseState::Enter() {
    if (!owner) return;
    owner->currentGameState = CurrentGameState::Pause;
    if (owner->pauseController) owner->pauseController->Pause();
    rg::GameUI* ui = owner->GameUI();
    PausePanelUI* panel = ui ? ui->tuning.pausePanelUI.Get() : nullptr;
    if (panel) panel->Show();
    if (owner->links.muteMusic) owner->links.muteMusic();
    // Time and music are already stopped by now; without a panel there are just no buttons to
    // listen to.
    if (!panel) return;
    if (panel->continueBtn)
        buttons += panel->continueBtn->onClick.Subscribe([this] { OnClickContinueBtn(); });
    if (panel->backToMenuBtn)
        buttons += panel->backToMenuBtn->onClick.Subscribe([this] { OnClickBackToMenu(); });
}

void PauseState::OnClickContinueBtn() {
    // The music is restored here and not in `Exit`, so leaving by another route does not bring it
    // back from this class.
    if (owner->links.normalMusic) owner->links.normalMusic();
    owner->PlaySound(SoundName::BtnClick);
    owner->ChangeState<BattleState>();
}

void PauseState::OnClickBackToMenu() {
    owner->PlaySound(SoundName::BtnClick);
    if (rg::GameUI* ui = owner->GameUI(); ui && ui->tuning.remindUI) ui->tuning.remindUI->Show();
}

void PauseState::Exit() {
    // The state object is reused, so subscriptions left from one visit would make each click run
    // twice on the next.
    buttons.Clear();
    if (!owner) return;
    if (rg::GameUI* ui = owner->GameUI(); ui && ui->tuning.pausePanelUI) ui->tuning.pausePanelUI->Hide();
}

}  // namespace rg
