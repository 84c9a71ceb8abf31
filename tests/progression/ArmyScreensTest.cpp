/*
 * Drives a card's detail panel and the level-up panel on top of it, then reads back the texts, the
 * save record and the counts of service calls. A test first writes card levels, fragments and gold
 * into the record, then opens the menu, because the panels draw from what is there when they are
 * shown. Purchases go through taps on named buttons, so a covered or hidden button fails the test.
 * The table tests keep one menu for all their cases, so each case has to set its own card and gold
 * again.
 */
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/ModalPanel.h"
#include "progression/screens/ArmyCardDetailSlot.h"
#include "tests/progression/ArmyMenuFixture.h"
#include "ui/UiBuilders.h"

namespace {

using armytest::ArmyMenuTest;

class ArmyDetailTest : public ArmyMenuTest {
protected:
    // Opens the menu and the detail panel of card 1002 at `level` with `fragments` and `gold`.
    void OpenDetail(int level, int fragments, int gold) {
        SetCard(1002, level, fragments);
        services.save.currentGoldCount = gold;
        OpenMenu();
        rg::ArmyCardManager::Instance()->ShowDetail(1002);
        Frame();
        // A failed ASSERT in a helper only leaves the helper: the calling test runs on and reports
        // its own failures as well.
        ASSERT_TRUE(detail->IsShown());
    }
    // The fragment counts the level-up panel shows, frame by frame until it closes (at most
    // `seconds`), repeats dropped; `frames` gets the frame of each first showing and then the
    // frame it closed on.
    std::vector<std::string> CountShown(float seconds, std::vector<int>& frames) {
        std::vector<std::string> shown;
        int frame = 0;
        // The text is read before the frame is stepped, so frame 0 is what the panel shows
        // straight after the tap. The limit keeps a panel that never closes from hanging the test:
        // 6 seconds end the loop at frame 360.
        for (; frame < static_cast<int>(seconds * 60.0f) && levelUp->IsShown(); ++frame) {
            const std::string& text = levelUp->expText->text;
            // Only neighbouring repeats are dropped, so a count that went back to an earlier value
            // would be listed again.
            if (shown.empty() || shown.back() != text) {
                shown.push_back(text);
                frames.push_back(frame);
            }
            Frame();
        }
        // Makes `frames` one entry longer than `shown`.
        frames.push_back(frame);
        return shown;
    }
};

// The third case lacks both fragments and gold and expects the fragment tip, which pins the order
// of the two checks. The price turns red whenever gold is short, even if fragments are what stops
// the purchase.
TEST_F(ArmyDetailTest, BuyingALevelChecksFragmentsThenGold) {
    struct Case {
        int level, fragments, gold;
        int levelAfter, fragmentsAfter, goldAfter;
        const char* tip;
        const char* price;  // as the button shows it
    };
    // First row: level 2 needs 5 fragments and 900 gold, has exactly that, and ends at level 3
    // with nothing left. The fourth row is one gold short of 400 and must change nothing.
    const Case cases[] = {
        {2, 5, 900, 3, 0, 0, "", "900"},
        {1, 2, 1000, 1, 2, 1000, "碎片不足，无法升级", "400"},
        {1, 2, 10, 1, 2, 10, "碎片不足，无法升级", "<color=red>400"},
        {1, 3, 399, 1, 3, 399, "金币不足，无法升级", "<color=red>400"},
        {0, 1, 100, 1, 0, 0, "", "100"},
        {9, 155, 10000, 10, 0, 0, "", "10000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.fragments) +
                     " fragments, " + std::to_string(c.gold) + " gold");
        SetCard(1002, c.level, c.fragments);
        services.save.currentGoldCount = c.gold;
        if (!menu) OpenMenu();
        rg::ArmyCardManager::Instance()->ShowDetail(1002);
        // Read before the tap, since a purchase redraws the panel with the price of the following
        // level.
        EXPECT_EQ(detail->goldCountNeedText->text, c.price);
        ASSERT_TRUE(Tap("ArmyDetail/levelUpBtn")) << lastTapError;
        EXPECT_EQ(Card(1002).GetCurrentLevel(), c.levelAfter);
        EXPECT_EQ(Card(1002).GetCurrentExp(), c.fragmentsAfter);
        EXPECT_EQ(services.save.currentGoldCount, c.goldAfter);
        EXPECT_EQ(Tip(), c.tip);
        const bool bought = c.levelAfter > c.level;
        EXPECT_EQ(levelUp->IsShown(), bought);
        EXPECT_EQ(services.Count("refreshMenu"), bought ? 1 : 0);
        EXPECT_EQ(services.Count("save"), bought ? 1 : 0) << "a purchase is saved at once, a refusal never";
        EXPECT_EQ(detail->currentLevel, c.levelAfter) << "the panel is redrawn after a purchase";
        // The next case on the same menu.
        levelUp->Hide();
        // A refusal can follow a purchase and the other way round, so a panel or tip left open, or
        // calls left in the list, would be counted for the wrong case.
        menu->tipsUI->Hide();
        services.calls.clear();
    }
}

TEST_F(ArmyDetailTest, TheTopLevelHidesTheButtonAndALockedCardSaysWhereItIsUnlocked) {
    // Starts one level below the top, so the hidden button and the full-level text must come from
    // the redraw after the purchase, not from opening the panel.
    OpenDetail(9, 155, 10000);
    ASSERT_TRUE(Tap("ArmyDetail/levelUpBtn"));
    EXPECT_FALSE(ButtonShown(detail->levelUpBtn));
    EXPECT_FALSE(Shown(&detail->unlockDescriptionText->gameObject()));
    EXPECT_EQ(detail->Card->expText->text, "已满级");
    EXPECT_EQ(detail->Card->levelText->text, "等级10");
    EXPECT_EQ(detail->ConsoleState()["levelUpShown"], false);

    // Shown over the open panel without closing it: what the top-level card hid, such as the
    // unlock line, has to come back for a locked card.
    rg::ArmyCardManager::Instance()->ShowDetail(1004);
    EXPECT_EQ(detail->armyID, 1004);
    EXPECT_FALSE(ButtonShown(detail->levelUpBtn));
    EXPECT_TRUE(Shown(&detail->unlockDescriptionText->gameObject()));
    EXPECT_EQ(detail->unlockDescriptionText->text,
              "通过第" + std::to_string(Data().FindArmyData(1004)->unlockStageIndex) + "关解锁");
    EXPECT_EQ(detail->Card->levelText->text, "未解锁");
    EXPECT_EQ(detail->Card->expText->text, "0/1");
    EXPECT_EQ(detail->Card->bgImage->artId, "card_bg_locked");
}

TEST_F(ArmyDetailTest, RowsOfLevelsNotReachedAreGreyAndTheStrengthLineAddsTheLevelBonus) {
    SetCard(1001, 5, 0);
    OpenMenu();
    rg::ArmyCardManager::Instance()->ShowDetail(1001);
    const rg::ArmyDataSO& pawn = *Data().FindArmyData(1001);
    EXPECT_EQ(detail->armyNameText->text, pawn.armyName);
    EXPECT_EQ(detail->decriptionText->text, pawn.description);
    // The line is built from health: the base amount plus the level times the flat bonus, here 5
    // times.
    EXPECT_EQ(detail->attackPowerText->text, std::to_string(pawn.baseHealthAmount) + " + <color=yellow>" +
                                                 std::to_string(5 * pawn.healthFlatBonus));
    ASSERT_EQ(pawn.levelDescriptionList.size(), 5u);
    for (std::size_t i = 0; i < pawn.levelDescriptionList.size(); ++i) {
        const auto& entry = pawn.levelDescriptionList[i];
        const auto& row = detail->specialDetailsList[i];
        SCOPED_TRACE(entry.level);
        // A row whose level equals the card's counts as reached and stays plain. The colour tag is
        // expected without a closing tag.
        const std::string grey = entry.level > 5 ? "<color=grey>" : "";
        EXPECT_EQ(row.levelText->text, grey + "Lv" + std::to_string(entry.level));
        EXPECT_EQ(row.specialDescriptionText->text, grey + entry.description);
    }
}

// What the level-up panel counts: the card as it was for a second, then the fragments left.
TEST_F(ArmyDetailTest, TheLevelUpCountsTheFragmentsLeftInGameTime) {
    struct Case {
        int fragments;
        std::vector<std::string> shown;
        std::vector<int> frames;  // of each showing, then of the closing (a second after the end)
    };
    // With 8 fragments, 5 are paid and 3 are left. The old count stands for 60 frames, then 1, 2
    // and 3 take frames 60, 61 and 62, the count ends at 63 and the panel closes 60 frames later,
    // at 123. With 6, the single step lasts 120 frames: 60 + 120 + 60 = 240.
    const Case cases[] = {
        {5, {"5/5", "0/7"}, {0, 60, 120}},                        // nothing left: the bar empties
        {8, {"8/5", "1/7", "2/7", "3/7"}, {0, 60, 61, 62, 123}},  // a step a frame
        {6, {"6/5", "1/7"}, {0, 60, 240}},                        // one fragment: two seconds on it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fragments);
        SetCard(1002, 2, c.fragments);
        services.save.currentGoldCount = 900;
        if (!menu) OpenMenu();
        rg::ArmyCardManager::Instance()->ShowDetail(1002);
        ASSERT_TRUE(Tap("ArmyDetail/levelUpBtn")) << lastTapError;
        ASSERT_TRUE(levelUp->IsShown());
        // The new level is shown at once, while the fragment text still holds the count from
        // before the purchase.
        EXPECT_EQ(levelUp->levelText->text, "等级3");
        std::vector<int> frames;
        // This call fills `frames`, so it has to come before the comparison of the frames.
        EXPECT_EQ(CountShown(6.0f, frames), c.shown);
        EXPECT_EQ(frames, c.frames);
        EXPECT_FALSE(levelUp->IsShown()) << "it closes by itself after the count";
        EXPECT_TRUE(detail->IsShown());
        EXPECT_EQ(detail->Card->levelText->text, "等级3");
        EXPECT_EQ(Card(1002).GetCurrentExp(), c.fragments - 5);
    }
}

TEST_F(ArmyDetailTest, ATapAnywhereClosesTheLevelUpPanelAtOnce) {
    OpenDetail(0, 1, 100);
    ASSERT_TRUE(Tap("ArmyDetail/levelUpBtn"));
    // Ten frames are well inside the first second, so the tap lands while the count is still
    // playing.
    Frame(10);
    ASSERT_TRUE(levelUp->IsPlaying());
    ASSERT_TRUE(Tap("ArmyCardLevelUpUI/closeBtn")) << lastTapError;
    EXPECT_FALSE(levelUp->IsShown());
    EXPECT_TRUE(detail->IsShown());
    EXPECT_EQ(rg::ui::ButtonLabel(*detail->levelUpBtn)->text, "升级")
        << "a card at level 1 is levelled, not unlocked";
}

TEST_F(ArmyDetailTest, ClosingByTheButtonOrBesideTheSheetRedrawsThePanelAndTheStrip) {
    SetCard(1002, 0, 1);
    OpenArmy();
    MustTap("ArmyCardSlot_1002/SelfBtn");
    // The slot's button of this name only opens the detail panel; the one inside the panel buys.
    MustTap("ArmyCardSlot_1002/levelUpBtn");
    MustTap("ArmyDetail/levelUpBtn");
    MustTap("ArmyCardLevelUpUI/closeBtn");
    int closes = 0;
    // The handler writes to `closes` by reference, so the counter is declared first and outlives
    // the token. Subscribing after the purchase counts only the closings below.
    engine::Subscription token = rg::ArmyDetail::OnCloseArmyDetailPanel.Subscribe([&closes] { ++closes; });
    MustTap("ArmyDetail/closeBtn");
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(detail->IsShown());
    EXPECT_EQ(StateOf(1002), "UnlockedState") << "the panel rearranged its cards";
    EXPECT_EQ(Slot(1002)->levelText->text, "等级1");

    // Put on stage, then seen from the battle tab's strip.
    MustTap("ArmyCardSlot_1002/SelfBtn");
    MustTap("ArmyCardSlot_1002/useBtn");
    MustTap("TabButton1");
    Frame();
    ASSERT_EQ(strip->slotsList.size(), 2u);
    EXPECT_EQ(strip->slotsList[0]->gameObject().name, "1001");
    EXPECT_EQ(strip->slotsList[1]->gameObject().name, "1002");
    MustTap("BattleCardPanel/1002");
    EXPECT_TRUE(detail->IsShown());
    EXPECT_EQ(detail->armyID, 1002);

    // A tap on the dim beside the sheet closes it like the button.
    services.save.armyOnStageIDList = {1002};
    world.input().FeedPointerDown(0, {12.0f, 12.0f}, true);
    world.input().FeedPointerUp(0, {12.0f, 12.0f});
    Frame(2);
    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(detail->IsShown());
    Frame();
    // The record was cut to one card while the panel was open, so a strip that was not rebuilt
    // would still hold two slots.
    ASSERT_EQ(strip->slotsList.size(), 1u) << "the strip was rebuilt from the list";
    EXPECT_EQ(strip->slotsList[0]->armyID, 1002);
}

}  // namespace
