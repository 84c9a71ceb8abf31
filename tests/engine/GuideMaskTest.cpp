#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Screen.h"
#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Renderer.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GuideMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/OffscreenBackend.h"
#include "tests/support/PngSurface.h"
#include "tests/support/ShotPixels.h"

namespace {

using namespace engine;

// A headless world with a 720 x 1280 canvas in a window of the same size. Targets are made
// first; MakeMask then puts the mask object over them, last in drawing order.
struct GuideStage {
    GuideStage() {
        Screen::width = 720;
        Screen::height = 1280;
        canvasObject = world.CreateObject("Stage");
        canvas = canvasObject->AddComponent<Canvas>();
    }
    ~GuideStage() {
        Screen::width = 720;
        Screen::height = 1280;
        Time::timeScale = 1.0f;
    }

    // Exact binary fractions of a second, so that real time adds up without rounding.
    void Seconds(float s) {
        for (float t = 0; t < s; t += 0.125f) world.Step(0.125f);
    }
    GameObject* Ui(const std::string& name, GameObject* parent, Vec2 centre, Vec2 size) {
        GameObject* o = RectTransform::CreateObject(world, name, parent ? parent : canvasObject);
        o->GetComponent<RectTransform>()->CenterAt(centre, size);
        return o;
    }
    Button* MakeButton(const std::string& name, Vec2 centre, int& clicks) {
        GameObject* o = Ui(name, nullptr, centre, {200, 100});
        o->AddComponent<Image>();
        auto* b = o->AddComponent<Button>();
        subs += b->onClick.Subscribe([&clicks] { ++clicks; });
        return b;
    }
    GuideMask* MakeMask() {
        maskObject = RectTransform::CreateObject(world, "Guide", canvasObject);
        mask = maskObject->AddComponent<GuideMask>();
        return mask;
    }
    void Highlight(GameObject* target, GuideType type = GuideType::Rect, float scale = 1, float scaleTime = 0,
                   TranslateType move = TranslateType::Direct, float transTime = 0) {
        mask->Guide(canvas, target ? target->GetComponent<RectTransform>() : nullptr, type, scale, scaleTime,
                    move, transTime);
    }
    // Canvas points to window pixels (y flipped) and to the mask's units (origin mid-canvas).
    static Vec2 Px(Vec2 c) { return {c.x, 1280.0f - c.y}; }
    static Vec2 Local(Vec2 c) { return {c.x - 360.0f, c.y - 640.0f}; }
    void Tap(Vec2 c) {
        world.input().FeedPointerDown(0, Px(c), true);
        world.Step(1.0f / 64.0f);
        world.input().FeedPointerUp(0, Px(c));
        world.Step(1.0f / 64.0f);
    }
    bool OverGui(Vec2 c) { return world.input().isOverGui && world.input().isOverGui(Px(c)); }
    EventSystem& events() { return *EventSystem::Of(world); }

    World world;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    GameObject* maskObject = nullptr;
    GuideMask* mask = nullptr;
    SubscriptionBag subs;
};

class GuideMaskTest : public ::testing::Test, public GuideStage {};

void ExpectNear(Vec2 got, Vec2 want, const std::string& what, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
}
void ExpectRect(const Rect& got, const Rect& want, const std::string& what, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.w, want.w, tol) << what;
    EXPECT_NEAR(got.h, want.h, tol) << what;
}
Rect Grown(const Rect& r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }

// ---- where the hole is -------------------------------------------------------------------

