#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Screen.h"
#include "engine/base/Time.h"
#include "engine/core/World.h"
#include "engine/draw/ArtCache.h"
#include "engine/draw/ArtRegistry.h"
#include "engine/draw/Camera.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/HeadlessRenderBackend.h"
#include "engine/draw/ParticleSystem.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/draw/TileMap.h"

namespace {

using namespace engine;

void ExpectNear(Vec2 got, Vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

Vec2 At(const DrawList& list, std::size_t i) { return {list.vertices()[i].x, list.vertices()[i].y}; }

// The screen rectangle covered by the vertices of one colour, and how many there are.
struct ColorBounds {
    Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
    int count = 0;
};

ColorBounds BoundsOf(const DrawList& list, Color color) {
    ColorBounds b;
    for (const DrawVertex& v : list.vertices()) {
        if (v.color != color) continue;
        ++b.count;
        b.min = {std::min(b.min.x, v.x), std::min(b.min.y, v.y)};
        b.max = {std::max(b.max.x, v.x), std::max(b.max.y, v.y)};
    }
    return b;
}

void ExpectBounds(const ColorBounds& got, Vec2 min, Vec2 max, const std::string& what) {
    ASSERT_GT(got.count, 0) << what << ": nothing of that colour drawn";
    ExpectNear(got.min, min, what + " min");
    ExpectNear(got.max, max, what + " max");
}

// --- DrawList ---

struct TransformCase {
    const char* name;
    std::function<void(DrawList&)> setUp;
    Vec2 corner0, corner2;  // where the unit rect's (0,0) and (1,1) corners land
};

TEST(DrawListTest, TransformsMapLocalUnitsToPixels) {
    const std::vector<TransformCase> cases{
        {"identity", [](DrawList&) {}, {0, 0}, {1, 1}},
        {"translate",
         [](DrawList& l) {
             l.Translate({10, 20});
         },
         {10, 20},
         {11, 21}},
        {"scale",
         [](DrawList& l) {
             l.Scale({2, 3});
         },
         {0, 0},
         {2, 3}},
        {"translate then rotate 90",
         [](DrawList& l) {
             l.Translate({5, 5});
             l.Rotate(90);
         },
         {5, 5},
         {4, 6}},
        {"y-up units flipped into pixels",
         [](DrawList& l) {
             l.SetTransform({10, 0, 0, -10, 100, 200});
         },
         {100, 200},
         {110, 190}},
        {"pop restores the pushed transform",
         [](DrawList& l) {
             l.Translate({1, 1});
             l.PushTransform();
             l.Scale(50);
             l.PopTransform();
         },
         {1, 1},
         {2, 2}},
    };
    for (const auto& c : cases) {
        DrawList list;
        c.setUp(list);
        list.AddRect({0, 0, 1, 1}, Color{});
        ASSERT_EQ(list.vertices().size(), 4u) << c.name;
        ExpectNear(At(list, 0), c.corner0, c.name);
        ExpectNear(At(list, 2), c.corner2, c.name);
    }
}

TEST(DrawListTest, ClipRectsCutShapesAndInterpolate) {
    DrawList list;
    list.PushClipRect({0, 0, 50, 100});
    list.PushClipRect({25, 0, 100, 100});  // nested: the intersection is x in 25..50
    list.AddQuadTextured(7, {0, 0, 100, 10}, Color{}, {0, 0, 1, 1});
    float minX = 1e9f, maxX = -1e9f, minU = 1e9f, maxU = -1e9f;
    for (const DrawVertex& v : list.vertices()) {
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minU = std::min(minU, v.u), maxU = std::max(maxU, v.u);
    }
    EXPECT_FLOAT_EQ(minX, 25);
    EXPECT_FLOAT_EQ(maxX, 50);
    EXPECT_FLOAT_EQ(minU, 0.25f);  // uv follows the cut
    EXPECT_FLOAT_EQ(maxU, 0.5f);

    std::size_t before = list.vertices().size();
    list.AddCircle({500, 500}, 10, Color{});  // wholly outside
    EXPECT_EQ(list.vertices().size(), before);
    list.PopClipRect();
    list.PopClipRect();
    list.PopClipRect();  // unbalanced pop: warned and ignored
    list.AddRect({200, 0, 10, 10}, Color{});
    EXPECT_EQ(list.vertices().size(), before + 4);
}

TEST(DrawListTest, AlphaMultiplierAndBatchBreaks) {
    DrawList list;
    list.PushAlpha(0.5f);
    list.PushAlpha(0.5f);
    list.AddRect({0, 0, 1, 1}, Color{255, 255, 255, 200});
    EXPECT_EQ(list.vertices()[0].color.a, 50);
    list.PopAlpha();
    list.AddRect({0, 0, 1, 1}, Color{255, 255, 255, 200});  // same texture: same batch
    EXPECT_EQ(list.vertices().back().color.a, 100);
    list.AddQuadTextured(3, {0, 0, 1, 1});
    list.AddQuadTextured(3, {0, 0, 1, 1});
    list.SetBlendMode(BlendMode::Additive);
    list.AddRect({0, 0, 1, 1}, Color{});
    ASSERT_EQ(list.batches().size(), 3u);
    EXPECT_EQ(list.batches()[0].indexCount, 12u);
    EXPECT_EQ(list.batches()[1].texture, 3u);
    EXPECT_EQ(list.batches()[2].blend, BlendMode::Additive);
    EXPECT_EQ(list.batches()[2].firstIndex, 24u);
}

// A quad per (texture, rect); each quad's first vertex tells it apart in the list.
struct Quad {
    TextureId texture;
    Rect rect;
    BlendMode blend = BlendMode::Alpha;
};

DrawList ListOf(const std::vector<Quad>& quads) {
    DrawList list;
    for (const Quad& q : quads) {
        list.SetBlendMode(q.blend);
        list.AddQuadTextured(q.texture, q.rect);
    }
    return list;
}

// The quads in the order the list draws them (indices into `quads`), with each one's batch.
std::vector<std::pair<int, std::size_t>> DrawOrder(const DrawList& list, const std::vector<Quad>& quads) {
    std::vector<std::pair<int, std::size_t>> order;
    for (std::size_t b = 0; b < list.batches().size(); ++b) {
        const DrawBatch& batch = list.batches()[b];
        for (std::uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; i += 6) {
            const DrawVertex& v = list.vertices()[list.indices()[i]];
            for (std::size_t q = 0; q < quads.size(); ++q)
                if (v.x == quads[q].rect.x && v.y == quads[q].rect.y) {
                    EXPECT_EQ(batch.texture, quads[q].texture);
                    order.push_back({static_cast<int>(q), b});
                }
        }
    }
    return order;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(DrawListTest, RegroupingJoinsBatchesOnlyWhereNothingBetweenOverlaps) {
    const Rect a{0, 0, 10, 10}, b{100, 0, 10, 10}, c{200, 0, 10, 10}, d{300, 0, 10, 10};
    const Rect a2{1, 1, 10, 10}, a3{2, 2, 10, 10}, c2{201, 1, 10, 10};
    struct Case {
        const char* what;
        std::vector<Quad> quads;
        std::vector<TextureId> batches;  // the textures of the batches after regrouping
    };
    const std::vector<Case> cases = {
        {"apart: one batch per texture", {{1, a}, {2, b}, {1, c}, {2, d}}, {1, 2}},
        {"stacked: the order stays", {{1, a}, {2, a2}, {1, a3}}, {1, 2, 1}},
        {"a batch passes what it does not touch", {{1, a}, {2, b}, {3, c}, {1, d}, {2, c2}}, {1, 2, 3, 2}},
        {"flat colour is a kind of its own", {{0, a}, {1, b}, {0, c}}, {0, 1}},
        {"another blend mode does not join", {{1, a}, {1, b, BlendMode::Additive}, {1, c}}, {1, 1}},
    };
    for (const Case& k : cases) {
        DrawList list = ListOf(k.quads);
        list.RegroupBatches(400, 100);
        std::vector<TextureId> got;
        for (const DrawBatch& batch : list.batches()) got.push_back(batch.texture);
        EXPECT_EQ(got, k.batches) << k.what;
        EXPECT_EQ(DrawOrder(list, k.quads).size(), k.quads.size()) << k.what;
    }
}

TEST(DrawListTest, RegroupingKeepsTheOrderOfEveryOverlappingPair) {
    // Random crowds of quads of a few textures, some off the grid: every quad is drawn once,
    // and any two that overlap are drawn in their first order.
    std::uint32_t seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
    };
    for (int round = 0; round < 50; ++round) {
        std::vector<Quad> quads;
        const int count = 5 + next(60);
        for (int i = 0; i < count; ++i)
            quads.push_back({static_cast<TextureId>(next(4)),
                             {static_cast<float>(next(260) - 30) + 0.25f * static_cast<float>(i % 4),
                              static_cast<float>(next(260) - 30) + 0.001f * static_cast<float>(i),
                              static_cast<float>(4 + next(60)), static_cast<float>(4 + next(60))}});
        DrawList list = ListOf(quads);
        const std::size_t before = list.batches().size();
        list.RegroupBatches(200, 200);
        EXPECT_LE(list.batches().size(), before);
        const auto order = DrawOrder(list, quads);
        ASSERT_EQ(order.size(), quads.size()) << "round " << round;
        std::vector<int> at(quads.size());
        for (std::size_t i = 0; i < order.size(); ++i) at[order[i].first] = static_cast<int>(i);
        for (std::size_t p = 0; p < quads.size(); ++p)
            for (std::size_t q = p + 1; q < quads.size(); ++q) {
                if (Overlap(quads[p].rect, quads[q].rect)) {
                    EXPECT_LT(at[p], at[q]) << "round " << round << ": quads " << p << " and " << q;
                }
            }
    }
}

TEST(DrawListTest, TexturesStayUprightInBothFrames) {
    // In pixels (y down) the rect's y edge is the top; in y-up units it is the y + h edge.
    DrawList pixels;
    pixels.AddQuadTextured(1, {0, 0, 10, 10});
    EXPECT_FLOAT_EQ(pixels.vertices()[0].v, 0.0f);  // (0, 0) is the top-left on screen
    DrawList flipped;
    flipped.SetTransform({1, 0, 0, -1, 0, 100});
    flipped.AddQuadTextured(1, {0, 0, 10, 10});
    EXPECT_FLOAT_EQ(flipped.vertices()[0].v, 1.0f);  // local y = 0 is now the bottom
    EXPECT_FLOAT_EQ(flipped.vertices()[3].v, 0.0f);
}

TEST(DrawListTest, QuadsSplitOnTheTopLeftToBottomRightDiagonal) {
    // A software rasteriser fills two triangles as one rect only when they share the screen's
    // top-left and bottom-right corners and the corners line up exactly; whichever way the
    // transform turns the rect, and when a clip cuts it.
    struct Case {
        const char* name;
        Transform2D transform;
        bool clip;
    };
    const Case cases[] = {
        {"pixels", {}, false},
        {"y up", {2, 0, 0, -2, 10, 300}, false},
        {"x mirrored", {-2, 0, 0, 2, 300, 10}, false},
        {"both flipped", {-2, 0, 0, -2, 300, 300}, false},
        {"y up, clipped", {2.5f, 0, 0, -2.5f, 3, 300}, true},
    };
    for (const Case& c : cases) {
        for (int kind = 0; kind < 3; ++kind) {
            DrawList list;
            list.SetTransform(c.transform);
            if (c.clip) list.PushClipRect({40.3f, 180.7f, 61.1f, 33.3f});
            const Rect rect{7, 11, 40, 50};
            if (kind == 0) list.AddRect(rect, Color{200, 10, 10, 255});
            if (kind == 1) list.AddRectGradient(rect, Color{0, 0, 0, 255}, Color{255, 255, 255, 255});
            if (kind == 2) list.AddQuadTextured(5, rect);
            const std::string what = std::string(c.name) + ", shape " + std::to_string(kind);
            ASSERT_EQ(list.indices().size(), 6u) << what;
            ASSERT_EQ(list.vertices().size(), 4u) << what;
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (const DrawVertex& v : list.vertices()) {
                x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x),
                y1 = std::max(y1, v.y);
            }
            // Every corner sits exactly on the rect's edges.
            for (const DrawVertex& v : list.vertices()) {
                EXPECT_TRUE(v.x == x0 || v.x == x1) << what;
                EXPECT_TRUE(v.y == y0 || v.y == y1) << what;
            }
            // Both triangles hold the top-left and the bottom-right corner.
            for (int t = 0; t < 2; ++t) {
                bool topLeft = false, bottomRight = false;
                for (int k = 0; k < 3; ++k) {
                    const DrawVertex& v = list.vertices()[list.indices()[t * 3 + k]];
                    topLeft = topLeft || (v.x == x0 && v.y == y0);
                    bottomRight = bottomRight || (v.x == x1 && v.y == y1);
                }
                EXPECT_TRUE(topLeft && bottomRight) << what << ", triangle " << t;
            }
        }
    }
}

TEST(DrawListTest, ARoundedRectWithAHoleLooksTheSameUnderItsFace) {
    // Under an opaque face over the hole the frame looks exactly like the whole rounded rect,
    // with fewer pixels blended; a hole into the rounded corners falls back to the whole shape.
    struct Case {
        Rect rect;
        float radius;
        Rect hole;
        Transform2D transform;
        bool cut;
    };
    const Transform2D flip{1.0f, 0.0f, 0.0f, -1.0f, 3.5f, 300.0f};  // y up, as the UI draws
    const Case cases[] = {
        {{20, 30, 260, 200}, 40.0f, {40, 50, 220, 160}, {}, true},
        {{20, 30, 260, 200}, 40.0f, {40, 50, 220, 160}, flip, true},
        {{10.25f, 12.5f, 150.5f, 90.75f},
         30.0f,
         {30, 30, 110, 55},
         Transform2D::Translation({0.4f, 0.7f}),
         true},
        {{20, 30, 260, 200}, 40.0f, {21, 31, 258, 198}, {}, false},  // reaches the corners
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.x << "," << c.rect.y << " hole " << c.hole.x);
        const Color edge = Color::Hex(0x1E2233), face = Color::Hex(0xFFF6E6),
                    shadow = Color::Hex(0x000000, 70);
        DrawList cut, whole;
        for (DrawList* list : {&cut, &whole}) {
            list->SetTransform(c.transform);
            const Rect shadowRect{c.rect.x + 5, c.rect.y - 7, c.rect.w, c.rect.h};
            if (list == &cut) {
                list->AddRoundedRect(shadowRect, c.radius, shadow, c.hole);
                list->AddRoundedRect(c.rect, c.radius, edge, c.hole);
            } else {
                list->AddRoundedRect(shadowRect, c.radius, shadow);
                list->AddRoundedRect(c.rect, c.radius, edge);
            }
            list->AddRoundedRect({c.hole.x - 2, c.hole.y - 2, c.hole.w + 4, c.hole.h + 4}, 3.0f, face);
        }
        std::vector<std::uint8_t> a, b;
        RasterizeDrawList(cut, 0, 0, 320, 320, a);
        RasterizeDrawList(whole, 0, 0, 320, 320, b);
        EXPECT_EQ(a, b);
        const double saved = whole.CoveredPixels(320, 320) - cut.CoveredPixels(320, 320);
        if (c.cut)
            EXPECT_NEAR(saved, 2.0 * c.hole.w * c.hole.h, 1.0);
        else
            EXPECT_DOUBLE_EQ(saved, 0.0);
    }
}

