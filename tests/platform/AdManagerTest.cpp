/*
 * Drives an `AdManager` inside a small world, with a `FakeHost` standing in for the platform's ad
 * service, and checks what it grants, reports and plays. A test builds the manager, runs frames so
 * that it starts, and may then answer the SDK start by calling `host.sdkReady`. Requests go in
 * through the manager's show and hide calls, and a test ends a video itself with `Finish`. Results
 * are read from the recorded outcomes, the music calls and the host's reports.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "platform/AdManager.h"
#include "platform/PlatFormModule.h"
#include "tests/platform/PlatformTestSupport.h"

namespace {

using platformtest::FakeHost;
using platformtest::Frames;
using rg::AdManager;
using rg::AdType;
using rg::PlatformType;

class AdManagerTest : public ::testing::Test {
protected:
    // Stops short of answering the SDK start: after this call no ad exists until the test calls
    // `host.sdkReady` or requests one.
    void Make(PlatformType type) {
        engine::GameObject* o = world.CreateObject("Managers");
        o->AddComponent<rg::PlatFormModule>(type, &host);
        ads = o->AddComponent<AdManager>();
        // Two different indices, so a report that swapped the current and highest stage would
        // fail.
        ads->stageIndices = [] { return rg::StageIndices{3, 7}; };
        ads->muteMusic = [this] { music.push_back("mute"); };
        ads->normalMusic = [this] { music.push_back("normal"); };
        outcomes = AdManager::OnFinishWatchAd.Subscribe(
            [this](AdType t, bool done) { heard.emplace_back(t, done); });
        Frames(world);  // Start
    }

    engine::World world;
    FakeHost host;
    // Null until `Make` runs; the video outcome test relies on this to build the manager only
    // once.
    AdManager* ads = nullptr;
    std::vector<std::pair<AdType, bool>> heard;
    std::vector<std::string> music;
    // Declared last and so destroyed first, before the `heard` list that its callback writes to.
    engine::Subscription outcomes;
};

TEST_F(AdManagerTest, OffMiniGameEveryRewardIsGrantedAtOnceWithoutReportOrAds) {
    // Each platform gets its own world, host and subscription, because `OnFinishWatchAd` is shared
    // by the whole class and not tied to one manager.
    for (PlatformType type :
         {PlatformType::Android, PlatformType::TT, PlatformType::Editor, PlatformType::DizIzaZuza}) {
        SCOPED_TRACE(std::string(rg::ToString(type)));
        engine::World fresh;
        FakeHost quiet;
        engine::GameObject* o = fresh.CreateObject("Managers");
        o->AddComponent<rg::PlatFormModule>(type, &quiet);
        auto* manager = o->AddComponent<AdManager>();
        std::vector<std::pair<AdType, bool>> got;
        auto token =
            AdManager::OnFinishWatchAd.Subscribe([&](AdType t, bool done) { got.emplace_back(t, done); });
        Frames(fresh);
        manager->ShowAd(AdType::Revive);
        EXPECT_EQ(got, (std::vector<std::pair<AdType, bool>>{{AdType::Revive, true}}));
        manager->ShowBannerAd();
        manager->ShowInterAd();
        EXPECT_FALSE(quiet.sdkReady) << "no SDK start off the mini-game";
        EXPECT_EQ(quiet.rewardedCreations, 0);
        EXPECT_FALSE(quiet.banner);
        EXPECT_FALSE(quiet.interstitial);
        EXPECT_TRUE(quiet.reports.empty());
    }
}

TEST_F(AdManagerTest, StartMakesEveryAdOnceTheSdkAnswersWhateverItsCode) {
    Make(PlatformType::WX);
    ASSERT_TRUE(host.sdkReady);
    EXPECT_EQ(ads->rewardedVideoAd, nullptr);
    // A nonzero code must still lead to all three ads being made.
    host.sdkReady(-3);
    EXPECT_NE(ads->rewardedVideoAd, nullptr);
    EXPECT_NE(ads->interstitialAd, nullptr);
    ASSERT_NE(ads->bannerAd, nullptr);
    // Across the bottom of the 400 x 800 window, 200 high, refreshed every 30 s.
    const rg::BannerAdOptions& b = host.banner->options;
    EXPECT_EQ(b.adUnitId, ads->settings.bannerAdUnitId);
    EXPECT_EQ(b.adIntervals, 30);
    EXPECT_FLOAT_EQ(b.style.height, 200);
    // 800 high less the banner's 200 puts its top at 600; the next check wants its centre at 200,
    // half of the 400 width, whatever width was chosen.
    EXPECT_FLOAT_EQ(b.style.top, 600);
    EXPECT_FLOAT_EQ(b.style.left + b.style.width / 2, 200);
}

TEST_F(AdManagerTest, VideoOutcomeIsRaisedReportedAndTheMusicComesBack) {
    struct Case {
        bool watchedToEnd;
        int isfinished;
    };
    for (Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.watchedToEnd);
        heard.clear();
        music.clear();
        host.reports.clear();
        // Only the first pass builds the manager, so the second shows that a finished request
        // leaves it ready for another.
        if (!ads) Make(PlatformType::WX);
        ads->ShowAd(AdType::AddTiLi);
        ASSERT_TRUE(host.video);
        EXPECT_TRUE(host.video->showing);
        EXPECT_EQ(music, std::vector<std::string>{"mute"});
        EXPECT_TRUE(heard.empty()) << "nothing is granted before the video closes";

        // The outcome, music and report are checked with no frame run in between, so all must
        // happen within this call.
        host.video->Finish(c.watchedToEnd);
        EXPECT_EQ(heard, (std::vector<std::pair<AdType, bool>>{{AdType::AddTiLi, c.watchedToEnd}}));
        EXPECT_EQ(music, (std::vector<std::string>{"mute", "normal"}));
        ASSERT_EQ(host.reports.size(), 1u);
        EXPECT_EQ(host.reports[0].first, "watch_ad");
        // Compared as dumped text from an ordered object, so the order of the keys matters as well
        // as their values.
        EXPECT_EQ(host.reports[0].second, nlohmann::ordered_json({{"isfinished", c.isfinished},
                                                                  {"adtype", 1},
                                                                  {"curcurrent_stage_index", 3},
                                                                  {"highest_stage_index", 7}})
                                              .dump());
    }
}

// The second request replaces the first while the video is open: one finish yields one outcome,
// for `GetAllPower`, and `ReRollPower` hears nothing.
TEST_F(AdManagerTest, OnlyTheLatestRequestIsAnswered) {
    Make(PlatformType::WX);
    ads->ShowAd(AdType::ReRollPower);
    ads->ShowAd(AdType::GetAllPower);
    host.video->Finish(true);
    EXPECT_EQ(heard, (std::vector<std::pair<AdType, bool>>{{AdType::GetAllPower, true}}));
    EXPECT_EQ(host.video->shows, 2);
}

TEST_F(AdManagerTest, AVideoThatCannotBeMadeEndsTheRequestSilently) {
    // Set before the SDK answers, so the attempt made at that point fails too.
    host.canCreateAds = false;
    Make(PlatformType::WX);
    host.sdkReady(0);
    ads->ShowAd(AdType::Revive);
    EXPECT_EQ(host.rewardedCreations, 2) << "tried at start and again for the request";
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(host.reports.empty());
    EXPECT_EQ(music, std::vector<std::string>{"mute"}) << "the music stays down like the waiting requester";
}

TEST_F(AdManagerTest, InterstitialIsOnlyMadeByTheFirstRequestWhenMissingAndBannerFollowsShowHide) {
    Make(PlatformType::WX);  // the SDK has not answered: nothing made yet
    // With no interstitial yet, this request only creates it, hence zero shows; the next request
    // shows it.
    ads->ShowInterAd();
    ASSERT_TRUE(host.interstitial);
    EXPECT_EQ(host.interstitial->shows, 0);
    ads->ShowInterAd();
    EXPECT_EQ(host.interstitial->shows, 1);

    // Hiding must not create a banner, whereas showing creates a missing one and displays it at
    // once.
    ads->HideBannerAd();  // nothing to hide yet
    EXPECT_FALSE(host.banner);
    ads->ShowBannerAd();
    ASSERT_TRUE(host.banner);
    EXPECT_TRUE(host.banner->showing);
    ads->HideBannerAd();
    EXPECT_FALSE(host.banner->showing);
}

}  // namespace
