/*
 * Checks the battle HUD on two levels: HudTest reads its texts, banners, glow and coin effects as
 * objects, and HudLookTest draws it through SDL and checks pixels of the saved pictures. Both
 * build a small world with a camera, a stage manager and the HUD, join them with LinkHudToBattle,
 * and then invoke the static battle events (wave, death, danger) in place of real enemies and a
 * real board. A kill's gold is paid within the event, while most other effects are read after
 * frames have run. Gold and the wave text carry over from one event to the next within a test, so
 * the order of the cases matters.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "art/Art.h"
#include "art/HudArt.h"
#include "board/TetrisSpawner.h"
#include "config/SoundName.h"
#include "core/StageManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyKillGold.h"
#include "enemies/EnemySpawner.h"
#include "engine/core/ObjectPool.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/TextRenderer.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlTextRasterizer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/StageScene.h"
#include "tests/support/OffscreenBackend.h"
#include "tests/support/PngSurface.h"
#include "tests/support/ShotPixels.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/CoinFly.h"
#include "ui/GameUI.h"
#include "ui/UiBuilders.h"
#include "ui/WaveAnimInfo.h"

namespace {

using engine::Vec2;

class HudTest : public screentest::ScreenTest {
protected:
    // Builds the camera and the stage manager before the HUD, so that both exist when
    // LinkHudToBattle joins the HUD to the battle.
    HudTest() {
        engine::GameObject* cameraObject = world.CreateObject("Main Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->AddComponent<engine::Camera>()->orthographicSize = 12.0f;
        cameraObject->transform().SetPosition({4.5f, 4.0f});
        engine::GameObject* stageObject = world.CreateObject("StageManager");
        stageObject->AddComponent<rg::EnemyKillGold>();  // the battle's payer, as the stage scene has it
        stage = stageObject->AddComponent<rg::StageManager>();
        hud = rg::GameUI::Build(canvasObject);
        rg::LinkHudToBattle(*hud);  // the board, waves, deaths and gold, as the stage scene links them
        // Set after the link, so this recorder is the one in place while the tests run; it keeps
        // the sounds in the order they were asked for.
        hud->tuning.playSound = [this](rg::SoundName sound) { sounds.push_back(sound); };
        Frame();
    }

    std::string WaveText() const { return hud->tuning.waveText->text; }
    static bool BannerShows(const engine::Handle<rg::WaveAnimInfo>& banner, const std::string& text) {
        return banner->IsShown() && banner->waveInfo->text == text;
    }
    // Where an object's local origin lies on the canvas, which lets objects under different
    // parents be compared, such as a coin and the counter's target.
    Vec2 CanvasPoint(const engine::GameObject& o) const {
        return o.GetComponent<engine::RectTransform>()->LocalToCanvas({0.0f, 0.0f});
    }
    // An enemy of `maxHP` hit points dies: only its death event, as in a battle. The stage
    // manager must pay from the event itself (0.05 gold a hit point, truncated).
    void Kill(Vec2 where, int maxHP) { rg::Enemy::OnDie.Invoke(where, maxHP); }

    rg::StageManager* stage = nullptr;
    rg::GameUI* hud = nullptr;
    std::vector<rg::SoundName> sounds;
};

TEST_F(HudTest, EachWaveSetsTheDayAndItsBanner) {
    struct Case {
        int wave;
        bool strong, boss;
        const char* day;
        const char* bossText;  // null: the ordinary banner
        rg::SoundName sound;
    };
    // The last case sets both flags and expects the strong wave's words, so strong wins over boss
    // in the text.
    const Case cases[] = {
        {1, false, false, "第1/7天", nullptr, rg::SoundName::WaveRemind},
        {2, true, false, "第2/7天", "强敌来袭", rg::SoundName::FinalBossComing},
        {3, false, true, "第3/7天", "boss登场", rg::SoundName::FinalBossComing},
        {4, true, true, "第4/7天", "强敌来袭", rg::SoundName::FinalBossComing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "strong " << c.strong << " boss " << c.boss);
        // The list is compared whole below, so it must start empty for each wave: a sound left
        // over or played twice would fail the case.
        sounds.clear();
        rg::EnemySpawner::OnCurrentWaveIncrease.Invoke(c.wave, 7, c.strong, c.boss);
        const std::string day = c.day;
        EXPECT_EQ(WaveText(), day);
        Frame();
        // Just one of the two banners may be up. The ordinary one repeats the day text, while the
        // other has its own words.
        if (c.bossText) {
            EXPECT_TRUE(BannerShows(hud->tuning.bossInfo, c.bossText));
            EXPECT_FALSE(hud->tuning.waveInfo->IsShown());
        } else {
            EXPECT_TRUE(BannerShows(hud->tuning.waveInfo, day));
            EXPECT_FALSE(hud->tuning.bossInfo->IsShown());
        }
        EXPECT_EQ(sounds, std::vector<rg::SoundName>{c.sound});
        // Up for three seconds of game time, then gone.
        Seconds(2.9f);
        // One frame and 2.9 seconds have passed, just short of three; the next 0.2 seconds go past
        // it.
        EXPECT_TRUE((c.bossText ? hud->tuning.bossInfo : hud->tuning.waveInfo)->IsShown());
        Seconds(0.2f);
        EXPECT_FALSE(hud->tuning.waveInfo->IsShown());
        EXPECT_FALSE(hud->tuning.bossInfo->IsShown());
    }
    // The day stays on the counter after its banner has gone.
    EXPECT_EQ(WaveText(), "第4/7天");
}

TEST_F(HudTest, BannersWaitOnAPausedGameAndAStrongWaveTakesOverAnOrdinaryBanner) {
    rg::EnemySpawner::OnCurrentWaveIncrease.Invoke(1, 3, false, false);
    Seconds(1.0f);
    engine::Time::timeScale = 0.0f;
    // With one second already used, five more would end the banner if it ran on real time instead
    // of game time.
    Seconds(5.0f);
    EXPECT_TRUE(hud->tuning.waveInfo->IsShown());
    engine::Time::timeScale = 1.0f;

    rg::EnemySpawner::OnCurrentWaveIncrease.Invoke(2, 3, true, false);
    Frame();
    EXPECT_FALSE(hud->tuning.waveInfo->IsShown());
    EXPECT_TRUE(BannerShows(hud->tuning.bossInfo, "强敌来袭"));
    // The stopped ordinary banner's end does not touch the strong one.
    Seconds(2.5f);
    // The ordinary banner had about two of its three seconds left when it was replaced, so its end
    // would have fallen within the 2.5 seconds just run. The strong one is still short of its own
    // three.
    EXPECT_TRUE(hud->tuning.bossInfo->IsShown());
    // Brings the strong banner to a little over 3.1 seconds.
    Seconds(0.6f);
    EXPECT_FALSE(hud->tuning.bossInfo->IsShown());
    EXPECT_EQ(WaveText(), "第2/3天");
}

TEST_F(HudTest, CoinsFlyFromEachKillAndTheCounterCatchesUpWhenTheyLand) {
    struct Case {
        int maxHP[3];
        int goldAfter;
        const char* shown;
    };
    // The second case starts from the 999 gold of the first, so the two cannot be swapped. The
    // last kill of each tells truncation from rounding: 6679 x 0.05 = 333.95 must pay 333, as 334
    // would make the total 1000. The totals also cover both ways of writing the counter, in full
    // and shortened with a K.
    const Case cases[] = {
        {{6660, 6660, 6679}, 999, "999"},    // 333 + 333 + 333 (333.95 truncated)
        {{3340, 3340, 3359}, 1500, "1.5K"},  // 999 + 167 + 167 + 167 (167.95 truncated)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const std::string before = hud->tuning.coinText->text;
        // Three kills in one frame: three effects from the pool, at once.
        Kill({1.0f, -1.0f}, c.maxHP[0]);
        Kill({5.0f, -1.0f}, c.maxHP[1]);
        Kill({9.0f, -1.5f}, c.maxHP[2]);
        // Read before any frame runs: the gold is paid within the death event, and only the
        // counter's text lags behind.
        EXPECT_EQ(stage->CurrentGold(), c.goldAfter) << "the death events pay";
        // Counts effects, one for each kill, not the single coins inside them.
        EXPECT_EQ(hud->ConsoleState()["coinsInFlight"], 3);
        Frame();
        EXPECT_EQ(hud->tuning.coinText->text, before) << "the counter waits for the coins";

        // The extra tenth of a second lets the last frame of the flight complete.
        Seconds(rg::CoinFly::TotalSeconds + 0.1f);
        EXPECT_EQ(hud->tuning.coinText->text, c.shown);
        EXPECT_EQ(hud->ConsoleState()["coinsInFlight"], 0);
        // Every effect is back under the pool's object, free for the next kill.
        engine::ObjectPool& pool = world.pool();
        EXPECT_EQ(pool.InstanceCount(rg::CoinFly::PoolTag), rg::GameUI::InitialCoinEffects);
        // An effect in flight is a child of the HUD canvas, so a CoinFly still found here would be
        // one that was not given back.
        for (const engine::GameObject* child : hud->tuning.hudCanvasRectransform->gameObject().children())
            EXPECT_EQ(child->GetComponent<rg::CoinFly>(), nullptr) << child->name;
    }
}

TEST_F(HudTest, ACoinEffectStartsAtTheKillAndEveryCoinEndsOnTheTarget) {
    const Vec2 kill{7.0f, -1.0f};
    Kill(kill, 800);  // 800 x 0.05 = 40 gold
    EXPECT_EQ(stage->CurrentGold(), 40);
    rg::CoinFly* effect = nullptr;
    // The kill puts its effect under the HUD canvas within the event, so it can be found before
    // any frame has moved it.
    for (engine::GameObject* child : hud->tuning.hudCanvasRectransform->gameObject().children())
        if (auto* e = child->GetComponent<rg::CoinFly>()) effect = e;
    ASSERT_NE(effect, nullptr);
    // The kill is a world position and the effect lives on the canvas, so the point is converted
    // before the two are compared.
    const Vec2 killOnCanvas = canvasObject->GetComponent<engine::Canvas>()->WorldToCanvasPoint(kill);
    const Vec2 start = CanvasPoint(effect->gameObject());
    EXPECT_NEAR(start.x, killOnCanvas.x, 0.5f);
    EXPECT_NEAR(start.y, killOnCanvas.y, 0.5f);

    // Where each coin is when the effect stops, before the pool takes it back.
    std::vector<Vec2> landed;
    // The HUD's own handler is kept and called last from the replacement, so the effect still ends
    // as it does in play, but only after the coin positions have been read. The replacement refers
    // to locals of this test, so the effect has to stop before the test ends.
    auto hudStop = effect->onStop;
    effect->onStop = [&](rg::CoinFly& stopped) {
        for (const engine::GameObject* coin : stopped.gameObject().children())
            landed.push_back(CanvasPoint(*coin));
        hudStop(stopped);
    };
    const Vec2 target = CanvasPoint(*hud->tuning.coinTarget);
    float farthest = 0.0f;
    // Runs until the stop handler has filled the list. The limit of 120 frames keeps an effect
    // that does not stop from hanging the test; the size check below then fails.
    for (int i = 0; i < 120 && landed.empty(); ++i) {
        Frame();
        for (const engine::GameObject* coin : effect->gameObject().children())
            if (coin->activeInHierarchy())
                farthest = std::max(farthest, Vec2::Distance(CanvasPoint(*coin), start));
    }
    ASSERT_EQ(landed.size(), static_cast<std::size_t>(rg::CoinFly::CoinCount));
    for (Vec2 p : landed) {
        EXPECT_NEAR(p.x, target.x, 1.0f);
        EXPECT_NEAR(p.y, target.y, 1.0f);
    }
    EXPECT_GT(farthest, 30.0f) << "the coins burst out before they are drawn in";
    // The HUD's handler has run by now, so the effect is switched off again.
    EXPECT_FALSE(effect->gameObject().activeSelf());
    EXPECT_EQ(hud->tuning.coinText->text, "40");
}

// Goes through the event pair first, then through hiding: Hide must both put the glow out and stop
// the HUD listening, and Show must start it listening again without bringing back what it missed.
TEST_F(HudTest, TheDangerGlowFollowsTheBoardAndNeverOutlivesTheHud) {
    const engine::GameObject* glow = hud->tuning.LowHealthGlow.Get();
    ASSERT_NE(glow, nullptr);
    EXPECT_FALSE(Shown(glow));
    rg::TetrisSpawner::onDangerEvent.Invoke();
    EXPECT_TRUE(Shown(glow));
    rg::TetrisSpawner::onDangerRemoveEvent.Invoke();
    EXPECT_FALSE(Shown(glow));

    rg::TetrisSpawner::onDangerEvent.Invoke();
    hud->Hide();
    hud->Show();
    EXPECT_FALSE(Shown(glow)) << "a hidden HUD drops the glow";
    // While hidden it hears nothing.
    hud->Hide();
    rg::TetrisSpawner::onDangerEvent.Invoke();
    rg::EnemySpawner::OnCurrentWaveIncrease.Invoke(3, 4, false, false);
    hud->Show();
    EXPECT_FALSE(Shown(glow));
    // The wave reported while the HUD was hidden is not made up for on Show.
    EXPECT_NE(WaveText(), "第3/4天");
    // Proves that the HUD listens again, so the missing glow above is not just a HUD that has gone
    // deaf.
    rg::TetrisSpawner::onDangerEvent.Invoke();
    EXPECT_TRUE(Shown(glow));
}

// The HUD as a player sees it, drawn through SDL's offscreen driver over an empty stage: the
// counters, each banner, coins on their way and the danger glow. Pictures are saved as PNGs (in
// ROWGUARD_SHOT_DIR when set) and checked at a few places.
class HudLookTest : public ::testing::Test {
protected:
    // Three quarters of the 720 x 1280 canvas on both axes, so Pixel() needs only one scale.
    static constexpr int kWidth = 540, kHeight = 960;

    // The backend comes first because the test is skipped without one. The rasterizer, the art and
    // the screen services are in place before the world and the HUD that use them, and the
    // renderer comes last, once there is something to draw.
    void SetUp() override {
        std::string error;
        backend = looktest::OffscreenBackend(kWidth, kHeight, error);
        if (!backend) GTEST_SKIP() << error;
        engine::TextRenderer::Instance().SetRasterizer(std::make_unique<engine::SdlTextRasterizer>());
        rg::art::RegisterAllArt();
        rg::art::RegisterHudArt();
        rg::ScreenServices::Install(&services);
        world = std::make_unique<engine::World>();
        engine::GameObject* cam = world->CreateObject("Main Camera");
        cam->tag = "MainCamera";
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = 12.0f;
        // The glow test compares a pixel in the middle of the picture with exactly this colour, so
        // the two must change together.
        camera->backgroundColor = engine::Color::Hex(0x3F7E4A);
        cam->transform().localPosition = {4.5f, 6.0f};
        engine::GameObject* stageObject = world->CreateObject("StageManager");
        stageObject->AddComponent<rg::EnemyKillGold>();
        stage = stageObject->AddComponent<rg::StageManager>();
        engine::GameObject* canvas = engine::RectTransform::CreateObject(*world, "HUDCanvas");
        canvas->AddComponent<engine::Canvas>()->sortingOrder = 100;
        hud = rg::GameUI::Build(canvas);
        rg::LinkHudToBattle(*hud);
        hud->tuning.playSound = [](rg::SoundName) {};
        renderer = std::make_unique<engine::Renderer>(*backend);
        // The pass has the same order, 100, as the HUD canvas above, and draws the canvases of
        // whatever world the fixture holds at that moment.
        renderer->AddOverlayPass(100, [this](engine::DrawList& l) { engine::Canvas::DrawAll(*world, l); });
        Frames(2);
    }
    // Also runs after a skipped SetUp, when the pointers are still null, which reset() accepts.
    // The renderer was built on the backend and so goes before it; the world goes while the
    // services and the rasterizer are still installed.
    void TearDown() override {
        renderer.reset();
        world.reset();
        rg::ScreenServices::Install(nullptr);
        engine::TextRenderer::Instance().SetRasterizer(nullptr);
        backend.reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(1.0f / 60.0f);
    }
    // Steps one more frame before drawing, which counts towards the timing in the test. If the
    // picture cannot be taken, the failure is recorded and `shot` stays empty, so Pixel() gives
    // clear black.
    void Shoot(const std::string& name) {
        Frames(1);
        renderer->Render(*world);
        std::string error;
        ASSERT_TRUE(shot.Take(*renderer, name, &error)) << error;
    }
    // The pixel at a canvas point (720 x 1280, y up).
    engine::Color Pixel(Vec2 canvasPoint) const {
        // The scale is 540 / 720 = 0.75 and y is turned over, since pictures count rows from the
        // top: canvas (360, 500) becomes x = 270 and y = (1280 - 500) x 0.75 = 585.
        const float scale = static_cast<float>(kWidth) / 720.0f;
        const int x = static_cast<int>(canvasPoint.x * scale);
        const int y = static_cast<int>((1280.0f - canvasPoint.y) * scale);
        return shot.At(x, y);
    }
    Vec2 BannerRibbonPoint(const rg::WaveAnimInfo& banner) const {
        // Left of the text, inside the band.
        return banner.GetComponent<engine::RectTransform>()->LocalToCanvas({-215.0f, -20.0f});
    }

    screentest::FakeServices services;
    std::unique_ptr<engine::SdlRenderBackend> backend;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::Renderer> renderer;
    rg::StageManager* stage = nullptr;
    rg::GameUI* hud = nullptr;
    looktest::ShotPixels shot;
};

TEST_F(HudLookTest, BannersCoinsAndTheGlow) {
    rg::EnemySpawner::OnCurrentWaveIncrease.Invoke(3, 10, false, false);
    // Half a second at 60 steps a second, well within the banner's three seconds.
    Frames(30);
    Shoot("hud_wave_banner.png");
    engine::Color ribbon = Pixel(BannerRibbonPoint(*hud->tuning.waveInfo));
    // The colour checks ask for a clear lead of one channel over another instead of an exact
    // value, so shading in the art does not break them.
    EXPECT_GT(ribbon.b, ribbon.r + 60) << "the ordinary banner is blue";

    // Comes while the ordinary banner is still up, so the strong one has to replace it here too.
    rg::EnemySpawner::OnCurrentWaveIncrease.Invoke(4, 10, true, false);
    // The stage manager pays each kill from the death event itself.
    rg::Enemy::OnDie.Invoke({2.0f, -1.0f}, 30000);
    rg::Enemy::OnDie.Invoke({7.0f, -1.0f}, 600);
    rg::TetrisSpawner::onDangerEvent.Invoke();
    Frames(30);
    Shoot("hud_strong_wave_coins_danger.png");
    ribbon = Pixel(BannerRibbonPoint(*hud->tuning.bossInfo));
    EXPECT_GT(ribbon.r, ribbon.b + 60) << "the strong-wave banner is red";
    const engine::Color edge = Pixel({3.0f, 640.0f});
    EXPECT_GT(edge.r, edge.g + 40) << "the danger glow reddens the edge";
    const engine::Color middle = Pixel({360.0f, 500.0f});
    // Compared exactly: neither the glow nor the HUD may tint this point.
    EXPECT_EQ(middle, (engine::Color{0x3F, 0x7E, 0x4A, 255})) << "the glow leaves the middle clear";

    Frames(12);
    Shoot("hud_coins_in_flight.png");
    // With the frames stepped by Shoot, the picture below is taken 31 + 13 + 78 + 1 = 123 frames
    // after the kills, about two seconds, when the coins have landed.
    Frames(78);
    rg::TetrisSpawner::onDangerRemoveEvent.Invoke();
    Shoot("hud_after.png");
    // The kills paid 30000 x 0.05 = 1500 and 600 x 0.05 = 30; the shortened text shows 1530 as
    // 1.5K.
    EXPECT_EQ(hud->tuning.coinText->text, "1.5K");
}

}  // namespace

namespace {

// The next wave's preview follows what the link reports: hidden with no wave to come, the count
// and whole seconds left (rounded up) otherwise, a boss wave in its own words and colour.
TEST_F(HudTest, TheNextWavePreviewShowsWhatComesAndHidesAfterTheLast) {
    std::optional<rg::NextWaveView> next;
    // The HUD asks this function for the next wave, and the function refers to the local, so
    // changing `next` and running a frame is all each step below needs.
    hud->tuning.nextWave = [&next] { return next; };
    Frame();
    EXPECT_TRUE(hud->ConsoleState()["nextWave"].is_null());

    next = rg::NextWaveView{3, "enemy_slime", false, 4.2f};
    Frame();
    EXPECT_EQ(hud->ConsoleState()["nextWave"], "下一波 ×3  5秒");
    EXPECT_EQ(hud->tuning.nextWaveIcon->artId, "enemy_slime");
    // Under a second left still reads as 1, where cutting off the fraction would show 0.
    next->seconds = 0.4f;
    Frame();
    EXPECT_EQ(hud->ConsoleState()["nextWave"], "下一波 ×3  1秒");

    // A whole number of seconds stays as it is: 12.0 reads 12, not 13.
    next = rg::NextWaveView{1, "enemy_golem", true, 12.0f};
    Frame();
    EXPECT_EQ(hud->ConsoleState()["nextWave"], "首领 ×1  12秒");
    EXPECT_NE(hud->tuning.nextWaveText->color, engine::Color::Hex(0xFFFFFF));

    // Emptying the value after a wave has been shown checks that the old text is taken away, not
    // only that it is missing at the start.
    next.reset();
    Frame();
    EXPECT_TRUE(hud->ConsoleState()["nextWave"].is_null());
}

}  // namespace