TEST(DrawListTest, ShapesProduceClosedGeometry) {
    DrawList list;
    list.AddCircle({0, 0}, 10, Color{}, 12);
    EXPECT_EQ(list.triangleCount(), 10u);
    list.Clear();
    list.AddPolygon({{0, 0}, {1, 0}}, Color{});  // degenerate: nothing
    list.AddLine({0, 0}, {0, 0}, 2, Color{});
    EXPECT_EQ(list.triangleCount(), 0u);
    list.AddLine({0, 0}, {10, 0}, 2, Color{});
    float minY = 1e9f, maxY = -1e9f;
    for (const DrawVertex& v : list.vertices()) minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    EXPECT_FLOAT_EQ(maxY - minY, 2.0f);
}

// --- world drawing ---

class DrawWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedScreen = {Screen::width, Screen::height};
        Screen::width = 720;
        Screen::height = 1280;
        ArtRegistry::Register("test_box",
                              [](DrawList& l, const ArtContext& c) { l.AddRect(c.Bounds(), c.tint); });
        GameObject* cam = world.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 10;
    }
    void TearDown() override {
        ArtRegistry::Unregister("test_box");
        // The window size is process-wide; the letterbox cases change it.
        Screen::width = savedScreen.first;
        Screen::height = savedScreen.second;
    }
    SpriteRenderer* Sprite(const std::string& name, int order, Vec2 at = {}) {
        GameObject* o = world.CreateObject(name);
        o->transform().localPosition = at;
        auto* s = o->AddComponent<SpriteRenderer>("test_box");
        s->sortingOrder = order;
        return s;
    }
    void Frame() { world.Step(1.0f / 60.0f); }

    std::pair<int, int> savedScreen;
    World world;
    Camera* camera = nullptr;
    HeadlessRenderBackend backend;
    Renderer renderer{backend};
};

