/*
 * Runs the UI through a headless world: components are built on a canvas, pointer events are fed
 * to the input, frames are stepped, and layout, clicks and draw lists are checked. Stage holds the
 * world, the canvas and the finger helpers; fixtures inherit from it, while the button table makes
 * a new one for each case. Canvas coordinates start at the bottom left with y up, window pixels at
 * the top left with y down, and Px converts between them. Drawing is checked without a graphics
 * device, through the vertices of a DrawList or a software raster of it. Text tests put a fake
 * rasteriser and texture store into the shared TextRenderer and take them out again afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Screen.h"
#include "engine/core/World.h"
#include "engine/draw/ArtCache.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/TextRenderer.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace {

using namespace engine;

// A headless world with one 720 x 1280 canvas in a window of the same size, and finger helpers.
struct Stage {
    // The window size is global, so it is set here before the canvas is created, whatever ran
    // before.
    Stage() {
        Screen::width = 720;
        Screen::height = 1280;
        canvasObject = world.CreateObject("Stage");
        canvas = canvasObject->AddComponent<Canvas>();
    }
    // Some tests resize the window in mid-run; restoring it keeps the static size from leaking
    // into the next one.
    ~Stage() {
        Screen::width = 720;
        Screen::height = 1280;
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
    }
    // Passing null as the parent puts the object directly on the canvas. The centre is measured
    // from the bottom-left corner of the parent's rectangle, not in canvas units.
    GameObject* Ui(const std::string& name, GameObject* parent, Vec2 centre, Vec2 size) {
        GameObject* o = RectTransform::CreateObject(world, name, parent ? parent : canvasObject);
        o->GetComponent<RectTransform>()->CenterAt(centre, size);
        return o;
    }
    // A 200 x 100 button with an image; counts its clicks into `clicks`.
    Button* MakeButton(const std::string& name, GameObject* parent, Vec2 centre, int& clicks) {
        GameObject* o = Ui(name, parent, centre, {200, 100});
        o->AddComponent<Image>();
        auto* b = o->AddComponent<Button>();
        // The bag keeps the subscription alive. The counter is held by reference, so it has to
        // outlive every click that can reach this button.
        subs += b->onClick.Subscribe([&clicks] { ++clicks; });
        return b;
    }
    // Canvas points are window pixels here, with y flipped.
    static Vec2 Px(Vec2 canvasPoint) { return {canvasPoint.x, 1280.0f - canvasPoint.y}; }
    // Down, Move and Up each feed one event for pointer 0 and then step a frame, so the UI handles
    // the events one at a time and sees time pass between them.
    void Down(Vec2 c) { world.input().FeedPointerDown(0, Px(c), true), Frame(); }
    void Move(Vec2 c) { world.input().FeedPointerMove(0, Px(c)), Frame(); }
    void Up(Vec2 c) { world.input().FeedPointerUp(0, Px(c)), Frame(); }
    // Drags in `steps` frames of equal movement.
    void DragBy(Vec2 from, Vec2 by, int steps) {
        // Positions are worked out from the start, not added up, so the last one is from + by
        // apart from rounding. A drag by -400 in 8 steps moves 50 units a frame. The finger has to
        // be down already.
        for (int i = 1; i <= steps; ++i)
            Move(from + by * (static_cast<float>(i) / static_cast<float>(steps)));
    }
    EventSystem& events() { return *EventSystem::Of(world); }

    World world;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    // Declared after the world, and members are destroyed in reverse order, so the subscriptions
    // go while the buttons they refer to still exist.
    SubscriptionBag subs;
};

// Stage is a base and not a member, so test bodies can call Ui, Down, Frame and the rest directly.
class UiTest : public ::testing::Test, public Stage {};

// Compares within a thousandth of a unit, since the layout is float arithmetic, and names the case
// in the failure message.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.w, want.w, 1e-3f) << what;
    EXPECT_NEAR(got.h, want.h, 1e-3f) << what;
}

// ---- layout --------------------------------------------------------------------------------

TEST_F(UiTest, AnchorsAndPivotLayOutAgainstTheParent) {
    struct Case {
        const char* name;
        std::function<void(RectTransform&)> setup;
        Rect expected;
    };
    // Stretch insets are left, bottom, right, top: the width is 720 - 10 - 30 = 680 and the height
    // 1280 - 20 - 40 = 1220.
    const Case cases[] = {
        {"stretch with insets",
         [](RectTransform& r) { r.StretchToParent(10, 20, 30, 40); },
         {10, 20, 680, 1220}},
        {"top-right corner",
         [](RectTransform& r) {
             // The anchor is the corner (720, 1280) and the offset moves the pivot to (715, 1275).
             // With the pivot at the rectangle's own top right, subtracting 100 x 50 gives the
             // corner (615, 1225).
             r.Place({1, 1}, {-5, -5}, {100, 50}, {1, 1});
         },
         {615, 1225, 100, 50}},
        {"centre",
         [](RectTransform& r) {
             // No pivot is passed, and the result shows the default is the middle: (360, 640) less
             // half of 200 x 100 is (260, 590).
             r.Place({0.5f, 0.5f}, {}, {200, 100});
         },
         {260, 590, 200, 100}},
        {"bottom band",
         [](RectTransform& r) {
             // With anchors apart in x, sizeDelta is added to the anchored span: 720 - 20 = 700
             // wide. In y the anchors coincide, so 80 is the height itself, starting 10 above the
             // bottom.
             r.anchorMin = {0, 0};
             r.anchorMax = {1, 0};
             r.pivot = {0.5f, 0};
             r.sizeDelta = {-20, 80};
             r.anchoredPosition = {0, 10};
         },
         {10, 10, 700, 80}},
    };
    for (const Case& c : cases) {
        auto* rt = RectTransform::CreateObject(world, c.name, canvasObject)->GetComponent<RectTransform>();
        c.setup(*rt);
        ExpectRect(rt->rect(), c.expected, c.name);
    }

    // Nested: the right half of a parent centred at (200, 300); it follows the parent, and
    // SetSize keeps the anchors.
    GameObject* parent = Ui("parent", nullptr, {200, 300}, {100, 100});
    auto* child = RectTransform::CreateObject(world, "child", parent)->GetComponent<RectTransform>();
    // The parent covers x 150..250 and y 250..350. Anchors from half to full width, with no extra
    // size, give x 200..250 over the full height.
    child->anchorMin = {0.5f, 0};
    child->anchorMax = {1, 1};
    child->sizeDelta = {};
    ExpectRect(child->rect(), {200, 250, 50, 100}, "nested");
    parent->GetComponent<RectTransform>()->anchoredPosition = {300, 300};
    ExpectRect(child->rect(), {300, 250, 50, 100}, "nested after the parent moved");

    // The parent's Transform scale applies about its pivot to the whole subtree.
    parent->transform().localScale = {2, 2};
    // Doubling about the parent's pivot (300, 300) takes the child from x 300..350, y 250..350 to
    // x 300..400, y 200..400. Hit tests and canvas bounds use the scaled shape, while rect() goes
    // on giving the unscaled layout.
    EXPECT_TRUE(child->ContainsCanvasPoint({345, 345}));
    EXPECT_FALSE(child->ContainsCanvasPoint({290, 300}));  // the parent's left half stays out
    ExpectRect(child->CanvasBounds(), {300, 200, 100, 200}, "scaled bounds");
    ExpectRect(child->rect(), {300, 250, 50, 100}, "layout ignores the scale");
    // The anchors still span 50 units, so a width of 20 has to come from a negative size
    // difference of -30.
    child->SetSize({20, 100});
    EXPECT_NEAR(child->size().x, 20, 1e-3f);
}

TEST_F(UiTest, CanvasIsLetterboxedIntoWideAndTallWindows) {
    // Wide: height limits, bars left and right.
    Screen::width = 1920;
    Screen::height = 1080;
    // The height is the tighter limit: 1080 / 1280 = 0.84375. The canvas is then 607.5 pixels
    // wide, which leaves a bar of 656.25 on either side.
    const float k = 1080.0f / 1280.0f;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), k);
    ExpectRect(canvas->ScreenRect(), {(1920 - 720 * k) / 2, 0, 720 * k, 1080}, "wide");
    // The canvas origin is its bottom left, which lands at the largest window y because window
    // pixels count downwards.
    Vec2 bottomLeft = canvas->CanvasToScreen({0, 0});
    EXPECT_NEAR(bottomLeft.x, (1920 - 720 * k) / 2, 1e-3f);
    EXPECT_NEAR(bottomLeft.y, 1080, 1e-3f);
    // The two conversions have to undo each other with both the scale and the bar offset in play.
    Vec2 back = canvas->ScreenToCanvas(canvas->CanvasToScreen({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-3f);
    EXPECT_NEAR(back.y, 456, 1e-3f);

    // A full-canvas image does not reach into the bars.
    RectTransform::CreateObject(world, "bg", canvasObject)
        ->AddComponent<Image>()
        ->rectTransform()
        ->StretchToParent();
    // The window's centre lies on the image; x = 50 is well inside the left bar, where the
    // stretched image must not catch a pointer.
    EXPECT_TRUE(events().IsOverGui({960, 540}));
    EXPECT_FALSE(events().IsOverGui({50, 540}));

    // Tall: width limits, bars above and below.
    Screen::width = 720;
    // The width now fits at scale 1 and the height has 1600 - 1280 = 320 pixels to spare, 160
    // above and 160 below. The probe at y = 100 falls into the upper bar.
    Screen::height = 1600;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    ExpectRect(canvas->ScreenRect(), {0, 160, 720, 1280}, "tall");
    EXPECT_FALSE(events().IsOverGui({360, 100}));

    // Expand covers the whole window instead, growing the canvas along the long side.
    canvas->scaleMode = CanvasScaleMode::Expand;
    EXPECT_NEAR(canvas->canvasSize().y, 1600, 1e-3f);
    ExpectRect(canvas->ScreenRect(), {0, 0, 720, 1600}, "expand");
    EXPECT_TRUE(events().IsOverGui({360, 100}));
}

// ---- buttons and blocking ------------------------------------------------------------------

TEST(UiButton, ClicksOnlyOnReleaseOverItselfWhenNothingBlocksIt) {
    // A case changes the scene through setup, plays a gesture and states how many clicks the Ok
    // button should get. An empty setup leaves the scene as built.
    struct Case {
        const char* name;
        std::function<void(Stage&, GameObject& panel, GameObject& ok)> setup;
        std::function<void(Stage&)> gesture;
        int clicks;
    };
    const Vec2 at{360, 640};
    auto tap = [at](Stage& t) {
        t.Down(at);
        t.Up(at);
    };
    // Setup runs after the buttons are made, so the cover is a later sibling and lies on top of
    // Ok. It spans y 440..840 and stays clear of the Other button, which begins at 850.
    auto cover = [at](Stage& t, GameObject& panel) {
        GameObject* c = t.Ui("Cover", &panel, at, {400, 400});
        c->AddComponent<Image>();
        return c;
    };
    const Case cases[] = {
        {"tap", nullptr, tap, 1},
        {"release elsewhere", nullptr,
         [at](Stage& t) {
             // The point (360, 900) is the middle of the Other button. A press that starts on one
             // button and ends on the other has to click neither.
             t.Down(at), t.Move({360, 900}), t.Up({360, 900});
         },
         0},
        {"leave and come back", nullptr,
         [at](Stage& t) {
             t.Down(at), t.Move({360, 900}), t.Move(at), t.Up(at);
         },
         1},
        {"down outside, up on it", nullptr,
         [at](Stage& t) {
             t.Down({360, 900}), t.Up(at);
         },
         0},
        {"modal panel above",
         [](Stage& t, GameObject&, GameObject&) {
             GameObject* overlay = t.world.CreateObject("Overlay");
             // A separate canvas with a higher sorting order lies over the whole first one, so the
             // panel's place in the other tree does not matter.
             overlay->AddComponent<Canvas>()->sortingOrder = 10;
             RectTransform::CreateObject(t.world, "Dialog", overlay)->AddComponent<ModalPanel>();
         },
         tap, 0},
        {"group not interactable",
         [](Stage&, GameObject& panel, GameObject&) {
             panel.AddComponent<CanvasGroup>()->interactable = false;
         },
         tap, 0},
        {"button not interactable",
         [](Stage&, GameObject&, GameObject& ok) { ok.GetComponent<Button>()->SetInteractable(false); }, tap,
         0},
        {"inactive", [](Stage&, GameObject&, GameObject& ok) { ok.SetActive(false); }, tap, 0},
        {"solid cover", [cover](Stage& t, GameObject& panel, GameObject&) { cover(t, panel); }, tap, 0},
        {"cover faded out",
         [cover](Stage& t, GameObject& panel, GameObject&) {
             // A fully transparent group no longer catches the finger, even though its image is
             // still active and covers the button.
             cover(t, panel)->AddComponent<CanvasGroup>()->alpha = 0;
         },
         tap, 1},
        {"cover lets fingers through",
         [cover](Stage& t, GameObject& panel, GameObject&) {
             // The cover stays visible here and only stops taking hits; the next case does the
             // same on the image alone, without a group.
             cover(t, panel)->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         tap, 1},
        {"cover not a raycast target",
         [cover](Stage& t, GameObject& panel, GameObject&) {
             cover(t, panel)->GetComponent<Image>()->raycastTarget = false;
         },
         tap, 1},
    };
    for (const Case& c : cases) {
        // A new stage for each case, so no covers, disabled parts or pressed state carry over.
        Stage t;
        int clicks = 0, otherClicks = 0;
        GameObject* panel = RectTransform::CreateObject(t.world, "Panel", t.canvasObject);
        panel->GetComponent<RectTransform>()->StretchToParent();
        Button* ok = t.MakeButton("Ok", panel, at, clicks);
        t.MakeButton("Other", panel, {360, 900}, otherClicks);
        // An empty std::function tests as false; calling it would throw.
        if (c.setup) c.setup(t, *panel, ok->gameObject());
        t.Frame();
        c.gesture(t);
        EXPECT_EQ(clicks, c.clicks) << c.name;
        EXPECT_EQ(otherClicks, 0) << c.name;
        // Holds for the cases without a click as well: an aborted or blocked press may not leave
        // the button looking pressed.
        EXPECT_FALSE(ok->isPressed()) << c.name;
    }
}

// Follows the button's look through press, leaving and disabling; the tint and the scale both come
// from the button's own settings.
TEST_F(UiTest, PressShowsThePressedLookUntilTheFingerLeaves) {
    int clicks = 0;
    Button* b = MakeButton("Ok", nullptr, {360, 640}, clicks);
    auto* image = b->GetComponent<Image>();
    Down({360, 640});
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(image->tint, b->pressedTint);
    EXPECT_FLOAT_EQ(b->GetComponent<RectTransform>()->visualScale, b->pressedScale);
    // The finger is still down, but off the button, and the pressed look has to end already.
    Move({360, 900});
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(image->tint, b->normalTint);
    Up({360, 900});
    b->SetInteractable(false);
    // The tint is checked after a step has passed, so the disabled look may be applied in the
    // frame and not in the setter.
    Frame();
    EXPECT_EQ(image->tint, b->disabledTint);
}

TEST_F(UiTest, FingersStartingOnTheUiAreMarkedOverGui) {
    int clicks = 0;
    MakeButton("Ok", nullptr, {360, 640}, clicks);
    // Two fingers go down in the same frame, one on the button and one on empty canvas, so the
    // mark has to be decided for each finger by itself.
    world.input().FeedPointerDown(1, Px({360, 640}), false);
    world.input().FeedPointerDown(2, Px({360, 200}), false);
    Frame();
    const auto& fingers = world.input().fingers();
    ASSERT_EQ(fingers.size(), 2u);
    EXPECT_TRUE(fingers[0].startedOverGui);
    EXPECT_FALSE(fingers[1].startedOverGui);

    // A modal panel makes the whole window count as UI.
    GameObject* overlay = world.CreateObject("Overlay");
    overlay->AddComponent<Canvas>()->sortingOrder = 5;
    GameObject* dialog = RectTransform::CreateObject(world, "Dialog", overlay);
    auto* modal = dialog->AddComponent<ModalPanel>();
    // The same point was free a moment ago; with the modal panel up it counts as UI although no
    // button or image lies there.
    EXPECT_TRUE(events().IsOverGui(Px({360, 200})));
    int dimClicks = 0;
    subs += modal->onDimClicked.Subscribe([&] { ++dimClicks; });
    // Both earlier fingers are lifted first, so the tap that follows is the only touch on the
    // screen.
    world.input().FeedPointerUp(1, Px({360, 640}));
    world.input().FeedPointerUp(2, Px({360, 200}));
    Frame();
    // A tap on the panel's bare background is reported through onDimClicked.
    Down({360, 200});
    Up({360, 200});
    EXPECT_EQ(dimClicks, 1);
    // Deactivating the panel gives the window back at once, with no frame in between.
    dialog->SetActive(false);
    EXPECT_FALSE(events().IsOverGui(Px({360, 200})));
}

TEST_F(UiTest, TheDimLeavesOutOnlyWhatAnOpaqueCoverHides) {
    GameObject* dialog = RectTransform::CreateObject(world, "Dialog", canvasObject);
    auto* modal = dialog->AddComponent<ModalPanel>();
    // The face covers 600 x 900 units. With the window at the canvas's own size, one unit is one
    // pixel, so areas can be compared with pixel counts directly.
    GameObject* faceObject = Ui("Face", dialog, {360, 600}, {600, 900});
    auto* face = faceObject->AddComponent<Image>();
    Frame();
    // The pixels say whether the picture is the same, the fragments how much area was painted to
    // get it; leaving part of the dim out may change only the second.
    struct Drawn {
        std::vector<std::uint8_t> pixels;
        double fragments = 0.0;
    };
    const auto draw = [&] {
        DrawList list;
        canvas->Draw(list);
        Drawn d;
        RasterizeDrawList(list, 0, 0, 720, 1280, d.pixels);
        d.fragments = list.CoveredPixels(720, 1280);
        return d;
    };
    // Drawn before any cover is set, as the picture to compare with.
    const Drawn whole = draw();
    modal->cover = face;
    // The hole in the dim is the face shrunk by 30 on every side: 600 - 60 = 540 by 900 - 60 =
    // 840.
    modal->coverInset = 30.0f;
    const Drawn cut = draw();
    EXPECT_EQ(cut.pixels, whole.pixels);
    // The saving is exactly the area of the hole, 540 * 840 = 453600 pixels, while the picture is
    // unchanged because the opaque face hides the gap.
    EXPECT_NEAR(whole.fragments - cut.fragments, 540.0 * 840.0, 1.0);

    // A cover that lets the dim show through leaves the dim whole.
    const std::vector<std::pair<const char*, std::function<void(bool)>>> seeThrough = {
        {"faded",
         [&](bool on) {
             // The group is added on the first call and reused afterwards.
             auto* group = faceObject->GetComponent<CanvasGroup>();
             (group ? group : faceObject->AddComponent<CanvasGroup>())->alpha = on ? 0.5f : 1.0f;
         }},
        {"tinted", [&](bool on) { face->tint.a = on ? 200 : 255; }},
        {"see-through colour", [&](bool on) { face->color.a = on ? 128 : 255; }},
        {"half filled", [&](bool on) { face->fillAmount = on ? 0.5f : 1.0f; }},
    };
    for (const auto& [name, set] : seeThrough) {
        SCOPED_TRACE(name);
        set(true);
        const Drawn shown = draw();
        // Without a cover the dim is drawn whole, which gives the reference for the same
        // see-through face. Equal fragments prove that nothing was cut, not just that the picture
        // happens to match.
        modal->cover = {};
        const Drawn reference = draw();
        modal->cover = face;
        EXPECT_EQ(shown.pixels, reference.pixels);
        EXPECT_DOUBLE_EQ(shown.fragments, reference.fragments);
        set(false);
    }
}

// Click takes a name, a path or an object, sends the click through the finger's checks and, when
// refused, gives the reason in `why`.
TEST_F(UiTest, ClickByNameGoesThroughTheSameChecksAsAFinger) {
    int clicks = 0;
    GameObject* panel = Ui("Panel", nullptr, {360, 640}, {720, 1280});
    Button* ok = MakeButton("Ok", panel, {360, 640}, clicks);
    std::string why;
    // A path matches only when the named ancestor is there as well: Ok exists, but not under
    // anything called Other.
    EXPECT_EQ(events().Find("Panel/Ok"), &ok->gameObject());
    EXPECT_EQ(events().Find("Other/Ok"), nullptr);
    EXPECT_TRUE(events().Click("Ok", &why)) << why;
    EXPECT_EQ(clicks, 1);

    EXPECT_FALSE(events().Click("Missing", &why));
    EXPECT_NE(why.find("no active UI object"), std::string::npos) << why;
    // The overload taking an object skips the search, so a plain panel is found but refused for
    // not being a button.
    EXPECT_FALSE(events().Click(panel, &why));
    EXPECT_NE(why.find("not a button"), std::string::npos) << why;

    ok->SetInteractable(false);
    EXPECT_FALSE(events().Click("Ok", &why));
    EXPECT_NE(why.find("not interactable"), std::string::npos) << why;
    ok->SetInteractable(true);

    GameObject* overlay = world.CreateObject("Overlay");
    overlay->AddComponent<Canvas>()->sortingOrder = 1;
    RectTransform::CreateObject(world, "Loading", overlay)->AddComponent<ModalPanel>();
    EXPECT_FALSE(events().Click("Ok", &why));
    // The reason names the object in the way, and the count below shows that none of the refused
    // calls clicked.
    EXPECT_NE(why.find("covered by 'Loading'"), std::string::npos) << why;
    EXPECT_EQ(clicks, 1);

    // A real tap fed at the point the system reports lands on the button.
    overlay->SetActive(false);
    // The result is optional, so it is checked with ASSERT before it is dereferenced.
    auto at = events().ScreenPointOf(ok->gameObject());
    ASSERT_TRUE(at.has_value());
    // Press and release are both fed before a single step, and a tap that short still has to count
    // as a click.
    world.input().FeedPointerDown(0, *at, true);
    world.input().FeedPointerUp(0, *at);
    Frame();
    EXPECT_EQ(clicks, 2);
}

// A path names ancestors, not only parents: "A/B" is a B anywhere under an A, a B that is A's
// child first, and the tap checks stay the same for a button found that way.
TEST_F(UiTest, PathsFindANameAnywhereUnderTheNamedAncestor) {
    int deepClicks = 0, directClicks = 0, otherClicks = 0;
    GameObject* card = Ui("Card_1", nullptr, {360, 900}, {400, 300});
    GameObject* face = Ui("Face", card, {200, 150}, {400, 300});  // centres are in the parent's rectangle
    // The button sits three levels down: Card_1, Face, Row, then useBtn. A search of direct
    // children alone would miss it.
    Button* deep = MakeButton("useBtn", Ui("Row", face, {200, 150}, {400, 120}), {100, 60}, deepClicks);
    GameObject* other = Ui("Card_2", nullptr, {360, 400}, {400, 300});
    MakeButton("useBtn", other, {200, 150}, otherClicks);

    EXPECT_EQ(events().Find("Card_1/useBtn"), &deep->gameObject());
    EXPECT_EQ(events().Find("Card_1/Face/useBtn"), &deep->gameObject());
    EXPECT_EQ(events().Find("Face/Card_1/useBtn"), nullptr) << "ancestors in the path's order";
    EXPECT_EQ(events().Find("Card_3/useBtn"), nullptr);
    std::string why;
    EXPECT_TRUE(events().Click("Card_2/useBtn", &why)) << why;
    EXPECT_EQ(otherClicks, 1);

    // A direct child is preferred over a deeper match met earlier in tree order.
    Button* direct = MakeButton("useBtn", card, {300, 150}, directClicks);
    EXPECT_EQ(events().Find("Card_1/useBtn"), &direct->gameObject());

    // Still refused when inactive or covered.
    direct->gameObject().SetActive(false);
    // With the direct child inactive, the search falls back to the deep button. The reason 'not
    // interactable' proves it was that one which was found and then refused.
    deep->SetInteractable(false);
    EXPECT_FALSE(events().Click("Card_1/useBtn", &why));
    EXPECT_NE(why.find("not interactable"), std::string::npos) << why;
    deep->SetInteractable(true);
    // In the face's rectangle the button takes x 0..200, y 100..200, and the cover x -10..210, y
    // 90..210, so the button is hidden completely.
    Ui("Cover", face, {100, 150}, {220, 120})->AddComponent<Image>();
    EXPECT_FALSE(events().Click("Card_1/useBtn", &why));
    EXPECT_NE(why.find("covered by 'Cover'"), std::string::npos) << why;
    EXPECT_EQ(deepClicks + directClicks, 0);
}

// ---- toggles -------------------------------------------------------------------------------

TEST_F(UiTest, TogglesFlipAndGroupsKeepOneOn) {
    // Builds a toggle with a child as its check mark. The mark is assigned after the component has
    // been added, so the toggle has to pick it up later on its own.
    auto make = [&](const std::string& name, Vec2 at) {
        GameObject* o = Ui(name, nullptr, at, {100, 100});
        o->AddComponent<Image>();
        GameObject* check = Ui(name + "Check", o, {50, 50}, {40, 40});
        auto* t = o->AddComponent<Toggle>();
        t->graphic = check;
        return t;
    };
    Toggle* sound = make("Sound", {100, 100});
    Frame();
    EXPECT_FALSE(sound->graphic->activeSelf());  // off: the check mark set after waking hides
    std::vector<bool> changes;
    subs += sound->onValueChanged.Subscribe([&](bool on) { changes.push_back(on); });
    // Two clicks flip it on and off again, and each one reports the new value.
    EXPECT_TRUE(events().Click("Sound"));
    EXPECT_TRUE(events().Click("Sound"));
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    // Sets the state and the check mark but does not call the subscribers, so the list stays at
    // two entries.
    sound->SetIsOnWithoutNotify(true);
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_TRUE(sound->graphic->activeSelf());

    // The group needs no place in the UI: it sits on a plain object and the toggles are attached
    // to it by pointer.
    auto* group = world.CreateObject("Group")->AddComponent<ToggleGroup>();
    Toggle* a = make("A", {100, 400});
    Toggle* b = make("B", {300, 400});
    a->SetGroup(group);
    b->SetGroup(group);
    EXPECT_TRUE(events().Click("A"));
    // Turning B on makes the group turn A off, and A's check mark goes with it.
    EXPECT_TRUE(events().Click("B"));
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->graphic->activeSelf());
    EXPECT_TRUE(events().Click("B"));  // the one that is on stays on
    EXPECT_TRUE(b->isOn());
    // With this set, a click on the toggle that is on may turn it off, leaving the group with
    // none.
    group->allowSwitchOff = true;
    EXPECT_TRUE(events().Click("B"));
    EXPECT_FALSE(group->AnyTogglesOn());
}

// ---- scroll views --------------------------------------------------------------------------

class UiScrollTest : public UiTest {
protected:
    // Builds a horizontal pager whose view covers x 60..660 and y 440..840, with three pages
    // inside. The pages are created before LayoutPages, which sizes and places them side by side.
    // The page listener comes last, so it records what happens after the set-up.
    void SetUp() override {
        GameObject* view = Ui("Pager", nullptr, {360, 640}, {600, 400});
        pager = view->AddComponent<ScrollView>();
        pager->vertical = false;
        pager->paging = true;
        GameObject* content = RectTransform::CreateObject(world, "Content", view);
        for (int i = 0; i < 3; ++i) {
            GameObject* page = RectTransform::CreateObject(world, "Page" + std::to_string(i), content);
            page->AddComponent<Image>();
        }
        pager->Setup(view->GetComponent<RectTransform>(), content->GetComponent<RectTransform>());
        pager->LayoutPages();
        subs += pager->onPageChanged.Subscribe([this](int p) { pages.push_back(p); });
        Frame();
    }
    // Relies on the pages being the content's children in the order of their creation.
    GameObject* PageObject(int i) {
        return pager->content->gameObject().children()[static_cast<std::size_t>(i)];
    }

    ScrollView* pager = nullptr;
    std::vector<int> pages;
};

TEST_F(UiScrollTest, PagerSnapsToTheNearestPageOrTheNextAfterAFlick) {
    EXPECT_EQ(pager->PageCount(), 3);
    // Page 0 fills the view from x = 60, so page 1 starts one page width further on, at 660.
    ExpectRect(PageObject(1)->GetComponent<RectTransform>()->rect(), {660, 440, 600, 400}, "page 1 laid out");

    // A slow drag past half a page settles on the next page.
    Down({500, 640});
    // 400 of 600 units is two thirds of a page, so the nearest page is the next one even without
    // any speed at release.
    DragBy({500, 640}, {-400, 0}, 8);
    Frame(20);  // held still: the throw dies down
    Up({100, 640});
    // A second and a half for the snap animation to settle.
    Frame(90);
    EXPECT_EQ(pager->currentPage(), 1);
    // Three pages leave two page widths to scroll, so the middle one is at 0.5.
    EXPECT_NEAR(pager->horizontalNormalizedPosition(), 0.5f, 1e-3f);

    // A short fast flick turns one page.
    Down({360, 640});
    // 60 units are only a tenth of a page, so distance alone would snap back. At 30 units a frame,
    // and released without a pause, it is the speed that turns the page.
    DragBy({360, 640}, {-60, 0}, 2);
    Up({300, 640});
    Frame(90);
    EXPECT_EQ(pager->currentPage(), 2);
    EXPECT_NEAR(pager->horizontalNormalizedPosition(), 1.0f, 1e-3f);

    // Pulled past the last page it springs back.
    Down({300, 640});
    DragBy({300, 640}, {-200, 0}, 4);
    // The content may be pulled beyond its edge while the finger holds it, so the position goes
    // past 1 for the moment.
    EXPECT_GT(pager->horizontalNormalizedPosition(), 1.0f);
    Frame(20);
    Up({100, 640});
    Frame(90);
    EXPECT_EQ(pager->currentPage(), 2);
    EXPECT_NEAR(pager->horizontalNormalizedPosition(), 1.0f, 1e-3f);

    // Springing back to page 2 is not a page change, so it adds no third entry.
    EXPECT_EQ(pages, (std::vector<int>{1, 2}));
    // Without animation the position is right at once, with no frame stepped, and listeners are
    // still told.
    pager->SetPage(0, false);
    EXPECT_NEAR(pager->horizontalNormalizedPosition(), 0.0f, 1e-3f);
    EXPECT_EQ(pages.back(), 0);
}

TEST_F(UiScrollTest, DragThatStartsOnAButtonScrollsInsteadOfClicking) {
    int clicks = 0;
    // The view's corner is (60, 440), so the page point (300, 200) is at (360, 640) on the canvas.
    MakeButton("Start", PageObject(0), {300, 200}, clicks);
    const Vec2 at{360, 640};  // the button's centre on screen
    Down(at);
    // 40 units are enough to turn the press into a scroll, and the button then has to give up its
    // click even though the finger is still over it.
    DragBy(at, {-40, 0}, 4);
    Frame(20);
    Up(at + Vec2{-40, 0});
    EXPECT_EQ(clicks, 0);
    Frame(90);
    EXPECT_EQ(pager->currentPage(), 0);  // too short to turn the page

    // A finger that strays less than the threshold still clicks.
    Down(at);
    // Five units stay under the drag threshold, so this counts as a tap with an unsteady finger.
    Move(at + Vec2{5, 0});
    Up(at + Vec2{5, 0});
    EXPECT_EQ(clicks, 1);

    // Content outside the viewport is clipped out of hits: page 1's area right of the view.
    EXPECT_FALSE(events().IsOverGui(Px({700, 640})));
}

TEST_F(UiTest, ThrownListCoastsAndStopsAtItsClampedEdge) {
    GameObject* view = Ui("List", nullptr, {360, 640}, {400, 400});
    auto* list = view->AddComponent<ScrollView>();
    list->horizontal = false;
    list->movementType = ScrollMovement::Clamped;
    GameObject* content = RectTransform::CreateObject(world, "Items", view);
    auto* rt = content->GetComponent<RectTransform>();
    // The content is 1200 high in a view of 400, so there are 800 units to scroll. Anchor and
    // pivot at the top make it hang from the view's upper edge.
    rt->Place({0.5f, 1}, {}, {400, 1200}, {0.5f, 1});  // three views tall, top aligned
    content->AddComponent<Image>();
    list->Setup(view->GetComponent<RectTransform>(), rt);
    Frame();
    EXPECT_NEAR(list->verticalNormalizedPosition(), 1.0f, 1e-3f);  // opens at the top

    // A quick upward throw of 100 units keeps the list moving after the finger lifts.
    Down({360, 500});
    // Moving the finger up pulls the content up, towards the end of the list, so the normalised
    // position falls from 1.
    DragBy({360, 500}, {0, 100}, 2);
    Up({360, 600});
    const float atRelease = list->verticalNormalizedPosition();
    Frame(5);
    // 0.05 of the 800 units is 40, covered in five frames with no finger on the list.
    EXPECT_LT(list->verticalNormalizedPosition(), atRelease - 0.05f);

    // A hard throw ends exactly at the bottom edge, never past it.
    Down({360, 300});
    DragBy({360, 300}, {0, 300}, 2);
    Up({360, 600});
    for (int i = 0; i < 120; ++i) {
        Frame();
        // Checked in every one of the 120 frames, since an overshoot that corrects itself would
        // not show at the end. The small allowance is for float rounding.
        ASSERT_GE(list->verticalNormalizedPosition(), -1e-4f);
    }
    EXPECT_NEAR(list->verticalNormalizedPosition(), 0.0f, 1e-3f);
    // At the clamped edge the speed has to be exactly zero, not just too small to see.
    EXPECT_EQ(list->velocity(), Vec2{});
}

// ---- drawing -------------------------------------------------------------------------------

// The pixel box around every vertex in a list.
Rect VertexBounds(const DrawList& list) {
    // Starts with the box inside out, so the first vertex sets all four sides. A list without
    // vertices would give a negative size, so call this only where something was drawn.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const DrawVertex& v : list.vertices()) {
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

TEST_F(UiTest, FillAmountCutsTheImageGeometry) {
    auto* image = Ui("Bar", nullptr, {360, 640}, {100, 100})->AddComponent<Image>();
    struct Case {
        FillMethod method;
        float fill;
        bool fromEnd;
        std::size_t triangles;
        Rect pixels;  // window pixels: the image spans x 310..410, y 590..690
    };
    // The radial counts come from a fan around the centre that starts at the top middle and gains
    // a triangle at each corner. An eighth ends on the upper-right corner: one triangle. A quarter
    // goes on to the right middle: two. Three quarters pass three corners and end at the left
    // middle: four.
    const Case cases[] = {
        {FillMethod::Horizontal, 1.0f, false, 2, {310, 590, 100, 100}},
        {FillMethod::Horizontal, 0.5f, false, 2, {310, 590, 50, 100}},
        {FillMethod::Horizontal, 0.25f, true, 2, {385, 590, 25, 100}},
        {FillMethod::Vertical, 0.5f, false, 2, {310, 640, 100, 50}},   // from the bottom
        {FillMethod::Radial360, 0.25f, false, 2, {360, 590, 50, 50}},  // the upper-right quarter
        {FillMethod::Radial360, 0.125f, false, 1, {360, 590, 50, 50}},
        {FillMethod::Radial360, 0.75f, false, 4, {310, 590, 100, 100}},
        {FillMethod::Radial360, 0.25f, true, 2, {310, 590, 50, 50}},  // counter-clockwise: upper-left
    };
    for (const Case& c : cases) {
        // One image serves all the cases, so method, amount and direction are set each time and
        // nothing carries over.
        image->fillMethod = c.method;
        image->SetFillAmount(c.fill);
        image->fillFromEnd = c.fromEnd;
        DrawList list;
        canvas->Draw(list);
        const std::string what =
            "method " + std::to_string(static_cast<int>(c.method)) + " fill " + std::to_string(c.fill);
        EXPECT_EQ(list.triangleCount(), c.triangles) << what;
        ExpectRect(VertexBounds(list), c.pixels, what);
    }
    // An empty bar emits no triangles at all, not quads of zero size.
    image->SetFillAmount(0);
    DrawList empty;
    canvas->Draw(empty);
    EXPECT_EQ(empty.triangleCount(), 0u);
}

TEST_F(UiTest, GroupAlphaMultipliesAndHiddenObjectsDrawNothing) {
    GameObject* panel = Ui("Panel", nullptr, {360, 640}, {400, 400});
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* image = Ui("Icon", panel, {200, 200}, {50, 50})->AddComponent<Image>();
    // The colour's alpha of 200 times the group's 0.5 gives 100; the check allows one step of
    // rounding.
    image->color = Color{255, 0, 0, 200};
    group->SetAlpha(0.5f);
    DrawList list;
    canvas->Draw(list);
    ASSERT_FALSE(list.vertices().empty());
    EXPECT_NEAR(list.vertices()[0].color.a, 100, 1);

    group->SetAlpha(0);
    DrawList faded;
    canvas->Draw(faded);
    EXPECT_EQ(faded.triangleCount(), 0u);
    // The alpha goes back to full, so the empty list that follows can only come from the panel
    // being inactive.
    group->SetAlpha(1);
    panel->SetActive(false);
    DrawList hidden;
    canvas->Draw(hidden);
    EXPECT_EQ(hidden.triangleCount(), 0u);
}

// ---- text ----------------------------------------------------------------------------------

// Every character is half the font size wide and one font size high; each rasterisation counts.
class FakeRasterizer : public TextRasterizer {
public:
    bool Ready() const override { return true; }
    std::string Error() const override { return {}; }
    // The size follows from the text alone and needs no font: three characters at size 20 measure
    // 30 x 20. That is what lets the tests predict line breaks and quad edges exactly.
    Vec2 Measure(std::string_view text, const TextStyle& style) override {
        int chars = 0;
        // Counts characters, not bytes: in UTF-8 a continuation byte has the form 10xxxxxx and is
        // skipped, so a Chinese character of three bytes counts once.
        for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
        return {chars * style.fontSize * 0.5f, style.fontSize};
    }
    bool Rasterize(std::string_view text, const TextStyle& style, TextImage& out) override {
        Vec2 s = Measure(text, style);
        // Empty text would measure zero wide; at least one pixel keeps the image valid.
        out.width = std::max(1, static_cast<int>(s.x));
        out.height = std::max(1, static_cast<int>(s.y));
        out.rgba.assign(static_cast<std::size_t>(out.width * out.height * 4), 255);
        return true;
    }
    float LineHeight(float fontSize) override { return fontSize; }
};

// Hands out texture numbers from 1 upwards and uses none twice, with no graphics device behind it.
class FakeTextures : public TextureStore {
public:
    TextureId CreateTexture(int, int, const std::uint8_t*) override { return ++next; }
    void DestroyTexture(TextureId) override {}
    TextureId next = 0;
};

// TextRenderer is one instance for the whole process, so the fixture has to install its fakes
// before a test and take them out after it.
class UiTextTest : public UiTest {
protected:
    void SetUp() override {
        TextRenderer::Instance().SetRasterizer(std::make_unique<FakeRasterizer>());
        TextRenderer::Instance().SetTextureStore(&textures);
    }
    void TearDown() override {
        // Budget and spent time live in the shared renderer too; they are cleared here so that a
        // test which used them does not hold back text in the next.
        TextRenderer::Instance().SetFrameBudget(0.0);
        TextRenderer::Instance().EndFrame();
        // The store is a member of this fixture and the renderer holds only a pointer to it, so it
        // has to be detached before the fixture is destroyed.
        TextRenderer::Instance().SetTextureStore(nullptr);
        TextRenderer::Instance().SetRasterizer(nullptr);
    }
    long long Rasterized() const { return TextRenderer::Instance().RasterizeCount(); }
    std::size_t DrawCanvas() {
        DrawList list;
        canvas->Draw(list);
        return list.triangleCount();
    }
    FakeTextures textures;
};

TEST_F(UiTextTest, UnchangedTextIsNotRasterisedAgain) {
    auto* label = Ui("Label", nullptr, {360, 640}, {400, 100})->AddComponent<Text>();
    label->text = "第<color=red>3</color>天";
    label->fontSize = 20;
    const long long before = Rasterized();  // the count runs for the whole process
    EXPECT_EQ(DrawCanvas(), 6u);            // three spans, two triangles each
    const long long first = Rasterized();
    // One picture for each of the three spans the colour tags make.
    EXPECT_EQ(first - before, 3);
    for (int i = 0; i < 5; ++i) DrawCanvas();
    label->SetAlpha(0.5f);  // fades are tints, not new pictures
    label->color = Color{0, 255, 0};
    DrawCanvas();
    EXPECT_EQ(Rasterized(), first);
    // The spans before and after the digit are the same as before, so their pictures are kept and
    // only the 4 is new.
    label->SetText("第<color=red>4</color>天");
    DrawCanvas();
    EXPECT_EQ(Rasterized(), first + 1);  // only the changed span
}

// Under a frame budget a frame that has spent it shows new text from the next one on, and text
// whose scale is moving (a panel popping in) is drawn from its last layout, scaled, until the
// scale holds still: then it is laid out once more, at the scale it settled at.
TEST_F(UiTextTest, UnderAFrameBudgetNewTextWaitsAndMovingTextIsDrawnScaled) {
    TextRenderer& tr = TextRenderer::Instance();
    tr.SetFrameBudget(1.0);
    auto* label = Ui("Label", nullptr, {360, 640}, {400, 100})->AddComponent<Text>();
    label->text = "12";
    label->fontSize = 20;
    // Reports more time than the budget of 1 allows, so this frame counts as spent before any text
    // is drawn.
    tr.AddFrameSpent(5.0);
    const long long before = Rasterized();
    EXPECT_EQ(DrawCanvas(), 0u) << "drawn over a spent budget";
    EXPECT_EQ(Rasterized(), before);
    // Ending the frame clears the spent time; the same text, untouched, may now be made.
    tr.EndFrame();
    EXPECT_EQ(DrawCanvas(), 2u) << "not drawn in the next frame";
    const long long first = Rasterized();
    DrawList still;
    canvas->Draw(still);
    const Rect settled = VertexBounds(still);

    // The window grows a little: the canvas's scale moves, and for that frame the text is drawn
    // from its layout, scaled, not made again; once the scale holds it is made at the new scale.
    Screen::width = 792;
    Screen::height = 1408;
    DrawList moving;
    canvas->Draw(moving);
    EXPECT_EQ(Rasterized(), first) << "made again while its scale moves";
    const Rect scaled = VertexBounds(moving);
    EXPECT_NEAR(scaled.w, settled.w * 1.1f, 0.5f);
    EXPECT_NEAR(scaled.h, settled.h * 1.1f, 0.5f);
    // The scale is the same in the next frame as in this one, which is how the text counts as
    // holding still and gets its new picture.
    tr.EndFrame();
    DrawList held;
    canvas->Draw(held);
    EXPECT_EQ(Rasterized(), first + 1) << "not made at the scale it settled at";
    // Replacing the stretched picture with a sharp one may not move or resize the text on the
    // screen.
    ExpectRect(VertexBounds(held), scaled, "the settled text");

    // Twice as large at once would blur: it is made again straight away while there is room.
    tr.EndFrame();
    // Double the last size in one go. EndFrame above has opened a new frame, so the budget has
    // room for the new picture although the scale is moving.
    Screen::width = 1584;
    Screen::height = 2816;
    DrawList doubled;
    canvas->Draw(doubled);
    EXPECT_EQ(Rasterized(), first + 2) << "drawn blown up";
}

TEST_F(UiTextTest, TextWrapsAndAligns) {
    auto* label = Ui("Label", nullptr, {360, 640}, {35, 100})->AddComponent<Text>();
    label->fontSize = 10;  // 5 units a character
    label->text = "一二三四五六七\nab cd";
    // Seven characters make lines of 7 -> 5 + 2 wide... at 35 units: 7 chars fit exactly, then
    // the explicit break, then "ab cd" (25 units) fits on one line.
    EXPECT_NEAR(label->PreferredSize().x, 35, 1e-3f);
    EXPECT_NEAR(label->PreferredSize().y, 20, 1e-3f);
    // At 20 units a line holds four characters. 'ab cd' needs 25, so it breaks at the space, which
    // makes four lines of 10 in all.
    label->rectTransform()->SetSize({20, 100});
    EXPECT_NEAR(label->PreferredSize().y, 40, 1e-3f);  // 4 + 3 characters, then "ab" / "cd"
    // Without wrapping only the explicit line break counts, so the width is that of the
    // seven-character line again: 7 * 5 = 35.
    label->wrap = false;
    EXPECT_NEAR(label->PreferredSize().x, 35, 1e-3f);

    // Right-aligned top row: the quad's right edge meets the rectangle's right edge.
    label->text = "ab";
    label->alignment = TextAnchor::UpperRight;
    DrawList list;
    canvas->Draw(list);
    Rect b = VertexBounds(list);
    EXPECT_NEAR(b.x + b.w, 370, 1e-3f);   // rect spans x 350..370
    EXPECT_NEAR(b.y, 1280 - 690, 1e-3f);  // top edge at canvas y 690
}

TEST(UiRichText, ColourTagsSplitTheText) {
    const Color base{1, 2, 3};
    // The expected runs list text and colour, and a flag that is true where a tag set the colour
    // and false where the base colour applies.
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // Closing a nested tag goes back to the colour outside it: red, blue, then red again. Eight
    // hex digits carry alpha last, so 80 is 128. Unknown tags, a closing tag with nothing open and
    // a colour name that is not recognised all stay in the text as written.
    const Case cases[] = {
        {"plain", {{"plain", base, false}}},
        {"a<color=red>b</color>c", {{"a", base, false}, {"b", Color{255, 0, 0}, true}, {"c", base, false}}},
        {"<color=#00FF0080>x", {{"x", Color{0, 255, 0, 128}, true}}},  // unclosed: to the end
        {"<color=red>a<color=blue>b</color>c</color>",
         {{"a", Color{255, 0, 0}, true}, {"b", Color{0, 0, 255}, true}, {"c", Color{255, 0, 0}, true}}},
        {"<b>x</b> </color> <color=nope>", {{"<b>x</b> </color> <color=nope>", base, false}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Text::ParseRichText(c.text, base), c.runs) << c.text;
}

}  // namespace
