#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Screen.h"
#include "engine/core/World.h"
#include "engine/draw/ArtCache.h"
#include "engine/draw/ArtRegistry.h"
#include "engine/draw/Camera.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/HeadlessRenderBackend.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/draw/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/BoxFont.h"
#include "tests/support/OffscreenBackend.h"

namespace {

using namespace engine;

// --- the CPU rasteriser behind the cache ---

// One pixel of a straight-alpha picture laid over an opaque background, as a backend blends it.
Color Over(const std::vector<std::uint8_t>& rgba, std::size_t pixel, Color background) {
    // Straight alpha means the colour bytes are not yet multiplied by alpha, so the weighting is
    // done here; premultiplied input would come out too dark.
    const float a = rgba[pixel * 4 + 3] / 255.0f;
    auto ch = [&](int i, std::uint8_t bg) {
        // The cast truncates, so 0.5 is added first to round to the nearest byte.
        return static_cast<std::uint8_t>(rgba[pixel * 4 + static_cast<std::size_t>(i)] * a + bg * (1.0f - a) +
                                         0.5f);
    };
    return {ch(0, background.r), ch(1, background.g), ch(2, background.b), 255};
}

// Gives the reference result for one layer. The destination is taken as opaque and its alpha is
// ignored, so nested calls must start from an opaque background. White at alpha 60 over grey 90
// gives 60 + 68.8, which rounds to 129.
Color Blend(Color dst, Color src) {
    const float a = src.a / 255.0f;
    auto ch = [&](std::uint8_t s, std::uint8_t d) {
        return static_cast<std::uint8_t>(s * a + d * (1.0f - a) + 0.5f);
    };
    return {ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b), 255};
}

// Allows 2 steps of difference per channel, because the flattened picture is rounded when stored
// and again when laid over the background, while the reference is rounded after each layer. Alpha
// is not compared.
void ExpectClose(Color got, Color want, const std::string& what) {
    EXPECT_LE(std::abs(got.r - want.r), 2) << what;
    EXPECT_LE(std::abs(got.g - want.g), 2) << what;
    EXPECT_LE(std::abs(got.b - want.b), 2) << what;
}

TEST(ArtRasterTest, LayersComposeAsIfDrawnOneByOne) {
    // An opaque red square, a half-transparent blue one over its right half, and a faint white
    // one over everything: the flattened picture over grey must equal drawing the three on grey.
    DrawList list;
    // Red covers x 0 to 8, blue 4 to 12 and white 0 to 12, so pixels 2, 6 and 10 of the first row
    // each see a different stack of layers.
    const Color red{200, 20, 20, 255}, blue{20, 40, 220, 128}, white{255, 255, 255, 60};
    list.AddRect({0, 0, 8, 8}, red);
    list.AddRect({4, 0, 8, 8}, blue);
    list.AddRect({0, 0, 12, 8}, white);
    std::vector<std::uint8_t> rgba;
    RasterizeDrawList(list, 0, 0, 12, 8, rgba);
    const Color grey{90, 90, 90, 255};
    ExpectClose(Over(rgba, 2, grey), Blend(Blend(grey, red), white), "red under white");
    ExpectClose(Over(rgba, 6, grey), Blend(Blend(Blend(grey, red), blue), white), "all three");
    ExpectClose(Over(rgba, 10, grey), Blend(Blend(grey, blue), white), "blue under white");
}

TEST(ArtRasterTest, SharedEdgesAreCoveredOnceAndOriginShifts) {
    // A half-transparent quad is two triangles: no pixel along their diagonal may be blended twice.
    DrawList list;
    // Alpha 128 makes a double blend visible: a pixel covered by both triangles would end near 192
    // instead of 128.
    list.AddRect({10, 20, 16, 16}, Color{0, 0, 0, 128});
    std::vector<std::uint8_t> rgba;
    // The window starts at the quad's own corner and has its size, so each of the 256 pixels lies
    // inside the shape.
    RasterizeDrawList(list, 10, 20, 16, 16, rgba);
    for (std::size_t i = 0; i < 16 * 16; ++i) ASSERT_EQ(rgba[i * 4 + 3], 128) << "pixel " << i;
    // The window outside the shape stays transparent.
    RasterizeDrawList(list, 0, 0, 8, 8, rgba);
    // The buffer still held 128s from the first call, so this also proves that rasterising clears
    // old pixels and does not blend onto them.
    for (std::size_t i = 0; i < 8 * 8; ++i) ASSERT_EQ(rgba[i * 4 + 3], 0) << "pixel " << i;
}