TEST_F(DrawWorldTest, SpritesDrawBySortingOrderThenCreation) {
    SpriteRenderer* a = Sprite("a", 5);
    SpriteRenderer* b = Sprite("b", -1);
    SpriteRenderer* c = Sprite("c", 5);
    SpriteRenderer* hidden = Sprite("hidden", 0);
    hidden->visible = false;
    SpriteRenderer* off = Sprite("off", 0);
    off->gameObject().SetActive(false);
    SpriteRenderer* far = Sprite("far", 0, {500, 0});  // outside the view: listed, but culled
    Frame();
    renderer.Render(world);
    std::vector<Renderable*> want{b, far, a, c};
    EXPECT_EQ(renderer.lastDrawOrder(), want);
    // Three boxes drawn (the culled one adds nothing) on top of the camera's background.
    EXPECT_EQ(renderer.drawList().triangleCount(), 2u * 3 + 2);

    c->sortingOrder = -5;  // re-sorted every frame
    renderer.Render(world);
    EXPECT_EQ(renderer.lastDrawOrder().front(), c);
}

TEST_F(DrawWorldTest, ArtDrawsInSpriteLocalUnits) {
    Vec2 origin, corner;
    float ppu = 0;
    ArtRegistry::Register("probe", [&](DrawList& l, const ArtContext& c) {
        origin = l.transform().Apply({0, 0});
        corner = l.transform().Apply({c.halfWidth(), c.halfHeight()});
        ppu = c.pixelsPerUnit;
    });
    GameObject* o = world.CreateObject("unit");
    o->transform().localPosition = {2, 3};
    o->transform().localScale = {2, 2};
    auto* s = o->AddComponent<SpriteRenderer>("probe", Vec2{1, 1});
    s->flipX = true;
    Frame();
    renderer.Render(world);
    ExpectNear(origin, camera->WorldToScreen({2, 3}), "centre");
    // Scale 2 and a mirrored x: the (+x, +y) corner of the art lands left of and above the centre.
    ExpectNear(corner, camera->WorldToScreen({1, 4}), "corner");
    EXPECT_FLOAT_EQ(ppu, camera->PixelsPerUnit() * 2);
    ArtRegistry::Unregister("probe");
}

