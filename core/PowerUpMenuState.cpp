/*
 * Stops time, draws up to three power-ups and waits for a confirmation notification or a take-all.
 * Both ways lead to `TakeAndResume`, which applies the choices and changes to the battle state; an
 * offer that cannot be shown goes there through `ResumeBattle` instead. `Exit` cleans up after
 * either route.
 */
#include "core/PowerUpMenuState.h"

#include "core/BattleState.h"
#include "core/GameManager.h"
#include "core/PauseController.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "ui/GameUI.h"

namespace rg {

void PowerUpMenuState::Enter() {
    if (!owner) return;
    owner->currentGameState = CurrentGameState::PowerUp;
    if (owner->pauseController) owner->pauseController->Pause();
    rg::GameUI* ui = owner->GameUI();
    if (ui && ui->tuning.powerUpMenu) ui->tuning.powerUpMenu->Show();
    owner->PlaySound(SoundName::ShowPowerUp);

    const GameFlowLinks& links = owner->links;
    // Without the link the offer is empty, which takes the early way out below.
    PowerUpChoices = links.getRandomPowerUp ? links.getRandomPowerUp(kChoiceCount) : std::vector<PowerUp*>{};
    // Nothing left to offer, or no menu to offer it on: the battle goes on instead of waiting
    // for a choice that can never come.
    const bool canShow = (ui && ui->tuning.powerUpMenu) || links.setPowerUpMenuData;
    if (PowerUpChoices.empty() || !canShow) {
        if (ui && ui->tuning.powerUpMenu) ui->tuning.powerUpMenu->Hide();
        resumeSequence = StartSequence(ResumeBattle());
        return;
    }
    // Cards are filled by position from the actual size of the draw, so a draw of two fills
    // indices 0 and 1 only.
    if (links.setPowerUpMenuData)
        for (std::size_t i = 0; i < PowerUpChoices.size(); ++i)
            links.setPowerUpMenuData(static_cast<int>(i), PowerUpChoices[i]);

    confirm = world().notifications().AddObserver(
        confirmSelectionEvent, this, [this](engine::Object* sender, const std::any& argument) {
            // The argument is a pointer held in a `std::any`, so two things can be wrong: another
            // type, or a null power-up. Either is logged and the offer stays open.
            PowerUp* const* chosen = engine::ArgumentAs<PowerUp*>(argument);
            if (!chosen || !*chosen) {
                engine::Log::Warn("power-ups: a confirmation came without a power-up");
                return;
            }
            OnConfirm(sender, *chosen);
        });
}

engine::Sequence PowerUpMenuState::ResumeBattle() {
    co_await engine::NextFrame();
    // The state may have changed during the frame of waiting, so the switch is made only if this
    // one is still current.
    if (owner && owner->CurrentState() == this) owner->ChangeState<BattleState>();
}

void PowerUpMenuState::OnConfirm(engine::Object*, PowerUp* powerUp) { TakeAndResume({powerUp}); }

void PowerUpMenuState::OnTakeAll(const std::vector<PowerUp*>& powerUps) { TakeAndResume(powerUps); }

void PowerUpMenuState::TakeAndResume(const std::vector<PowerUp*>& powerUps) {
    if (!owner) return;
    // Null entries are skipped, and the battle resumes even if nothing could be taken. The change
    // of state comes last, so every effect is applied before the battle state is entered.
    for (PowerUp* powerUp : powerUps)
        if (powerUp && owner->links.takePowerUp) owner->links.takePowerUp(powerUp);
    owner->ChangeState<BattleState>();
}

void PowerUpMenuState::Exit() {
    // Stops a pending resume, so it cannot act on a later visit to this same object.
    StopSequence(resumeSequence);
    // The early way out of `Enter` never registers an observer, hence the test; clearing the token
    // keeps the next `Exit` from removing it twice.
    if (confirm) world().notifications().RemoveObserver(confirm);
    confirm = {};
    if (!owner) return;
    if (rg::GameUI* ui = owner->GameUI(); ui && ui->tuning.powerUpMenu) ui->tuning.powerUpMenu->Hide();
    // Time restarts here, unlike in the pause and revive states, which leave it frozen on exit.
    if (owner->pauseController) owner->pauseController->UnPause();
}

}  // namespace rg