// --- the cache in a frame ---

class ArtCacheTest : public ::testing::Test {
protected:
    // Builds a scene with one camera and one sprite whose painter reports back to the fixture. The
    // sprite starts without a cache policy, so a test that wants caching has to set one.
    void SetUp() override {
        saved = {Screen::width, Screen::height};
        Screen::width = 720;
        Screen::height = 1280;
        // The painter captures the fixture, so it must be unregistered before the fixture is
        // destroyed; TearDown does that.
        ArtRegistry::Register("cache_box", [this](DrawList& l, const ArtContext& c) {
            ++draws;
            lastTime = c.time;
            l.AddCircle({0, 0}, c.halfWidth(), c.tint);
        });
        GameObject* cam = world.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        // Half the view is 10 units high, so 20 units fill 1280 pixels, which is 64 pixels per
        // unit. The size sums in the tile tests rest on this number.
        cam->AddComponent<Camera>()->orthographicSize = 10;
        renderer.SetArtCacheEnabled(true);
        parent = world.CreateObject("p");
        sprite = world.CreateObject("s", parent)->AddComponent<SpriteRenderer>("cache_box", Vec2{0.8f, 0.8f});
        world.Step(1.0f / 60.0f);
    }
    void TearDown() override {
        ArtRegistry::Unregister("cache_box");
        Screen::width = saved.first;
        Screen::height = saved.second;
    }
    // Triangles of the frame drawn with a texture (the cached quads) and without.
    std::pair<std::size_t, std::size_t> Split() const {
        // The conditional picks which counter a batch adds to, and three indices make one
        // triangle. The first number of the result is the textured count, so {2, 2} reads as one
        // cached quad and one flat quad.
        std::size_t textured = 0, flat = 0;
        for (const DrawBatch& b : renderer.drawList().batches())
            (b.texture ? textured : flat) += b.indexCount / 3;
        return {textured, flat};
    }

    std::pair<int, int> saved;
    World world;
    // Declared before the renderer, which is built on it: members are constructed in this order
    // and destroyed in reverse, so the backend outlives its user.
    HeadlessRenderBackend backend;
    Renderer renderer{backend};
    GameObject* parent = nullptr;
    SpriteRenderer* sprite = nullptr;
    // Runs of the cache_box painter, in other words looks made and not frames drawn.
    int draws = 0;
    // Time passed to the latest painter run; a cache hit leaves it alone, and -1 means the painter
    // has not run.
    float lastTime = -1.0f;
};

TEST_F(ArtCacheTest, AStillPictureIsDrawnOnceThenAsOneQuad) {
    ArtRegistry::SetCachePolicy("cache_box", ArtCachePolicy::Still());
    // The first render makes the look and the next two find it, which gives one painter run and
    // two hits.
    for (int i = 0; i < 3; ++i) renderer.Render(world);
    EXPECT_EQ(draws, 1);
    // The camera's background is the only flat shape; the circle is one textured quad.
    EXPECT_EQ(Split(), (std::pair<std::size_t, std::size_t>{2, 2}));
    EXPECT_EQ(renderer.artCache().stats().hits, 2);

    // A new tint is a new look; the old one stays cached.
    sprite->color = Color{255, 0, 0, 255};
    renderer.Render(world);
    sprite->color = Color{255, 255, 255, 255};
    renderer.Render(world);
    // White, red, white again: only red ran the painter anew, so the count is 2. A cache that kept
    // just the latest look would give 3.
    EXPECT_EQ(draws, 2);
}

