#include <gtest/gtest.h>

#include <string>

#include "config/Texts.h"
#include "engine/ui/GuideMask.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/BattleGuide.h"
#include "ui/MenuGuide.h"
#include "ui/NoviceGuidePanel.h"
#include "ui/Step.h"
#include "ui/UiBuilders.h"

namespace {

using rg::NoviceGuidePanel;
using rg::Step;

// A panel of three steps waiting for "a", "b" and "c", each shown half a second after it is
// scheduled, highlighting one of three buttons.
class NoviceGuideTest : public screentest::ScreenTest {
protected:
    NoviceGuidePanel* panel = nullptr;
    int finished = 0;
    engine::Subscription finishedToken;

    void SetUp() override {
        // The screen first, the guide over it.
        engine::Button* targets[3];
        // The centres lie at x = -200, 0 and 200 and each button is 120 wide, which leaves gaps of
        // 80. A hole over one button can thus leave the others covered.
        for (int i = 0; i < 3; ++i)
            targets[i] =
                rg::ui::AddButton(canvasObject, "Target" + std::to_string(i), "x", rg::ui::ButtonColor::Green,
                                  rg::ui::Centered({120, 80}, {-200.0f + 200.0f * i, 0}));
        engine::GameObject* root = rg::ui::AddStretchNode(canvasObject, "Guide");
        root->AddComponent<engine::GuideMask>();
        const char* events[] = {"a", "b", "c"};
        for (int i = 0; i < 3; ++i) {
            engine::Button* target = targets[i];
            engine::GameObject* stepObject = rg::ui::AddStretchNode(root, "Step" + std::to_string(i));
            engine::GameObject* anchor = rg::ui::AddNode(stepObject, "Hand", rg::ui::Centered({10, 10}));
            auto* step = stepObject->AddComponent<Step>();
            step->EventName = events[i];
            step->target = target->GetComponent<engine::RectTransform>();
            step->targetPos = anchor->GetComponent<engine::RectTransform>();
            step->delayTime = 0.5f;
            step->scaleTime = 0.0f;
            // Steps start inactive, so nothing is visible until the panel shows one.
            stepObject->SetActive(false);
        }
        // The panel is added last, when the step children it has to list already exist.
        panel = root->AddComponent<NoviceGuidePanel>();
        finishedToken = panel->onFinshGuide.Subscribe([this] { ++finished; });
    }
    // The panel is shown first and the step scheduled second; the step itself is still hidden when
    // this returns.
    void Run(int step) {
        panel->Show();
        panel->ExcuteStep(step);
    }
    // Gives the index of the first visible step, or -1 when none is, as during a delay.
    int Shown() const {
        for (std::size_t i = 0; i < panel->steps.size(); ++i)
            if (panel->steps[i]->IsShown()) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(NoviceGuideTest, StepsShowAfterTheirDelayAndOnlyTheAwaitedEventMovesOn) {
    ASSERT_EQ(panel->steps.size(), 3u) << "one step per child that is a step, in child order";
    Run(0);
    EXPECT_EQ(Shown(), -1);
    EXPECT_TRUE(panel->ConsoleState()["pending"].get<bool>());
    // 0.6 s is 36 frames, safely past the 30 frames of the 0.5 s delay.
    Seconds(0.6f);
    EXPECT_EQ(Shown(), 0);

    panel->NextStep("b");  // a wrong event
    Seconds(0.6f);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(panel->currentStep, 0);

    // The right event twice within the next step's delay: one step only.
    panel->NextStep("a");
    // Were the second "a" counted too, the tour would skip step 1 or restart its wait.
    panel->NextStep("a");
    EXPECT_EQ(Shown(), -1) << "the step is hidden while the next one waits";
    Seconds(0.6f);
    EXPECT_EQ(Shown(), 1);
    panel->NextStep("a");  // the old step's event, now stale
    Seconds(0.6f);
    EXPECT_EQ(Shown(), 1);
    const nlohmann::json state = panel->ConsoleState();
    EXPECT_EQ(state["step"], 1);
    EXPECT_EQ(state["waitsFor"], "b");
    EXPECT_FALSE(state["pending"].get<bool>());

    // The hand follows the highlight's centre: over the middle target.
    Frame(2);
    const auto* hand = panel->steps[1]->targetPos.Get();
    const auto* target = panel->steps[1]->target.Get();
    // Hand and target hang under different parents, so both centres are turned into canvas
    // coordinates before they are compared.
    const engine::Vec2 handAt = hand->LocalToCanvas({0, 0});
    const engine::Vec2 targetAt = target->LocalToCanvas({0, 0});
    EXPECT_NEAR(handAt.x, targetAt.x, 0.5f);
    EXPECT_NEAR(handAt.y, targetAt.y, 0.5f);

    panel->NextStep("b");
    Seconds(0.6f);
    // Step 2 is the last one, so its event ends the tour: the finish is raised once, the panel
    // hides itself and its console state becomes null.
    panel->NextStep("c");
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_TRUE(panel->ConsoleState().is_null());
}

TEST_F(NoviceGuideTest, HidingThePanelWhileAStepWaitsLetsTheTourRunAgain) {
    Run(0);
    Seconds(0.6f);
    panel->NextStep("a");  // step 1 waits to show
    panel->Hide();         // the battle state is left
    // Twice the delay passes, so a schedule that survived Hide would have shown step 1 by now.
    Seconds(1.0f);
    EXPECT_EQ(Shown(), -1);

    Run(0);  // the battle state is entered again
    Seconds(0.6f);
    EXPECT_EQ(Shown(), 0) << "the dropped schedule does not lock the tour";
}

TEST_F(NoviceGuideTest, ABlockedTapOutsideTheHoleAndAFreeOneInside) {
    int clicks[3] = {0, 0, 0};
    // Declared after the counters, so the subscriptions are released before the array their
    // handlers refer to.
    engine::SubscriptionBag tokens;
    for (int i = 0; i < 3; ++i)
        tokens += engine::EventSystem::Ensure(world)
                      ->Find("Target" + std::to_string(i))
                      ->GetComponent<engine::Button>()
                      ->onClick.Subscribe([&clicks, i] { ++clicks[i]; });
    EXPECT_TRUE(Tap("Target2")) << "before the first step shows nothing is dimmed";
    Run(0);
    Seconds(0.6f);
    EXPECT_TRUE(Tap("Target0"));
    EXPECT_FALSE(Tap("Target2")) << "outside the hole taps are blocked";
    EXPECT_EQ(clicks[0], 1);
    // The one click on Target2 dates from before the first step; the blocked tap added none.
    EXPECT_EQ(clicks[2], 1);
}

// The authored battle tour: the four board commands in order, a hint for each.
TEST_F(NoviceGuideTest, TheBattleTourTeachesTheFourBoardCommands) {
    // Built beside the fixture's own panel, which this test never shows.
    NoviceGuidePanel* tour = rg::BuildBattleGuide(canvasObject, {-0.5f, -0.5f, 10.0f, 18.0f});
    ASSERT_NE(tour, nullptr);
    ASSERT_EQ(tour->steps.size(), 4u);
    const char* expected[] = {"moveLeft", "moveRight", "rotate", "drop"};
    for (int i = 0; i < 4; ++i) {
        // The order matters as well as the names, since each step waits for its own command before
        // the next one comes.
        const Step* step = tour->steps[static_cast<std::size_t>(i)].Get();
        EXPECT_EQ(step->EventName, expected[i]);
        EXPECT_TRUE(step->target) << i;
        const auto* hint = step->gameObject().FindDescendant("HintText");
        ASSERT_NE(hint, nullptr);
        // Only the presence of a text is checked, so the wording can change freely.
        EXPECT_FALSE(hint->GetComponent<engine::Text>()->text.empty());
    }
    EXPECT_FALSE(tour->IsShown()) << "built hidden; the battle state shows it";
}

// A tour line wider than its bubble wrapped onto a second line that spilled out of the bubble
// (the English note of the menu tour's second step did). Every line of both tours stays on
// one line inside its box, in both languages.
TEST_F(NoviceGuideTest, EveryTourLineFitsItsBubbleInBothLanguages) {
    for (rg::Language language : {rg::Language::Chinese, rg::Language::English}) {
        rg::SetLanguage(language);
        const NoviceGuidePanel* tours[] = {rg::BuildBattleGuide(canvasObject, {-0.5f, -0.5f, 10.0f, 18.0f}),
                                           rg::BuildMenuGuide(canvasObject, {})};
        for (const NoviceGuidePanel* tour : tours) {
            ASSERT_NE(tour, nullptr);
            for (const auto& step : tour->steps)
                for (const char* name : {"HintText", "Keys"}) {
                    engine::GameObject* object = step->gameObject().FindDescendant(name);
                    ASSERT_NE(object, nullptr) << name;
                    auto* line = object->GetComponent<engine::Text>();
                    const engine::Vec2 box = object->GetComponent<engine::RectTransform>()->size();
                    const engine::Vec2 text = line->PreferredSize();
                    SCOPED_TRACE(rg::LanguageCode(language) + std::string(" ") + line->text);
                    EXPECT_LE(text.x, box.x);
                    // One line, not two: a real font's line may stand a little taller than
                    // the box (whichever measure an earlier test left installed), a second
                    // line doubles it.
                    EXPECT_LT(text.y, box.y * 1.5f) << "one line";
                }
        }
    }
    rg::SetLanguage(rg::Language::Chinese);
}

}  // namespace
