/*
 * Provides a mini-game platform's services on the desktop: advertisements, toasts, sharing, event
 * reports, hide notices and vibration. The host keeps one advertisement object per kind and unit
 * identifier and lends out plain pointers; these objects reach back to it for settings, overlay
 * roots and posting. Answers due later go into `pending`, and each `Update` first looks for lost
 * video overlays and then runs the tasks that are due. Teardown clears that queue before the
 * advertisements let go of their overlays, so no waiting task runs against them.
 */
#include "platform/LocalMiniGameHost.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "config/Texts.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/Screen.h"
#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "platform/AdPlaceholder.h"
#include "platform/OverlayWidgets.h"
#include "platform/RewardedVideoOverlay.h"
#include "platform/ScreenShake.h"
#include "platform/ToastMessage.h"

namespace rg {

// ---- the advertisement objects ----
// Owned by the host, one per unit identifier; each keeps a handle to the overlay it shows.

// The rewarded video: shows a RewardedVideoOverlay and answers its close on a later frame.
class LocalMiniGameHost::LocalRewardedVideoAd : public MiniGameHost::RewardedVideoAd {
public:
    explicit LocalRewardedVideoAd(LocalMiniGameHost& host) : host(host) {}

    // Both refusals reach the error handler on a later frame, so a caller may set the handler
    // right after this call and still hear of them.
    void Show() override {
        if (!host.settings_.adsAvailable) return Fail(kErrorNoAd, "no ad to show");
        if (IsShowing()) return Fail(kErrorAlreadyShowing, "the video is already showing");
        engine::GameObject* root = host.CreateOverlayRoot("RewardedVideoAd");
        RewardedVideoOverlay* made = RewardedVideoOverlay::Build(*root, host.settings_.rewardedVideoSeconds);
        // The ad object belongs to the host, so a living host also means that `this` is valid;
        // once the host is gone, the overlay's answer is ignored.
        engine::Handle<LocalMiniGameHost> owner(&host);
        made->onClosed = [this, owner](bool isEnded) {
            if (owner) Closed(isEnded);
        };
        overlay = made;
        showing = true;
    }
    void OnClose(std::function<void(bool)> handler) override { closeHandler = std::move(handler); }
    void OffClose() override { closeHandler = nullptr; }
    void OnError(std::function<void(int, const std::string&)> handler) override {
        errorHandler = std::move(handler);
    }
    // Answers from the flag and not from the overlay, so a vanished overlay still counts as
    // showing until `CheckOverlay` has turned it into a close.
    bool IsShowing() const override { return showing; }

    // The overlay has closed, or vanished (then the video counts as not watched to the end).
    void Closed(bool isEnded) {
        // Cleared before the answer is posted, so the close handler can call `Show` again at once.
        // The handler is looked up when the task runs: after an `OffClose` in between, nobody is
        // called.
        showing = false;
        overlay.Reset();
        host.Post([this, isEnded] {
            // A copy: the handler may replace itself.
            if (auto handler = closeHandler) handler(isEnded);
        });
    }
    // Called every host update: a scene unload or a stray Destroy may take the overlay away.
    void CheckOverlay() {
        // The flag is set with an empty handle only if the overlay went away without calling
        // `onClosed`, because `Closed` resets both. Without this check the caller would wait for
        // its answer for good.
        if (showing && !overlay) {
            engine::Log::Warn(
                "mini-game host: the rewarded video overlay vanished; closing it as not watched");
            Closed(false);
        }
    }
    RewardedVideoOverlay* Overlay() const { return overlay.Get(); }
    // The host is going away: the overlay goes too, and nobody is answered.
    void Abandon() {
        // Detached before it is destroyed, so its end cannot post a close to a host that is
        // shutting down.
        if (RewardedVideoOverlay* o = overlay.Get()) {
            o->onClosed = nullptr;
            o->world().Destroy(&o->gameObject());
        }
        showing = false;
    }

private:
    void Fail(int code, const std::string& message) {
        engine::Log::Warn("mini-game host: rewarded video: {} ({})", message, code);
        host.Post([this, code, message] {
            if (auto handler = errorHandler) handler(code, message);
        });
    }