TEST_F(DrawWorldTest, OverlayPassesRunAfterTheWorldByKey) {
    std::vector<std::string> order;
    renderer.AddOverlayPass(10, [&](DrawList&) { order.push_back("late"); });
    int id = renderer.AddOverlayPass(0, [&](DrawList&) { order.push_back("removed"); });
    renderer.AddOverlayPass(0, [&](DrawList& l) {
        order.push_back("ui");
        l.PushClipRect({0, 0, 1, 1});  // left behind: must not clip the next pass
        l.PushAlpha(0.1f);
    });
    renderer.AddOverlayPass(10, [&](DrawList& l) {
        order.push_back("later");
        EXPECT_FALSE(l.hasClip());
        EXPECT_FLOAT_EQ(l.alpha(), 1.0f);
    });
    renderer.RemoveOverlayPass(id);
    renderer.Render(world);
    EXPECT_EQ(order, (std::vector<std::string>{"ui", "late", "later"}));
}

TEST_F(DrawWorldTest, UnknownArtDrawsAPlaceholder) {
    SpriteRenderer* s = Sprite("x", 0, {1, -2});
    s->artId = "no_such_art";
    s->color = Color{255, 255, 255, 128};
    Frame();
    renderer.Render(world);
    // 64 px a unit (1280 / 20) about the centre (360, 640), y down: the unit box at (1, -2)
    // spans x 392 .. 456 and y 736 .. 800.
    const ColorBounds fill = BoundsOf(renderer.drawList(), Color{255, 0, 255, 128});
    EXPECT_EQ(fill.count, 4) << "one magenta box, tinted by the sprite";
    ExpectBounds(fill, {392, 736}, {456, 800}, "box");
    // A dark frame on its edge, 0.12 units (7.68 px) wide, so 3.84 px past it each way...
    const Color dark{40, 0, 40, 255};
    ExpectBounds(BoundsOf(renderer.drawList(), dark), {388.16f, 732.16f}, {459.84f, 803.84f}, "frame");
    // ...and last, a dark stroke from corner to corner through the centre.
    const std::vector<DrawVertex>& v = renderer.drawList().vertices();
    ASSERT_GE(v.size(), 4u);
    Vec2 centre{};
    for (std::size_t i = v.size() - 4; i < v.size(); ++i) {
        EXPECT_EQ(v[i].color, dark);
        centre += Vec2{v[i].x, v[i].y} * 0.25f;
    }
    ExpectNear(centre, {424, 768}, "diagonal");
}