// A cached look can be moved, turned, mirrored or stretched as a quad, but a skew or a group fade
// falls back to shapes. Each row gives a transform and an alpha, together with whether a texture
// is expected.
TEST_F(ArtCacheTest, WhatCannotLookTheSameIsDrawnAsShapes) {
    struct Case {
        const char* name;
        ArtCachePolicy policy;
        Transform2D transform;
        float alpha;
        bool cached;
    };
    // Read from right to left: stretch to 40 by 20, turn, then move. Stretching before turning
    // keeps the two axes at right angles; the other order would shear the picture and belong with
    // the skewed case.
    const Transform2D turned =
        Transform2D::Translation({100, 100}) * Transform2D::Rotation(30) * Transform2D::Scaling({40, 20});
    // The skewed row has the axes (40, 0) and (20, 40). Their dot product is 800 and not 0, so
    // they are not at right angles and no turned rectangle matches the shape.
    const Case cases[] = {
        {"no policy", {}, Transform2D::Scaling({40, 40}), 1.0f, false},
        {"still", ArtCachePolicy::Still(), Transform2D::Scaling({40, 40}), 1.0f, true},
        {"mirrored", ArtCachePolicy::Still(), Transform2D::Scaling({-40, 40}), 1.0f, true},
        {"turned and stretched along its own axes", ArtCachePolicy::Still(), turned, 1.0f, true},
        {"skewed", ArtCachePolicy::Still(), Transform2D{40, 0, 20, 40, 0, 0}, 1.0f, false},
        {"under a group fade", ArtCachePolicy::Still(), Transform2D::Scaling({40, 40}), 0.5f, false},
    };
    ArtCache cache(backend);
    // No renderer draws here, so the cache is made active by hand for the registry's Draw to find
    // it.
    ArtCache::SetActive(&cache);
    for (const Case& c : cases) {
        ArtRegistry::SetCachePolicy("cache_box", c.policy);
        // A fresh list for each case, so that the front batch belongs to this case and the
        // triangle count starts from zero.
        DrawList list;
        list.SetTransform(c.transform);
        list.PushAlpha(c.alpha);
        ArtContext context;
        context.size = {1, 1};
        ASSERT_TRUE(ArtRegistry::Draw("cache_box", list, context));
        ASSERT_FALSE(list.batches().empty()) << c.name;
        // Texture 0 marks a flat batch, so a nonzero id on the first batch shows that the picture
        // came from the cache.
        EXPECT_EQ(list.batches().front().texture != 0, c.cached) << c.name;
        if (c.cached) {
            EXPECT_EQ(list.triangleCount(), 2u) << c.name;
        }
    }
    // The active cache is a local object, so the shared pointer has to be dropped before it goes
    // out of scope.
    ArtCache::SetActive(nullptr);
}

TEST_F(ArtCacheTest, UnderABudgetNewLooksSpreadOverFrames) {
    ArtRegistry::SetCachePolicy("cache_box", ArtCachePolicy::Still());
    renderer.SetArtCacheFrameBudget(Renderer::kPlayFrameBudget);
    renderer.Render(world);
    EXPECT_EQ(renderer.artCache().stats().misses, 1);  // a frame's first look is always made
    // Twenty big new pictures at once: no frame makes more than its budget's worth (after the
    // first look of a frame), and all of them are made within a few frames.
    std::vector<SpriteRenderer*> crowd;
    for (int i = 0; i < 20; ++i) {
        auto* s = world.CreateObject("big")->AddComponent<SpriteRenderer>(
            "cache_box", Vec2{7.0f + 0.01f * static_cast<float>(i), 7.0f});
        crowd.push_back(s);
    }
    world.Step(1.0f / 60.0f);
    long long before = renderer.artCache().stats().misses;
    int frames = 0;
    while (renderer.artCache().stats().misses - before < 20 && frames < 40) {
        const long long start = renderer.artCache().stats().misses;
        renderer.Render(world);
        ++frames;
        // A circle 7 units across at 64 pixels a unit is some 158,000 fragments: one a frame.
        EXPECT_LE(renderer.artCache().stats().misses - start, 1) << "frame " << frames;
    }
    EXPECT_EQ(renderer.artCache().stats().misses - before, 20);
    EXPECT_LE(frames, 22);
}