TEST(GuideMaskLayout, HoleSitsOnTargetsLaidOutAnyWay) {
    struct Case {
        const char* name;
        std::function<GameObject*(GuideStage&)> make;
        Rect canvasBox;  // where a player sees the target, canvas units
        float unit;      // canvas units per unit of the target's own offset
    };
    const Case cases[] = {
        {"centred",
         [](GuideStage& t) {
             return t.Ui("a", nullptr, {200, 300}, {120, 60});
         },
         {140, 270, 120, 60},
         1},
        {"top-right pivot in an inset panel",
         [](GuideStage& t) {
             GameObject* panel = RectTransform::CreateObject(t.world, "panel", t.canvasObject);
             panel->GetComponent<RectTransform>()->StretchToParent(40, 100, 20, 60);
             GameObject* o = RectTransform::CreateObject(t.world, "b", panel);
             o->GetComponent<RectTransform>()->Place({1, 1}, {-10, -30}, {90, 40}, {1, 1});
             return o;
         },
         {700 - 10 - 90, 1220 - 30 - 40, 90, 40},
         1},
        {"stretched band under a scaled, shifted parent",
         [](GuideStage& t) {
             GameObject* parent = t.Ui("parent", nullptr, {400, 500}, {200, 100});
             parent->transform().localScale = {1.5f, 1.5f};
             parent->transform().localPosition = {-50, 20};
             GameObject* o = RectTransform::CreateObject(t.world, "c", parent);
             auto* rt = o->GetComponent<RectTransform>();
             rt->anchorMin = {0, 0};
             rt->anchorMax = {1, 0};
             rt->pivot = {0, 0};
             rt->sizeDelta = {-20, 30};
             rt->anchoredPosition = {10, 5};
             // Layout: x 310..490, y 455..485; scaled 1.5 about the parent's pivot (400, 500),
             // then shifted by (-50, 20).
             return o;
         },
         {400 - 50 - 90 * 1.5f, 500 + 20 - 45 * 1.5f, 180 * 1.5f, 30 * 1.5f},
         1.5f},
        {"on a smaller canvas drawn above",
         [](GuideStage& t) {
             GameObject* top = t.world.CreateObject("Overlay");
             auto* c = top->AddComponent<Canvas>();
             c->referenceSize = {360, 640};  // same window: each of its units is two of ours
             c->sortingOrder = 5;
             GameObject* o = RectTransform::CreateObject(t.world, "d", top);
             o->GetComponent<RectTransform>()->CenterAt({300, 100}, {40, 20});
             return o;
         },
         {560, 180, 80, 40},
         2},
    };
    for (const Case& c : cases) {
        GuideStage s;
        GameObject* target = c.make(s);
        s.MakeMask();
        s.Highlight(target);
        ASSERT_TRUE(s.mask->HasHole()) << c.name;
        const Rect want{c.canvasBox.x - 360, c.canvasBox.y - 640, c.canvasBox.w, c.canvasBox.h};
        ExpectRect(s.mask->HoleRect(), Grown(want, s.mask->rectPadding), c.name);
        ExpectNear(s.mask->Center(), want.Center(), c.name);

        s.Highlight(target, GuideType::Circle);
        const float r = Vec2{want.w * 0.5f, want.h * 0.5f}.Length() + s.mask->circlePadding;
        EXPECT_NEAR(s.mask->HoleRadius(), r, 1e-3f) << c.name;
        ExpectRect(s.mask->HoleRect(), {want.Center().x - r, want.Center().y - r, 2 * r, 2 * r}, c.name);

        // It follows a target that moves after the call.
        target->transform().localPosition += Vec2{7, -3};
        ExpectNear(s.mask->Center(), want.Center() + Vec2{7, -3} * c.unit, std::string(c.name) + ", moved");
    }
}