TEST_F(DrawWorldTest, FrameBuffersStopGrowingOnceWarm) {
    for (int i = 0; i < 600; ++i)
        Sprite("s" + std::to_string(i), i % 7, {float(i % 10) - 5, float(i / 10 % 20) - 10});
    Frame();
    renderer.Render(world);
    renderer.Render(world);
    const DrawVertex* vertices = renderer.drawList().vertices().data();
    std::size_t capacity = renderer.drawList().vertices().capacity();
    for (int i = 0; i < 5; ++i) renderer.Render(world);
    EXPECT_EQ(renderer.drawList().vertices().data(), vertices);
    EXPECT_EQ(renderer.drawList().vertices().capacity(), capacity);
    EXPECT_EQ(backend.stats().batches, 1);  // flat art batches into one draw call
    EXPECT_EQ(backend.stats().frames, 7);
}

TEST_F(DrawWorldTest, HeadlessBackendRefusesScreenshotsClearly) {
    renderer.Render(world);
    std::string error;
    EXPECT_FALSE(renderer.SaveScreenshot("/tmp/never.png", &error));
    EXPECT_NE(error.find("offscreen"), std::string::npos) << error;
}

// --- camera ---

TEST_F(DrawWorldTest, CameraRoundTripsAndLetterboxes) {
    struct Case {
        int w, h;
        Rect viewport;
    };
    const std::vector<Case> cases{
        {720, 1280, {0, 0, 720, 1280}},
        {1440, 1280, {360, 0, 720, 1280}},  // wide window: bars left and right
        {720, 1600, {0, 160, 720, 1280}},   // tall window: bars above and below
        {360, 640, {0, 0, 360, 640}},
    };
    camera->transform().localPosition = {4.5f, 8.5f};
    for (const Case& c : cases) {
        Screen::width = c.w;
        Screen::height = c.h;
        EXPECT_EQ(camera->ViewportPixels(), c.viewport) << c.w << "x" << c.h;
        ExpectNear(camera->WorldToScreen({4.5f, 8.5f}), c.viewport.Center(), "camera centre");
        for (Vec2 p : {Vec2{0, 0}, Vec2{-3.25f, 17}, Vec2{9, -2}})
            ExpectNear(camera->ScreenToWorld(camera->WorldToScreen(p)), p, "round trip");
        // Visible height is twice the orthographic size; y points up.
        EXPECT_NEAR(camera->WorldToScreen({0, 0}).y - camera->WorldToScreen({0, 20}).y, c.viewport.h, 1e-3f);
    }
    EXPECT_EQ(Camera::main(), camera);
}

// Cameras that share the window between them need no rect for the first one's background:
// the frame is cleared in its colour. A window with bars keeps the letterbox colour and the rect.
TEST_F(DrawWorldTest, SplitCamerasClearInTheFirstOnesBackground) {
    camera->viewportRect = {0.0f, 0.0f, 1.0f, 0.75f};
    camera->backgroundColor = Color::Hex(0x1F4F7E);
    GameObject* stripObject = world.CreateObject("Strip Camera");
    auto* strip = stripObject->AddComponent<Camera>();
    strip->viewportRect = {0.0f, 0.75f, 1.0f, 0.25f};
    strip->depth = 1.0f;
    strip->backgroundColor = Color::Hex(0x00FF00);
    Frame();
    renderer.Render(world);
    EXPECT_EQ(backend.lastClearColor(), camera->backgroundColor);
    EXPECT_EQ(BoundsOf(renderer.drawList(), camera->backgroundColor).count, 0) << "the board's rect is drawn";
    EXPECT_GT(BoundsOf(renderer.drawList(), strip->backgroundColor).count, 0) << "the strip lost its own";

    Screen::width = 1440;  // bars left and right
    renderer.Render(world);
    EXPECT_EQ(backend.lastClearColor(), camera->letterboxColor);
    const ColorBounds board = BoundsOf(renderer.drawList(), camera->backgroundColor);
    ExpectBounds(board, {360, 0}, {1080, 960}, "the board's background inside its viewport");
}

