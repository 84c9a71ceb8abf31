#pragma once
// Everything the game asks of the mini-game platform it runs inside, on top of the file system
// and cloud functions of `MiniGameFileSystem`: the SDK start, rewarded-video, banner and
// interstitial advertisements, the share card and share dialog, analytics events, the
// app-hidden event, a short vibration and the preferred frame rate. Only the platform `WX`
// uses a host; the platform module, the ad manager and the reports reach it through the
// platform module. `LocalMiniGameHost` is the desktop implementation.
//
// Ownership and threads: the host outlives everyone who calls it (it lives with the manager
// scene for the whole run). Advertisement objects are made and owned by the host and stay
// valid as long as it does; callers keep plain pointers to them. Every handler runs on the
// main thread, on a later frame than the call that caused it unless a method says otherwise.

#include <functional>
#include <string>

#include "engine/base/Event.h"
#include "platform/MiniGameFileSystem.h"

namespace rg {

// The card a share sends: a title and a picture, named by an image id and an address.
struct ShareCard {
    std::string title;
    std::string imageUrlId;
    std::string imageUrl;
};

// A vibration request; `type` is "light", "medium" or "heavy".
struct VibrateShortOption {
    std::string type = "light";
};

// Where a banner sits, in screen points: its left and top edges, width and height.
struct BannerAdStyle {
    float left = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

struct BannerAdOptions {
    std::string adUnitId;
    int adIntervals = 30;  // seconds between banner refreshes
    BannerAdStyle style;
};

// The window the game draws in, in screen points (pixels divided by the pixel ratio).
struct WindowInfo {
    float windowWidth = 0.0f;
    float windowHeight = 0.0f;
    float pixelRatio = 1.0f;
};

// What the app-hidden event carries: why the app went to the background.
struct AppHideResult {
    std::string mode;  // "hide" (minimised, switched away) or "blur" (lost focus)
};

class MiniGameHost : public MiniGameFileSystem {
public:
    // A full-screen video the player can watch to the end for a reward. One object serves
    // every request; a close handler answers the request that set it.
    class RewardedVideoAd {
    public:
        virtual ~RewardedVideoAd() = default;
        // Starts the video. If it cannot play, the error handler runs instead of a close.
        virtual void Show() = 0;
        // Sets the one close handler, replacing any earlier one; `isEnded` tells whether the
        // video was watched to its end.
        virtual void OnClose(std::function<void(bool isEnded)> handler) = 0;
        virtual void OffClose() = 0;
        // Sets the one error handler (error code, message), replacing any earlier one.
        virtual void OnError(std::function<void(int code, const std::string& message)> handler) = 0;
        virtual bool IsShowing() const = 0;
    };

    // A strip fixed on screen; hidden until shown.
    class BannerAd {
    public:
        virtual ~BannerAd() = default;
        virtual void Show() = 0;
        virtual void Hide() = 0;
        virtual bool IsShowing() const = 0;
    };

    // A panel over the game that the player dismisses.
    class InterstitialAd {
    public:
        virtual ~InterstitialAd() = default;
        virtual void Show() = 0;
        virtual bool IsShowing() const = 0;
    };

    using HideHandler = std::function<void(const AppHideResult&)>;

    ~MiniGameHost() override = default;

    // Starts the platform's SDK; `done` gets its result code (0 is success) once it is ready.
    virtual void InitSdk(std::function<void(int code)> done) = 0;

    // Each returns the host's advertisement object, or null when it cannot be made (a bad
    // unit identifier, no advertisements on this device). Asking again with the same unit
    // identifier returns the same object.
    virtual RewardedVideoAd* CreateRewardedVideoAd(const std::string& adUnitId) = 0;
    virtual BannerAd* CreateBannerAd(const BannerAdOptions& options) = 0;
    virtual InterstitialAd* CreateInterstitialAd(const std::string& adUnitId) = 0;

    // Opens the share dialog with this card.
    virtual void ShareAppMessage(const ShareCard& card) = 0;
    // Registers the card the platform's own share menu sends; asked each time it is used.
    virtual void OnShareAppMessage(std::function<ShareCard()> cardProvider) = 0;

    // Sends one analytics event; `data` is a JSON object as text.
    virtual void ReportEvent(const std::string& eventName, const std::string& data) = 0;

    // Calls `handler` each time the app is hidden, for as long as the token is kept.
    [[nodiscard]] virtual engine::Subscription OnHide(HideHandler handler) = 0;

    virtual WindowInfo GetWindowInfo() const = 0;
    virtual void VibrateShort(const VibrateShortOption& option) = 0;
    virtual void SetPreferredFramesPerSecond(int framesPerSecond) = 0;
};

}  // namespace rg