TEST_F(GuideMaskTest, HoleGrowsToItsSizeInRealTimeExactlyAtScaleTime) {
    GameObject* target = Ui("t", nullptr, {360, 640}, {100, 100});
    MakeMask();
    Time::timeScale = 0;  // a paused game still animates its guide
    const float full = 100 + 2 * mask->rectPadding;
    for (float scale : {3.0f, 0.25f}) {
        Highlight(target, GuideType::Rect, scale, 1.0f);
        EXPECT_NEAR(mask->HoleRect().w, full * scale, 1e-3f) << "starts at " << scale;
        float last = mask->HoleRect().w;
        for (int quarter = 1; quarter < 4; ++quarter) {
            Seconds(0.25f);
            const float w = mask->HoleRect().w;
            EXPECT_TRUE(scale > 1 ? (w < last && w > full) : (w > last && w < full))
                << scale << " at " << quarter;
            EXPECT_TRUE(mask->IsAnimating());
            last = w;
        }
        Seconds(0.25f);
        EXPECT_NEAR(mask->HoleRect().w, full, 1e-4f) << "lands at " << scale;
        EXPECT_NEAR(mask->HoleRect().h, full, 1e-4f);
        EXPECT_FALSE(mask->IsAnimating());
    }
    // No time, or nonsense times, mean at once.
    for (float time : {0.0f, -1.0f, NAN}) {
        Highlight(target, GuideType::Circle, 4, time);
        EXPECT_NEAR(mask->HoleRadius(), std::sqrt(2.0f) * 50 + mask->circlePadding, 1e-3f) << time;
    }
}

TEST_F(GuideMaskTest, SlowMoveGlidesFromWhereTheLastHighlightWas) {
    GameObject* a = Ui("a", nullptr, {100, 200}, {50, 50});
    GameObject* b = Ui("b", nullptr, {500, 1000}, {50, 50});
    GameObject* c = Ui("c", nullptr, {600, 200}, {50, 50});
    MakeMask();
    const Vec2 pa = Local({100, 200}), pb = Local({500, 1000}), pc = Local({600, 200});

    // The first highlight has nowhere to glide from.
    Highlight(a, GuideType::Rect, 1, 0, TranslateType::Slow, 1);
    ExpectNear(mask->Center(), pa, "first");

    Highlight(b, GuideType::Rect, 1, 0, TranslateType::Slow, 1);
    ExpectNear(mask->Center(), pa, "glide starts at the old centre");
    Seconds(0.5f);
    const Vec2 mid = mask->Center();
    ExpectNear(mid, Vec2::Lerp(pa, pb, 0.5f), "half way (the ease is symmetric)");
    EXPECT_NEAR(mask->HoleRect().Center().x, mid.x, 1e-3f);

    // A new highlight mid-glide starts from where the hole is now.
    Highlight(c, GuideType::Circle, 1, 0, TranslateType::Slow, 1);
    ExpectNear(mask->Center(), mid, "re-aimed mid-glide");
    Seconds(0.5f);
    EXPECT_GT(Vec2::Distance(mask->Center(), mid), 1.0f);
    EXPECT_GT(Vec2::Distance(mask->Center(), pc), 1.0f);
    Seconds(0.5f);
    ExpectNear(mask->Center(), pc, "lands");

    Highlight(a, GuideType::Rect, 1, 0, TranslateType::Direct, 1);
    ExpectNear(mask->Center(), pa, "direct jumps");

    // After Clear the next slow highlight still glides from the last place.
    mask->Clear();
    EXPECT_FALSE(mask->HasHole());
    ExpectNear(mask->Center(), pa, "cleared keeps the centre");
    Highlight(b, GuideType::Rect, 1, 0, TranslateType::Slow, 1);
    ExpectNear(mask->Center(), pa, "glides from the cleared place");
}