    LocalMiniGameHost& host;
    engine::Handle<RewardedVideoOverlay> overlay;
    std::function<void(bool)> closeHandler;
    std::function<void(int, const std::string&)> errorHandler;
    bool showing = false;
};

// The banner: one placeholder strip, made on the first show and hidden or shown after that.
class LocalMiniGameHost::LocalBannerAd : public MiniGameHost::BannerAd {
public:
    LocalBannerAd(LocalMiniGameHost& host, BannerAdOptions options)
        : host(host), options(std::move(options)) {}

    void Show() override {
        if (!host.settings_.adsAvailable) {
            engine::Log::Warn("mini-game host: banner: no ad to show ({})", kErrorNoAd);
            return;
        }
        AdPlaceholder* p = placeholder.Get();
        if (!p) {
            // The window is measured only when a strip is built; later shows turn the same strip
            // on again. If the strip was destroyed, the empty handle leads to a new one.
            const WindowInfo window = host.GetWindowInfo();
            p = AdPlaceholder::BuildBanner(*host.CreateOverlayRoot("BannerAd"), options.style,
                                           window.windowWidth, window.windowHeight);
            placeholder = p;
        }
        p->gameObject().SetActive(true);
    }
    void Hide() override {
        if (AdPlaceholder* p = placeholder.Get()) p->gameObject().SetActive(false);
    }
    bool IsShowing() const override {
        AdPlaceholder* p = placeholder.Get();
        // Destruction can still be pending while the handle finds the object, so a strip marked
        // for it does not count as showing.
        return p && p->gameObject().activeSelf() && !p->IsBeingDestroyed();
    }
    void Abandon() {
        if (AdPlaceholder* p = placeholder.Get()) p->world().Destroy(&p->gameObject());
    }

private:
    LocalMiniGameHost& host;
    BannerAdOptions options;
    engine::Handle<AdPlaceholder> placeholder;
};

// The interstitial: a new placeholder panel for each show, unless one is still up.
class LocalMiniGameHost::LocalInterstitialAd : public MiniGameHost::InterstitialAd {
public:
    explicit LocalInterstitialAd(LocalMiniGameHost& host) : host(host) {}

