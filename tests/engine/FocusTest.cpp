/*
 * Drives keyboard focus through a whole world, from fed input actions to the clicks and the ring
 * they lead to. A test lays out controls, steps a frame so that they are in place, then feeds one
 * key per frame and reads back the focused control's name and the recorded clicks. The focus, the
 * place it was last lost and whether the ring shows all live in the world's event system and carry
 * over from key to key, so the order of keys within a test matters: the first one often only
 * brings up the ring.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Screen.h"
#include "engine/core/World.h"
#include "engine/draw/DrawList.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace {

using namespace engine;

// A 720 x 1280 canvas in a window of the same size, buttons that count their clicks by name,
// and keys fed as the backend feeds them.
class FocusTest : public ::testing::Test {
protected:
    // Screen's values are static and outlast a test, so they are set again here, before the canvas
    // exists. With window and canvas the same size, one canvas unit is one window pixel; only y is
    // flipped.
    FocusTest() {
        Screen::width = 720;
        Screen::height = 1280;
        Screen::pixelRatio = 1.0f;
        canvasObject = world.CreateObject("Stage");
        canvas = canvasObject->AddComponent<Canvas>();
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
    }
    // A null parent stands for the canvas itself.
    GameObject* Ui(const std::string& name, GameObject* parent, Vec2 centre, Vec2 size) {
        GameObject* o = RectTransform::CreateObject(world, name, parent ? parent : canvasObject);
        o->GetComponent<RectTransform>()->CenterAt(centre, size);
        return o;
    }
    // The subscription goes into the bag because a dropped token unsubscribes its handler, and
    // clicks would then go unrecorded. The name is captured by value, as the caller's string may
    // be a temporary.
    Button* MakeButton(const std::string& name, GameObject* parent, Vec2 centre) {
        GameObject* o = Ui(name, parent, centre, {160, 100});
        o->AddComponent<Image>();
        auto* b = o->AddComponent<Button>();
        subs += b->onClick.Subscribe([this, name] { clicks.push_back(name); });
        return b;
    }
    // A key's actions, pressed and released within one frame.
    void Key(std::initializer_list<InputAction> actions) {
        // Every press is fed before the first release and no step comes between, so the single
        // frame below has to handle all the actions together.
        for (InputAction a : actions) world.input().FeedAction(a, true);
        for (InputAction a : actions) world.input().FeedAction(a, false);
        Frame();
    }
    void Key(InputAction a) { Key({a}); }
    std::string Focused() {
        const Selectable* s = events().focused();
        return s ? s->gameObject().name : "";
    }
    EventSystem& events() { return *EventSystem::Of(world); }

    World world;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    // Declared after the world, so the tokens are released while the buttons they belong to still
    // exist.
    SubscriptionBag subs;
    std::vector<std::string> clicks;
};

TEST_F(FocusTest, ArrowsMoveToTheNearestControlThatWayAndStopAtTheEdge) {
    // Two rows of three (canvas y up: row A above row B), and one wide button under them.
    const char* names[2][3] = {{"A0", "A1", "A2"}, {"B0", "B1", "B2"}};
    // Columns stand at x 160, 360 and 560, row A at y 900 and row B at y 700.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            MakeButton(names[r][c], nullptr, {160.0f + 200.0f * c, 900.0f - 200.0f * r});
    // Centred under the third column, so Down from B2 leads here.
    MakeButton("Wide", nullptr, {560, 300});
    Frame();

    Key(InputAction::Down);
    EXPECT_EQ(Focused(), "A0") << "the first key shows the focus at the top left, without moving it";
    EXPECT_TRUE(events().focusShown());
    const struct {
        InputAction key;
        const char* lands;
    } walk[] = {
        {InputAction::Right, "A1"}, {InputAction::Right, "A2"},  {InputAction::Right, "A2"},  // the edge
        {InputAction::Down, "B2"},  {InputAction::Down, "Wide"}, {InputAction::Up, "B2"},
        {InputAction::Left, "B1"},  {InputAction::Up, "A1"},     {InputAction::Up, "A1"},
    };
    // Each step starts where the one before ended. The third Right and the last Up have no control
    // further that way, so the focus must stay put rather than wrap round.
    for (const auto& step : walk) {
        Key(step.key);
        EXPECT_EQ(Focused(), step.lands) << "after " << InputActionName(step.key);
    }
    EXPECT_TRUE(clicks.empty()) << "moving never presses";

    Key(InputAction::Confirm);
    EXPECT_EQ(clicks, std::vector<std::string>{"A1"});
}

TEST_F(FocusTest, WhenTheFocusedControlGoesAwayTheNextArrowMovesOnFromWhereItWas) {
    MakeButton("TopLeft", nullptr, {120, 1200});
    MakeButton("AboveTab", nullptr, {600, 700});
    Button* tab = MakeButton("Tab", nullptr, {600, 200});
    subs += tab->onClick.Subscribe([tab] { tab->SetInteractable(false); });  // a tab once chosen
    Frame();
    // Focus set from code does not bring up the ring, so the Down that follows still counts as the
    // first key and leaves the focus on the tab.
    ASSERT_TRUE(events().SetFocus(tab));
    Key(InputAction::Down);  // shows the ring on the tab
    Key(InputAction::Confirm);
    EXPECT_EQ(Focused(), "");
    // AboveTab lies straight above the tab, 500 units up, while TopLeft is where a fresh start
    // would land. The two answers differ, which shows that the lost control's place was
    // remembered.
    Key(InputAction::Up);
    EXPECT_EQ(Focused(), "AboveTab") << "not the top left: up from the tab";
}

TEST_F(FocusTest, AModalTrapsTheFocusAndBackPressesItsBackControlOnce) {
    MakeButton("Below", nullptr, {360, 1100});
    // The dialog covers exactly the canvas box, so centres given to its children mean the same as
    // centres on the canvas.
    GameObject* dialogRoot = Ui("Dialog", nullptr, {360, 640}, {720, 1280});
    auto* modal = dialogRoot->AddComponent<ModalPanel>();
    Button* ok = MakeButton("Ok", dialogRoot, {260, 640});
    Button* close = MakeButton("Close", dialogRoot, {460, 640});
    modal->backControl = close;
    modal->firstFocus = ok;
    Frame();

    std::vector<std::string> reachable;
    for (Selectable* s : events().FocusCandidates()) reachable.push_back(s->gameObject().name);
    EXPECT_EQ(reachable, (std::vector<std::string>{"Ok", "Close"}))
        << "the button under the dim is out of reach";
    Key(InputAction::Up);
    EXPECT_EQ(Focused(), "Ok") << "the panel's first focus";
    EXPECT_TRUE(events().ModalShownBefore());

    // Escape raises Back and Pause together: the close button is pressed once.
    Key({InputAction::Pause, InputAction::Back});
    // The exact list also shows that Ok, though focused, was not pressed by either action.
    EXPECT_EQ(clicks, std::vector<std::string>{"Close"});

    // Without a modal, Pause belongs to the game and Back has nothing to press.
    dialogRoot->SetActive(false);
    // A frame passes first, so the keys arrive when the panel is already gone.
    Frame();
    clicks.clear();
    Key({InputAction::Pause, InputAction::Back});
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(events().ModalShownBefore());
}

TEST_F(FocusTest, ConfirmPressesAsATapWouldSoADisabledOrCoveredControlStaysDead) {
    Button* target = MakeButton("Target", nullptr, {360, 640});
    Frame();
    Key(InputAction::Confirm);
    EXPECT_EQ(Focused(), "Target");
    EXPECT_TRUE(clicks.empty()) << "the first key only shows the ring";

    target->SetInteractable(false);
    Key(InputAction::Confirm);
    EXPECT_TRUE(clicks.empty()) << "disabled";
    target->SetInteractable(true);
    // One Confirm is enough here: having been disabled must not cost the player an extra key to
    // bring the ring back.
    Key(InputAction::Confirm);
    EXPECT_EQ(clicks, std::vector<std::string>{"Target"});

    // An element drawn over the button's centre takes the tap, and the key, instead.
    GameObject* cover = Ui("Cover", nullptr, {360, 640}, {80, 80});
    cover->AddComponent<Image>();
    Frame();
    clicks.clear();
    Key(InputAction::Confirm);
    EXPECT_TRUE(clicks.empty()) << "covered";
    EXPECT_EQ(Focused(), "") << "a covered control cannot keep the focus";
    cover->SetActive(false);
    Frame();

    // A finger hides the ring; the next key shows it again where it was.
    Key(InputAction::Down);
    // Window pixel (10, 10) is the top left corner, well off the button, so the finger hides the
    // ring without clicking anything.
    world.input().FeedPointerDown(0, {10, 10}, true);
    world.input().FeedPointerUp(0, {10, 10});
    Frame();
    EXPECT_FALSE(events().focusShown());
    // Each state is drawn into a list of its own, so the triangle counts can be compared
    // afterwards.
    DrawList hidden;
    events().DrawFocus(hidden);
    Key(InputAction::Down);
    DrawList shown;
    events().DrawFocus(shown);
    EXPECT_TRUE(events().focusShown());
    EXPECT_EQ(hidden.triangleCount(), 0u) << "the ring is drawn only while keys are in use";
    EXPECT_GT(shown.triangleCount(), 0u);
}

TEST_F(FocusTest, AControlScrolledOutOfSightIsReachedAndScrolledIn) {
    GameObject* view = Ui("List", nullptr, {360, 640}, {400, 400});
    auto* list = view->AddComponent<ScrollView>();
    list->horizontal = false;
    list->movementType = ScrollMovement::Clamped;
    GameObject* content = RectTransform::CreateObject(world, "Items", view);
    auto* rt = content->GetComponent<RectTransform>();
    rt->Place({0.5f, 1}, {}, {400, 1200}, {0.5f, 1});  // three views tall, top aligned
    content->AddComponent<Image>();
    list->Setup(view->GetComponent<RectTransform>(), rt);
    for (int i = 0; i < 6; ++i) {
        Button* b = MakeButton("Item" + std::to_string(i), content, {0, 0});
        // Replaces the centre MakeButton gave. Offsets run down from the content's top edge: Item0
        // at -100, Item1 at -300, Item5 at -1100. The view shows 400 units, so Item2 at -500 and
        // those after it start out of sight.
        b->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -100.0f - 200.0f * i}, {300, 100});
    }
    Frame();

    Key(InputAction::Down);
    EXPECT_EQ(Focused(), "Item0");
    for (int i = 1; i < 6; ++i) Key(InputAction::Down);
    EXPECT_EQ(Focused(), "Item5") << "items below the view are reachable";
    // Position 0 is the bottom. The list can travel 1200 - 400 = 800 units, so below 0.1 fewer
    // than 80 remain.
    EXPECT_LT(list->verticalNormalizedPosition(), 0.1f) << "the list scrolled down to its last item";
    // Children keep the order they were made in, so index 5 is Item5, the control that should now
    // hold the focus.
    const std::optional<Vec2> at =
        events().ScreenPointOf(*events().focused()->gameObject().parent()->children()[5]);
    ASSERT_TRUE(at);
    // The ray hits a drawn element, which is resolved to the control it belongs to before
    // comparing.
    EXPECT_EQ(EventSystem::SelectableAt(events().Raycast(*at).element->gameObject()), events().focused())
        << "and a tap would reach it now";

    // Starting afresh, the focus starts on an item in sight, not on the top one scrolled away.
    events().SetFocus(nullptr);
    Key(InputAction::Down);
    EXPECT_NE(Focused(), "Item0");
    EXPECT_LT(list->verticalNormalizedPosition(), 0.1f) << "nothing scrolled";
}

TEST_F(FocusTest, ACanvasThatSteersOffersItsControlsOnlyInsideAPanel) {
    canvas->focusOnlyInPanels = true;
    MakeButton("Pause", nullptr, {600, 1200});
    Frame();
    Key(InputAction::Down);
    EXPECT_EQ(Focused(), "") << "the arrows steer the board while no panel is up";

    GameObject* dialogRoot = Ui("Offer", nullptr, {360, 640}, {720, 1280});
    // No first focus is named for this panel, so the key has to find Card among the controls
    // inside it.
    dialogRoot->AddComponent<ModalPanel>();
    MakeButton("Card", dialogRoot, {360, 640});
    Frame();
    Key(InputAction::Down);
    EXPECT_EQ(Focused(), "Card");
}

}  // namespace
