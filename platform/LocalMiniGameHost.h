#pragma once
// The mini-game host on a desktop, so that `--platform WX` runs every mini-game path of the
// game here. It lives as a component on an object of the manager scene for the whole run; the
// platform module, the ad manager and the save manager are handed a pointer to it.
//
// What each service does here:
//   files, cloud     forwarded to the settings' file system, by default a
//                    `LocalMiniGameFileSystem` (files under the save folder's "wx/", the two
//                    cloud functions against a local store); the browser build's keeps them in
//                    the page's storage.
//   SDK start        answers with code 0 on the next frame.
//   rewarded video   a full-window overlay with a countdown and a close button (see
//                    RewardedVideoOverlay); watched to the end closes it as finished, the close
//                    button before the end as not finished. The close handler runs on the
//                    frame after the overlay closes.
//   banner, inter.   drawn placeholders (AdPlaceholder) the player can dismiss.
//   share            logged, kept in `SharedCards()`, and a short "已分享" toast.
//   reports          one JSON line per event appended to "<save folder>/reports.jsonl":
//                    {"event": name, "time": unix milliseconds, "data": {...}}.
//   app hidden       the app calls NotifyAppHidden when the window loses focus or is
//                    minimised, NotifyAppShown when it comes back; handlers run once per hide.
//   vibration        a short shake of the main camera (ScreenShake).
//   frame rate       the app's frame cap (Time::targetFrameRate).
// Advertisement unit identifiers must be `adUnitPrefix` followed by 16 hexadecimal digits;
// others are refused (null) and logged. Overlays are root objects of the host's own scene, so
// they survive the menu and stage scenes coming and going.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "platform/LocalMiniGameFileSystem.h"
#include "platform/MiniGameHost.h"
#include "platform/NextFrameTasks.h"

namespace rg {

class AdPlaceholder;
class RewardedVideoOverlay;

struct LocalMiniGameHostSettings {
    std::string adUnitPrefix = "unit-";
    float rewardedVideoSeconds = 15.0f;  // real seconds to watch to the end
    bool adsAvailable = true;            // false: every ad show fails as "no ad to show"
    std::string reportFileName = "reports.jsonl";
    // Whether the player wants the screen to shake for a vibration (the settings'); unset: yes.
    std::function<bool()> screenShakeOn{};
    // The files and cloud the host forwards to; null: a LocalMiniGameFileSystem.
    std::shared_ptr<MiniGameFileSystem> fileSystem{};
};

class LocalMiniGameHost : public engine::Component, public MiniGameHost {
public:
    // Error codes the local advertisements report.
    static constexpr int kErrorNoAd = 1004;
    static constexpr int kErrorAlreadyShowing = 1005;

    explicit LocalMiniGameHost(LocalMiniGameHostSettings settings = {});
    ~LocalMiniGameHost() override;

    // --- files and cloud (MiniGameFileSystem) ---
    std::string UserDataPath() const override { return fileSystem->UserDataPath(); }
    void WriteFile(WriteFileOptions options) override { fileSystem->WriteFile(std::move(options)); }
    void ReadFile(ReadFileOptions options) override { fileSystem->ReadFile(std::move(options)); }
    void RenameFile(RenameFileOptions options) override { fileSystem->RenameFile(std::move(options)); }
    void CloudInit(const std::string& env, bool traceUser) override { fileSystem->CloudInit(env, traceUser); }
    void CallFunction(CallFunctionOptions options) override { fileSystem->CallFunction(std::move(options)); }

    // --- MiniGameHost ---
    void InitSdk(std::function<void(int code)> done) override;
    RewardedVideoAd* CreateRewardedVideoAd(const std::string& adUnitId) override;
    BannerAd* CreateBannerAd(const BannerAdOptions& options) override;
    InterstitialAd* CreateInterstitialAd(const std::string& adUnitId) override;
    void ShareAppMessage(const ShareCard& card) override;
    void OnShareAppMessage(std::function<ShareCard()> cardProvider) override;
    void ReportEvent(const std::string& eventName, const std::string& data) override;
    [[nodiscard]] engine::Subscription OnHide(HideHandler handler) override;
    WindowInfo GetWindowInfo() const override;
    void VibrateShort(const VibrateShortOption& option) override;
    void SetPreferredFramesPerSecond(int framesPerSecond) override;

    // --- called by the app ---
    // The window lost focus ("blur") or was minimised ("hide"); raises the hide event once
    // until NotifyAppShown. Handlers run at once.
    void NotifyAppHidden(const std::string& mode = "hide");
    void NotifyAppShown();
    // Shares the card registered for the share menu (the app's share key); false when none.
    bool ShareFromMenu();

    // --- for tools and tests ---
    const LocalMiniGameHostSettings& settings() const { return settings_; }
    const std::vector<ShareCard>& SharedCards() const { return sharedCards; }
    // The overlay of the rewarded video on screen, or null.
    RewardedVideoOverlay* ActiveRewardedVideo() const;
    std::string ReportFilePath() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    class LocalRewardedVideoAd;
    class LocalBannerAd;
    class LocalInterstitialAd;

    // Runs `task` in the host's first update of a later frame.
    void Post(std::function<void()> task) { pending.Post(std::move(task)); }
    // Empty when `adUnitId` has the local form, else why not.
    std::string CheckAdUnitId(const std::string& adUnitId) const;
    // A new root object in the host's own scene.
    engine::GameObject* CreateOverlayRoot(const std::string& name);
    void ShowToast(const std::string& text);

    LocalMiniGameHostSettings settings_;
    std::shared_ptr<MiniGameFileSystem> fileSystem;  // never null
    NextFrameTasks pending;
    std::map<std::string, std::unique_ptr<LocalRewardedVideoAd>> rewardedVideos;
    std::map<std::string, std::unique_ptr<LocalBannerAd>> banners;
    std::map<std::string, std::unique_ptr<LocalInterstitialAd>> interstitials;
    std::function<ShareCard()> shareMenuCard;
    std::vector<ShareCard> sharedCards;
    engine::Event<const AppHideResult&> hidden;
    bool isHidden = false;
    bool reportWriteWarned = false;
};

}  // namespace rg
