/*
 * Checks the panels that hand out rewards: the result panel, a single reward slot and the chest
 * panel. Lists of ids and amounts go in, slots appear in a grid one every half second, and the
 * controls for leaving come back half a second after the last slot. The tests step the clock to
 * either side of those moments and read the grid through Slots. For chests, the payment into the
 * save is checked before any time passes, because it does not wait for the slots to appear.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/screens/GainItemsUI.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/RewardSlot.h"
#include "ui/StatisticUI.h"

namespace {

using rg::GainItemsUI;
using rg::RewardPair;
using rg::RewardSlot;
using rg::StatisticUI;

// The shown slots of a grid, in order, as (id, amount text).
std::vector<std::pair<int, std::string>> Slots(const engine::GameObject* grid) {
    std::vector<std::pair<int, std::string>> out;
    for (engine::GameObject* child : grid->children())
        if (!child->IsBeingDestroyed())
            if (auto* slot = child->GetComponent<RewardSlot>())
                out.emplace_back(slot->id, slot->acountText->text);
    return out;
}

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class RewardListTest : public screentest::ScreenTest {};

// A list as the states build it: board coordinates used as (id, amount) pairs.
struct Coordinate {
    int x, y;
};

TEST_F(RewardListTest, ResultPanelListsItemsOneByOneInRealTimeWhilePaused) {
    StatisticUI* result = StatisticUI::Build(canvasObject);
    // With the game clock stopped, slots that waited on scaled time would never appear, so the
    // timings below hold only if the panel counts real time.
    engine::Time::timeScale = 0.0f;
    result->Show();
    EXPECT_EQ(services.Count("interAd"), 1);
    result->SetContentInfo(3, 17);
    EXPECT_EQ(result->statisticContentText->text,
              "经过<color=red>3</color>天的防守，一共击败<color=red>17</color>个来犯的敌人");

    // A fail list of two rewards: gold and experience.
    const std::vector<Coordinate> list{{2001, 40}, {2002, 12}};
    result->SetRewardInfo(list);
    engine::GameObject* grid = result->rewardGrid.Get();
    EXPECT_FALSE(Shown(&result->returnToMenuBtn->gameObject()));
    EXPECT_FALSE(Shown(&result->ShareBtn->gameObject()));

    // Stops just before the first slot is due at 0.5 s; the next step crosses that moment. The
    // second slot is due at 1.0 s.
    Seconds(0.45f);
    EXPECT_TRUE(Slots(grid).empty());
    Seconds(0.1f);  // 0.55 s
    EXPECT_EQ(Slots(grid), (std::vector<std::pair<int, std::string>>{{2001, "40"}}));
    Seconds(0.5f);  // 1.05 s
    EXPECT_EQ(Slots(grid), (std::vector<std::pair<int, std::string>>{{2001, "40"}, {2002, "12"}}));
    EXPECT_FALSE(Shown(&result->returnToMenuBtn->gameObject()));
    Seconds(0.5f);  // 1.55 s: the buttons are back after 0.5 x (2 + 1) s
    EXPECT_TRUE(Shown(&result->returnToMenuBtn->gameObject()));
    EXPECT_TRUE(Shown(&result->ShareBtn->gameObject()));

    ASSERT_TRUE(Tap("ShareBtn")) << lastTapError;
    ASSERT_TRUE(Tap("returnToMenuBtn")) << lastTapError;
    // The whole call log is compared, so an extra or reordered call fails. Each button records its
    // click before its own action, and the advertisement from Show comes first and once.
    EXPECT_EQ(services.calls, (std::vector<std::string>{"interAd", "click", "share", "click", "loadMenu"}));
}

TEST_F(RewardListTest, SlotsShowThePictureOfTheItemAndMarkOnlyCardFragments) {
    RewardSlot* slot = RewardSlot::Build(canvasObject);
    struct Case {
        int id;
        std::string art;
        bool fragmentMark;
    };
    // Ids 2001 to 2003 each have their own icon, while the card ids share one picture. The last
    // two rows pin the edge of the fragment range: 1500 still carries the mark, 1501 does not.
    for (const Case& c : std::vector<Case>{{2001, "icon_coin", false},
                                           {2002, "icon_exp", false},
                                           {2003, "icon_stamina", false},
                                           {1001, "reward_card", true},
                                           {1500, "reward_card", true},
                                           {1501, "reward_card", false}}) {
        slot->SetInfo(c.id, 7);
        EXPECT_EQ(slot->MainImage->artId, c.art) << c.id;
        EXPECT_EQ(slot->puzzle->activeSelf(), c.fragmentMark) << c.id;
        EXPECT_EQ(slot->acountText->text, "7");
    }
    // Authored pictures win where they have one.
    slot->spriteData = [](int id) { return id == 1001 ? std::string("unit_knight") : std::string(); };
    // The same slot is filled again, so the new picture has to replace the old one. An id the
    // lookup has no picture for falls back to the built-in choice, as 2001 does below.
    slot->SetInfo(1001, 2);
    EXPECT_EQ(slot->MainImage->artId, "unit_knight");
    slot->SetInfo(2001, 2);
    EXPECT_EQ(slot->MainImage->artId, "icon_coin");
}

// Builds the chest panel with reward data for stage 3 alone. Card 1001 has an entry in the save
// and 1002 has none, so both ways of paying out fragments can be reached.
class GainItemsTest : public screentest::ScreenTest {
protected:
    GainItemsTest() {
        panel = GainItemsUI::Build(canvasObject);
        // The lists are read when the panel asks, not when the handler is set, so a test may still
        // change them after construction.
        panel->dataSO = [this](int stage, bool isHalf) -> std::optional<std::vector<RewardPair>> {
            if (stage != 3) return std::nullopt;
            return isHalf ? halfList : finishList;
        };
        panel->waveRecordUI = [this](int stage) { waveRecordsShown.push_back(stage); };
        tiLi = GainItemsUI::OnReviveTiLi.Subscribe([this](int amount) { stamina += amount; });
        services.save.armyLevelDict[1001] = std::make_shared<rg::ArmyLevelSystem>(1);
        services.save.stageHighestRecordDict[3] = 20;  // both chests of stage 3 reached
    }
    // The return control can be pressed; while it cannot, it still shows its label, dimmed (a
    // blank bar reads as a fault).
    bool ReturnUsable() const {
        // These are EXPECT checks because the ASSERT macros return without a value and cannot be
        // used in a function that returns bool.
        EXPECT_TRUE(Shown(&panel->returnText->gameObject())) << "the return label is always shown";
        EXPECT_EQ(panel->returnText->color.a < 255, !panel->returnBtn->interactable)
            << "dimmed while it waits";
        return panel->returnBtn->interactable;
    }

    GainItemsUI* panel = nullptr;
    std::vector<RewardPair> halfList{{2001, 100}, {2002, 1500}, {2003, 5}};
    std::vector<RewardPair> finishList{{2001, 50}, {1002, 4}, {1001, 3}};
    std::vector<int> waveRecordsShown;
    int stamina = 0;
    engine::Subscription tiLi;
};

TEST_F(GainItemsTest, ChestPaysItsListAndShowsItOneItemAtATime) {
    engine::Time::timeScale = 0.0f;  // the panel runs on real time, paused or not
    // Taken before the payout, so the check measures the gain and does not depend on what a new
    // save starts with.
    const int gold = services.save.currentGoldCount;
    panel->Show();
    panel->GainRecordReward(/*isHalf=*/true, 3);

    // Paid at once; the chest is marked collected and the menu and the record redrawn.
    EXPECT_EQ(services.save.currentGoldCount, gold + 100);
    EXPECT_EQ(services.save.PlayerLevelSystem.GetCurrentLevel(), 2);
    // The 1500 experience ends as level 2 with 500 left: what remains after a level-up is carried
    // over, not lost.
    EXPECT_EQ(services.save.PlayerLevelSystem.GetCurrentExp(), 500);
    EXPECT_EQ(stamina, 5);
    // The two chests of a stage are tracked in separate lists, so collecting the half chest leaves
    // the finish chest open.
    EXPECT_EQ(services.save.halfRewardGotStageIndexList, std::vector<int>{3});
    EXPECT_TRUE(services.save.finishRewardGotStageIndexList.empty());
    EXPECT_EQ(services.Count("refreshMenu"), 1);
    EXPECT_EQ(waveRecordsShown, std::vector<int>{3});

    // Shown item by item: 0.5 s, then one every 0.5 s; the return control only after the last.
    engine::GameObject* grid = panel->rewardGrid.Get();
    EXPECT_FALSE(ReturnUsable());
    // Slots are due at 0.5, 1.0 and 1.5 s, and the return control at 0.5 x (3 + 1) = 2 s. The
    // addItems call comes with each slot, unlike the payment, which was made up front.
    for (int shown = 1; shown <= 3; ++shown) {
        Seconds(0.5f);
        EXPECT_EQ(Slots(grid).size(), static_cast<std::size_t>(shown));
        EXPECT_EQ(services.Count("addItems"), shown);
        EXPECT_FALSE(ReturnUsable());
        EXPECT_FALSE(Tap("returnBtn"));
    }
    Seconds(0.5f);  // 2 s in all
    EXPECT_TRUE(ReturnUsable());

    ASSERT_TRUE(Tap("returnBtn")) << lastTapError;
    // The grid is read directly here, without the filter in Slots, so a frame runs first to let
    // the removed slots go.
    Frame();
    EXPECT_TRUE(grid->children().empty());
    EXPECT_FALSE(panel->IsShown());
}

