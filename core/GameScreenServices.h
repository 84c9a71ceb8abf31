#pragma once
// The screens' view of the long-lived side of the game, as the running game answers it: the
// game manager's save record and screen registrations, the flow's sounds, the advertisement
// manager, the share card, the scene loader and the fail state. A component on the game
// manager's object; it installs itself for the screens when it is created and steps back when
// it is destroyed.

#include "engine/core/Component.h"
#include "ui/ScreenServices.h"

namespace rg {

class GameManager;

class GameScreenServices : public engine::Component, public ScreenServices {
public:
    GameSaveData* SaveData() override;
    void SaveNow() override;
    void PlayBtnClick() override;
    void PlayAddItems() override;
    void ShowAd(AdType adType) override;
    [[nodiscard]] engine::Subscription SubscribeFinishWatchAd(
        std::function<void(AdType, bool)> handler) override;
    void ShowInterAd() override;
    void ShareWXMessage() override;
    void LoadMenu() override;
    void ChangeToFailState() override;
    void RefreshMenuDisplays() override;
    void RegisterGameUI(GameUI& ui) override;
    void RegisterMenuUI(MenuUI& ui) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    GameManager* Manager() const;
    bool installed = false;
};

}  // namespace rg
