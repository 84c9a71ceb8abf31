#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/GameUI.h"
#include "ui/PausePanelUI.h"
#include "ui/RemindUI.h"
#include "ui/StatisticUI.h"

namespace {

class BattlePanelsTest : public screentest::ScreenTest {
protected:
    BattlePanelsTest() {
        hud = rg::GameUI::Build(canvasObject);
        Frame();
        engine::Time::timeScale = 0.0f;  // the pause state has paused the game
        hud->tuning.pausePanelUI->Show();
        hud->tuning.remindUI->Show();
    }
    rg::GameUI* hud = nullptr;
};

TEST_F(BattlePanelsTest, ReminderYesLeavesOnceAndNoJustCloses) {
    EXPECT_EQ(services.Count("registerGameUI"), 1);
    // The reminder covers the pause panel: its buttons cannot be reached meanwhile.
    EXPECT_FALSE(Tap("continueBtn"));

    ASSERT_TRUE(Tap("noBtn")) << lastTapError;
    EXPECT_FALSE(hud->tuning.remindUI->IsShown());
    EXPECT_TRUE(hud->tuning.pausePanelUI->IsShown());
    EXPECT_EQ(services.calls, (std::vector<std::string>{"registerGameUI", "click"}));

    hud->tuning.remindUI->Show();
    ASSERT_TRUE(Tap("yesBtn")) << lastTapError;
    EXPECT_EQ(services.Count("loadMenu"), 1);
    EXPECT_EQ(services.Count("click"), 2);
    EXPECT_FALSE(hud->tuning.remindUI->IsShown());
    // Shown again before the menu has loaded, yes stays off: no second load.
    hud->tuning.remindUI->Show();
    EXPECT_FALSE(Tap("yesBtn"));
    EXPECT_EQ(services.Count("loadMenu"), 1);
}

TEST_F(BattlePanelsTest, SoundSwitchKeepsTheSaveRecordAndItsPicture) {
    hud->tuning.remindUI->Hide();
    rg::PausePanelUI* pause = hud->tuning.pausePanelUI.Get();
    EXPECT_FALSE(pause->isSoundOff);
    ASSERT_TRUE(Tap("soundBtn")) << lastTapError;
    EXPECT_TRUE(services.save.isMuteSFX);
    EXPECT_EQ(pause->soundBtnImage->artId, "icon_sound_off");
    ASSERT_TRUE(Tap("soundBtn"));
    EXPECT_FALSE(services.save.isMuteSFX);
    EXPECT_EQ(pause->soundBtnImage->artId, "icon_sound_on");

    // Reopened, it reads the record again.
    pause->Hide();
    services.save.isMuteSFX = true;
    pause->Show();
    EXPECT_TRUE(pause->isSoundOff);
    EXPECT_EQ(pause->soundBtnImage->artId, "icon_sound_off");
}

// A won and a lost battle read apart at once: title, ribbon, the pictures over the title and
// the panel's tint all change, whichever came first; the texts and pay-out rows are shared.
TEST_F(BattlePanelsTest, ResultPanelWearsTheMoodOfTheBattle) {
    rg::StatisticUI* result = hud->tuning.statisticUI.Get();
    ASSERT_NE(result, nullptr);
    engine::GameObject& root = result->gameObject();
    auto shown = [&root](const char* name) {
        const engine::GameObject* o = root.FindDescendant(name);
        return o && o->activeInHierarchy();
    };
    struct Mood {
        bool won;
        const char* title;
        const char* ribbon;
    };
    engine::Color wonTint{};
    for (const Mood& m : {Mood{false, "战斗失败", "ui_ribbon_lose"}, Mood{true, "战斗胜利", "ui_ribbon_win"},
                          Mood{false, "战斗失败", "ui_ribbon_lose"}}) {
        SCOPED_TRACE(m.title);
        result->ShowResult(m.won);
        EXPECT_TRUE(result->IsShown());
        EXPECT_EQ(result->ShowsWon(), m.won);
        const engine::GameObject* title = root.FindDescendant("Title");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->GetComponent<engine::Text>()->text, m.title);
        EXPECT_EQ(root.FindDescendant("TitleRibbon")->GetComponent<engine::Image>()->artId, m.ribbon);
        EXPECT_EQ(shown("Stars"), m.won);
        EXPECT_EQ(shown("Rays"), m.won);
        EXPECT_EQ(shown("Storm"), !m.won);
        const engine::Color tint = root.FindChild("Panel")->GetComponent<engine::Image>()->color;
        if (m.won) {
            wonTint = tint;
        } else if (wonTint != engine::Color{}) {
            EXPECT_NE(tint, wonTint) << "a lost battle's panel is cooler";
        }
        EXPECT_TRUE(shown("statisticContentText"));
        EXPECT_TRUE(shown("rewardGrid"));
        result->Hide();
    }
}

}  // namespace
