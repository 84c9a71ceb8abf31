// The combo banner: its text for each clear size, shown for 1.1 s of game time on a combo, and a
// newer combo taking over a banner that is still up.

#include <gtest/gtest.h>

#include "board/ComboUI.h"
#include "board/TetrisSpawner.h"
#include "engine/anim/Animator.h"
#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace rg {
namespace {

TEST(ComboUITest, MessageNamesTheClearAndItsAttackBonus) {
    EXPECT_EQ(ComboUI::ComboMessage(2), "双消<br>攻击力+6");
    EXPECT_EQ(ComboUI::ComboMessage(3), "三消<br>攻击力+9");
    EXPECT_EQ(ComboUI::ComboMessage(4), "四消<br>攻击力+12");
    EXPECT_EQ(ComboUI::ComboMessage(5), "<br>攻击力+15");
}

TEST(ComboUITest, ABannerShowsForItsTimeAndANewComboTakesItOver) {
    engine::World world;
    engine::GameObject* canvas = engine::RectTransform::CreateObject(world, "HUDCanvas");
    canvas->AddComponent<engine::Canvas>();
    ComboUI* ui = ComboUI::Build(canvas);
    ASSERT_NE(ui, nullptr);
    auto frame = [&](int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
    };
    frame(1);
    EXPECT_FALSE(ui->combo->activeSelf());

    TetrisSpawner::OnCombo.Invoke(3);
    EXPECT_TRUE(ui->combo->activeSelf());
    EXPECT_EQ(ui->comboText->text, "三消\n攻击力+9");
    frame(2);
    EXPECT_EQ(ui->comboTextAnim->currentClipName(), ComboUI::kActiveTrigger);
    frame(40);
    TetrisSpawner::OnCombo.Invoke(2);  // 0.7 s in: starts over
    EXPECT_EQ(ui->comboText->text, "双消\n攻击力+6");
    frame(60);
    EXPECT_TRUE(ui->combo->activeSelf());
    frame(10);
    EXPECT_FALSE(ui->combo->activeSelf());

    // Paused, the banner waits.
    TetrisSpawner::OnCombo.Invoke(4);
    engine::Time::timeScale = 0.0f;
    frame(120);
    EXPECT_TRUE(ui->combo->activeSelf());
    engine::Time::timeScale = 1.0f;
    frame(70);
    EXPECT_FALSE(ui->combo->activeSelf());
    EXPECT_EQ(ui->combo->transform().localScale, engine::Vec2(1.0f, 1.0f));
}

}  // namespace
}  // namespace rg