// Two cameras share the screen as the stage does: a main camera over the top 3/4 and a
// squeezed strip camera under it, each drawing only what stands in its own part of the world.
TEST_F(DrawWorldTest, ACameraLeavesItsBackgroundOutOnlyUnderOpaquePictures) {
    // A camera over the top half of the window with a backdrop across its middle: where the
    // backdrop is opaque the background is left out, and the frame is the same pixel for pixel.
    ArtRegistry::Register("test_backdrop", [](DrawList& l, const ArtContext& c) {
        l.AddRectGradient(c.Bounds(), c.Tinted(Color{20, 90, 40, 255}), c.Tinted(Color{60, 160, 80, 255}));
    });
    ArtRegistry::SetOpaque("test_backdrop", true);
    camera->viewportRect = {0.0f, 0.0f, 1.0f, 0.5f};
    camera->backgroundColor = Color{200, 30, 30, 255};
    SpriteRenderer* backdrop = Sprite("backdrop", -10);
    backdrop->artId = "test_backdrop";
    backdrop->size = {12.3f, 6.1f};
    backdrop->gameObject().transform().localPosition = {0.37f, -0.21f};
    Sprite("figure", 0, {1.0f, 1.0f})->color = Color{10, 10, 200, 255};
    HeadlessRenderBackend backend;
    Renderer renderer(backend);
    const double ppu = camera->PixelsPerUnit();
    struct Case {
        const char* name;
        std::function<void()> set;
        bool cut;  // the background is cut under the backdrop
    };
    const Case cases[] = {
        {"opaque", [] {}, true},
        {"faded tint",
         [&] {
             backdrop->color = Color{255, 255, 255, 200};
         },
         false},
        {"turned", [&] { backdrop->gameObject().transform().localRotation = 30.0f; }, false},
        {"not opaque art", [] { ArtRegistry::SetOpaque("test_backdrop", false); }, false},
    };
    for (const Case& c : cases) {
        backdrop->color = Color{255, 255, 255, 255};
        backdrop->gameObject().transform().localRotation = 0.0f;
        ArtRegistry::SetOpaque("test_backdrop", true);
        c.set();
        Frame();
        renderer.Build(world);
        const DrawList cut = renderer.drawList();
        // The same frame with the backdrop's claim taken back: the whole viewport in background.
        const bool opaque = ArtRegistry::FindEntry("test_backdrop")->opaque;
        ArtRegistry::SetOpaque("test_backdrop", false);
        renderer.Build(world);
        const DrawList whole = renderer.drawList();
        ArtRegistry::SetOpaque("test_backdrop", opaque);
        const double saved = whole.CoveredPixels(720, 1280) - cut.CoveredPixels(720, 1280);
        if (c.cut)
            EXPECT_GT(saved, 0.8 * (12.3 * ppu) * (6.1 * ppu)) << c.name;
        else
            EXPECT_NEAR(saved, 0.0, 1e-3) << c.name;
        std::vector<std::uint8_t> a, b;
        RasterizeDrawList(cut, 0, 0, 720, 640, a);
        RasterizeDrawList(whole, 0, 0, 720, 640, b);
        EXPECT_TRUE(a == b) << c.name << ": the pictures differ";
    }
    ArtRegistry::Unregister("test_backdrop");
}

