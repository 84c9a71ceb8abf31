#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/GameUI.h"
#include "ui/PausePanelUI.h"
#include "ui/RemindUI.h"

namespace {

class BattlePanelsTest : public screentest::ScreenTest {
protected:
    BattlePanelsTest() {
        hud = rg::GameUI::Build(canvasObject);
        Frame();
        engine::Time::timeScale = 0.0f;  // the pause state has paused the game
        hud->pausePanelUI->Show();
        hud->remindUI->Show();
    }
    rg::GameUI* hud = nullptr;
};

TEST_F(BattlePanelsTest, ReminderYesLeavesOnceAndNoJustCloses) {
    EXPECT_EQ(services.Count("registerGameUI"), 1);
    // The reminder covers the pause panel: its buttons cannot be reached meanwhile.
    EXPECT_FALSE(Tap("continueBtn"));

    ASSERT_TRUE(Tap("noBtn")) << lastTapError;
    EXPECT_FALSE(hud->remindUI->IsShown());
    EXPECT_TRUE(hud->pausePanelUI->IsShown());
    EXPECT_EQ(services.calls, (std::vector<std::string>{"registerGameUI", "click"}));

    hud->remindUI->Show();
    ASSERT_TRUE(Tap("yesBtn")) << lastTapError;
    EXPECT_EQ(services.Count("loadMenu"), 1);
    EXPECT_EQ(services.Count("click"), 2);
    EXPECT_FALSE(hud->remindUI->IsShown());
    // Shown again before the menu has loaded, yes stays off: no second load.
    hud->remindUI->Show();
    EXPECT_FALSE(Tap("yesBtn"));
    EXPECT_EQ(services.Count("loadMenu"), 1);
}

TEST_F(BattlePanelsTest, SoundSwitchKeepsTheSaveRecordAndItsPicture) {
    hud->remindUI->Hide();
    rg::PausePanelUI* pause = hud->pausePanelUI.Get();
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

}  // namespace