TEST_F(GuideMaskTest, ChildPlacedAtCenterAppearsOverTheTarget) {
    // An odd target: pivot at its lower-left, in a rotated-free but scaled parent.
    GameObject* parent = Ui("parent", nullptr, {520, 300}, {200, 200});
    parent->transform().localScale = {0.5f, 0.5f};
    GameObject* target = RectTransform::CreateObject(world, "target", parent);
    target->GetComponent<RectTransform>()->Place({1, 0}, {-40, 20}, {60, 30}, {0, 0});
    MakeMask();
    // The guide's layout: a full-stretch step under the mask object, the pointer under the step.
    GameObject* step = RectTransform::CreateObject(world, "step", maskObject);
    step->GetComponent<RectTransform>()->StretchToParent();
    GameObject* pointer = RectTransform::CreateObject(world, "pointer", step);
    pointer->GetComponent<RectTransform>()->sizeDelta = {10, 10};
    auto* sibling = RectTransform::CreateObject(world, "sibling", maskObject)->GetComponent<RectTransform>();

    Highlight(target, GuideType::Circle, 2, 1, TranslateType::Direct, 0);
    const Rect box = target->GetComponent<RectTransform>()->CanvasBounds();
    pointer->transform().localPosition = mask->Center();
    sibling->anchoredPosition = mask->Center();
    ExpectNear(pointer->GetComponent<RectTransform>()->CanvasBounds().Center(), box.Center(),
               "by localPosition");
    ExpectNear(sibling->CanvasBounds().Center(), box.Center(), "by anchoredPosition");
}

// ---- fingers -------------------------------------------------------------------------------

TEST_F(GuideMaskTest, OnlyTapsInsideTheHoleGetThrough) {
    int inside = 0, outside = 0;
    Button* target = MakeButton("Target", {200, 400}, inside);
    Button* other = MakeButton("Other", {500, 900}, outside);
    MakeMask();
    for (GuideType type : {GuideType::Rect, GuideType::Circle}) {
        Highlight(&target->gameObject(), type);
        Tap({200, 400});
        Tap({500, 900});
        EXPECT_EQ(inside, 1) << static_cast<int>(type);
        EXPECT_EQ(outside, 0) << static_cast<int>(type);
        std::string why;
        EXPECT_FALSE(events().Click(&other->gameObject(), &why));
        EXPECT_NE(why.find("Guide"), std::string::npos) << why;
        inside = 0;
    }

    // Empty places: in the hole the world below gets the finger, elsewhere the mask keeps it.
    const Rect hole = mask->HoleRect();  // the circle's square, centred on (200, 400)
    const Vec2 inRing = Vec2{200, 400} + Vec2{0, hole.h * 0.5f - 3};
    const Vec2 inSquareCorner = Vec2{200, 400} + Vec2{hole.w, hole.h} * 0.47f;
    world.input().FeedPointerDown(1, Px(inRing), false);
    world.input().FeedPointerDown(2, Px(inSquareCorner), false);
    world.Step(1.0f / 64.0f);
    ASSERT_EQ(world.input().fingers().size(), 2u);
    EXPECT_FALSE(world.input().fingers()[0].startedOverGui) << "in the ring";
    EXPECT_TRUE(world.input().fingers()[1].startedOverGui) << "outside the circle";
    world.input().CancelAll();
    world.Step(1.0f / 64.0f);
    EXPECT_TRUE(OverGui({700, 1270}));

    // The rect hole's rounded corners block too; just inside its straight edges does not.
    Highlight(&target->gameObject(), GuideType::Rect);
    const Rect r = mask->HoleRect();
    const Vec2 lowerLeft{r.x + 360, r.y + 640};
    EXPECT_TRUE(OverGui(lowerLeft + Vec2{1, 1}));
    EXPECT_FALSE(OverGui(lowerLeft + Vec2{mask->cornerRadius, 1}));
    EXPECT_FALSE(OverGui(lowerLeft + Vec2{1, mask->cornerRadius}));
    EXPECT_TRUE(OverGui(lowerLeft + Vec2{-1, mask->cornerRadius}));
}