TEST_F(DrawWorldTest, SplitCamerasDrawTheirOwnPartsInTheirOwnViewports) {
    camera->viewportRect = {0.0f, 0.0f, 1.0f, 0.75f};
    camera->orthographicSize = 12.0f;  // 960 px high: 40 px a unit
    camera->cullRect = {-100, 0, 200, 100};
    camera->transform().localPosition = {0, 12};
    GameObject* stripObject = world.CreateObject("Strip Camera");
    auto* strip = stripObject->AddComponent<Camera>();
    strip->viewportRect = {0.0f, 0.75f, 1.0f, 0.25f};
    strip->orthographicSize = 2.0f;    // 320 px high: 80 px a unit for pictures
    strip->orthographicWidth = 18.0f;  // 720 px across: 40 px a unit for places
    strip->depth = 1.0f;
    strip->backgroundColor = Color::Hex(0x00FF00);
    strip->cullRect = {-100, -100, 200, 100};
    stripObject->transform().localPosition = {0, -2};

    EXPECT_EQ(strip->ViewportPixels(), (Rect{0, 960, 720, 320}));
    EXPECT_FLOAT_EQ(strip->PixelsPerUnit(), 80.0f);
    EXPECT_FLOAT_EQ(strip->PixelsPerUnitX(), 40.0f);
    EXPECT_EQ(strip->VisibleWorldRect(), (Rect{-9, -4, 18, 4}));
    for (Vec2 p : {Vec2{0, -2}, Vec2{-8.5f, -3.5f}, Vec2{7, -0.5f}})
        ExpectNear(strip->ScreenToWorld(strip->WorldToScreen(p)), p, "strip round trip");
    ExpectNear(strip->WorldToScreen({9, -4}), {720, 1280}, "strip corner");

    // A unit box in each part; the lane's one stands where the board camera could see it too.
    const Color boardColor = Color::Hex(0xFF0000), laneColor = Color::Hex(0x0000FF);
    Sprite("board piece", 0, {2, 1})->color = boardColor;
    Sprite("lane figure", 0, {4, -1})->color = laneColor;
    // A tall lane picture reaching up into the board's part of the world: the board camera
    // must not draw it over the board.
    const Color flagColor = Color::Hex(0xFFFF00);
    SpriteRenderer* flag = Sprite("lane flag", 0, {-4, -1});
    flag->size = {0.5f, 3.0f};
    flag->color = flagColor;
    Frame();
    renderer.Render(world);
    // Board: 40 px a unit around its place. Lane: places at 40 px a unit across, 80 up, and
    // the picture a square of 80 px - its shape kept, not squeezed.
    ExpectBounds(BoundsOf(renderer.drawList(), boardColor), {420, 900}, {460, 940}, "board piece");
    const Vec2 figure = strip->WorldToScreen({4, -1});
    ExpectNear(figure, {520, 1040}, "lane figure's place");
    ExpectBounds(BoundsOf(renderer.drawList(), laneColor), figure - Vec2{40, 40}, figure + Vec2{40, 40},
                 "lane figure, drawn once and square");
    EXPECT_EQ(BoundsOf(renderer.drawList(), laneColor).count, 4);
    EXPECT_GE(BoundsOf(renderer.drawList(), flagColor).min.y, 960.0f)
        << "the lane's flag drawn over the board";

    // Labels find the camera a point is seen through; outside every view, the main camera.
    EXPECT_EQ(Camera::Showing({4, -1}), strip);
    EXPECT_EQ(Camera::Showing({2, 1}), camera);
    EXPECT_EQ(Camera::Showing({500, 500}), camera);
}

// --- tile map ---

TEST_F(DrawWorldTest, TileMapSetGetAndDraw) {
    GameObject* o = world.CreateObject("board");
    o->transform().localPosition = {-5, -9};
    auto* map = o->AddComponent<TileMap>(10, 18);
    map->SetTileArt(1, "test_box");
    struct Case {
        int x, y, id;
        bool ok;
    };
    for (const Case& c : std::vector<Case>{{0, 0, 1, true},
                                           {9, 17, 1, true},
                                           {3, 4, 2, true},
                                           {10, 0, 1, false},
                                           {0, 18, 1, false},
                                           {-1, 0, 1, false},
                                           {1, 1, -3, false}})
        EXPECT_EQ(map->SetTile(c.x, c.y, c.id), c.ok) << c.x << "," << c.y;
    EXPECT_EQ(map->GetTile(9, 17), 1);
    EXPECT_EQ(map->GetTile(3, 4), 2);
    EXPECT_EQ(map->GetTile(10, 0), 0);  // out of range reads as empty
    EXPECT_EQ(map->TileCount(), 3);

    int cx = -1, cy = -1;
    EXPECT_TRUE(map->WorldToCell(map->CellToWorld(3, 4), cx, cy));
    EXPECT_EQ(std::make_pair(cx, cy), std::make_pair(3, 4));
    EXPECT_FALSE(map->WorldToCell({-6, 0}, cx, cy));

    Frame();
    renderer.Render(world);
    // Cell (x, y) of the map at (-5, -9) is centred on world (x - 4.5, y - 8.5); 64 px a unit
    // about (360, 640), y down. The white boxes: cell (0, 0) spans x 40 .. 104, y 1152 .. 1216;
    // cell (9, 17) x 616 .. 680, y 64 .. 128.
    const ColorBounds boxes = BoundsOf(renderer.drawList(), Color{});
    EXPECT_EQ(boxes.count, 8);
    ExpectBounds(boxes, {40, 64}, {680, 1216}, "boxes");
    // Id 2 has no art: the magenta placeholder on cell (3, 4), x 232 .. 296, y 896 .. 960.
    const ColorBounds placeholder = BoundsOf(renderer.drawList(), Color{255, 0, 255, 255});
    EXPECT_EQ(placeholder.count, 4);
    ExpectBounds(placeholder, {232, 896}, {296, 960}, "placeholder");

    map->Resize(5, 5);  // keeps what still fits
    EXPECT_EQ(map->GetTile(3, 4), 2);
    EXPECT_EQ(map->GetTile(0, 0), 1);
    EXPECT_EQ(map->TileCount(), 2);
    map->ClearAllTiles();
    EXPECT_EQ(map->TileCount(), 0);
}

