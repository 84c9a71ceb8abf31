#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/ReviveUI.h"

namespace {

using rg::AdType;
using rg::ReviveUI;

class ReviveUITest : public screentest::ScreenTest {
protected:
    ReviveUITest() {
        revive = ReviveUI::Build(canvasObject);
        refused = ReviveUI::OnRefuseRevive.Subscribe([this] { ++refusals; });
        revived = ReviveUI::OnRevive.Subscribe([this] { ++revives; });
        engine::Time::timeScale = 0.0f;  // the revive state pauses the game
    }
    std::string CountText() const { return revive->countDownText->text; }

    ReviveUI* revive = nullptr;
    int refusals = 0, revives = 0;
    engine::Subscription refused, revived;
};

TEST_F(ReviveUITest, CountsDownInRealTimeWhilePausedAndFailsAtZero) {
    revive->Show();
    Frame();
    EXPECT_EQ(CountText(), " 9");
    Seconds(9.0f);  // 9 s + 1 frame gone: inside the last second
    EXPECT_EQ(CountText(), " 0");
    EXPECT_EQ(services.Count("fail"), 0);
    EXPECT_TRUE(revive->reviveBtn->interactable);

    Seconds(1.0f);
    EXPECT_EQ(services.Count("fail"), 1);
    EXPECT_FALSE(revive->reviveBtn->interactable);
    Frame(30);  // stays failed once: the state change is asked for one time
    EXPECT_EQ(services.Count("fail"), 1);
    EXPECT_EQ(revives + refusals, 0);

    // Shown again (a later overflow), the countdown starts over with both buttons usable.
    revive->Hide();
    revive->Show();
    Frame();
    EXPECT_EQ(CountText(), " 9");
    EXPECT_TRUE(revive->reviveBtn->interactable);
}

TEST_F(ReviveUITest, AdvertisementHoldsTheCountdownAndOnlyAFullViewRevives) {
    revive->Show();
    Seconds(3.0f);
    ASSERT_TRUE(Tap("reviveBtn")) << lastTapError;
    EXPECT_EQ(services.Count("ad:Revive"), 1);
    EXPECT_EQ(services.Count("click"), 1);
    const float held = revive->timer;
    Seconds(20.0f);  // a long advertisement: no time passes on the panel
    EXPECT_FLOAT_EQ(revive->timer, held);
    EXPECT_EQ(services.Count("fail"), 0);

    // The end of another kind of advertisement revives nothing (but, like every outcome, lets
    // the countdown go on).
    services.FinishAd(AdType::AddTiLi, true);
    EXPECT_EQ(revives, 0);
    ASSERT_TRUE(Tap("reviveBtn"));

    // Closed early: no revive, no failure, the countdown goes on from where it stood.
    services.FinishAd(AdType::Revive, false);
    EXPECT_EQ(revives, 0);
    Frame();
    EXPECT_LT(revive->timer, held);
    EXPECT_GT(revive->timer, held - 0.1f);
    EXPECT_EQ(CountText(), " 6");

    ASSERT_TRUE(Tap("reviveBtn"));
    services.FinishAd(AdType::Revive, true);
    EXPECT_EQ(revives, 1);
    EXPECT_EQ(refusals, 0);
}

TEST_F(ReviveUITest, WithoutAdvertisementsTheButtonRevivesAtOnceAndNoRefuses) {
    services.adsFinishAtOnce = true;
    revive->Show();
    Frame();
    ASSERT_TRUE(Tap("reviveBtn"));
    EXPECT_EQ(revives, 1);
    EXPECT_FALSE(revive->isPauseCountDown);  // the countdown was not left stuck

    ASSERT_TRUE(Tap("noBtn"));
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(services.Count("click"), 2);

    // Hidden, it no longer hears advertisement outcomes.
    revive->Hide();
    services.FinishAd(AdType::Revive, true);
    EXPECT_EQ(revives, 1);
}

TEST_F(ReviveUITest, AdMarkHiddenWhenTheSaveSaysSo) {
    services.save.isReviveCountAdded = true;
    revive->Show();
    EXPECT_FALSE(Shown(revive->reviveAdImage.Get()));
    revive->Hide();
    services.save.isReviveCountAdded = false;
    revive->Show();
    EXPECT_TRUE(Shown(revive->reviveAdImage.Get()));
}

}  // namespace
