/*
 * Runs the host's three advertisement objects and turns a finished rewarded video into an event, a
 * report and the return of the music. Start initialises the platform SDK and makes the objects in
 * its answer; the rewarded and banner requests also make theirs if it is still missing. Each entry
 * point asks PlatFormModule for the host again, and null means there are no advertisements here.
 * Callbacks hold a handle instead of `this`, so an answer that outlives the manager does not touch
 * it.
 */
#include "platform/AdManager.h"

#include "engine/base/Log.h"
#include "platform/PlatFormModule.h"
#include "platform/WXReport.h"

namespace rg {

void AdManager::Start() {
    MiniGameHost* host = PlatFormModule::MiniGame();
    if (!host || !IsInstance()) return;
    engine::Handle<AdManager> self(this);
    // Whatever the SDK answers, the advertisements are made: a failed start shows up as
    // advertisements that cannot be made or shown.
    host->InitSdk([self](int code) {
        AdManager* manager = self.Get();
        MiniGameHost* h = PlatFormModule::MiniGame();
        if (!manager || !h) return;
        if (code != 0) engine::Log::Warn("ads: the platform SDK started with code {}", code);
        manager->CreateRewardedVideoAd(*h);
        manager->CreateBannerAd(*h);
        manager->CreateInterstitialAd(*h);
    });
}

void AdManager::CreateRewardedVideoAd(MiniGameHost& host) {
    // A pointer that is set is kept, so the SDK answer and a later request can both come here.
    // After a null result the next call tries again.
    if (rewardedVideoAd) return;
    rewardedVideoAd = host.CreateRewardedVideoAd(settings.rewardedVideoAdUnitId);
}

void AdManager::CreateBannerAd(MiniGameHost& host) {
    if (bannerAd) return;
    // Across the bottom of the screen, centred.
    const WindowInfo window = host.GetWindowInfo();
    BannerAdOptions options;
    options.adUnitId = settings.bannerAdUnitId;
    options.adIntervals = kBannerRefreshSeconds;
    options.style.width = window.windowWidth;
    options.style.height = kBannerHeight;
    // The width equals the window's, so this comes to 0; the formula matters once the strip is
    // narrower. A 375 x 667 window gives left 0 and top 667 - 200 = 467.
    options.style.left = (window.windowWidth - options.style.width) * 0.5f;
    options.style.top = window.windowHeight - kBannerHeight;
    bannerAd = host.CreateBannerAd(options);
}

void AdManager::CreateInterstitialAd(MiniGameHost& host) {
    if (interstitialAd) return;
    interstitialAd = host.CreateInterstitialAd(settings.interstitialAdUnitId);
}

void AdManager::ShowAd(AdType adType) {
    MiniGameHost* host = PlatFormModule::MiniGame();
    if (!host) {
        // Granted before the music is muted, so there is nothing to restore, and no report is
        // sent.
        OnFinishWatchAd.Invoke(adType, true);
        return;
    }
    if (muteMusic) muteMusic();
    CreateRewardedVideoAd(*host);
    if (!rewardedVideoAd) {
        engine::Log::Warn("ads: no rewarded video for {}; the request ends here", ToString(adType));
        return;
    }
    engine::Handle<AdManager> self(this);
    // Both handlers are set before Show, so that an early close or error finds them. They capture
    // `adType` by value and answer for the request that set them.
    rewardedVideoAd->OnClose([self, adType](bool isEnded) {
        if (AdManager* manager = self.Get()) manager->VideoClosed(adType, isEnded);
    });
    // A video that cannot play never closes: the request ends without an outcome, like one
    // whose video cannot be made, but the music comes back.
    rewardedVideoAd->OnError([self, adType](int code, const std::string& message) {
        engine::Log::Warn("ads: the rewarded video for {} failed: {} ({})", ToString(adType), message, code);
        if (AdManager* manager = self.Get(); manager && manager->normalMusic) manager->normalMusic();
    });
    rewardedVideoAd->Show();
}

void AdManager::VideoClosed(AdType adType, bool isEnded) {
    // Listeners run first, so the stage numbers read next include whatever a listener changed. A
    // video closed early comes through here too, with `isEnded` false.
    OnFinishWatchAd.Invoke(adType, isEnded);
    const StageIndices stages = stageIndices ? stageIndices() : StageIndices{};
    WXReport::ReportWatchAd(adType, isEnded, stages.current, stages.highest);
    if (normalMusic) normalMusic();
}

void AdManager::ShowBannerAd() {
    MiniGameHost* host = PlatFormModule::MiniGame();
    if (!host) return;
    CreateBannerAd(*host);
    if (bannerAd) bannerAd->Show();
}

void AdManager::HideBannerAd() {
    // The host is only tested: hiding does not make a banner that does not exist.
    if (!PlatFormModule::MiniGame()) return;
    if (bannerAd) bannerAd->Hide();
}

void AdManager::ShowInterAd() {
    MiniGameHost* host = PlatFormModule::MiniGame();
    if (!host) return;
    if (interstitialAd) {
        interstitialAd->Show();
        return;
    }
    // Made now, shown from the next request on.
    CreateInterstitialAd(*host);
}

}  // namespace rg
