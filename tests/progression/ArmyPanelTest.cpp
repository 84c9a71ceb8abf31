/*
 * Plays through the army panel of the menu scene by tapping cards and their buttons. Each test
 * writes card levels, fragments and the on-stage list into the save record first, then opens the
 * menu, because the panel is built from that record. Results are read in three places that have to
 * agree: the saved list, the box each card sits in and the name of the card's current state. The
 * last test asks the card manager directly and uses no panel.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "tests/progression/ArmyMenuFixture.h"

namespace {

using armytest::ArmyMenuTest;

TEST_F(ArmyMenuTest, ANewPlayersPanelShowsTheStarterOnStageAndEveryOtherCardLocked) {
    OpenArmy();
    EXPECT_EQ(CardsIn(panel->appliedContentBox), std::vector<int>{1001});
    EXPECT_EQ(CardsIn(panel->unAppliedContentBox), (std::vector<int>{1002, 1003, 1004, 1005, 1006}));
    rg::ArmyCardSlot* starter = Slot(1001);
    EXPECT_EQ(StateOf(1001), "UnlockedState");
    EXPECT_EQ(starter->levelText->text, "等级1");
    // Level 1 needs 3 fragments for the next level and the starter has none, so the text reads 0/3
    // and the bar is empty.
    EXPECT_EQ(starter->expText->text, "0/3");
    EXPECT_FLOAT_EQ(starter->levelSlider->fillAmount, 0.0f);

    // Looking at the panel once gives every card a save entry at level 0.
    for (int id : {1002, 1003, 1004, 1005, 1006}) {
        SCOPED_TRACE(id);
        // Asserted first because Card() looks the id up with at(), which throws when there is no
        // entry.
        ASSERT_EQ(services.save.armyLevelDict.count(id), 1u);
        EXPECT_EQ(Card(id).GetCurrentLevel(), 0);
        EXPECT_EQ(StateOf(id), "LockState");
        rg::ArmyCardSlot* slot = Slot(id);
        EXPECT_TRUE(Shown(&slot->unlockText->gameObject()));
        EXPECT_EQ(slot->unlockText->text,
                  "通过第" + std::to_string(Data().FindArmyData(id)->unlockStageIndex) + "关解锁");
        EXPECT_EQ(slot->bgImage->artId, "card_bg_locked");
        EXPECT_FALSE(Shown(slot->levelInfoObj.Get()));
    }
    // A locked card's face opens its detail panel, with where it is unlocked.
    MustTap("ArmyCardSlot_1003/SelfBtn");
    ASSERT_TRUE(detail->IsShown());
    EXPECT_EQ(detail->armyID, 1003);
    EXPECT_EQ(detail->unlockDescriptionText->text, "通过第2关解锁");
    EXPECT_FALSE(ButtonShown(detail->levelUpBtn));
}

// Two cards are on stage, so using a third does not add it at once: both on-stage cards start to
// wobble and wait for a tap that picks which one leaves. Tapping 1001 removes it and appends 1003,
// turning {1001, 1002} into {1002, 1003}.
TEST_F(ArmyMenuTest, AThirdCardReplacesTheTappedWobblingOneAtTheEndOfTheList) {
    SetCard(1002, 1, 0);
    SetCard(1003, 1, 0);
    services.save.armyOnStageIDList = {1001, 1002};
    OpenArmy();

    MustTap("ArmyCardSlot_1003/SelfBtn");
    EXPECT_EQ(StateOf(1003), "UseState");
    EXPECT_TRUE(ButtonShown(Slot(1003)->useBtn));
    EXPECT_TRUE(ButtonShown(Slot(1003)->infoBtn));
    MustTap("ArmyCardSlot_1003/useBtn");
    EXPECT_EQ(StateOf(1003), "UnlockedState");
    EXPECT_EQ(StateOf(1001), "WaitingForRemoveState");
    EXPECT_EQ(StateOf(1002), "WaitingForRemoveState");
    // The newcomer is remembered by id until the tap; its own state has already gone back to
    // UnlockedState.
    EXPECT_EQ(panel->waitingForOnStageID, 1003);
    EXPECT_EQ(services.save.armyOnStageIDList, (std::vector<int>{1001, 1002}))
        << "nothing changes before the tap";
    Seconds(0.5f);
    // This reference is read again after the swap, so the test relies on the slot object being
    // moved between the boxes and not rebuilt.
    const engine::Transform& wobbling = Slot(1001)->rectTransform->transform();
    // The wobble is checked as a range, above 1.02 and at most 1.1, because the exact scale
    // depends on where in the swing the half second ends.
    EXPECT_GT(wobbling.localScale.x, 1.02f);
    EXPECT_LE(wobbling.localScale.x, 1.1f);

    MustTap("ArmyCardSlot_1001/SelfBtn");
    EXPECT_EQ(services.save.armyOnStageIDList, (std::vector<int>{1002, 1003}));
    EXPECT_EQ(CardsIn(panel->appliedContentBox), (std::vector<int>{1002, 1003})) << "1002 keeps its place";
    for (int id : {1001, 1002, 1003}) EXPECT_EQ(StateOf(id), "UnlockedState") << id;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(wobbling.localScale.x, 1.0f) << "the wobble stops and the card is back to size";
    EXPECT_FLOAT_EQ(Slot(1002)->rectTransform->transform().localScale.x, 1.0f);
}

TEST_F(ArmyMenuTest, SelectingAnotherCardCancelsTheWobble) {
    SetCard(1002, 1, 0);
    SetCard(1003, 1, 0);
    SetCard(1004, 2, 0);
    services.save.armyOnStageIDList = {1001, 1002};
    OpenArmy();
    MustTap("ArmyCardSlot_1003/SelfBtn");
    MustTap("ArmyCardSlot_1003/useBtn");
    ASSERT_EQ(StateOf(1001), "WaitingForRemoveState");

    // Selecting 1004 drops the pending swap: both waiting cards fall back to UnlockedState and the
    // saved list stays as it was.
    MustTap("ArmyCardSlot_1004/SelfBtn");
    EXPECT_EQ(StateOf(1004), "UseState");
    EXPECT_EQ(StateOf(1001), "UnlockedState");
    EXPECT_EQ(StateOf(1002), "UnlockedState");
    EXPECT_FLOAT_EQ(Slot(1001)->rectTransform->transform().localScale.x, 1.0f);
    EXPECT_EQ(services.save.armyOnStageIDList, (std::vector<int>{1001, 1002}));
}

TEST_F(ArmyMenuTest, UseAndRemoveKeepTheListRightAndTheLastCardCanLeave) {
    SetCard(1002, 3, 0);
    OpenArmy();
    // Use on a card already on stage changes nothing (its face offers remove, so as a call).
    Slot(1001)->OnClickUseBtn();
    EXPECT_EQ(services.save.armyOnStageIDList, std::vector<int>{1001});

    MustTap("ArmyCardSlot_1002/SelfBtn");
    MustTap("ArmyCardSlot_1002/useBtn");
    // With only one card on stage there is room for a second, so it goes on at once and no card
    // has to leave.
    EXPECT_EQ(services.save.armyOnStageIDList, (std::vector<int>{1001, 1002}));
    EXPECT_EQ(CardsIn(panel->appliedContentBox), (std::vector<int>{1001, 1002}));

    // Removes both cards one after the other. The second pass takes the last card off, which must
    // be allowed and leaves the list empty.
    for (int id : {1001, 1002}) {
        MustTap("ArmyCardSlot_" + std::to_string(id) + "/SelfBtn");
        EXPECT_EQ(StateOf(id), "RemoveState");
        MustTap("ArmyCardSlot_" + std::to_string(id) + "/removeBtn");
    }
    EXPECT_TRUE(services.save.armyOnStageIDList.empty());
    EXPECT_TRUE(CardsIn(panel->appliedContentBox).empty());
    // 1001 was removed first, yet it returns to the front: the position comes from the panel's
    // order and not from the order of removal.
    EXPECT_EQ(CardsIn(panel->unAppliedContentBox), (std::vector<int>{1001, 1002, 1003, 1004, 1005, 1006}))
        << "off stage the cards keep the panel's order";
}

// A card with a fragment but no level still has to be unlocked: it reads so, and its button
// says what it does.
TEST_F(ArmyMenuTest, ACardReadyToUnlockReadsLockedAndOffersItsUnlockButton) {
    SetCard(1002, 0, 2);
    SetCard(1003, 1, 0);
    SetCard(1004, 1, 3);
    OpenArmy();
    rg::ArmyCardSlot* slot = Slot(1002);
    EXPECT_EQ(StateOf(1002), "WaitingForUnlockState");
    EXPECT_EQ(slot->levelText->text, "未解锁");
    // Unlocking takes one fragment and the card has two, so the text reads 2/1, while the bar
    // stops at 1.0 instead of showing 2.0.
    EXPECT_EQ(slot->expText->text, "2/1");
    EXPECT_FLOAT_EQ(slot->levelSlider->fillAmount, 1.0f);
    EXPECT_EQ(slot->bgImage->artId, "card_bg_unlocked");

    MustTap("ArmyCardSlot_1002/SelfBtn");
    EXPECT_EQ(StateOf(1002), "LevelUpState");
    EXPECT_TRUE(ButtonShown(slot->levelUpBtn));
    EXPECT_EQ(ButtonText(slot->levelUpBtn), "解锁");
    // A level-0 card ignores other selections.
    MustTap("ArmyCardSlot_1003/SelfBtn");
    EXPECT_EQ(StateOf(1002), "LevelUpState");
    EXPECT_TRUE(ButtonShown(slot->levelUpBtn));
    // An unlocked card's button levels it.
    MustTap("ArmyCardSlot_1004/SelfBtn");
    EXPECT_EQ(ButtonText(Slot(1004)->levelUpBtn), "升级");
    MustTap("ArmyCardSlot_1002/levelUpBtn");
    EXPECT_TRUE(detail->IsShown());
    EXPECT_EQ(detail->armyID, 1002);
}

TEST_F(ArmyMenuTest, TheButtonsOfASelectedCardFollowItsLevelAndFragments) {
    struct Case {
        int level, fragments;
        bool levelUp;  // else info
        const char* levelText;
        const char* expText;
    };
    // Rows go to cards 1003, 1004 and 1005 in order. Level 10 is the top level, so its text says
    // so instead of counting the 4 fragments. Level 2 needs 5 fragments: 5 give the level-up
    // button and 4 only the info button.
    const Case cases[] = {
        {10, 4, false, "等级10", "已满级"}, {2, 5, true, "等级2", "5/5"}, {2, 4, false, "等级2", "4/5"}};
    SetCard(1002, 1, 0);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        SetCard(1003 + static_cast<int>(i), cases[i].level, cases[i].fragments);
    OpenArmy();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const int id = 1003 + static_cast<int>(i);
        SCOPED_TRACE(id);
        rg::ArmyCardSlot* slot = Slot(id);
        EXPECT_EQ(slot->levelText->text, c.levelText);
        EXPECT_EQ(slot->expText->text, c.expText);
        MustTap("ArmyCardSlot_" + std::to_string(id) + "/SelfBtn");
        EXPECT_EQ(StateOf(id), "UseState");
        // Exactly one of the two buttons shows: info takes the place of level-up whenever the card
        // cannot be levelled.
        EXPECT_EQ(ButtonShown(slot->levelUpBtn), c.levelUp);
        EXPECT_EQ(ButtonShown(slot->infoBtn), !c.levelUp);
        EXPECT_TRUE(ButtonShown(slot->useBtn));
        // These cards are off stage, so they offer use and never remove.
        EXPECT_FALSE(ButtonShown(slot->removeBtn));
    }
    // A card at the top level shows a full bar, although it holds only 4 fragments.
    EXPECT_FLOAT_EQ(Slot(1003)->levelSlider->fillAmount, 1.0f);
}

TEST_F(ArmyMenuTest, LookingUpACardWithoutAnAssetGivesNothingButLeavesAnEntry) {
    OpenMenu();
    const rg::ArmyCardManager* cards = rg::ArmyCardManager::Instance();
    ASSERT_NE(cards, nullptr);
    // The lookup returns nothing for an id without card data, but it still writes a level 0 entry
    // to the save, even though it is called through a const pointer. A caller that only wants to
    // look therefore changes the record.
    EXPECT_FALSE(cards->GetCardInfoByID(4242).has_value());
    ASSERT_EQ(services.save.armyLevelDict.count(4242), 1u);
    EXPECT_EQ(Card(4242).GetCurrentLevel(), 0);

    const std::optional<rg::CardInfo> starter = cards->GetCardInfoByID(1001);
    ASSERT_TRUE(starter.has_value());
    EXPECT_EQ(starter->currentLevel, 1);
    // The same 3 that the panel shows as 0/3 for a card at level 1.
    EXPECT_EQ(starter->expForNextLevel, 3);
    EXPECT_TRUE(starter->isOnStage);
    EXPECT_EQ(starter->characterSprite, "unit_pawn");
    EXPECT_EQ(cards->GetCharacterSpriteByID(1006), "unit_barrel");
}

}  // namespace
