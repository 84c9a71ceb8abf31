/*
 * Entering the menu restarts game time, subscribes to the stage selection and then refreshes the
 * displays and the guide. A request for a battle arrives in `OnStartGame`, which either stops with
 * a tip or the stamina panel, or charges stamina, saves and hands over to the level loader. `Exit`
 * drops the subscription, so requests are heard only while this state is current.
 */
#include "core/MenuState.h"

#include "config/Texts.h"
#include "core/GameManager.h"
#include "core/LevelLoader.h"
#include "core/PauseController.h"
#include "platform/AdManager.h"
#include "platform/PlatFormModule.h"
#include "progression/SaveManager.h"
#include "progression/TiLiManager.h"
#include "ui/GoldUI.h"
#include "ui/LevelSelectionScrollPage.h"
#include "ui/MenuUI.h"

namespace rg {

void MenuState::Enter() {
    if (!owner) return;
    owner->currentGameState = CurrentGameState::Menu;
    // The menu can be reached from a paused battle with the time scale at 0. The loader's cover
    // then waits 1.5 game seconds after this state is entered, so it would never lift if time
    // stayed frozen.
    if (owner->pauseController) owner->pauseController->UnPause();
    // Subscribed before the checks below, so a missing menu screen does not stop battle requests;
    // `OnStartGame` tests the save and menu again itself.
    startGame = LevelSelectionScrollPage::OnStartGameEvent.Subscribe(
        [this](int stageIndex) { OnStartGame(stageIndex); });

    GameSaveData* save = owner->SavedData();
    rg::MenuUI* menu = owner->MenuUI();
    if (!save || !menu) return;
    if (menu->playerLevelUI && owner->links.refreshPlayerLevelUI) {
        const LevelSystem& level = save->PlayerLevelSystem;
        owner->links.refreshPlayerLevelUI(*menu->playerLevelUI, level.GetCurrentLevel(),
                                          level.GetCurrentExp(), level.GetExpRequiredForNextLevel());
    }
    if (menu->goldUI) menu->goldUI->RefreshGoldText(save->currentGoldCount);

    if (save->isMenuUIGuideFinished) {
        if (menu->NoviceGuide) menu->NoviceGuide->Hide();
    } else {
        if (menu->NoviceGuide) {
            menu->NoviceGuide->Show();
            if (owner->links.runGuideStep) owner->links.runGuideStep(*menu->NoviceGuide, 0);
        }
        // Set even when there is no guide panel to show, since it follows the save record and not
        // the widget.
        owner->isGuidingMenuUI = true;
    }
}

void MenuState::Exit() { startGame.Reset(); }

void MenuState::OnStartGame(int stageIndex) {
    GameSaveData* save = owner ? owner->SavedData() : nullptr;
    if (!save) return;
    rg::MenuUI* menu = owner->MenuUI();
    // Checked before stamina, so a player with nobody on stage is not charged.
    if (save->armyOnStageIDList.empty()) {
        if (menu) menu->ShowTips(Tr("menu.tip.needSoldier"));
        return;
    }
    // On this platform a battle is free: listeners still hear the event, with a change of 0, and
    // the stamina test is skipped.
    if (PlatFormModule::CurrentPlatformType() == PlatformType::DizIzaZuza) {
        OnStartGameEvent.Invoke(0);
        if (owner->tiLiManager) owner->tiLiManager->AddTiLi(0);
    } else {
        // With a cost of 5, a player holding 5 passes and one holding 4 gets the stamina panel and
        // a banner; nothing is spent or started.
        if (save->currrentTiLi < kStaminaPerBattle) {
            if (menu && menu->addTiLiUI) menu->addTiLiUI->Show();
            if (AdManager* ads = AdManager::Instance()) ads->ShowBannerAd();
            return;
        }
        OnStartGameEvent.Invoke(-kStaminaPerBattle);
        if (owner->tiLiManager) owner->tiLiManager->AddTiLi(-kStaminaPerBattle);
    }
    // The stamina spent is on disk before the battle loads: a crash cannot hand it back.
    if (SaveManager* saver = SaveManager::Instance()) saver->Save();
    // Reached only after the stamina is charged; the state change to the battle comes later,
    // inside the transition.
    if (owner->StageLoader) owner->StageLoader->StartTransition(true, stageIndex);
}

}  // namespace rg
