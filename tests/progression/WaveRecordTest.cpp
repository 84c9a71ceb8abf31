/*
 * Drives a WaveRecordUI built on the test canvas against a small reward table and a faked save.
 * Init(stage) has to come first in each case: it redraws the record text, bar and both chests for
 * that stage, and the later taps act on whichever stage it drew last.
 */
#include <string>
#include <vector>

#include "config/StageRecordRewardDataSO.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/screens/RecordRewardsUI.h"
#include "progression/screens/WaveRecordUI.h"
#include "tests/ui/ScreenFixture.h"

namespace {

using rg::WaveRecordUI;

class WaveRecordTest : public screentest::ScreenTest {
protected:
    WaveRecordTest() {
        // Each row is a stage, its half-way items, then its finish items. Stage 1's finish list
        // has three items so that a preview limited to two can be told from the full list.
        data.StageRewardItemList = {{1, {{2001, 10}, {1001, 1}}, {{2001, 20}, {2002, 30}, {1002, 1}}},
                                    {3, {{2002, 5}, {2003, 2}}, {{2001, 40}, {2003, 4}}}};
        record = WaveRecordUI::Build(canvasObject, {});
        record->tuning.dataSO = &data;
        // Stage 3 is left out on purpose: a stage with no record must read as 0.
        services.save.stageHighestRecordDict = {{1, 7}, {2, 25}};
        services.save.finishRewardGotStageIndexList = {2};
        Frame();
    }
    rg::StageRecordRewardDataSO data;
    WaveRecordUI* record = nullptr;
};

TEST_F(WaveRecordTest, InitDrawsTheRecordBarAndEachChestFromTheSave) {
    struct Case {
        int stage;
        std::string text;
        float slider;
        bool halfShakes, finishShakes, finishOpen;
        int halfCount, finishCount;
    };
    // Stage 1: 7 of 10 waves fills 0.7 and passes the half mark of 5, so only the half chest
    // shakes. Stage 2: 25 of 20 is held at 1.0; its finish reward is already taken, so that chest
    // is open, still and disabled, while the half chest keeps shaking.
    for (const Case& c : std::vector<Case>{{1, "最高记录：7", 0.7f, true, false, false, 5, 10},
                                           {2, "最高记录：25", 1.0f, true, false, true, 10, 20},
                                           {3, "最高记录：0", 0.0f, false, false, false, 10, 20}}) {
        record->Init(c.stage);
        Frame();
        EXPECT_EQ(record->tuning.highestRecordText->text, c.text) << c.stage;
        EXPECT_FLOAT_EQ(record->tuning.slider->fillAmount, c.slider) << c.stage;
        EXPECT_EQ(record->tuning.halfText->text, std::to_string(c.halfCount));
        EXPECT_EQ(record->tuning.finishText->text, std::to_string(c.finishCount));
        EXPECT_EQ(record->tuning.chestHalfAnim->GetBool("isShake"), c.halfShakes) << c.stage;
        EXPECT_EQ(record->tuning.chestFinishAnim->GetBool("isShake"), c.finishShakes) << c.stage;
        EXPECT_EQ(record->tuning.finishImage->artId, c.finishOpen ? "chest_open" : "chest_closed") << c.stage;
        EXPECT_EQ(record->tuning.finishBtn->IsInteractable(), !c.finishOpen) << c.stage;
        // A shaking chest rocks its picture by the shake clip.
        Seconds(0.1f);
        // The rows share one screen, so stage 3 also proves that a chest left shaking by stage 2
        // returns to exactly zero rotation.
        EXPECT_EQ(record->tuning.halfImage->gameObject().transform().localRotation != 0.0f, c.halfShakes)
            << c.stage;
    }
}

TEST_F(WaveRecordTest, AChestNotReachedShowsItsFirstTwoItemsUntilItClosesItself) {
    record->Init(1);
    // The record of 7 is short of 10, so the tap previews the reward.
    ASSERT_TRUE(Tap("finishBtn")) << lastTapError;
    rg::RecordRewardsUI* preview = record->tuning.RecordRewardsUI.Get();
    ASSERT_TRUE(preview->IsShown());
    EXPECT_EQ(preview->Shown(), (std::vector<rg::RewardPair>{{2001, 20}, {2002, 30}}));
    Seconds(rg::RecordRewardsUI::kShowSeconds + 0.1f);
    EXPECT_FALSE(preview->IsShown());

    // A page change closes it at once; tapping it closes it too.
    ASSERT_TRUE(Tap("finishBtn")) << lastTapError;
    record->Init(3);
    EXPECT_FALSE(preview->IsShown());
    // With a record of 0 the half chest is out of reach too.
    ASSERT_TRUE(Tap("halfBtn")) << lastTapError;
    EXPECT_EQ(preview->Shown(), (std::vector<rg::RewardPair>{{2002, 5}, {2003, 2}}));
    ASSERT_TRUE(Tap("RecordRewardsUI")) << lastTapError;
    EXPECT_FALSE(preview->IsShown());
}

}  // namespace
