/*
 * Puts the local mini-game host through advertisements, cloud calls, sharing, vibration, hide
 * events and report lines. The fixture places the host, the platform module and the ad manager on
 * one object and steps two frames, after which the advertisements exist. A request then shows a
 * placeholder in the world, and a click or passing frames end it. The outcome reaches the tests
 * along separate ways: the reward event fills heard, the music hooks fill music, and analytics
 * lines land in the report file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Screen.h"
#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "platform/AdManager.h"
#include "platform/LocalMiniGameHost.h"
#include "platform/PlatFormModule.h"
#include "platform/RewardedVideoOverlay.h"
#include "platform/ScreenShake.h"
#include "platform/ToastMessage.h"
#include "tests/platform/PlatformTestSupport.h"

namespace {

using platformtest::Frames;
using rg::AdType;
using rg::LocalMiniGameHost;

// A manager object with the desktop host, the platform module on WX and the ad manager, after
// the SDK has answered and the advertisements exist.
class LocalMiniGameHostTest : public ::testing::Test {
protected:
    // The screen size is static state, so it is set before the managers and their overlays are
    // made.
    void SetUp() override {
        engine::Screen::width = 720;
        engine::Screen::height = 1280;
        // A one-second video keeps the frame counts short: at 60 frames a second it ends after 60.
        Make({.rewardedVideoSeconds = 1.0f});
    }
    // Kept apart from SetUp so that a derived fixture can build the same managers with other
    // settings.
    void Make(rg::LocalMiniGameHostSettings settings) {
        engine::GameObject* o = world.CreateObject("Managers");
        host = o->AddComponent<LocalMiniGameHost>(std::move(settings));
        // Takes the host's pointer, so the host has to be added first.
        o->AddComponent<rg::PlatFormModule>(rg::PlatformType::WX, host);
        ads = o->AddComponent<rg::AdManager>();
        ads->muteMusic = [this] { music.push_back("mute"); };
        ads->normalMusic = [this] { music.push_back("normal"); };
        // The event is static and outlives the fixture, so its subscription is held in a member
        // next to the data it fills.
        outcomes = rg::AdManager::OnFinishWatchAd.Subscribe(
            [this](AdType t, bool done) { heard.emplace_back(t, done); });
        Frames(world, 2);  // start, then the SDK's answer
        ASSERT_NE(ads->rewardedVideoAd, nullptr);
    }
    // Reports the reason for a missed click itself and returns the result, so a caller can stop
    // where going on makes no sense.
    bool Click(const std::string& name) {
        std::string why;
        bool clicked = engine::EventSystem::Of(world)->Click(name, &why);
        EXPECT_TRUE(clicked) << why;
        return clicked;
    }
    // Each line of the file is a JSON document of its own; a malformed one throws and fails the
    // test.
    std::vector<nlohmann::json> Reports() const {
        std::vector<nlohmann::json> out;
        for (const std::string& l : platformtest::ReadLines(host->ReportFilePath()))
            out.push_back(nlohmann::json::parse(l));
        return out;
    }

    // Declared first and so destroyed last, after the world with the host that keeps its files
    // here.
    platformtest::TempSaveFolder folder;
    engine::World world;
    LocalMiniGameHost* host = nullptr;
    rg::AdManager* ads = nullptr;
    std::vector<std::pair<AdType, bool>> heard;
    std::vector<std::string> music;
    // Declared last, so it is destroyed before heard, which its callback writes to.
    engine::Subscription outcomes;
};

TEST_F(LocalMiniGameHostTest, ClosingTheVideoEarlyGrantsNothingOnALaterFrame) {
    ads->ShowAd(AdType::Revive);
    Frames(world);
    rg::RewardedVideoOverlay* overlay = host->ActiveRewardedVideo();
    ASSERT_NE(overlay, nullptr);
    auto* countdown = overlay->gameObject().FindDescendant("Countdown")->GetComponent<engine::Text>();
    // The text says the reward comes in 1 second. One frame into a one-second video, a remainder
    // such as 0.98 must not be shown as 0.
    EXPECT_EQ(countdown->text, "1 秒后获得奖励");

    ASSERT_TRUE(Click("RewardedVideoCloseButton"));
    EXPECT_TRUE(heard.empty()) << "the close answers on a later frame";
    Frames(world);
    EXPECT_EQ(heard, (std::vector<std::pair<AdType, bool>>{{AdType::Revive, false}}));
    EXPECT_EQ(host->ActiveRewardedVideo(), nullptr);
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["event"], "watch_ad");
    EXPECT_EQ(reports[0]["data"]["isfinished"], 0);
    // The report carries the ad type as its number, 4 for Revive, and the outcome as 0 or 1;
    // renumbering the enum would change the analytics lines.
    EXPECT_EQ(reports[0]["data"]["adtype"], 4);
}

TEST_F(LocalMiniGameHostTest, WatchingToTheEndGrantsTheRewardEvenWhileTheGameIsPaused) {
    engine::Time::timeScale = 0.0f;  // the revive screen pauses the game
    ads->ShowAd(AdType::AddTiLi);
    Frames(world, 50);  // 0.83 s: still running
    EXPECT_TRUE(heard.empty());
    // 120 frames in all, or 2 s. The countdown has to run on real time, because with a time scale
    // of 0 scaled time would never reach the end.
    Frames(world, 70);  // past the end and the "reward earned" pause
    EXPECT_EQ(heard, (std::vector<std::pair<AdType, bool>>{{AdType::AddTiLi, true}}));
    EXPECT_EQ(host->ActiveRewardedVideo(), nullptr);
    EXPECT_EQ(Reports().at(0)["data"]["isfinished"], 1);
}

TEST_F(LocalMiniGameHostTest, AVanishedOverlayCountsAsClosedEarly) {
    ads->ShowAd(AdType::ReRollPower);
    Frames(world);
    // Removes the overlay without its button, as a scene change might. The host has to notice the
    // loss and answer, or the request would stay open for good.
    world.Destroy(&host->ActiveRewardedVideo()->gameObject());
    Frames(world, 3);
    EXPECT_EQ(heard, (std::vector<std::pair<AdType, bool>>{{AdType::ReRollPower, false}}));
}

// A host without advertisements to show.
class EmptyHostTest : public LocalMiniGameHostTest {
protected:
    // Replaces the base SetUp instead of extending it, so only one set of managers is made and the
    // one static reward event has a single listener here.
    void SetUp() override { Make({.adsAvailable = false}); }
};

TEST_F(EmptyHostTest, AVideoThatCannotPlayGrantsNothingAndTheRequestWaits) {
    platformtest::LogRecorder log;
    ads->ShowAd(AdType::Revive);
    Frames(world, 3);
    // A video that fails to play is not reported as closed early: no outcome is raised at all,
    // neither true nor false.
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(host->ActiveRewardedVideo(), nullptr);
    EXPECT_TRUE(log.Contains("no ad to show"));
    EXPECT_TRUE(log.Contains("the rewarded video for Revive failed"));
    EXPECT_EQ(music, (std::vector<std::string>{"mute", "normal"})) << "the music comes back";
}

TEST_F(LocalMiniGameHostTest, UnitIdentifiersMustHaveTheLocalForm) {
    platformtest::LogRecorder log;
    // Empty, no digits, 15 digits, 17 digits, two letters outside the hexadecimal range, and a
    // wrong prefix. Each is tried on all three kinds of advertisement.
    for (const char* bad : {"", "unit-", "unit-3f9a6c21d07e8b5", "unit-3f9a6c21d07e8b54a",
                            "unit-3f9a6c21d07e8bzz", "ad-3f9a6c21d07e8b54"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(host->CreateRewardedVideoAd(bad), nullptr);
        EXPECT_EQ(host->CreateInterstitialAd(bad), nullptr);
        rg::BannerAdOptions banner;
        banner.adUnitId = bad;
        EXPECT_EQ(host->CreateBannerAd(banner), nullptr);
    }
    EXPECT_TRUE(log.Contains("16 hexadecimal digits"));
    // Asking again for the same unit gives back the same object, not a second advertisement.
    EXPECT_EQ(host->CreateRewardedVideoAd("unit-3F9A6C21D07E8B54"),
              host->CreateRewardedVideoAd("unit-3F9A6C21D07E8B54"));
}

TEST_F(LocalMiniGameHostTest, BannerAndInterstitialPlaceholdersCanBeDismissed) {
    ads->ShowBannerAd();
    Frames(world);
    EXPECT_TRUE(ads->bannerAd->IsShowing());
    ASSERT_TRUE(Click("BannerAdCloseButton"));
    // The banner counts as hidden as soon as the click returns, with no frame in between.
    EXPECT_FALSE(ads->bannerAd->IsShowing());
    ads->ShowBannerAd();
    EXPECT_TRUE(ads->bannerAd->IsShowing()) << "a dismissed banner shows again on the next request";
    ads->HideBannerAd();
    EXPECT_FALSE(ads->bannerAd->IsShowing());

    ads->ShowInterAd();
    Frames(world);
    EXPECT_TRUE(ads->interstitialAd->IsShowing());
    ASSERT_TRUE(Click("InterstitialAdCloseButton"));
    // Gives the closed placeholder a frame to leave the world before Find looks for it.
    Frames(world);
    EXPECT_FALSE(ads->interstitialAd->IsShowing());
    EXPECT_EQ(engine::EventSystem::Of(world)->Find("InterstitialAd"), nullptr);
}

TEST_F(LocalMiniGameHostTest, CloudStoreRoundTripsThroughTheSaveFolder) {
    host->CloudInit("rowguard-local", true);
    std::vector<std::string> results;
    // The content is itself JSON held in a string, so its quotes are escaped; it has to come back
    // with the escapes intact. This call passes no success callback, and both calls finish at
    // once, since results is checked without stepping a frame.
    host->CallFunction({.name = "setuserdata", .data = R"({"content":"{\"gold\":7}"})"});
    host->CallFunction({.name = "getuserdata", .data = "{}", .success = [&](const std::string& r) {
                            results.push_back(r);
                        }});
    EXPECT_EQ(results, std::vector<std::string>{R"({"content":"{\"gold\":7}"})"});
    EXPECT_EQ(host->UserDataPath(), folder.dir + "wx");
    EXPECT_TRUE(std::filesystem::exists(folder.dir + "wx/cloud/userdata.json"));
}

// The player's shake setting reaches each host through its own settings: two worlds side by
// side, one with shaking turned off, each shake only its own camera.
TEST(LocalMiniGameHostShakeTest, EachWorldsHostObeysItsOwnShakeSetting) {
    engine::World worlds[2];
    engine::GameObject* cameras[2] = {};
    for (int i = 0; i < 2; ++i) {
        cameras[i] = worlds[i].CreateObject("Main Camera");
        cameras[i]->tag = "MainCamera";
        cameras[i]->AddComponent<engine::Camera>();
        rg::LocalMiniGameHostSettings settings;
        // Copies the outcome of the comparison, true for world 0 only, so the setting does not
        // depend on the loop variable after the loop.
        settings.screenShakeOn = [on = i == 0] { return on; };
        worlds[i].CreateObject("Host")->AddComponent<LocalMiniGameHost>(settings)->VibrateShort(
            {.type = "light"});
    }
    for (auto& w : worlds) Frames(w, 2);
    auto* shaken = cameras[0]->GetComponent<rg::ScreenShake>();
    ASSERT_NE(shaken, nullptr);
    EXPECT_TRUE(shaken->IsShaking());
    // With shaking off the component is not even added, so this camera has nothing that could move
    // it.
    EXPECT_EQ(cameras[1]->GetComponent<rg::ScreenShake>(), nullptr) << "shaking is off in that world";
}

TEST_F(LocalMiniGameHostTest, AppHiddenIsRaisedOncePerHide) {
    std::vector<std::string> modes;
    engine::Subscription token = host->OnHide([&](const rg::AppHideResult& r) { modes.push_back(r.mode); });
    // Losing focus raises the event with "blur", and the "hide" that follows is swallowed because
    // the app already counts as hidden. Only NotifyAppShown arms it again, so four calls give two
    // events.
    host->NotifyAppHidden("blur");
    host->NotifyAppHidden("hide");  // minimised after losing focus: the same hide
    host->NotifyAppShown();
    host->NotifyAppHidden("hide");
    EXPECT_EQ(modes, (std::vector<std::string>{"blur", "hide"}));
}

TEST_F(LocalMiniGameHostTest, VibrationShakesTheMainCameraBriefly) {
    engine::GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>();
    // A rest position away from the origin, so that returning to rest cannot be confused with a
    // reset to zero.
    cam->transform().localPosition = {4.5f, 8.0f};
    rg::PlatFormModule::VibrateShort();
    // Three frames are 0.05 s, well inside the shake of 0.15 s; with the ten below it is about
    // 0.22 s, safely past it.
    Frames(world, 3);
    auto* shake = cam->GetComponent<rg::ScreenShake>();
    ASSERT_NE(shake, nullptr);
    EXPECT_TRUE(shake->IsShaking());
    EXPECT_GT(engine::Vec2::Distance(cam->transform().localPosition, {4.5f, 8.0f}), 0.0f);
    Frames(world, 10);  // past 0.15 s
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(cam->transform().localPosition, (engine::Vec2{4.5f, 8.0f})) << "back exactly at rest";

    rg::PlatFormModule::VibrateShort();
    Frames(world, 3);
    // Moves the camera in the middle of a shake. Putting back a position saved at the start would
    // give x = 4.5, while taking away only the shake's own offset gives 5.5.
    cam->transform().localPosition += {1.0f, 0.0f};  // the camera's own movement is kept
    Frames(world, 10);
    EXPECT_NEAR(cam->transform().localPosition.x, 5.5f, 1e-5f);
    EXPECT_NEAR(cam->transform().localPosition.y, 8.0f, 1e-5f);
}

TEST_F(LocalMiniGameHostTest, SharingRecordsTheCardAndShowsAToast) {
    rg::PlatFormModule::ShareWXMessage();
    // The card is recorded within the call; only the toast needs a frame to appear.
    ASSERT_EQ(host->SharedCards().size(), 1u);
    EXPECT_EQ(host->SharedCards()[0].title, rg::PlatFormModule::Instance()->shareSettings.title);
    Frames(world);
    auto toasts = world.FindObjectsOfType<rg::ToastMessage>();
    ASSERT_EQ(toasts.size(), 1u);
    // The toast says "Shared".
    EXPECT_EQ(toasts[0]->text(), "已分享");
    Frames(world, 120);
    EXPECT_TRUE(world.FindObjectsOfType<rg::ToastMessage>().empty()) << "the toast fades away";
    EXPECT_TRUE(host->ShareFromMenu()) << "the share menu sends the registered card";
    EXPECT_EQ(host->SharedCards().size(), 2u);
}

// The reports file is the analytics lines of a mini-game run; a link or a FIFO put in its place
// is never written through nor waited on, and the refusal is logged once.
TEST_F(LocalMiniGameHostTest, ReportsAreRefusedAtALinkOrAFifo) {
    const std::string path = host->ReportFilePath();
    const std::string elsewhere = folder.dir + "elsewhere.txt";
    for (const char* kind : {"link", "fifo"}) {
        SCOPED_TRACE(kind);
        // Clears what an earlier round left; removing a path that does not exist is no error.
        std::filesystem::remove(path);
        if (std::string(kind) == "link") {
            // An empty target, so a single byte written through the link would show in its size.
            // The link goes first, and the FIFO round checks the same file again.
            std::ofstream(elsewhere) << "";
            std::filesystem::create_symlink(elsewhere, path);
        } else {
            // No reader is attached, so an ordinary blocking open for writing would hang here.
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        }
        // Made anew for each kind, so that the count of refusals starts at zero in both rounds.
        platformtest::LogRecorder log;
        host->ReportEvent("enter_game", "{}");
        // The second report is refused as well but must add no log line.
        host->ReportEvent("enter_game", "{}");
        EXPECT_EQ(std::filesystem::file_size(elsewhere), 0u) << "nothing written through the link";
        const auto refusals = std::count_if(log.lines.begin(), log.lines.end(), [&](const std::string& l) {
            return l.find("cannot append reports to " + path) != std::string::npos;
        });
        EXPECT_EQ(refusals, 1) << "logged once";
        std::filesystem::remove(path);
        // The host tries the path again on each report, so it recovers once the obstacle is gone.
        // One line in the file shows that the two refused reports were dropped, not saved up, and
        // the next round shows that a new obstacle is logged again.
        host->ReportEvent("enter_game", "{}");  // a plain file again
        EXPECT_EQ(Reports().size(), 1u);
    }
}

}  // namespace
