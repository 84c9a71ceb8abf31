/*
 * Forwards the screens' requests to the game manager, save manager, advertisement manager and
 * platform module. No pointer to them is kept: each lookup happens at the moment of the call, so a
 * manager that is absent costs that one request and nothing more. Requests that change the flow or
 * register a screen go through `Manager()`, which logs the absence, while sounds and display
 * refreshes are skipped silently.
 */
#include "core/GameScreenServices.h"

#include "common/LevelSystem.h"
#include "core/FailState.h"
#include "core/GameManager.h"
#include "core/LevelLoader.h"
#include "engine/base/Log.h"
#include "platform/AdManager.h"
#include "platform/PlatFormModule.h"
#include "progression/SaveManager.h"
#include "ui/GoldUI.h"
#include "ui/MenuUI.h"

namespace rg {

void GameScreenServices::Awake() {
    // From here on the screens reach the game through this object, so `OnDestroy` has to take the
    // pointer back.
    ScreenServices::Install(this);
    installed = true;
}

void GameScreenServices::OnDestroy() {
    // The flag limits the reset to a component that did install itself; one destroyed before its
    // `Awake` leaves the current installation alone.
    if (installed) ScreenServices::Install(nullptr);
}

// Returns null after logging a warning, so callers still have to test the result.
GameManager* GameScreenServices::Manager() const {
    GameManager* manager = GameManager::Instance();
    if (!manager) engine::Log::Warn("screens: no game manager is running");
    return manager;
}

GameSaveData* GameScreenServices::SaveData() { return GameManager::CurrentSave(); }

void GameScreenServices::SaveNow() {
    // Without a save manager the change stays in the in-memory record only, until a later save
    // writes it.
    if (SaveManager* saver = SaveManager::Instance())
        saver->Save();
    else
        engine::Log::Warn("screens: no save manager; the purchase is saved with the next save");
}

void GameScreenServices::PlayBtnClick() {
    if (GameManager* manager = GameManager::Instance()) manager->PlaySound(SoundName::BtnClick);
}

void GameScreenServices::PlayAddItems() {
    if (GameManager* manager = GameManager::Instance()) manager->PlaySound(SoundName::AddItems);
}

void GameScreenServices::ShowAd(AdType adType) {
    if (AdManager* ads = AdManager::Instance()) {
        ads->ShowAd(adType);
        return;
    }
    // Nobody can show it: a waiting screen hears that it was not watched and carries on.
    engine::Log::Warn("screens: no advertisement manager; the video counts as not watched");
    // Raises the same static event that `SubscribeFinishWatchAd` listens to, so a handler needs no
    // separate path for a missing manager. The call comes before `ShowAd` returns, so a screen
    // must subscribe first and then ask for the video.
    AdManager::OnFinishWatchAd.Invoke(adType, false);
}

// The event is static, so subscribing works with no advertisement manager alive. The caller must
// keep the returned subscription for as long as it wants results.
engine::Subscription GameScreenServices::SubscribeFinishWatchAd(std::function<void(AdType, bool)> handler) {
    return AdManager::OnFinishWatchAd.Subscribe(std::move(handler));
}

void GameScreenServices::ShowInterAd() {
    // Unlike `ShowAd`, nothing is reported when the manager is missing.
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterAd();
}

void GameScreenServices::ShareWXMessage() { PlatFormModule::ShareWXMessage(); }

void GameScreenServices::LoadMenu() {
    GameManager* manager = Manager();
    // This only starts the loader's transition; the call returns before the menu scene is loaded.
    if (manager && manager->StageLoader) manager->StageLoader->LoadMenu();
}

void GameScreenServices::ChangeToFailState() {
    if (GameManager* manager = Manager()) manager->ChangeState<FailState>();
}

void GameScreenServices::RefreshMenuDisplays() {
    GameManager* manager = GameManager::Instance();
    GameSaveData* save = GameManager::CurrentSave();
    rg::MenuUI* menu = manager ? manager->MenuUI() : nullptr;
    // A non-null `menu` implies a non-null `manager`, which is why `manager` is used below without
    // another test.
    if (!save || !menu) return;
    if (menu->goldUI) menu->goldUI->RefreshGoldText(save->currentGoldCount);
    // The level display is drawn through a link, so both the widget and the link must be set; gold
    // above is refreshed independently of either.
    if (menu->playerLevelUI && manager->links.refreshPlayerLevelUI) {
        const LevelSystem& level = save->PlayerLevelSystem;
        manager->links.refreshPlayerLevelUI(*menu->playerLevelUI, level.GetCurrentLevel(),
                                            level.GetCurrentExp(), level.GetExpRequiredForNextLevel());
    }
}

void GameScreenServices::RegisterGameUI(GameUI& ui) {
    if (GameManager* manager = Manager()) manager->RegisterGameUI(ui);
}

void GameScreenServices::RegisterMenuUI(MenuUI& ui) {
    if (GameManager* manager = Manager()) manager->RegisterMenuUI(ui);
}

}  // namespace rg
