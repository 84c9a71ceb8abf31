/*
 * Drives the skill tab through simulated taps and checks the buttons, the detail card, the
 * purchases and the scrolling, then checks the description texts and the shipped skill data
 * without a menu. A menu test first sets gold and level in the fake services' record and calls
 * OpenSkills(), which finds the column and its card and installs the purchase callback. Taps then
 * change the record, and the results are read from the record, the service call counters, the
 * column's console state and the image fills. The column and card pointers are null until
 * OpenSkills() has run, and the helpers that use them rely on that.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "art/Art.h"
#include "engine/core/NotificationCenter.h"
#include "engine/draw/ArtRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "progression/screens/ContentBar.h"
#include "progression/screens/SkillBtn.h"
#include "progression/screens/SkillDetailSlot.h"
#include "scenes/MenuScene.h"
#include "tests/progression/ArmyMenuFixture.h"

namespace {

// The skill tab of the whole menu over fake services, with the shipped ladder. Purchases are
// applied by a stand-in for the game manager that records the ids and moves the record's
// maximum as the manager does.
class SkillTreeTest : public armytest::ArmyMenuTest {
protected:
    // Starts without gold, so a test that buys something has to state its own amount.
    SkillTreeTest() { services.save.currentGoldCount = 0; }

    // The order matters: the tab must be opened and given a frame before the column is looked up,
    // and the card is reached through the column. The callback goes in last, before a test can tap
    // the unlock button.
    void OpenSkills() {
        OpenMenu();
        MustTap("TabButton2");
        Frame();
        column = world.FindObjectOfType<rg::ContentBar>(true);
        ASSERT_TRUE(column);
        card = column->skillDetailSlot.Get();
        ASSERT_TRUE(card);
        card->applySkill = [this](int id) {
            applied.push_back(id);
            // The maximum only goes up; applying a lower id again leaves it alone.
            if (services.save.maxAppliedSkillID < id) services.save.maxAppliedSkillID = id;
        };
    }
    // Adds one point at a time so that it stops as soon as the level is reached. It cannot lower a
    // level: asking for one already passed does nothing.
    void SetLevel(int level) {
        while (services.save.PlayerLevelSystem.GetCurrentLevel() < level)
            services.save.PlayerLevelSystem.AddExp(1);
    }
    // Returns null for an id without a button. Mask() does not check for that, so it may only be
    // asked about ids on the ladder.
    rg::SkillBtn* Btn(int id) const {
        for (const auto& handle : column->skillBtns)
            if (handle && handle->skill.ID == id) return handle.Get();
        return nullptr;
    }
    float Mask(int id) const { return Btn(id)->maskImage->fillAmount; }
    // A snapshot taken at the time of the call; ask again after each tap instead of reusing an old
    // one.
    nlohmann::json Skills() { return column->ConsoleState(); }

    rg::ContentBar* column = nullptr;
    rg::SkillDetailSlot* card = nullptr;
    std::vector<int> applied;
};

TEST_F(SkillTreeTest, ANewPlayerSeesEveryButtonMaskedAndSkillOneOffered) {
    // More than the 100 that skill 1 costs, so the price must not be shown in red.
    services.save.currentGoldCount = 150;
    OpenSkills();
    for (const auto& handle : column->skillBtns)
        EXPECT_EQ(handle->maskImage->fillAmount, 1.0f) << handle->skill.ID;
    EXPECT_EQ(column->contentBarImage->fillAmount, 0.0f);
    EXPECT_EQ(column->skillFillImage->fillAmount, 0.0f);
    EXPECT_TRUE(Skills()["detail"].is_null());

    engine::Object* sender = nullptr;
    // The observer writes to a local variable by reference, so it is removed right after the tap,
    // while that variable still exists.
    const engine::NotificationToken watch = world.notifications().AddObserver(
        "ShowSkillDetail", nullptr, [&](engine::Object* s, const std::any&) { sender = s; });
    const int clicks = services.Count("click");
    MustTap("SkillBtn_1");
    world.notifications().RemoveObserver(watch);
    EXPECT_EQ(sender, Btn(1));
    EXPECT_EQ(services.Count("click"), clicks + 1);
    const nlohmann::json state = Skills();
    EXPECT_EQ(state["detail"], 1);
    EXPECT_EQ(state["unlockShown"], true);
    EXPECT_EQ(state["price"], 100);
    EXPECT_EQ(state["priceRed"], false);
    EXPECT_EQ(state["description"], "小兵攻击力增加3");
}

// Which skill the card offers, and what a tap on its unlock button buys.
TEST_F(SkillTreeTest, OnlyTheNextSkillWithinTheLevelIsSoldAndOnlyForEnoughGold) {
    struct Case {
        const char* what;
        int maxApplied, level, gold, tapped;
        bool offered, red;
    };
    // Skill 1 costs 100 gold, so 100 is just enough and 99 turns the price red while the button
    // stays. In the third case skill 3 is next in order but needs more than level 1. A price that
    // is not on offer is never red, whatever the gold.
    const Case cases[] = {
        {"the next skill, paid exactly", 0, 1, 100, 1, true, false},
        {"the next skill, one gold short", 0, 1, 99, 1, true, true},
        {"the next skill below its level", 2, 1, 5000, 3, false, false},
        {"a skill already bought", 1, 5, 5000, 1, false, false},
        {"a later skill", 1, 5, 5000, 3, false, false},
    };  // the level only rises from case to case
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        services.save.maxAppliedSkillID = c.maxApplied;
        services.save.currentGoldCount = c.gold;
        SetLevel(c.level);
        // The menu is opened once, after the first case has filled the record. Later cases only
        // change the record underneath it, so Init() has to run again before the tap.
        if (!column) OpenSkills();
        column->Init();
        applied.clear();
        MustTap("SkillBtn_" + std::to_string(c.tapped));
        nlohmann::json state = Skills();
        ASSERT_EQ(state["unlockShown"], c.offered);
        EXPECT_EQ(state["priceRed"], c.red);
        if (!c.offered) {
            // Here the tap itself must fail, because the button is not there to be hit.
            EXPECT_FALSE(Tap("SkillDetailSlot/unlockBtn"));
            continue;
        }
        // Taken after the skill button was tapped, since that tap counts as a click too; only the
        // differences from here on belong to the unlock button.
        const int clicks = services.Count("click");
        const int refreshes = services.Count("refreshMenu");
        const int saves = services.Count("save");
        MustTap("SkillDetailSlot/unlockBtn");
        EXPECT_EQ(services.Count("click"), clicks + 1);
        // A tap without enough gold still clicks, but applies nothing, takes nothing, saves
        // nothing and leaves the button up for another try.
        if (c.red) {
            EXPECT_TRUE(applied.empty());
            EXPECT_EQ(services.save.currentGoldCount, c.gold);
            EXPECT_EQ(services.Count("refreshMenu"), refreshes);
            EXPECT_EQ(services.Count("save"), saves);
            EXPECT_EQ(Skills()["unlockShown"], true);
        } else {
            EXPECT_EQ(applied, std::vector<int>{c.tapped});
            EXPECT_EQ(services.save.currentGoldCount, c.gold - 100);
            EXPECT_EQ(services.Count("refreshMenu"), refreshes + 1);
            EXPECT_EQ(services.Count("save"), saves + 1);
            EXPECT_EQ(Skills()["unlockShown"], false);
        }
    }
}

TEST_F(SkillTreeTest, BuyingInOrderMovesTheFillsToTheMiddleOfTheLastBoughtButton) {
    // Exactly the sum of the first three prices, so the gold must end at 0. Level 2 is enough for
    // all three.
    services.save.currentGoldCount = 100 + 200 + 300;
    SetLevel(2);
    OpenSkills();
    for (int id : {1, 2, 3}) {
        MustTap("SkillBtn_" + std::to_string(id));
        MustTap("SkillDetailSlot/unlockBtn");
        // Gives the mask and the fills time to reach their final values before they are measured.
        Seconds(0.6f);
        EXPECT_EQ(Mask(id), 0.0f) << id;
        EXPECT_EQ(Mask(id + 1), 1.0f) << id;
        const auto* columnRect = column->rectTransform.Get();
        const auto* btnRect = Btn(id)->gameObject().GetComponent<engine::RectTransform>();
        // Height of the fill's upper end on the canvas, where y grows upwards: a column starting
        // at 100 with height 800 and a fill of 0.25 ends at 300. That must be the middle of the
        // button just bought, within half a unit.
        const float top =
            columnRect->CanvasBounds().y + columnRect->rect().h * column->contentBarImage->fillAmount;
        const engine::Rect btn = btnRect->CanvasBounds();
        EXPECT_NEAR(top, btn.y + btn.h * 0.5f, 0.5f) << id;
        EXPECT_NEAR(column->skillFillImage->fillAmount, column->CaculateFillAmout(id, true), 1e-5f) << id;
    }
    EXPECT_EQ(applied, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(services.save.currentGoldCount, 0);
    EXPECT_GT(column->CaculateFillAmout(3, true), column->CaculateFillAmout(2, true));
    // The skill fill is still empty at the first skill, although the content bar already reaches
    // the middle of its button.
    EXPECT_EQ(column->CaculateFillAmout(1, true), 0.0f);
}

TEST(SkillDescriptionTest, EachTypeNamesItsOwnAmount) {
    struct Case {
        rg::Skill skill;
        const char* text;
    };
    // Fills in all the amounts with different numbers, so a description that reads the wrong field
    // shows the wrong number. The two fractions appear as percentages: 0.05 becomes 5%.
    auto make = [](rg::SkillType type) {
        rg::Skill s;
        s.skillType = type;
        s.farmerHealth = 7;
        s.towerHealth = 150;
        s.SoldierCount = 3;
        s.reviveTowerHealth = 0.05f;
        s.battleExpBonus = 0.25f;
        return s;
    };
    rg::Skill unknown = make(rg::SkillType::AddFarmerHealth);
    // A value outside the five types on the ladder must give an empty text, not that of some other
    // type.
    unknown.skillType = static_cast<rg::SkillType>(9);
    const Case cases[] = {
        {make(rg::SkillType::AddFarmerHealth), "小兵攻击力增加7"},
        {make(rg::SkillType::AddTowerHealth), "基地初始血量增加150"},
        {make(rg::SkillType::SoldierCount), "方块上站3个小兵"},
        {make(rg::SkillType::reviveTowerHealth), "战斗升级时基地血量恢复5%"},
        {make(rg::SkillType::BattleExpBonus), "战斗经验成长提升25%"},
        {unknown, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(rg::SkillDetailSlot::InitDescription(c.skill), c.text);
}

// The authored ladder: in id order, dearer and no easier at every rung, every type sold, and
// an icon drawn for every type.
TEST(SkillLadderDataTest, PricesAndLevelsRiseAndEveryTypeHasItsIcon) {
    const rg::GameDataLoad load = rg::LoadGameData(std::nullopt);
    ASSERT_TRUE(load) << load.Error();
    // A reference into the loaded data, so the load result has to stay alive for the whole test.
    const std::vector<rg::Skill>& skills = load.data->skillTreeDataSO.skills;
    ASSERT_FALSE(skills.empty());
    // Must come before the loop, which looks the sprites up in the registry.
    rg::art::RegisterAllArt();
    std::set<int> types;
    std::map<int, std::string> iconOfType;
    for (std::size_t i = 0; i < skills.size(); ++i) {
        const rg::Skill& s = skills[i];
        SCOPED_TRACE(s.ID);
        // Ids run from 1 without gaps because a skill is sold only when it directly follows the
        // highest one applied; a missing id would block the rest of the ladder.
        EXPECT_EQ(s.ID, static_cast<int>(i) + 1);
        if (i > 0) {
            // Prices must rise strictly, while neighbouring skills may share a level. The check
            // after the loop makes sure the level does rise somewhere.
            EXPECT_GT(s.requiredGoldCount, skills[i - 1].requiredGoldCount);
            EXPECT_GE(s.requiredLevel, skills[i - 1].requiredLevel);
        }
        EXPECT_TRUE(engine::ArtRegistry::Has(s.sprite)) << s.sprite;
        const int type = static_cast<int>(s.skillType);
        types.insert(type);
        // emplace keeps the first icon seen for a type and returns that entry afterwards, so each
        // later skill of the type is compared with the first one.
        auto [it, fresh] = iconOfType.emplace(type, s.sprite);
        EXPECT_EQ(it->second, s.sprite) << "one icon per skill type";
    }
    EXPECT_GT(skills.back().requiredLevel, skills.front().requiredLevel);
    EXPECT_EQ(types, (std::set<int>{1, 2, 3, 4, 5}));
    // The loop showed that a type has one icon; this shows the reverse. Duplicates collapse in the
    // set, so a shared icon would make it smaller than the map.
    std::set<std::string> icons;
    for (const auto& [type, icon] : iconOfType) icons.insert(icon);
    EXPECT_EQ(icons.size(), iconOfType.size()) << "two types share an icon";
}

}  // namespace

namespace {

// A card opened beside a button near the viewport's top edge, or one cut at its bottom edge,
// scrolls the ladder so that both the button and the whole card are in view.
TEST_F(SkillTreeTest, OpeningACardNearAnEdgeScrollsTheButtonAndTheCardIntoView) {
    OpenSkills();
    engine::ScrollView* scroll = column->scrollRect.Get();
    // Measured once, since the viewport stays put while its content scrolls. Buttons and card are
    // measured anew at each check.
    const engine::Rect view = scroll->gameObject().GetComponent<engine::RectTransform>()->CanvasBounds();
    auto bounds = [](const engine::Component* c) {
        return c->gameObject().GetComponent<engine::RectTransform>()->CanvasBounds();
    };
    auto inView = [&](const engine::Rect& r) {
        return r.y >= view.y - 0.5f && r.y + r.h <= view.y + view.h + 0.5f;
    };

    // The highest button whose centre shows: its card would stick out at the top.
    rg::SkillBtn* top = nullptr;
    // There is no break, so the last match wins; it is the highest button only as long as the list
    // runs from the bottom of the ladder to the top.
    for (const auto& handle : column->skillBtns) {
        const engine::Rect b = bounds(handle.Get());
        if (b.y + b.h * 0.5f < view.y + view.h) top = handle.Get();
    }
    ASSERT_NE(top, nullptr);
    MustTap("SkillBtn_" + std::to_string(top->skill.ID));
    const float before = scroll->verticalNormalizedPosition();
    // Waits slightly longer than the scroll takes, so the final position is measured. A larger
    // normalized position means the view has moved up.
    Seconds(rg::ContentBar::kScrollSeconds + 0.1f);
    EXPECT_GT(scroll->verticalNormalizedPosition(), before);
    EXPECT_TRUE(inView(bounds(top))) << top->skill.ID;
    EXPECT_TRUE(inView(bounds(card))) << "the card of " << top->skill.ID;

    // Scrolled so that a button shows its centre but is cut at the bottom: the view scrolls
    // down to it.
    rg::SkillBtn* low = nullptr;
    // Walks from the top (1.00) to the bottom (0.00) in steps of 0.01 and stops at the first
    // position with a suitable button, leaving the view there for the tap. The frame lets the new
    // position take effect before the bounds are read.
    for (int step = 100; step >= 0 && !low; --step) {
        scroll->SetVerticalNormalizedPosition(static_cast<float>(step) / 100.0f);
        Frame();
        for (const auto& handle : column->skillBtns) {
            const engine::Rect b = bounds(handle.Get());
            // Cut by more than 1 unit, yet with its centre more than 2 units inside so that a tap
            // can land. With the view's bottom at 0 and a height of 100, a button at -30 has its
            // centre at 20 and qualifies; at -49 the centre is at 1 and it does not.
            if (b.y < view.y - 1.0f && b.y + b.h * 0.5f > view.y + 2.0f) low = handle.Get();
        }
    }
    ASSERT_NE(low, nullptr);
    MustTap("SkillBtn_" + std::to_string(low->skill.ID));
    Seconds(rg::ContentBar::kScrollSeconds + 0.1f);
    EXPECT_TRUE(inView(bounds(low))) << low->skill.ID;
}

}  // namespace