TEST_F(GuideMaskTest, WithoutATargetNothingIsDimmedOrBlocked) {
    int inside = 0, outside = 0;
    Button* target = MakeButton("Target", {200, 400}, inside);
    MakeButton("Other", {500, 900}, outside);
    MakeMask();
    struct Case {
        const char* name;
        std::function<void(GuideStage&)> lose;
    };
    const Case cases[] = {
        {"null target", [](GuideStage& t) { t.Highlight(nullptr); }},
        {"null canvas",
         [target](GuideStage& t) {
             t.mask->Guide(nullptr, target->GetComponent<RectTransform>(), GuideType::Rect, 1, 0,
                           TranslateType::Direct, 0);
         }},
        {"cleared", [](GuideStage& t) { t.mask->Clear(); }},
    };
    for (const Case& c : cases) {
        Highlight(&target->gameObject());
        ASSERT_TRUE(mask->HasHole());
        c.lose(*this);
        EXPECT_FALSE(mask->HasHole()) << c.name;
        ExpectNear(mask->Center(), Local({200, 400}), c.name);
        Tap({500, 900});
        EXPECT_EQ(outside, 1) << c.name;
        EXPECT_FALSE(OverGui({100, 1200})) << c.name;
        outside = 0;
    }

    // A target that dies takes its hole with it.
    GameObject* doomed = Ui("doomed", nullptr, {600, 100}, {50, 50});
    Highlight(doomed);
    world.Destroy(doomed);
    world.Step(1.0f / 64.0f);
    EXPECT_FALSE(mask->HasHole());
    EXPECT_EQ(mask->target(), nullptr);
    ExpectNear(mask->Center(), Local({600, 100}), "dead target");
    Tap({500, 900});
    EXPECT_EQ(outside, 1);
}

// ---- the picture -----------------------------------------------------------------------------

