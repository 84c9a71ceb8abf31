/*
 * Holds one pointer to the installed services and hands out a fallback object while it is null, so
 * callers of `Get` need no null check on the reference itself. `SaveData` can still return null
 * through it. Listeners belong to the object they subscribed on: the fallback raises its own
 * finish event, which reaches only those who subscribed while it was answering.
 */
#include "ui/ScreenServices.h"

#include <string>
#include <unordered_set>

#include "engine/base/Log.h"

namespace rg {

namespace {

// Answers while nothing is installed: does nothing, warns once per service.
class FallbackServices final : public ScreenServices {
public:
    GameSaveData* SaveData() override {
        Missing("SaveData");
        return nullptr;
    }
    void SaveNow() override { Missing("SaveNow"); }
    void PlayBtnClick() override { Missing("PlayBtnClick"); }
    void PlayAddItems() override { Missing("PlayAddItems"); }
    void ShowAd(AdType adType) override {
        Missing("ShowAd");
        // Nobody can show it: report it as not watched, so a waiting screen carries on.
        finished_.Invoke(adType, false);
    }
    engine::Subscription SubscribeFinishWatchAd(std::function<void(AdType, bool)> handler) override {
        return finished_.Subscribe(std::move(handler));
    }
    void ShowInterAd() override { Missing("ShowInterAd"); }
    void ShareWXMessage() override { Missing("ShareWXMessage"); }
    void LoadMenu() override { Missing("LoadMenu"); }
    void ChangeToFailState() override { Missing("ChangeToFailState"); }
    void RefreshMenuDisplays() override { Missing("RefreshMenuDisplays"); }
    void RegisterGameUI(GameUI&) override { Missing("RegisterGameUI"); }
    void RegisterMenuUI(MenuUI&) override { Missing("RegisterMenuUI"); }

private:
    void Missing(const char* what) {
        // `insert` reports true only for a name not yet in the set, so a second `ShowAd` logs
        // nothing but still raises the finish event.
        if (warned_.insert(what).second)
            engine::Log::Warn("screens: no screen services installed, {} skipped", what);
    }
    std::unordered_set<std::string> warned_;
    engine::Event<AdType, bool> finished_;
};

FallbackServices& Fallback() {
    // Built at the first call and kept until the program ends, so the set of names already warned
    // about survives installing and removing services.
    static FallbackServices fallback;
    return fallback;
}

ScreenServices* installed = nullptr;

}  // namespace

ScreenServices& ScreenServices::Get() { return installed ? *installed : Fallback(); }

void ScreenServices::Install(ScreenServices* services) { installed = services; }

}  // namespace rg