TEST_F(ArtCacheTest, PreparedHiddenPanelsAreDrawnFromTheCacheWhenShown) {
    ArtRegistry::SetCachePolicy("cache_box", ArtCachePolicy::Still());
    renderer.SetArtCacheFrameBudget(Renderer::kPlayFrameBudget);
    GameObject* canvasObject = RectTransform::CreateObject(world, "Canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    GameObject* panel = RectTransform::CreateObject(world, "Panel", canvasObject);
    panel->GetComponent<RectTransform>()->sizeDelta = {300, 200};
    GameObject* picture = RectTransform::CreateObject(world, "Picture", panel);
    picture->GetComponent<RectTransform>()->sizeDelta = {120, 120};
    picture->AddComponent<Image>()->artId = "cache_box";
    panel->SetActive(false);
    renderer.AddOverlayPass([&](DrawList& l) { Canvas::DrawAll(world, l); });
    world.Step(1.0f / 60.0f);
    renderer.Render(world);
    const long long made = renderer.artCache().stats().misses;
    renderer.Prepare([&](DrawList& l) { canvas->DrawHidden(*panel, l); });
    EXPECT_EQ(renderer.artCache().stats().misses, made + 1);
    // Shown: its first frame draws the picture as one cached quad and makes nothing new.
    panel->SetActive(true);
    world.Step(1.0f / 60.0f);
    renderer.Render(world);
    EXPECT_EQ(renderer.artCache().stats().misses, made + 1);
    std::size_t quads = 0;
    for (const DrawBatch& b : renderer.drawList().batches())
        if (b.texture) quads += b.indexCount / 6;
    EXPECT_EQ(quads, 2u);  // the sprite's and the panel's picture
}

TEST_F(ArtCacheTest, ALargePictureDrawsOnlyTheTilesThatShowSomething) {
    // A thin ring 400 pixels across: its see-through middle costs no quad.
    ArtRegistry::Register("cache_ring", [](DrawList& l, const ArtContext& c) {
        l.AddRing({0, 0}, c.halfWidth(), 0.1f, Color{10, 200, 10, 255});
    });
    ArtRegistry::SetCachePolicy("cache_ring", ArtCachePolicy::Still());
    sprite->artId = "cache_ring";
    // 6.25 units at 64 pixels each make the 400 pixels.
    sprite->size = {6.25f, 6.25f};
    renderer.Render(world);
    float covered = 0.0f;
    const auto& v = renderer.drawList().vertices();
    const auto& idx = renderer.drawList().indices();
    for (const DrawBatch& b : renderer.drawList().batches()) {
        if (!b.texture) continue;
        for (std::uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; i += 3) {
            const DrawVertex &p0 = v[idx[i]], &p1 = v[idx[i + 1]], &p2 = v[idx[i + 2]];
            // Half the cross product of two edges is a triangle's area in pixels. The absolute
            // value makes the winding irrelevant, and quads that overlap are counted twice.
            covered += std::abs((p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x)) * 0.5f;
        }
    }
    // Without this the upper limit would also pass when nothing was drawn with a texture.
    EXPECT_GT(covered, 0.0f);
    // 402 is the width plus a pixel of margin on each side. The limit is about 113,000 square
    // pixels, while one quad over the whole ring would cover about 160,000 and fail.
    EXPECT_LT(covered, 0.7f * 402.0f * 402.0f);
    // TearDown removes only cache_box, so a painter registered inside a test has to be removed by
    // that test.
    ArtRegistry::Unregister("cache_ring");
}

TEST_F(ArtCacheTest, TilesCoverEverythingALargePictureShows) {
    // An L: a bar along the bottom the whole width (not a multiple of the tile size) and a block
    // at the top left; the top right is clear, so the look is cut into tiles.
    ArtRegistry::Register("cache_ell", [](DrawList& l, const ArtContext& c) {
        l.AddRect({-c.halfWidth(), -c.halfHeight(), c.size.x, c.size.y * 0.3f}, Color{200, 100, 0, 255});
        l.AddRect({-c.halfWidth(), -c.halfHeight(), c.size.x * 0.3f, c.size.y}, Color{200, 100, 0, 255});
    });
    ArtRegistry::SetCachePolicy("cache_ell", ArtCachePolicy::Still());
    sprite->artId = "cache_ell";
    sprite->size = {4.7f, 3.1f};  // about 301 x 198 pixels
    renderer.Render(world);
    // Size of the picture in pixels, 300.8 by 198.4, from the fixture's camera scale.
    const float ppu = 64.0f, w = 4.7f * ppu, h = 3.1f * ppu;
    float covered = 0.0f;
    const auto& v = renderer.drawList().vertices();
    const auto& idx = renderer.drawList().indices();
    std::size_t texturedTriangles = 0;
    for (const DrawBatch& b : renderer.drawList().batches()) {
        if (!b.texture) continue;
        texturedTriangles += b.indexCount / 3;
        for (std::uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; i += 3) {
            const DrawVertex &p0 = v[idx[i]], &p1 = v[idx[i + 1]], &p2 = v[idx[i + 2]];
            covered += std::abs((p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x)) * 0.5f;
        }
    }
    EXPECT_GT(texturedTriangles, 2u);  // cut into runs of tiles
    // The two rectangles share the bottom left corner, so the block adds only its upper 0.7 of the
    // height: 0.3 + 0.21 = 0.51 of the area, about 30,400 square pixels.
    const float painted = w * h * 0.3f + w * 0.3f * h * 0.7f;
    EXPECT_GE(covered, painted);
    // The limit is about 54,600 square pixels. A single quad over the full picture would cover
    // about 59,700, so passing means that clear tiles were left out.
    EXPECT_LT(covered, 0.9f * (w + 2) * (h + 2));
    ArtRegistry::Unregister("cache_ell");
}

TEST_F(ArtCacheTest, ACyclingPictureKeepsOneLookPerStep) {
    ArtRegistry::SetCachePolicy("cache_box", ArtCachePolicy::Cycle(1.0f, 4));
    // Ten frames a quarter of a second apart walk the cycle twice and a half: four looks made.
    for (int i = 0; i < 10; ++i) {
        // The world is not stepped in this loop, so the offset alone moves the picture's time. The
        // extra 0.01 keeps each time off a step boundary, where rounding could choose the step
        // before. Frame 3 is at 0.76, in the last step, and frame 4 at 1.01 wraps to the first.
        sprite->timeOffset = 0.25f * static_cast<float>(i) + 0.01f;
        renderer.Render(world);
    }
    EXPECT_EQ(draws, 4);
    EXPECT_EQ(renderer.artCache().stats().entries, 4u);
    // Each look is drawn at the start of its step.
    EXPECT_NEAR(lastTime, 0.75f, 1e-4f);
}

TEST_F(ArtCacheTest, APoseWithItsOwnStepCountMakesThatManyLooks) {
    // A cycle has 8 steps unless the pose has a count of its own; the first pose in the table gets
    // 2, and "walk" keeps the 8.
    ArtRegistry::SetCachePolicy("cache_box", ArtCachePolicy::Cycle(1.0f, 8).WithPoseSteps("", 2));
    // Sixteen frames an eighth of a second apart walk the cycle twice, in each pose.
    for (const auto& [pose, looks] : std::vector<std::pair<std::string, int>>{{"", 2}, {"walk", 8}}) {
        // Only the painter count restarts for each pose. The cache is kept, which is why the
        // entries at the end add up to 2 + 8 = 10.
        draws = 0;
        sprite->pose = pose;
        for (int i = 0; i < 16; ++i) {
            sprite->timeOffset = 0.125f * static_cast<float>(i) + 0.01f;
            renderer.Render(world);
        }
        EXPECT_EQ(draws, looks) << "pose '" << pose << "'";
    }
    EXPECT_EQ(renderer.artCache().stats().entries, 10u);
}

TEST_F(ArtCacheTest, TheFrameMakesLooksOnlyInThePosesThatReadIt) {
    // The frame number is part of a look only in "attack". In "walk" four frame numbers share one
    // look, while in "attack" they make four.
    ArtRegistry::SetCachePolicy("cache_box", ArtCachePolicy::Still().WithFrameOnlyIn({"attack"}));
    for (const auto& [pose, looks] : std::vector<std::pair<std::string, int>>{{"walk", 1}, {"attack", 4}}) {
        draws = 0;
        sprite->pose = pose;
        for (int frame = 0; frame < 4; ++frame) {
            sprite->frame = frame;
            renderer.Render(world);
        }
        EXPECT_EQ(draws, looks) << "pose '" << pose << "'";
    }
}

// --- text beside the pictures ---

using enginetest::BoxFont;

// Text and pictures use one page when the same cache serves both as the active art cache and as
// the text atlas. Overlapping plates and numbers then need no texture change between them.
TEST_F(ArtCacheTest, SmallTextGoesOntoThePageOfThePictureDrawnBeforeIt) {
    ArtRegistry::SetCachePolicy("cache_box", ArtCachePolicy::Still());
    // The text renderer is a single shared instance, so what is set here would reach later tests
    // if it were not put back at the end.
    TextRenderer& text = TextRenderer::Instance();
    TextureStore* previousStore = text.textureStore();
    auto font = std::make_unique<BoxFont>();
    // Ownership moves to the text renderer in the next step; this plain pointer is kept to read
    // the call count and is valid only until the rasteriser is replaced.
    BoxFont* boxes = font.get();
    text.SetRasterizer(std::move(font));
    text.SetTextureStore(&backend);
    ArtCache cache(backend);
    ArtCache::SetActive(&cache);
    text.SetAtlas(&cache);
    TextStyle style;
    style.fontSize = 12;

    // Plates with a number on each, overlapping: one texture, so one batch.
    DrawList list;
    TextureId page = 0;
    for (int i = 0; i < 3; ++i) {
        // Plates stand at x = 100, 110 and 120 and are 40 wide, so they overlap and must be drawn
        // in order: plate, number, plate, number. With two textures that order would split into
        // several batches.
        const float x = 100.0f + 10.0f * static_cast<float>(i);
        list.SetTransform(Transform2D::Translation({x, 100.0f}) * Transform2D::Scaling({40, 40}));
        ArtContext context;
        context.size = {1, 1};
        ASSERT_TRUE(ArtRegistry::Draw("cache_box", list, context));
        // Read after the picture is drawn, so the number is compared with the page that this very
        // plate landed on.
        page = list.batches().back().texture;
        const TextTexture& number = text.GetPacked("1000", style);
        EXPECT_EQ(number.texture, page);
        // Texture coordinates are fractions of the page. Multiplied by the page size they give the
        // text's size in pixels, 4 by 12.
        EXPECT_NEAR(number.uv.w * ArtCache::kPageSize, 4.0f, 1e-3f);
        EXPECT_NEAR(number.uv.h * ArtCache::kPageSize, 12.0f, 1e-3f);
        // The number's rectangle is given in untransformed coordinates; under the plate's scale of
        // 40 it would become 160 by 480.
        list.SetTransform({});
        list.AddQuadTextured(number.texture, {x, 90, 4, 12}, {}, number.uv);
    }
    EXPECT_EQ(list.batches().size(), 1u);
    // Three requests for the same text and style rasterised it once.
    EXPECT_EQ(boxes->calls, 1);

    // A caller that draws the whole texture gets one of its own; so does a long line.
    const TextTexture& own = text.Get("1000", style);
    EXPECT_NE(own.texture, page);
    // A caller that ignores the coordinates would draw the whole page if it were handed packed
    // text, so Get returns a texture that the text fills from 0 to 1.
    EXPECT_EQ(own.uv, (Rect{0, 0, 1, 1}));
    EXPECT_NE(text.GetPacked(std::string(300, 'x'), style).texture, page);

    // The pages go: the text packed into them is made again.
    cache.Clear();
    // The private copy and the long line may have added calls, so the count is compared with its
    // value just before the request.
    const int before = boxes->calls;
    text.GetPacked("1000", style);
    EXPECT_EQ(boxes->calls, before + 1);

    // The atlas and the active cache both point to a local object, so both are dropped before the
    // test returns. The rasteriser goes too, and from here the font pointer must not be used.
    text.SetAtlas(nullptr);
    ArtCache::SetActive(nullptr);
    text.SetRasterizer(nullptr);
    text.SetTextureStore(previousStore);
}

TEST(ArtCachePackingTest, ALookThatFitsNowhereLeavesThePagesShelvesAsTheyWere) {
    HeadlessRenderBackend backend;
    ArtCache cache(backend);
    const std::vector<std::uint8_t> rgba(600u * 900u * 4u, 255);
    TextureId first = 0, second = 0, third = 0;
    Rect uv;
    ASSERT_TRUE(cache.Pack(500, 900, rgba.data(), first, uv));
    // Too wide for the first shelf's rest and too tall for the page under it: a page of its own.
    ASSERT_TRUE(cache.Pack(600, 200, rgba.data(), second, uv));
    EXPECT_NE(second, first);
    // Still room beside the first.
    ASSERT_TRUE(cache.Pack(400, 800, rgba.data(), third, uv));
    EXPECT_EQ(third, first);
    EXPECT_FLOAT_EQ(uv.x * ArtCache::kPageSize, 503.0f);
    EXPECT_EQ(cache.stats().pages, 2);
}

// --- still frames ---

// A backend that "makes pixels" and counts what it is handed.
class CountingBackend final : public RenderBackend {
public:
    void BeginFrame(Color) override {}
    // Counts draw lists handed over, while EndFrame counts frames presented; a skipped frame must
    // raise neither.
    void Submit(const DrawList&) override { ++submitted; }
    void EndFrame() override { ++stats_.frames; }
    int OutputWidth() const override { return 720; }
    int OutputHeight() const override { return 1280; }
    bool SaveScreenshot(const DrawList&, Color, const std::string&, std::string*) override { return false; }
    bool HasPixels() const override { return true; }
    TextureId CreateTexture(int, int, const std::uint8_t*) override {
        // Creating and destroying both raise the generation. The still frame test relies on that
        // to get a new frame when the draw list itself has not changed.
        ++textureGeneration_;
        // Incremented before it is returned, so the first id is 1 and does not clash with 0, which
        // means no texture.
        return ++next;
    }
    void DestroyTexture(TextureId) override { ++textureGeneration_; }
    int submitted = 0;
    TextureId next = 0;
};

TEST(StillFrameTest, AnUnchangedFrameIsNeitherSubmittedNorPresented) {
    const std::pair<int, int> saved{Screen::width, Screen::height};
    Screen::width = 720;
    Screen::height = 1280;
    World world;
    GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    CountingBackend backend;
    Renderer renderer(backend);
    // With the cache off the box is drawn as plain shapes, so the texture made later in the test
    // is a change of its own.
    renderer.SetArtCacheEnabled(false);
    GameObject* box = world.CreateObject("box");
    ArtRegistry::Register("still_box",
                          [](DrawList& l, const ArtContext& c) { l.AddRect(c.Bounds(), c.tint); });
    box->AddComponent<SpriteRenderer>("still_box");
    world.Step(1.0f / 60.0f);

    EXPECT_TRUE(renderer.Render(world));
    EXPECT_FALSE(renderer.Render(world));
    EXPECT_FALSE(renderer.Render(world));
    EXPECT_EQ(backend.stats().frames, 1);
    EXPECT_EQ(renderer.stillFrames(), 2);

    box->transform().localPosition = {0.5f, 0.0f};  // a moved shape
    EXPECT_TRUE(renderer.Render(world));
    // Nothing in the world changes here; only the backend's texture generation does, and that
    // alone must bring a new frame.
    backend.CreateTexture(1, 1, nullptr);  // new pixels somewhere on screen
    EXPECT_TRUE(renderer.Render(world));
    renderer.Invalidate();  // the window was uncovered
    EXPECT_TRUE(renderer.Render(world));
    Screen::width = 360;  // resized
    EXPECT_TRUE(renderer.Render(world));
    EXPECT_FALSE(renderer.Render(world));
    // One first frame plus four changes: the move, the texture, the invalidation and the resize.
    // The three still renders handed over nothing.
    EXPECT_EQ(backend.submitted, 5);

    ArtRegistry::Unregister("still_box");
    Screen::width = saved.first;
    Screen::height = saved.second;
}

}  // namespace

