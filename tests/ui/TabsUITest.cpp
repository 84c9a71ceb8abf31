/*
 * Checks the menu's tab bar: which page is visible, how the chosen button is raised, what each tab
 * triggers and which guide events it sends. SetUp builds a menu, finds its pages and hangs a bar
 * over them, with callbacks that note each request in a vector. Tests switch tabs by a real tap or
 * by calling OnTabButtonClicked, which also reaches the current tab, whose button refuses taps.
 * For the guide events a one-step tour is put on the menu, and whether it finishes tells whether
 * the bar sent the awaited event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/GuideMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/MenuUI.h"
#include "ui/NoviceGuidePanel.h"
#include "ui/Step.h"
#include "ui/TabButtonUI.h"
#include "ui/TabsUI.h"
#include "ui/UiBuilders.h"

namespace {

using rg::TabButtonUI;
using rg::TabsUI;

// A menu with its tab bar over the three pages; the army panel and the strip are plain views
// whose links record what the bar asks of them.
class TabsUITest : public screentest::ScreenTest {
protected:
    // The menu comes first because the pages and the slot for the bar are looked up inside it. The
    // links are set before the frame is stepped, so the bar has them when it first runs.
    void SetUp() override {
        menu = rg::MenuUI::Build(canvasObject, 1);
        engine::GameObject& root = menu->gameObject();
        // The position in this list is the tab number: 0 army, 1 battle, 2 skill.
        pages = {root.FindDescendant("ArmyPage"), root.FindDescendant("BattlePage"),
                 root.FindDescendant("SkillPage")};
        tabs = TabsUI::Build(root.FindDescendant("TabBarSlot"), pages);
        tabs->menuUI = menu;
        tabs->ArmyPanelUI =
            rg::ui::AddNode(pages[0], "Army", rg::ui::Centered({10, 10}))->AddComponent<rg::View>();
        tabs->BattleCardPanelUI =
            rg::ui::AddNode(pages[1], "Strip", rg::ui::Centered({10, 10}))->AddComponent<rg::View>();
        tabs->arrangeCards = [this](rg::View&) { calls.push_back("arrange"); };
        tabs->initBattleCards = [this](rg::View&) { calls.push_back("strip"); };
        Frame();
    }
    TabButtonUI* Button(int i) const { return tabs->tabBtns[static_cast<std::size_t>(i)].Get(); }
    float Height(int i) const { return Button(i)->rectTransform->size().y; }
    bool LabelShown(int i) const { return Button(i)->TextObj->activeSelf(); }
    float IconScale(int i) const { return Button(i)->imageTranform->transform().localScale.x; }

    // A menu tour of one step that waits for `eventName`, on display.
    rg::NoviceGuidePanel* TourWaitingFor(const std::string& eventName) {
        engine::GameObject* guide = rg::ui::AddStretchNode(&menu->gameObject(), "Guide");
        guide->AddComponent<engine::GuideMask>();
        engine::GameObject* stepObject = rg::ui::AddStretchNode(guide, "Step0");
        auto* step = stepObject->AddComponent<rg::Step>();
        step->EventName = eventName;
        step->target = tabs->gameObject().GetComponent<engine::RectTransform>();
        step->scaleTime = 0.0f;
        stepObject->SetActive(false);
        auto* panel = guide->AddComponent<rg::NoviceGuidePanel>();
        panel->tourName = "menu";
        // The bar reaches the tour through the menu, so the panel has to be linked here before a
        // tab is pressed.
        menu->NoviceGuide = panel;
        panel->Show();
        panel->ExcuteStep(0);
        // The step keeps its default delay, so some frames pass to bring it on display before the
        // test goes on.
        Seconds(0.2f);
        return panel;
    }

    rg::MenuUI* menu = nullptr;
    TabsUI* tabs = nullptr;
    std::vector<engine::GameObject*> pages;
    std::vector<std::string> calls;
};

TEST_F(TabsUITest, OpensOnTheBattleTabWithItsButtonRaisedAndLabelled) {
    ASSERT_EQ(tabs->tabBtnsNum, 3);
    EXPECT_EQ(tabs->current, 1);
    EXPECT_EQ(tabs->previous, 1);
    EXPECT_FALSE(Shown(pages[0]));
    EXPECT_TRUE(Shown(pages[1]));
    EXPECT_FALSE(Shown(pages[2]));
    const float h = Button(0)->h;
    // With a height of zero the comparisons below would hold without proving anything.
    ASSERT_GT(h, 0.0f);
    EXPECT_FLOAT_EQ(Height(1), h * 1.2f);
    EXPECT_FLOAT_EQ(Height(0), h);
    EXPECT_TRUE(LabelShown(1));
    EXPECT_FALSE(LabelShown(0));
    EXPECT_FALSE(Button(1)->uiButton->interactable);
    EXPECT_FALSE(Tap("TabButton1")) << "the current tab cannot be pressed";
    // Height and label change at once, but the icon grows over a short time, so its scale is read
    // later.
    Seconds(0.2f);
    EXPECT_NEAR(IconScale(1), 1.2f, 1e-4f);
    EXPECT_NEAR(IconScale(0), 1.0f, 1e-4f);
}

TEST_F(TabsUITest, EachTabShowsItsPageAndDoesItsFollowUp) {
    ASSERT_TRUE(Tap("TabButton0")) << lastTapError;
    EXPECT_EQ(tabs->current, 0);
    EXPECT_EQ(tabs->previous, 1);
    EXPECT_TRUE(Shown(pages[0]));
    EXPECT_FALSE(Shown(pages[1]));
    EXPECT_FLOAT_EQ(Height(0), Button(0)->h * 1.2f);
    EXPECT_FLOAT_EQ(Height(1), Button(1)->h);
    EXPECT_FALSE(LabelShown(1));
    EXPECT_TRUE(Button(1)->uiButton->interactable);
    Seconds(0.2f);
    EXPECT_NEAR(IconScale(0), 1.2f, 1e-4f);
    EXPECT_NEAR(IconScale(1), 1.0f, 1e-4f);

    // The army tab again (its button is not pressable then, so as the bar's own call).
    tabs->OnTabButtonClicked(0);
    // Had the second click counted as a change, previous would now be 0.
    EXPECT_EQ(tabs->previous, 1) << "a click on the current tab changes no selection";
    ASSERT_TRUE(Tap("TabButton2"));
    EXPECT_TRUE(Shown(pages[2]));
    ASSERT_TRUE(Tap("TabButton1"));
    EXPECT_TRUE(Shown(pages[1]));
    // Tab 0 is asked twice and arranges the cards both times, tab 2 requests nothing, and tab 1
    // fills the strip. Opening on the battle tab left no "strip" before these.
    EXPECT_EQ(calls, (std::vector<std::string>{"arrange", "arrange", "strip"}));
    // Three taps and the direct call make four clicks, so pressing the current tab sounds too.
    EXPECT_EQ(services.Count("click"), 4);
}

// Which tab reports which guide event: a one-step tour finishes only on the event it waits for.
TEST_F(TabsUITest, TabsAdvanceTheMenuTourWithTheirGuideEvents) {
    struct Case {
        const char* waitsFor;
        int tab;
        bool finishes;
    };
    // Tabs 1 and 2 both send "GuideArmy", and tab 2 sends "EnterSkilPanel" as well. The rows share
    // one bar, so the fifth presses tab 2 while it is already current and still expects its event.
    const Case cases[] = {{"ClickBottomArmyBtn", 0, true}, {"ClickBottomArmyBtn", 2, false},
                          {"GuideArmy", 1, true},          {"GuideArmy", 2, true},
                          {"EnterSkilPanel", 2, true},     {"EnterSkilPanel", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.waitsFor) + " on tab " + std::to_string(c.tab));
        rg::NoviceGuidePanel* tour = TourWaitingFor(c.waitsFor);
        int finished = 0;
        // The token is declared after the counter, so it is released first and the handler never
        // outlives the variable it refers to.
        engine::Subscription token = tour->onFinshGuide.Subscribe([&finished] { ++finished; });
        tabs->OnTabButtonClicked(c.tab);
        EXPECT_EQ(finished, c.finishes ? 1 : 0);
        // Removes the old guide and steps a frame, so the next row starts with its own tour alone.
        world.Destroy(&tour->gameObject());
        Frame();
    }
}

TEST_F(TabsUITest, TheGuideEventsStaySilentWhenTheTourIsFinishedOrMissing) {
    // Marked as finished in the save, the tour must not advance even though its step waits for the
    // very event of tab 0.
    services.save.isMenuUIGuideFinished = true;
    rg::NoviceGuidePanel* tour = TourWaitingFor("ClickBottomArmyBtn");
    int finished = 0;
    engine::Subscription token = tour->onFinshGuide.Subscribe([&finished] { ++finished; });
    tabs->OnTabButtonClicked(0);
    EXPECT_EQ(finished, 0);

    // No tour panel of the guide's kind: the events go unheard and the tabs still work.
    services.save.isMenuUIGuideFinished = false;
    // The link now holds a view that is not a tour, so the bar has to check its kind before
    // sending events.
    menu->NoviceGuide =
        rg::ui::AddNode(&menu->gameObject(), "Other", rg::ui::Centered({1, 1}))->AddComponent<rg::View>();
    tabs->OnTabButtonClicked(2);
    tabs->OnTabButtonClicked(1);
    // Both calls went through: the first left the army tab for 2, the second came back to 1.
    EXPECT_EQ(tabs->current, 1);
}

}  // namespace