// The mask drawn through SDL's offscreen driver over a field of flat buttons: the target shows
// in its own colour, every other pixel of the window is dimmed evenly (no seams, no gaps at the
// box's corners or in the bars), and the outline lies on the hole's edge. The pictures are
// saved (in ROWGUARD_SHOT_DIR when set).
TEST(GuideMaskLook, HoleIsCutCleanAndTheRestDimmedEvenly) {
    std::string error;
    auto backend = looktest::OffscreenBackend(600, 900, error);  // wider than the canvas: bars
    if (!backend) GTEST_SKIP() << error;
    const Color field = Color::Hex(0x3F7E4A), button = Color::Hex(0x4A9BF0);
    for (GuideType type : {GuideType::Rect, GuideType::Circle}) {
        GuideStage s;
        GameObject* cam = s.world.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        auto* camera = cam->AddComponent<Camera>();
        camera->backgroundColor = field;
        camera->letterboxColor = field;
        for (int i = 0; i < 6; ++i) {
            GameObject* b = s.Ui("b" + std::to_string(i), nullptr,
                                 {180.0f + 360.0f * (i % 2), 300.0f + 330.0f * (i / 2)}, {220, 110});
            auto* img = b->AddComponent<Image>();
            img->color = button;
            img->cornerRadius = 20;
        }
        GameObject* target = s.canvasObject->FindChild("b3");
        s.MakeMask();
        s.Highlight(target, type);
        Renderer renderer(*backend);
        renderer.AddOverlayPass(0, [&](DrawList& l) { Canvas::DrawAll(s.world, l); });
        s.world.Step(1.0f / 60.0f);
        renderer.Render(s.world);
        const std::string name = type == GuideType::Rect ? "guide_mask_rect.png" : "guide_mask_circle.png";
        looktest::ShotPixels png;
        ASSERT_TRUE(png.Take(renderer, name, &error)) << error;
        auto at = [&](int x, int y) { return png.At(x, y); };
        // Window pixel <-> mask units.
        const float k = s.canvas->scaleFactor();
        auto toLocal = [&](int x, int y) {
            Vec2 c = s.canvas->ScreenToCanvas({x + 0.5f, y + 0.5f});
            return Vec2{c.x - 360.0f, c.y - 640.0f};
        };
        const Vec2 centre = s.canvas->CanvasToScreen({540, 630});
        EXPECT_EQ(at(static_cast<int>(centre.x), static_cast<int>(centre.y)), button)
            << name << ": the target shows";

        // Every pixel well away from the hole and its glow is one of the two dimmed colours
        // (over the field, over a button): the geometry has no anti-aliasing, so a gap or an
        // overlap in the dim shows as any other colour.
        const Color dimField = at(2, 2);  // in the bar
        const Vec2 b0 = s.canvas->CanvasToScreen({180, 300});
        const Color dimButton = at(static_cast<int>(b0.x), static_cast<int>(b0.y));
        EXPECT_LT(dimField.g, field.g / 2) << name;
        EXPECT_LT(dimButton.b, button.b / 2) << name;
        const Rect hole = s.mask->HoleRect();
        const float glow = s.mask->outlineWidth + 22.0f;
        int odd = 0, seen = 0;
        for (int y = 0; y < png.height(); ++y) {
            for (int x = 0; x < png.width(); ++x) {
                if (Grown(hole, glow + 2.0f / k).Contains(toLocal(x, y))) continue;
                ++seen;
                const Color c = at(x, y);
                if (c != dimField && c != dimButton) ++odd;
            }
        }
        EXPECT_GT(seen, 300000) << name;
        EXPECT_EQ(odd, 0) << name << ": undimmed or doubly dimmed pixels outside the hole";
        // Inside the hole, a few units from its edge, nothing is dimmed.
        auto deepInside = [&](Vec2 p) {
            for (int i = 0; i < 8; ++i)
                if (!s.mask->HoleContains(p + Rotate({4.0f, 0.0f}, 45.0f * static_cast<float>(i))))
                    return false;
            return true;
        };
        const Vec2 lo = s.canvas->CanvasToScreen({hole.x + 360, hole.y + 640});
        const Vec2 hi = s.canvas->CanvasToScreen({hole.x + hole.w + 360, hole.y + hole.h + 640});
        int dimmedInside = 0, insideSeen = 0;
        for (int y = static_cast<int>(hi.y); y <= static_cast<int>(lo.y); ++y)
            for (int x = static_cast<int>(lo.x); x <= static_cast<int>(hi.x); ++x) {
                if (!deepInside(toLocal(x, y))) continue;
                ++insideSeen;
                if (at(x, y) != button && at(x, y) != field) ++dimmedInside;
            }
        EXPECT_GT(insideSeen, 3000) << name;
        EXPECT_EQ(dimmedInside, 0) << name;
        // The glow is the same all round: a corner (or any direction of the circle) matches the
        // middle of the top edge, the same distance out, in the middle of one halo band.
        auto pixelAt = [&](Vec2 local) {
            const Vec2 p = s.canvas->CanvasToScreen(local + Vec2{360, 640});
            return at(static_cast<int>(p.x), static_cast<int>(p.y));
        };
        const float out = s.mask->outlineWidth + 1.5f;  // inside a rounded corner's square
        const Vec2 mid = s.mask->Center();
        const Color edgeGlow = pixelAt({mid.x, hole.y + hole.h + out});
        const float rr = s.mask->HoleRadius();
        for (Vec2 dir : {Vec2{1, 1}, Vec2{-1, 1}, Vec2{1, -1}, Vec2{-1, -1}}) {
            const Vec2 d = dir.Normalized();
            const Vec2 arcCentre = type == GuideType::Circle ? mid
                                                             : mid + Vec2{(hole.w * 0.5f - rr) * dir.x,
                                                                          (hole.h * 0.5f - rr) * dir.y};
            EXPECT_EQ(pixelAt(arcCentre + d * (rr + out)), edgeGlow)
                << name << " corner " << dir.x << "," << dir.y;
        }
        // The outline: bright just outside the hole's top edge.
        const Vec2 edge = s.canvas->CanvasToScreen(
            {s.mask->Center().x + 360, hole.y + hole.h + 640 + s.mask->outlineWidth * 0.5f});
        const Color line = at(static_cast<int>(edge.x), static_cast<int>(edge.y));
        EXPECT_GT(line.r, 200) << name;
        EXPECT_GT(line.g, 190) << name;
    }
}

}  // namespace