namespace {

// A frame drawn over the kept one where it changed must be the frame drawn whole.
TEST(PartialFrameTest, DrawingOnlyWhatChangedGivesTheWholeFrame) {
    std::string error;
    auto backend = looktest::OffscreenBackend(180, 320, error);
    // Skips on machines without an offscreen device. It stands before any shared state is touched,
    // so nothing needs restoring.
    if (!backend) GTEST_SKIP() << error;
    const std::pair<int, int> saved{Screen::width, Screen::height};
    World world;
    GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->orthographicSize = 5;
    Renderer renderer(*backend);
    ArtRegistry::Register("partial_disc", [](DrawList& l, const ArtContext& c) {
        l.AddCircle({0, 0}, c.halfWidth(), c.tint);
        // The see-through bar and the translucent disc reveal a bad repaint: blended a second time
        // over kept pixels they would come out stronger than in the whole frame.
        l.AddRect({-c.halfWidth(), -0.05f, c.size.x, 0.1f}, Color{20, 20, 20, 160});
    });
    ArtRegistry::SetCachePolicy("partial_disc", ArtCachePolicy::Still());
    GameObject* a = world.CreateObject("a");
    a->AddComponent<SpriteRenderer>("partial_disc", Vec2{1.5f, 1.5f})->color = Color{230, 60, 60, 200};
    GameObject* b = world.CreateObject("b");
    b->transform().localPosition = {0.4f, 1.0f};
    b->AddComponent<SpriteRenderer>("partial_disc", Vec2{2.0f, 2.0f})->color = Color{60, 60, 230, 255};
    world.Step(1.0f / 60.0f);
    // This first frame is the kept one that the later partial frames draw over.
    ASSERT_TRUE(renderer.Render(world));

    std::vector<std::uint8_t> partial, whole;
    int w = 0, h = 0;
    // The discs have radii 0.75 and 1. Their centres end up about 0.81, 1.68 and 1.41 apart, below
    // the 1.75 at which they would part, so each repaint involves both discs.
    for (Vec2 to : {Vec2{0.3f, 0.2f}, Vec2{0.9f, -0.6f}, Vec2{-1.0f, 1.2f}}) {
        a->transform().localPosition = to;  // under the other disc, then out from it
        ASSERT_TRUE(renderer.Render(world));
        ASSERT_TRUE(backend->ReadFrame(partial, w, h));
        // Forces the same scene to be drawn whole. The partial result has to be read before this,
        // since the next render replaces it.
        renderer.Invalidate();
        ASSERT_TRUE(renderer.Render(world));
        ASSERT_TRUE(backend->ReadFrame(whole, w, h));
        // Compared byte for byte with no tolerance, so a seam or an edge pixel left from the old
        // place fails.
        ASSERT_EQ(partial, whole) << "moved to " << to.x << ", " << to.y;
    }
    // One for each move. The first frame and the three forced ones were drawn whole and do not
    // count.
    EXPECT_EQ(renderer.partialFrames(), 3);
    ArtRegistry::Unregister("partial_disc");
    Screen::width = saved.first;
    Screen::height = saved.second;
}

}  // namespace
