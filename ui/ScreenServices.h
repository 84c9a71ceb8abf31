#pragma once
// What the screens ask of the long-lived side of the game: the live save record, the sound
// effects they play, advertisements and the share card, the scene loader, the fail state, and
// the game manager's references to the battle HUD and the menu screen. The screens talk to the
// rest of the game only through this interface, so they run alike in the game, where the
// manager scene installs an implementation that forwards to the game manager, the audio
// manager, the advertisement manager and the scene loader, and in tests, which install a fake.
//
// One implementation is installed at a time (`Install`); it is not owned here and must outlive
// its installation. Until one is installed, `Get` answers with a quiet fallback: no save record,
// no sound, advertisements reported as not watched, and a warning in the log the first time
// each missing service is asked for. Main thread only.

#include <functional>

#include "engine/base/Event.h"
#include "platform/PlatformType.h"

namespace rg {

class GameSaveData;
class GameUI;
class MenuUI;

class ScreenServices {
public:
    virtual ~ScreenServices() = default;

    // The installed services, or the fallback.
    static ScreenServices& Get();
    // Makes `services` the ones `Get` answers with; null goes back to the fallback.
    static void Install(ScreenServices* services);

    // The live save record, or null before it has been loaded.
    virtual GameSaveData* SaveData() = 0;
    // Writes the live record to disk now: after every purchase or reward in the menu, so that
    // nothing the player was given is lost to a crash before the next save.
    virtual void SaveNow() = 0;

    // The button-click effect (every screen button that the game's flow does not own).
    virtual void PlayBtnClick() = 0;
    // The effect of a gained item appearing on a reward panel.
    virtual void PlayAddItems() = 0;

    // Asks for a rewarded advertisement; its outcome arrives through the finish event.
    virtual void ShowAd(AdType adType) = 0;
    // Listens to the outcome of every rewarded advertisement (adType, watched to the end).
    [[nodiscard]] virtual engine::Subscription SubscribeFinishWatchAd(
        std::function<void(AdType, bool)> handler) = 0;
    // The interstitial advertisement shown before the result panel.
    virtual void ShowInterAd() = 0;
    // Sends the share card.
    virtual void ShareWXMessage() = 0;

    // Starts the scene transition back to the menu.
    virtual void LoadMenu() = 0;
    // Ends the battle as lost (the game manager changes to its fail state).
    virtual void ChangeToFailState() = 0;
    // Refreshes the menu's gold and player-level displays after a payout, if the menu is up.
    virtual void RefreshMenuDisplays() = 0;

    // The battle HUD and the menu screen store themselves with the game manager when they start.
    virtual void RegisterGameUI(GameUI& ui) = 0;
    virtual void RegisterMenuUI(MenuUI& ui) = 0;
};

}  // namespace rg
