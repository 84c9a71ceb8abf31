#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/TetrisSpawner.h"
#include "config/SoundName.h"
#include "core/StageManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "engine/Camera.h"
#include "engine/ObjectPool.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/CoinFly.h"
#include "ui/GameUI.h"
#include "ui/WaveAnimInfo.h"
#include "ui/UiBuilders.h"

namespace {

using engine::Vec2;

class HudTest : public screentest::ScreenTest {
protected:
    HudTest() {
        engine::GameObject* cameraObject = world.CreateObject("Main Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->AddComponent<engine::Camera>()->orthographicSize = 12.0f;
        cameraObject->transform().SetPosition({4.5f, 4.0f});
        stage = world.CreateObject("StageManager")->AddComponent<rg::StageManager>();
        hud = rg::GameUI::Build(canvasObject);
        hud->playSound = [this](rg::SoundName sound) { sounds.push_back(sound); };
        Frame();
    }

    std::string WaveText() const { return hud->waveText->text; }
    static bool BannerShows(const engine::Handle<rg::WaveAnimInfo>& banner, const std::string& text) {
        return banner->IsShown() && banner->waveInfo->text == text;
    }
    Vec2 CanvasPoint(const engine::GameObject& o) const {
        return o.GetComponent<engine::RectTransform>()->LocalToCanvas({0.0f, 0.0f});
    }
    // An enemy worth `gold` dies: its death event, and the stage manager's pay-out unless the
    // manager already took it from the event.
    void Kill(Vec2 where, int gold) {
        const int hp = static_cast<int>(gold / 0.05f + 0.5f);
        const int before = stage->CurrentGold();
        rg::Enemy::OnDie.Invoke(where, hp);
        if (stage->CurrentGold() == before) stage->OnEnemyDie(where, hp);
    }

    rg::StageManager* stage = nullptr;
    rg::GameUI* hud = nullptr;
    std::vector<rg::SoundName> sounds;
};

TEST_F(HudTest, EachWaveSetsTheDayAndItsBanner) {
    struct Case {
        bool strong, boss;
        const char* bossText;  // null: the ordinary banner
        rg::SoundName sound;
    };
    const Case cases[] = {
        {false, false, nullptr, rg::SoundName::WaveRemind},
        {true, false, "强敌来袭", rg::SoundName::FinalBossComing},
        {false, true, "boss登场", rg::SoundName::FinalBossComing},
        {true, true, "强敌来袭", rg::SoundName::FinalBossComing},
    };
    int wave = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "strong " << c.strong << " boss " << c.boss);
        sounds.clear();
        rg::EnemySpawner::OnCurrentWaveIncrease.Invoke(++wave, 7, c.strong, c.boss);
        const std::string day = "第" + std::to_string(wave) + "/7天";
        EXPECT_EQ(WaveText(), day);
        Frame();
        if (c.bossText) {
            EXPECT_TRUE(BannerShows(hud->bossInfo, c.bossText));
            EXPECT_FALSE(hud->waveInfo->IsShown());
        } else {
            EXPECT_TRUE(BannerShows(hud->waveInfo, day));
            EXPECT_FALSE(hud->bossInfo->IsShown());
        }
        EXPECT_EQ(sounds, std::vector<rg::SoundName>{c.sound});
        // Up for three seconds of game time, then gone.
        Seconds(2.9f);
        EXPECT_TRUE((c.bossText ? hud->bossInfo : hud->waveInfo)->IsShown());
        Seconds(0.2f);
        EXPECT_FALSE(hud->waveInfo->IsShown());
        EXPECT_FALSE(hud->bossInfo->IsShown());
    }
    EXPECT_EQ(WaveText(), "第4/7天");
}

TEST_F(HudTest, BannersWaitOnAPausedGameAndAStrongWaveTakesOverAnOrdinaryBanner) {
    rg::EnemySpawner::OnCurrentWaveIncrease.Invoke(1, 3, false, false);
    Seconds(1.0f);
    engine::Time::timeScale = 0.0f;
    Seconds(5.0f);
    EXPECT_TRUE(hud->waveInfo->IsShown());
    engine::Time::timeScale = 1.0f;

    rg::EnemySpawner::OnCurrentWaveIncrease.Invoke(2, 3, true, false);
    Frame();
    EXPECT_FALSE(hud->waveInfo->IsShown());
    EXPECT_TRUE(BannerShows(hud->bossInfo, "强敌来袭"));
    // The stopped ordinary banner's end does not touch the strong one.
    Seconds(2.5f);
    EXPECT_TRUE(hud->bossInfo->IsShown());
    Seconds(0.6f);
    EXPECT_FALSE(hud->bossInfo->IsShown());
    EXPECT_EQ(WaveText(), "第2/3天");
}

