/*
 * Services reach the host through the static `MiniGame()`, which looks up the singleton and yields
 * null off `WX`, so callers test one pointer. `Awake` sets the frame rate and `Start` registers
 * the share callback.
 */
#include "platform/PlatFormModule.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"

namespace rg {

PlatFormModule::PlatFormModule(PlatformType type, MiniGameHost* host) : platformType(type), host_(host) {}

MiniGameHost* PlatFormModule::MiniGame() {
    PlatFormModule* module = Instance();
    if (!module || module->platformType != PlatformType::WX) return nullptr;
    return module->host_;
}

PlatformType PlatFormModule::CurrentPlatformType() {
    PlatFormModule* module = Instance();
    return module ? module->platformType : PlatformType::Android;
}

void PlatFormModule::Awake() {
    Singleton::Awake();
    // A duplicate component stops here, before it can touch the frame rate.
    if (!IsInstance()) return;
    if (platformType == PlatformType::WX && !host_)
        engine::Log::Error("platform: WX needs a mini-game host; ads, sharing and reports are off");
    // `WX` without a host also takes the else branch, since `MiniGame()` is then null.
    if (MiniGameHost* h = MiniGame())
        h->SetPreferredFramesPerSecond(kFramesPerSecond);
    else
        engine::Time::targetFrameRate = kFramesPerSecond;
}

void PlatFormModule::Start() {
    MiniGameHost* h = MiniGame();
    if (!h || !IsInstance()) return;
    vibrateShortOption = VibrateShortOption{"light"};
    // The platform's own share menu sends the same card as the game's share buttons.
    engine::Handle<PlatFormModule> self(this);
    // The callback can outlive this module, so it holds a handle and a copy of the settings. While
    // the module lives, later changes to `shareSettings` still show.
    const ShareSettings fallback = shareSettings;
    h->OnShareAppMessage([self, fallback] {
        if (PlatFormModule* module = self.Get()) return module->MakeShareCard();
        return ShareCard{fallback.title, fallback.imageUrlId, fallback.imageUrl};
    });
}

ShareCard PlatFormModule::MakeShareCard() const {
    return {shareSettings.title, shareSettings.imageUrlId, shareSettings.imageUrl};
}

void PlatFormModule::VibrateShort() {
    MiniGameHost* h = MiniGame();
    if (!h) return;
    // The default covers a call made before `Start` has filled the option.
    h->VibrateShort(Instance()->vibrateShortOption.value_or(VibrateShortOption{"light"}));
}

void PlatFormModule::ShareWXMessage() {
    MiniGameHost* h = MiniGame();
    if (!h) return;
    h->ShareAppMessage(Instance()->MakeShareCard());
}

}  // namespace rg
