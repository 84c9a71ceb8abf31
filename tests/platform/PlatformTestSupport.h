/*
 * The two structs change process-wide engine state in their constructors and reset it in their
 * destructors, so a test holds them as locals or fixture members for as long as it needs them.
 * FakeHost keeps arguments, counts and callbacks in public fields: the code under test fills them
 * through the host interface, and the test then reads them or calls the stored callbacks itself.
 * Nothing in it answers on its own, so a test decides when an event happens. Frames moves a world
 * on between those steps.
 */
#pragma once
// Shared pieces of the platform tests: a private save folder, a log recorder and a mini-game
// host whose advertisements answer only when the test says so.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/TempFolder.h"
#include "engine/core/World.h"
#include "platform/MiniGameHost.h"

namespace platformtest {

// Points the persistent data path at a new empty folder for the test's lifetime.
struct TempSaveFolder {
    // Must stay above dir, whose initialiser reads it.
    engine::TempFolder folder{"platform"};
    std::string dir = folder.Slashed();
    TempSaveFolder() {
        // A constructor cannot use the fatal test macros, which return from the function, so a
        // failure is recorded and construction goes on.
        if (!folder.ok()) ADD_FAILURE() << folder.error();
        engine::Paths::SetPersistentDataPath(dir);
    }
    // The path in force before is not remembered, so a nested instance would take the outer one's
    // path away when it ends.
    ~TempSaveFolder() { engine::Paths::SetPersistentDataPath(""); }
};

// Keeps every log line written while it lives.
struct LogRecorder {
    std::vector<std::string> lines;
    LogRecorder() {
        engine::Log::SetMinimumLevel(engine::LogLevel::Debug);
        // The sink holds this object's address, so a recorder must not be copied or moved while it
        // is installed.
        engine::Log::SetSink([this](engine::LogLevel, const std::string& text) { lines.push_back(text); });
    }
    ~LogRecorder() {
        // The sink is removed before the lines member is destroyed, so no later log call can write
        // into it. The level is set to Info, whatever it was before.
        engine::Log::ResetSink();
        engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    }
    bool Contains(const std::string& part) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
};

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, the same as an
// empty file.
inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A newline at the end of the file adds no empty last entry, and a missing file gives an empty
// list.
inline std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A host that records what it is asked and lets the test close videos and answer the SDK.
class FakeHost : public rg::MiniGameHost {
public:
    struct Video : RewardedVideoAd {
        int shows = 0;
        bool showing = false;
        // Holds one handler at a time: a second OnClose replaces the first.
        std::function<void(bool)> close;
        void Show() override {
            ++shows;
            showing = true;
        }
        void OnClose(std::function<void(bool)> h) override { close = std::move(h); }
        void OffClose() override { close = nullptr; }
        void OnError(std::function<void(int, const std::string&)>) override {}
        bool IsShowing() const override { return showing; }
        // The player closes the video.
        void Finish(bool isEnded) {
            // Cleared before the handler runs, so the handler already sees the video as closed.
            showing = false;
            // Runs a copy, because the handler may call OffClose or OnClose, which would otherwise
            // destroy the function while it is running.
            if (auto h = close) h(isEnded);
        }
    };
    struct Banner : BannerAd {
        rg::BannerAdOptions options;
        bool showing = false;
        void Show() override { showing = true; }
        void Hide() override { showing = false; }
        bool IsShowing() const override { return showing; }
    };
    struct Interstitial : InterstitialAd {
        int shows = 0;
        void Show() override { ++shows; }
        bool IsShowing() const override { return false; }
    };

    // While false, the three Create calls return null, even for an advertisement made earlier.
    bool canCreateAds = true;
    std::unique_ptr<Video> video;
    std::unique_ptr<Banner> banner;
    std::unique_ptr<Interstitial> interstitial;
    int rewardedCreations = 0;
    // Empty until InitSdk is called; the test then calls it with the result code it wants.
    std::function<void(int)> sdkReady;
    std::vector<std::pair<std::string, std::string>> reports;
    std::vector<rg::ShareCard> shares;
    std::function<rg::ShareCard()> shareMenu;
    std::vector<std::string> vibrations;
    int preferredFps = 0;
    engine::Event<const rg::AppHideResult&> hide;

    std::string UserDataPath() const override { return "/nowhere"; }
    // The file and cloud calls drop their options, so neither success nor failure is ever reported
    // to the caller.
    void WriteFile(WriteFileOptions) override {}
    void ReadFile(ReadFileOptions) override {}
    void RenameFile(RenameFileOptions) override {}
    void CloudInit(const std::string&, bool) override {}
    void CallFunction(CallFunctionOptions) override {}

    void InitSdk(std::function<void(int)> done) override { sdkReady = std::move(done); }
    RewardedVideoAd* CreateRewardedVideoAd(const std::string&) override {
        // Counted before the check below, so refused attempts are included.
        ++rewardedCreations;
        if (!canCreateAds) return nullptr;
        if (!video) video = std::make_unique<Video>();
        return video.get();
    }
    BannerAd* CreateBannerAd(const rg::BannerAdOptions& options) override {
        if (!canCreateAds) return nullptr;
        // The same object is handed out each time, so earlier pointers stay valid, but its options
        // are replaced by the latest call's.
        if (!banner) banner = std::make_unique<Banner>();
        banner->options = options;
        return banner.get();
    }
    InterstitialAd* CreateInterstitialAd(const std::string&) override {
        if (!canCreateAds) return nullptr;
        if (!interstitial) interstitial = std::make_unique<Interstitial>();
        return interstitial.get();
    }
    void ShareAppMessage(const rg::ShareCard& card) override { shares.push_back(card); }
    void OnShareAppMessage(std::function<rg::ShareCard()> provider) override {
        shareMenu = std::move(provider);
    }
    void ReportEvent(const std::string& name, const std::string& data) override {
        reports.emplace_back(name, data);
    }
    // The test raises the hide event itself; the caller must keep the returned subscription to go
    // on hearing it.
    engine::Subscription OnHide(HideHandler handler) override { return hide.Subscribe(std::move(handler)); }
    rg::WindowInfo GetWindowInfo() const override { return {400, 800, 2}; }
    void VibrateShort(const rg::VibrateShortOption& option) override { vibrations.push_back(option.type); }
    void SetPreferredFramesPerSecond(int fps) override { preferredFps = fps; }
};

inline void Frames(engine::World& world, int n = 1, float seconds = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) world.Step(seconds);
}

}  // namespace platformtest