// --- particles ---

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    ParticleSystem* MakeSystem() {
        GameObject* o = world.CreateObject("fx");
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->SetSeed(7);
        return ps;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
    }
    World world;
};

TEST_F(ParticleTest, BurstEmitsItsCountAndDiesWithinLifetime) {
    GameObject* o = world.CreateObject("fx");
    o->SetActive(false);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->tuning.bursts = {{0.0f, 25}, {0.5f, 5}};
    ps->tuning.lifetimeMin = 0.4f;
    ps->tuning.lifetimeMax = 0.8f;
    ps->tuning.deactivateWhenFinished = true;
    o->SetActive(true);  // plays on enable
    EXPECT_EQ(ps->particleCount(), 25);
    Frames(31);  // just past 0.5 s: the second burst is out, the shortest lives are over
    EXPECT_GE(ps->particleCount(), 5);
    EXPECT_LT(ps->particleCount(), 30);
    Frames(60);  // 0.8 s after the last burst
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(o->activeSelf());  // returned itself, as pooled effects do

    o->SetActive(true);  // handed out again: replays
    EXPECT_EQ(ps->particleCount(), 25);
}

TEST_F(ParticleTest, RateEmissionIsCappedAndStopsGrowingOnceWarm) {
    ParticleSystem* ps = MakeSystem();
    ps->tuning.bursts.clear();
    ps->tuning.rate = 600;
    ps->tuning.looping = true;
    ps->tuning.maxParticles = 50;
    ps->tuning.lifetimeMin = ps->tuning.lifetimeMax = 10;
    ps->Play();
    Frames(10);
    EXPECT_EQ(ps->particleCount(), 50);
    const Particle* storage = ps->particles().data();
    std::size_t capacity = ps->particles().capacity();
    ps->tuning.lifetimeMin = ps->tuning.lifetimeMax = 0.05f;  // churn: particles die and are replaced
    Frames(120);
    EXPECT_EQ(ps->particles().data(), storage);
    EXPECT_EQ(ps->particles().capacity(), capacity);
    EXPECT_TRUE(ps->isEmitting());
    ps->Stop(true);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, RunsOnGameTimeAndFallsWithGravity) {
    ParticleSystem* ps = MakeSystem();
    ps->tuning.bursts = {{0.0f, 1}};
    ps->tuning.speedMin = ps->tuning.speedMax = 0;
    ps->tuning.gravity = {0, -10};
    ps->tuning.lifetimeMin = ps->tuning.lifetimeMax = 5;
    ps->Clear();  // drop what the default burst made when the system was added
    ps->Play();
    ASSERT_EQ(ps->particleCount(), 1);
    Time::timeScale = 0;
    Frames(30);
    EXPECT_FLOAT_EQ(ps->particles()[0].age, 0.0f);  // paused game: frozen
    Time::timeScale = 1;
    Frames(30);
    EXPECT_LT(ps->particles()[0].position.y, -1.0f);
}

TEST_F(ParticleTest, EdgeFadeThinsOnlyTheParticlesBornTowardsTheRim) {
    ParticleSystem* ps = MakeSystem();
    ps->transform().SetPosition({3.0f, -2.0f});
    ps->tuning.emitRadius = 4.0f;
    ps->tuning.speedMin = ps->tuning.speedMax = 0.0f;
    ps->tuning.edgeFade = 0.75f;
    ps->tuning.edgeFadeFrom = 0.5f;
    ps->Clear();
    ps->Emit(200);
    int inner = 0, rim = 0;
    for (const Particle& p : ps->particles()) {
        const float share = (p.position - Vec2{3.0f, -2.0f}).Length() / 4.0f;
        if (share <= 0.5f) {
            ++inner;
            EXPECT_FLOAT_EQ(p.edgeAlpha, 1.0f) << share;
        } else if (share >= 0.97f) {
            ++rim;
            EXPECT_NEAR(p.edgeAlpha, 0.25f, 0.02f) << share;
        } else {
            EXPECT_GT(p.edgeAlpha, 0.25f) << share;
            EXPECT_LT(p.edgeAlpha, 1.0f) << share;
        }
    }
    EXPECT_GT(inner, 20);
    EXPECT_GT(rim, 3);

    ps->tuning.edgeFade = 0.0f;  // off, as every other effect has it
    ps->Clear();
    ps->Emit(50);
    for (const Particle& p : ps->particles()) EXPECT_EQ(p.edgeAlpha, 1.0f);
}

TEST_F(ParticleTest, EveryShapeDraws) {
    ParticleSystem* ps = MakeSystem();
    GameObject* cam = world.CreateObject("cam");
    cam->AddComponent<Camera>();
    HeadlessRenderBackend backend;
    Renderer renderer(backend);
    for (ParticleShape shape : {ParticleShape::Circle, ParticleShape::Square, ParticleShape::Spark,
                                ParticleShape::Star, ParticleShape::Art}) {
        ps->tuning.shape = shape;
        ps->tuning.artId = "no_art_here";
        ps->Clear();
        ps->Emit(3);
        renderer.Render(world);
        EXPECT_GT(renderer.drawList().triangleCount(), 3u) << static_cast<int>(shape);
    }
}

}  // namespace
