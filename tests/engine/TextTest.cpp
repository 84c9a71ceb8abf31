/*
 * Tests text drawing from the cache up to a finished picture. The cache tests put a predictable
 * box font and a headless texture store behind TextRenderer and follow its counters of rasterised
 * strings and live textures. The font tests run FontLocator and SdlTextRasterizer, and the one
 * that needs real glyphs skips when no font is ready. The last test renders a world through the
 * offscreen SDL backend, saves a PNG, loads it and compares pixels. It works on the shared
 * ArtRegistry and TextRenderer, so it undoes its registrations at the end.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/core/World.h"
#include "engine/draw/ArtRegistry.h"
#include "engine/draw/Camera.h"
#include "engine/draw/DigitAtlas.h"
#include "engine/draw/FontLocator.h"
#include "engine/draw/HeadlessRenderBackend.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/draw/TextRenderer.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "tests/support/BoxFont.h"
#include "tests/support/OffscreenBackend.h"
#include "tests/support/PngSurface.h"

namespace {

using namespace engine;

// A rasteriser that makes one opaque pixel per byte of text, so that sizes are predictable.
using CountingRasterizer = enginetest::BoxFont;

// Wires TextRenderer to the fake font and store. The store is declared before `text`, so it is
// destroyed after it, and TearDown detaches it first so that cached textures go back to a live
// store. `raster` only observes: the renderer owns the object.
class TextCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto r = std::make_unique<CountingRasterizer>();
        raster = r.get();
        text.SetRasterizer(std::move(r));
        text.SetTextureStore(&store);
    }
    void TearDown() override { text.SetTextureStore(nullptr); }
    HeadlessRenderBackend store;
    TextRenderer text;
    CountingRasterizer* raster = nullptr;
};

TEST_F(TextCacheTest, UnchangedTextIsNotRasterisedAgain) {
    TextStyle style;
    const TextTexture& first = text.Get("得分", style);
    // The id is copied for comparison, while `first` stays a reference. The loop asks for the same
    // text before each EndFrame, so the entry is still in use when first.size is read.
    TextureId id = first.texture;
    EXPECT_NE(id, 0u);
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_EQ(text.Get("得分", style).texture, id);
        text.EndFrame();
    }
    EXPECT_EQ(text.RasterizeCount(), 1);
    EXPECT_EQ(text.MeasureText("得分", style), first.size);  // measuring cached text costs nothing

    // Each change of text or style is a new rasterisation; going back hits the cache.
    TextStyle red = style;
    red.color = {255, 0, 0, 255};
    TextStyle wrapped = style;
    wrapped.maxWidth = 100;
    TextStyle outlined = style;
    outlined.outline = 2;
    text.Get("得分 1", style);
    text.Get("得分", red);
    text.Get("得分", wrapped);
    text.Get("得分", outlined);
    text.Get("得分", style);
    // One from the first Get, plus new text, colour, width limit and outline. The last Get of the
    // plain text adds none.
    EXPECT_EQ(text.RasterizeCount(), 5);
    EXPECT_EQ(raster->calls, 5);
    text.Get("", style);  // empty text: nothing to draw, no rasterisation
    EXPECT_EQ(text.RasterizeCount(), 5);
}

TEST_F(TextCacheTest, UnusedTextIsEvictedAndItsTextureFreed) {
    text.evictAfterFrames = 3;
    TextStyle style;
    text.Get("kept", style);
    text.Get("dropped", style);
    EXPECT_EQ(store.stats().liveTextures, 2);
    // Five frames exceed the limit of three for "dropped", while "kept" is asked for in each frame
    // and so stays fresh.
    for (int i = 0; i < 5; ++i) {
        text.Get("kept", style);
        text.EndFrame();
    }
    EXPECT_EQ(text.CachedCount(), 1u);
    EXPECT_EQ(store.stats().liveTextures, 1);
    text.Get("dropped", style);  // asked for again: rasterised again
    EXPECT_EQ(text.RasterizeCount(), 3);
    text.SetTextureStore(nullptr);  // the store goes away: its textures are freed first
    EXPECT_EQ(store.stats().liveTextures, 0);
}

TEST_F(TextCacheTest, WithoutAFontSizesAreEstimatedAndTheErrorIsReportedOnce) {
    raster->ready = false;
    std::vector<std::string> errors;
    // The sink writes into a local vector, so it is reset as soon as the last call that may log is
    // done, before a failed assertion can leave the test.
    Log::SetSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    TextStyle style;
    style.fontSize = 20;
    Vec2 latin = text.MeasureText("1234", style);
    Vec2 cjk = text.MeasureText("第一天天", style);
    const TextTexture& t = text.Get("第1/20天", style);
    Log::ResetSink();
    EXPECT_GT(latin.x, 0);
    EXPECT_GT(cjk.x, latin.x);  // CJK characters are about twice as wide
    EXPECT_EQ(t.texture, 0u);
    EXPECT_GT(t.size.x, 0);
    style.maxWidth = 45;
    EXPECT_GT(text.MeasureText("第一天天", style).y, cjk.y);  // wraps to more lines
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("test font missing"), std::string::npos);
    EXPECT_EQ(text.RasterizeCount(), 0);
}

TEST_F(TextCacheTest, DigitAtlasIsBuiltOncePerStyle) {
    DigitAtlas& digits = text.digits();
    DrawList list;
    DigitStyle style;
    // Twenty-nine numbers of different lengths share a single atlas, since they all use the same
    // style.
    for (int value = 0; value < 200; value += 7) digits.DrawNumber(list, value * 131, {0, 0}, 20, style);
    EXPECT_EQ(digits.BuildCount(), 1);
    long long rasterised = text.RasterizeCount();
    EXPECT_EQ(rasterised, 0);  // atlases go to the rasteriser directly, not through the cache
    list.Clear();
    float w = digits.Draw(list, "12×3", {100, 0}, 20, style, Color{}, TextAlign::Right);
    EXPECT_EQ(list.triangleCount(), 4u * 2);
    float right = -1e9f;
    for (const DrawVertex& v : list.vertices()) right = std::max(right, v.x);
    EXPECT_NEAR(right, 100, 1e-3f);  // right-aligned at the anchor
    EXPECT_GT(w, 0);
    digits.Draw(list, "1天", {0, 0}, 20, style);  // characters outside the set are skipped
    // The list was not cleared, so this is the earlier four quads plus one for "1".
    EXPECT_EQ(list.triangleCount(), 5u * 2);
    style.outline = 2;
    // Measuring alone is enough to build the atlas of a new style, and the first atlas stays
    // alongside it.
    digits.Measure("5", style);
    EXPECT_EQ(digits.BuildCount(), 2);
    EXPECT_EQ(digits.AtlasCount(), 2);
}

// --- fonts ---

class FixedLocator : public FontLocator {
public:
    explicit FixedLocator(std::optional<FontFile> f) : file(std::move(f)) {}
    std::optional<FontFile> file;
    std::optional<FontFile> Find(std::string_view) override { return file; }
    std::string Name() const override { return "test lookup"; }
};

TEST(FontLocatorTest, OverrideWinsAndMissingFilesAreNamed) {
    std::string error;
    FontRequest bad;
    bad.overridePath = "/nowhere/font.ttf";
    EXPECT_FALSE(FontLocator::Resolve(bad, nullptr, &error));
    EXPECT_NE(error.find("/nowhere/font.ttf"), std::string::npos) << error;

    // A readable override is used as given, without asking the lookup.
    std::string self = std::filesystem::canonical("/proc/self/exe").string();
    FontRequest good;
    // The running test binary is a file sure to exist on Linux. It is no font, so its acceptance
    // shows that Resolve does not judge an override by its contents.
    good.overridePath = self;
    FixedLocator never(FontFile{"/nowhere/else.ttf", 0});
    auto f = FontLocator::Resolve(good, &never, &error);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->path, self);
}

TEST(SdlTextTest, RasterisesChineseTextWithTheCjkFont) {
    SdlTextRasterizer raster;
    if (!raster.Ready()) GTEST_SKIP() << raster.Error();
    TextStyle style;
    style.fontSize = 32;
    TextImage line;
    ASSERT_TRUE(raster.Rasterize("第1/20天", style, line));
    EXPECT_GT(line.width, line.height * 2);
    Vec2 measured = raster.Measure("第1/20天", style);
    EXPECT_EQ(measured.x, line.width);
    int opaque = 0;
    // Every fourth byte from index 3 is a pixel's alpha in RGBA order.
    for (std::size_t i = 3; i < line.rgba.size(); i += 4) opaque += line.rgba[i] > 128;
    EXPECT_GT(opaque, 100);  // real glyphs, not empty boxes

    TextStyle wrapped = style;
    wrapped.maxWidth = 80;
    TextImage block;
    ASSERT_TRUE(raster.Rasterize("第一天第二天第三天", wrapped, block));
    EXPECT_LE(block.width, 80);
    EXPECT_GE(block.height, line.height * 2);

    TextStyle outlined = style;
    outlined.outline = 3;
    TextImage out;
    ASSERT_TRUE(raster.Rasterize("第1/20天", outlined, out));
    // The outline adds its 3 px on both the left and the right.
    EXPECT_EQ(out.width, line.width + 6);
}

TEST(SdlTextTest, MissingFontIsAClearError) {
    FontRequest request;
    request.overridePath = "/nowhere/font.ttf";
    SdlTextRasterizer raster(request);
    // An override that can't be found is an error in itself; no other font is substituted.
    EXPECT_FALSE(raster.Ready());
    EXPECT_NE(raster.Error().find("/nowhere/font.ttf"), std::string::npos);
    TextImage img;
    EXPECT_FALSE(raster.Rasterize("x", TextStyle{}, img));
}

// --- a real picture through SDL ---

// Draws a small scene with the offscreen video driver and checks the PNG it saves.
TEST(SdlRenderTest, OffscreenScreenshotIsARealPicture) {
    std::string error;
    auto backend = looktest::OffscreenBackend(360, 640, error);
    if (!backend) GTEST_SKIP() << error;

    TextRenderer& text = TextRenderer::Instance();
    text.SetRasterizer(std::make_unique<SdlTextRasterizer>());
    // Only the label check near the end depends on a font, so the rest of the picture is tested
    // without one.
    bool haveFont = text.HasFont();

    ArtRegistry::Register("shot_block", [](DrawList& l, const ArtContext& c) {
        Rect r = c.Bounds();
        l.AddRoundedRect(r, 0.15f, c.Tinted(Color::Hex(0x2B8FE0)));
        l.AddRect({r.x + 0.1f, r.y + r.h * 0.55f, r.w - 0.2f, r.h * 0.3f}, c.Tinted(Color::Hex(0x6CC0FF)));
        l.AddPolygonOutline(
            std::vector<Vec2>{{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}}, 0.08f,
            Color::Hex(0x10243A));
    });
    // Later calls paint over earlier ones: shadow, body, rim, then a half pie out to half the
    // radius. The pixel check on the ball relies on these radii.
    ArtRegistry::Register("shot_ball", [](DrawList& l, const ArtContext& c) {
        l.AddEllipse({0.04f, -0.06f}, {c.halfWidth(), c.halfHeight() * 0.9f}, Color{0, 0, 0, 70});
        l.AddCircle({0, 0}, c.halfWidth(), c.Tinted(Color::Hex(0xE04040)));
        l.AddRing({0, 0}, c.halfWidth(), 0.08f, Color::Hex(0x401010));
        l.AddPie({0, 0}, c.halfWidth() * 0.5f, 90, 270, Color::Hex(0xFFD040));
    });
    {
        World world;
        GameObject* cam = world.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        auto* camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = Color::Hex(0x20304A);
        for (int i = 0; i < 4; ++i) {
            GameObject* b = world.CreateObject("block");
            b->transform().localPosition = {-1.5f + i, -2.0f};
            b->transform().localRotation = i * 10.0f;
            b->AddComponent<SpriteRenderer>("shot_block");
        }
        GameObject* ball = world.CreateObject("ball");
        ball->transform().localPosition = {0, 1};
        ball->AddComponent<SpriteRenderer>("shot_ball", Vec2{2, 2});

        Renderer renderer(*backend);
        renderer.AddOverlayPass(0, [&](DrawList& l) {
            TextStyle style;
            style.fontSize = 40;
            style.color = {255, 255, 255, 255};
            style.outline = 2;
            const TextTexture& t = text.Get("第1/20天", style);
            l.AddRoundedRect({20, 20, t.size.x + 20, t.size.y + 10}, 10, Color{0, 0, 0, 120});
            l.AddQuadTextured(t.texture, {30, 25, t.size.x, t.size.y});
            DigitStyle ds;
            ds.fontSize = 36;
            ds.outline = 2;
            text.digits().DrawNumber(l, 1234567, {Screen::width * 0.5f, Screen::height - 40.0f}, 36, ds,
                                     Color::Hex(0xFFD040));
        });
        world.Step(1.0f / 60.0f);
        renderer.Render(world);
        EXPECT_EQ(Screen::width, 360);
        // Five sprites, the label box, its text and the digits would be eight batches if each had
        // its own, so some neighbours have to be merged.
        EXPECT_LE(backend->stats().batches, 6);

        std::string dir =
            std::getenv("ROWGUARD_SHOT_DIR") ? std::getenv("ROWGUARD_SHOT_DIR") : ::testing::TempDir();
        std::string path = (std::filesystem::path(dir) / "rowguard_draw_test.png").string();
        ASSERT_TRUE(renderer.SaveScreenshot(path, &error)) << error;

        SDL_Surface* loaded = looktest::LoadPng(path);
        ASSERT_NE(loaded, nullptr) << SDL_GetError();
        // A loaded PNG can come in another layout. RGBA32 puts the bytes in memory as red, green,
        // blue, alpha on any byte order, which `pixel` relies on.
        SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(png, nullptr);
        EXPECT_EQ(png->w, 360);
        EXPECT_EQ(png->h, 640);
        auto pixel = [&](Vec2 p) {
            const auto* row =
                static_cast<const std::uint8_t*>(png->pixels) + static_cast<int>(p.y) * png->pitch;
            const std::uint8_t* px = row + static_cast<int>(p.x) * 4;
            return Color{px[0], px[1], px[2], px[3]};
        };
        EXPECT_EQ(pixel(camera->WorldToScreen({-4, 4})), Color::Hex(0x20304A));          // background
        // This point is about 0.67 from the ball's centre at (0, 1), outside the pie's radius of
        // 0.5 and inside the rim near 1, so it shows the plain body colour.
        EXPECT_EQ(pixel(camera->WorldToScreen({0.6f, 1.3f})), Color::Hex(0xE04040));     // the ball
        // The first block has rotation 0 and its lighter strip starts at 55% of the height, so a
        // point below the middle shows the body colour.
        EXPECT_EQ(pixel(camera->WorldToScreen({-1.5f, -2.25f})), Color::Hex(0x2B8FE0));  // a block
        if (haveFont) {
            // The scan starts at the text quad's corner. The backdrop there is dark, so a red
            // value above 200 comes from the letters.
            int bright = 0;  // white letters inside the label box
            for (int y = 25; y < 65; ++y)
                for (int x = 30; x < 200; ++x) bright += pixel({float(x), float(y)}).r > 200;
            EXPECT_GT(bright, 200);
        }
        SDL_FreeSurface(png);
    }
    // The registry and the TextRenderer instance outlive this test, so both are cleared once the
    // world and renderer are gone and while the backend still exists.
    ArtRegistry::Unregister("shot_block");
    ArtRegistry::Unregister("shot_ball");
    text.SetRasterizer(nullptr);
}

}  // namespace