    void Show() override {
        if (!host.settings_.adsAvailable) {
            engine::Log::Warn("mini-game host: interstitial: no ad to show ({})", kErrorNoAd);
            return;
        }
        // A repeated call leaves the panel in place. One already on its way out does not count, so
        // a new panel can follow it at once.
        if (IsShowing()) return;
        placeholder = AdPlaceholder::BuildInterstitial(*host.CreateOverlayRoot("InterstitialAd"));
    }
    bool IsShowing() const override {
        AdPlaceholder* p = placeholder.Get();
        return p && !p->IsBeingDestroyed();
    }
    void Abandon() {
        if (AdPlaceholder* p = placeholder.Get()) p->world().Destroy(&p->gameObject());
    }

private:
    LocalMiniGameHost& host;
    engine::Handle<AdPlaceholder> placeholder;
};

// ---- the host ----

LocalMiniGameHost::LocalMiniGameHost(LocalMiniGameHostSettings settings)
    : settings_(std::move(settings)),
      fileSystem(settings_.fileSystem ? settings_.fileSystem : std::make_shared<LocalMiniGameFileSystem>()) {}

// Defined here because the maps hold the advertisement classes through unique_ptr, and destroying
// those needs the complete classes, which this file defines.
LocalMiniGameHost::~LocalMiniGameHost() = default;

void LocalMiniGameHost::Update() {
    // This only posts closes and calls no close handler, so nothing such a handler does can change
    // the map while it is being walked.
    for (auto& [id, ad] : rewardedVideos) ad->CheckOverlay();
    // Only tasks from earlier frames; the ones these post wait for the next frame.
    pending.RunDue();
}

void LocalMiniGameHost::OnDestroy() {
    pending.Clear();
    for (auto& [id, ad] : rewardedVideos) ad->Abandon();
    for (auto& [id, ad] : banners) ad->Abandon();
    for (auto& [id, ad] : interstitials) ad->Abandon();
}

void LocalMiniGameHost::InitSdk(std::function<void(int code)> done) {
    if (done) Post([done = std::move(done)] { done(0); });
}

std::string LocalMiniGameHost::CheckAdUnitId(const std::string& adUnitId) const {
    const std::string& prefix = settings_.adUnitPrefix;
    // The length is tested first, which keeps the iterator offset inside the text. With a
    // five-character prefix the identifier must have 5 + 16 = 21 characters. Digits may be upper
    // or lower case, and the unsigned char keeps isxdigit within its defined range.
    const bool hexTail = adUnitId.size() == prefix.size() + 16 &&
                         adUnitId.compare(0, prefix.size(), prefix) == 0 &&
                         std::all_of(adUnitId.begin() + static_cast<std::ptrdiff_t>(prefix.size()),
                                     adUnitId.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
    if (hexTail) return {};
    return fmt::format("'{}' is not an advertisement unit (expected '{}' and 16 hexadecimal digits)",
                       adUnitId, prefix);
}

MiniGameHost::RewardedVideoAd* LocalMiniGameHost::CreateRewardedVideoAd(const std::string& adUnitId) {
    if (std::string problem = CheckAdUnitId(adUnitId); !problem.empty()) {
        engine::Log::Warn("mini-game host: cannot create the rewarded video: {}", problem);
        return nullptr;
    }
    // The lookup inserts an empty pointer for a new identifier and the next line fills it. Asking
    // again returns the same object with its handlers still set; the host keeps ownership, so
    // callers must not delete it.
    auto& ad = rewardedVideos[adUnitId];
    if (!ad) ad = std::make_unique<LocalRewardedVideoAd>(*this);
    return ad.get();
}

MiniGameHost::BannerAd* LocalMiniGameHost::CreateBannerAd(const BannerAdOptions& options) {
    if (std::string problem = CheckAdUnitId(options.adUnitId); !problem.empty()) {
        engine::Log::Warn("mini-game host: cannot create the banner: {}", problem);
        return nullptr;
    }
    auto& ad = banners[options.adUnitId];
    // The options count only at the first call for an identifier; a later call with another style
    // gets the existing banner unchanged.
    if (!ad) ad = std::make_unique<LocalBannerAd>(*this, options);
    return ad.get();
}

MiniGameHost::InterstitialAd* LocalMiniGameHost::CreateInterstitialAd(const std::string& adUnitId) {
    if (std::string problem = CheckAdUnitId(adUnitId); !problem.empty()) {
        engine::Log::Warn("mini-game host: cannot create the interstitial: {}", problem);
        return nullptr;
    }
    auto& ad = interstitials[adUnitId];
    if (!ad) ad = std::make_unique<LocalInterstitialAd>(*this);
    return ad.get();
}

RewardedVideoOverlay* LocalMiniGameHost::ActiveRewardedVideo() const {
    for (const auto& [id, ad] : rewardedVideos)
        if (RewardedVideoOverlay* o = ad->Overlay()) return o;
    return nullptr;
}

engine::GameObject* LocalMiniGameHost::CreateOverlayRoot(const std::string& name) {
    // Made in the host's scene (the manager scene), which outlives the content scenes.
    return OverlayWidgets::MakeRootBeside(gameObject(), name);
}

void LocalMiniGameHost::ShowToast(const std::string& text) {
    ToastMessage::Build(*CreateOverlayRoot("Toast"), text);
}

void LocalMiniGameHost::ShareAppMessage(const ShareCard& card) {
    engine::Log::Info("mini-game host: shared the card \"{}\" (image id {}, image {})", card.title,
                      card.imageUrlId, card.imageUrl);
    sharedCards.push_back(card);
    ShowToast(Tr("share.done"));
}

void LocalMiniGameHost::OnShareAppMessage(std::function<ShareCard()> cardProvider) {
    shareMenuCard = std::move(cardProvider);
}

bool LocalMiniGameHost::ShareFromMenu() {
    // False means that no provider was set. Otherwise the provider is asked anew for each share,
    // so the card can follow the state of the game.
    if (!shareMenuCard) return false;
    ShareAppMessage(shareMenuCard());
    return true;
}

namespace {

// Appends `text` to the plain file at `path`, creating it. A link, a FIFO or a device there is
// refused without writing through it or waiting on it.
bool AppendLine(const std::string& path, const std::string& text, std::string& why) {
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = errno == ELOOP ? "it is a symbolic link; only a plain file is written" : std::strerror(errno);
        return false;
    }
    struct stat info {};
    // Checked on the open descriptor, so the answer concerns the very file that is written.
    // O_NOFOLLOW has refused links by then; this turns away devices, and a FIFO that has a reader.
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (!ok) why = "not a plain file";
    for (std::size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = std::strerror(errno);
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return ok;
}

}  // namespace

std::string LocalMiniGameHost::ReportFilePath() const {
    return engine::Paths::PersistentDataPath() + settings_.reportFileName;
}

void LocalMiniGameHost::ReportEvent(const std::string& eventName, const std::string& data) {
    nlohmann::ordered_json fields =
        engine::JsonText::Parse<nlohmann::ordered_json>(data).value_or(nlohmann::ordered_json());
    // Text that does not parse becomes a JSON null, so it fails the object test together with
    // numbers, strings and arrays.
    if (eventName.empty() || !fields.is_object()) {
        engine::Log::Warn("mini-game host: report '{}' dropped: it needs a name and a JSON object, got {}",
                          eventName, data);
        return;
    }
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    nlohmann::ordered_json line;
    // The ordered JSON type keeps event, time and data in this order. Dumping without indentation
    // escapes line breaks inside strings, so each report takes exactly one line of the file.
    line["event"] = eventName;
    line["time"] = now.count();
    line["data"] = std::move(fields);

    const std::string path = ReportFilePath();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string why;
    if (!AppendLine(path, line.dump() + "\n", why)) {
        // Once per run: a full disk would otherwise repeat this on every report.
        if (!reportWriteWarned)
            engine::Log::Warn("mini-game host: cannot append reports to {}: {}", path, why);
        reportWriteWarned = true;
        return;
    }
    // A successful append arms the warning again, so each new streak of failures is logged once.
    reportWriteWarned = false;
}

engine::Subscription LocalMiniGameHost::OnHide(HideHandler handler) {
    return hidden.Subscribe(std::move(handler));
}

void LocalMiniGameHost::NotifyAppHidden(const std::string& mode) {
    // Repeated notices are dropped until `NotifyAppShown`. The flag is set before the handlers
    // run, so a handler that causes another notice does not start a second round.
    if (isHidden) return;
    isHidden = true;
    hidden.Invoke(AppHideResult{mode});
}

void LocalMiniGameHost::NotifyAppShown() { isHidden = false; }

WindowInfo LocalMiniGameHost::GetWindowInfo() const {
    // A ratio of zero or below counts as 1, which avoids dividing by zero. At 1170 x 2532 pixels
    // and a ratio of 3, the window is 390 x 844.
    const float ratio = engine::Screen::pixelRatio > 0 ? engine::Screen::pixelRatio : 1.0f;
    return {static_cast<float>(engine::Screen::width) / ratio,
            static_cast<float>(engine::Screen::height) / ratio, ratio};
}

void LocalMiniGameHost::VibrateShort(const VibrateShortOption& option) {
    float strength = 1.0f;
    if (option.type == "medium")
        strength = 1.5f;
    else if (option.type == "heavy")
        strength = 2.0f;
    else if (option.type != "light")
        engine::Log::Warn("mini-game host: unknown vibration type '{}'; using a light one", option.type);
    // An unset switch counts as on. The type is examined before this, so an unknown one is logged
    // even when shaking is turned off.
    if (settings_.screenShakeOn && !settings_.screenShakeOn()) return;
    if (!ScreenShake::ShakeMainCamera(world(), strength))
        engine::Log::Debug("mini-game host: no main camera to shake");
}

void LocalMiniGameHost::SetPreferredFramesPerSecond(int framesPerSecond) {
    // Both ends are allowed: 1 and 240 are taken, while 0 and 241 leave the current rate in place.
    if (framesPerSecond < 1 || framesPerSecond > 240) {
        engine::Log::Warn("mini-game host: {} frames per second is out of range (1 to 240); kept {}",
                          framesPerSecond, engine::Time::targetFrameRate);
        return;
    }
    engine::Time::targetFrameRate = framesPerSecond;
}

}  // namespace rg