TEST_F(HudTest, CoinsFlyFromEachKillAndTheCounterCatchesUpWhenTheyLand) {
    struct Case {
        int gold;
        const char* shown;
    };
    for (const Case& c : {Case{999, "999"}, Case{501, "1.5K"}}) {
        SCOPED_TRACE(c.shown);
        const std::string before = hud->coinText->text;
        // Three kills in one frame: three effects from the pool, at once.
        Kill({1.0f, -1.0f}, c.gold / 3);
        Kill({5.0f, -1.0f}, c.gold / 3);
        Kill({9.0f, -1.5f}, c.gold - 2 * (c.gold / 3));
        EXPECT_EQ(hud->ConsoleState()["coinsInFlight"], 3);
        Frame();
        EXPECT_EQ(hud->coinText->text, before) << "the counter waits for the coins";

        Seconds(rg::CoinFly::TotalSeconds + 0.1f);
        EXPECT_EQ(hud->coinText->text, c.shown);
        EXPECT_EQ(hud->ConsoleState()["coinsInFlight"], 0);
        // Every effect is back under the pool's object, free for the next kill.
        engine::ObjectPool& pool = world.pool();
        EXPECT_EQ(pool.InstanceCount(rg::CoinFly::PoolTag), 6);
        for (const engine::GameObject* child : hud->hudCanvasRectransform->gameObject().children())
            EXPECT_EQ(child->GetComponent<rg::CoinFly>(), nullptr) << child->name;
    }
}

TEST_F(HudTest, ACoinEffectStartsAtTheKillAndEveryCoinEndsOnTheTarget) {
    const Vec2 kill{7.0f, -1.0f};
    Kill(kill, 40);
    rg::CoinFly* effect = nullptr;
    for (engine::GameObject* child : hud->hudCanvasRectransform->gameObject().children())
        if (auto* e = child->GetComponent<rg::CoinFly>()) effect = e;
    ASSERT_NE(effect, nullptr);
    const Vec2 killOnCanvas = canvasObject->GetComponent<engine::Canvas>()->WorldToCanvasPoint(kill);
    const Vec2 start = CanvasPoint(effect->gameObject());
    EXPECT_NEAR(start.x, killOnCanvas.x, 0.5f);
    EXPECT_NEAR(start.y, killOnCanvas.y, 0.5f);

    // Where each coin is when the effect stops, before the pool takes it back.
    std::vector<Vec2> landed;
    auto hudStop = effect->onStop;
    effect->onStop = [&](rg::CoinFly& stopped) {
        for (const engine::GameObject* coin : stopped.gameObject().children()) landed.push_back(CanvasPoint(*coin));
        hudStop(stopped);
    };
    const Vec2 target = CanvasPoint(*hud->coinTarget);
    float farthest = 0.0f;
    for (int i = 0; i < 120 && landed.empty(); ++i) {
        Frame();
        for (const engine::GameObject* coin : effect->gameObject().children())
            if (coin->activeInHierarchy()) farthest = std::max(farthest, Vec2::Distance(CanvasPoint(*coin), start));
    }
    ASSERT_EQ(landed.size(), static_cast<std::size_t>(rg::CoinFly::CoinCount));
    for (Vec2 p : landed) {
        EXPECT_NEAR(p.x, target.x, 1.0f);
        EXPECT_NEAR(p.y, target.y, 1.0f);
    }
    EXPECT_GT(farthest, 30.0f) << "the coins burst out before they are drawn in";
    EXPECT_FALSE(effect->gameObject().activeSelf());
    EXPECT_EQ(hud->coinText->text, "40");
}

TEST_F(HudTest, TheDangerGlowFollowsTheBoardAndNeverOutlivesTheHud) {
    const engine::GameObject* glow = hud->LowHealthGlow.Get();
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
    EXPECT_NE(WaveText(), "第3/4天");
    rg::TetrisSpawner::onDangerEvent.Invoke();
    EXPECT_TRUE(Shown(glow));
}

}  // namespace