TEST_F(GainItemsTest, FragmentsOfAKnownCardWithoutAnEntryAreKeptAndOnlyUnknownIdsDropped) {
    // Decides which ids may get a new entry: 1002 is inside the range, 1099 is outside it and must
    // leave no trace in the save.
    panel->isArmyCard = [](int id) { return id >= 1001 && id <= 1006; };
    finishList.push_back({1099, 2});  // names no card
    const int gold = services.save.currentGoldCount;
    panel->Show();
    panel->GainRecordReward(/*isHalf=*/false, 3);
    EXPECT_EQ(services.save.currentGoldCount, gold + 50);
    // Has to be an ASSERT, since at() below throws when the entry is missing.
    ASSERT_EQ(services.save.armyLevelDict.count(1002), 1u) << "the card's entry is made, at level 0";
    EXPECT_EQ(services.save.armyLevelDict.at(1002)->GetCurrentLevel(), 0);
    EXPECT_EQ(services.save.armyLevelDict.at(1002)->GetCurrentExp(), 4);
    EXPECT_EQ(services.save.armyLevelDict.at(1001)->GetCurrentExp(), 3);
    EXPECT_EQ(services.save.armyLevelDict.count(1099), 0u);
    EXPECT_EQ(services.save.finishRewardGotStageIndexList, std::vector<int>{3});

    // A stage without record rewards pays and shows nothing.
    panel->GainRecordReward(true, 9);
    EXPECT_TRUE(services.save.halfRewardGotStageIndexList.empty());
    EXPECT_EQ(waveRecordsShown, std::vector<int>{3});
}

TEST_F(GainItemsTest, StaminaFromAnAdvertisementIsShownAndRaisedOnce) {
    panel->Show();
    panel->GainTiLI(5);
    // Raised during the call itself, before the slot is on screen.
    EXPECT_EQ(stamina, 5);
    // One item: its slot is due at 0.5 s and the return control at 0.5 x (1 + 1) = 1 s.
    Seconds(1.0f);
    EXPECT_EQ(Slots(panel->rewardGrid.Get()), (std::vector<std::pair<int, std::string>>{{2003, "5"}}));
    EXPECT_TRUE(ReturnUsable());
}

}  // namespace
