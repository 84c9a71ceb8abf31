#pragma once
// Requests advertisements: rewarded videos that grant something when watched to the end, the
// banner and the interstitial. The single instance lives on an object of the manager scene.
// Only a mini-game (`WX` with a host) shows advertisements; everywhere else a rewarded
// request is granted at once and the banner and interstitial calls do nothing.
//
// Every rewarded request ends in at most one `OnFinishWatchAd(adType, isFinished)`; every
// listener hears every outcome and acts only on its own type. A request whose video cannot be
// made, or cannot play, ends silently (no event), and the requester keeps waiting. Each request replaces the
// video's close handler, so only the latest request is answered.
//
// What the ad manager needs from elsewhere comes through three links set when the manager
// scene is put together (each may stay unset): the stage indices for the "watch_ad" report
// (unset reports 0, 0), and muting and restoring the music around a video.

#include <functional>
#include <string>

#include "common/Singleton.h"
#include "engine/base/Event.h"
#include "platform/MiniGameHost.h"
#include "platform/PlatformType.h"

namespace rg {

// The advertisement units: the local unit prefix and 16 hexadecimal digits each.
struct AdUnitSettings {
    std::string rewardedVideoAdUnitId = "unit-3f9a6c21d07e8b54";
    std::string bannerAdUnitId = "unit-8c1e04b7a95d2f63";
    std::string interstitialAdUnitId = "unit-b27d5e90c4a1f836";
};

// The two stage numbers the "watch_ad" report carries.
struct StageIndices {
    int current = 0;  // the stage loaded last
    int highest = 0;  // the save record's highest stage reached
};

class AdManager : public Singleton<AdManager> {
public:
    static constexpr float kBannerHeight = 200.0f;
    static constexpr int kBannerRefreshSeconds = 30;

    AdUnitSettings settings;

    // The host's advertisement objects, empty until made.
    MiniGameHost::RewardedVideoAd* rewardedVideoAd = nullptr;
    MiniGameHost::BannerAd* bannerAd = nullptr;
    MiniGameHost::InterstitialAd* interstitialAd = nullptr;

    // The outcome of every rewarded request.
    static inline engine::Event<AdType, bool> OnFinishWatchAd;

    // The links (see above).
    std::function<StageIndices()> stageIndices;
    std::function<void()> muteMusic;
    std::function<void()> normalMusic;

    // A rewarded video of this kind.
    void ShowAd(AdType adType);
    void ShowBannerAd();
    void HideBannerAd();
    void ShowInterAd();

protected:
    void Start() override;

private:
    // Each makes its advertisement through the host when it does not exist yet.
    void CreateRewardedVideoAd(MiniGameHost& host);
    void CreateBannerAd(MiniGameHost& host);
    void CreateInterstitialAd(MiniGameHost& host);
    // The video closed for the request of `adType`.
    void VideoClosed(AdType adType, bool isEnded);
};

}  // namespace rg
