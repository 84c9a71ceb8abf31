// The battle's fire, ice and blast as a player sees them, drawn through SDL's offscreen driver
// over two soldiers and beside them on the grass. The picture is saved as a PNG (in ROWGUARD_SHOT_DIR when
// set) and checked where each effect sits: warm flame colours over the burning one, pale blue
// over the frozen one, a bright blast over the third.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "army/BurnSystem.h"
#include "army/FreezeSystem.h"
#include "army/StatusEffects.h"
#include "art/Art.h"
#include "art/EffectArt.h"
#include "art/SoldierArt.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "tests/support/OffscreenBackend.h"
#include "tests/support/PngSurface.h"
#include "tests/support/ShotPixels.h"

namespace rg {
namespace {

using engine::Color;
using engine::Vec2;

class EffectLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        backend = looktest::OffscreenBackend(540, 360, error);
        if (!backend) GTEST_SKIP() << error;
        art::RegisterAllArt();
        art::RegisterSoldierArt();
        art::RegisterEffectArt();
        world = std::make_unique<engine::World>();
        engine::GameObject* cam = world->CreateObject("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = 2.0f;
        camera->backgroundColor = Color::Hex(0x7BC65A);
        cam->transform().localPosition = {0.0f, 0.0f};
        BuildStatusEffects(*world);
        renderer = std::make_unique<engine::Renderer>(*backend);
    }
    void TearDown() override {
        renderer.reset();
        world.reset();
        backend.reset();
    }

    engine::GameObject* Soldier(float y) {
        engine::GameObject* o = world->CreateObject("Soldier");
        o->transform().localPosition = {0.0f, y};
        o->AddComponent<engine::SpriteRenderer>("unit_pawn", Vec2{1.0f, 1.0f})->sortingOrder = 20;
        return o;
    }

    void Shoot(const std::string& name) {
        renderer->Render(*world);
        std::string error;
        ASSERT_TRUE(shot.Take(*renderer, name, &error)) << error;
    }
    Color Pixel(Vec2 at) const { return shot.At(camera->WorldToScreen(at)); }

    std::unique_ptr<engine::SdlRenderBackend> backend;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::Renderer> renderer;
    engine::Camera* camera = nullptr;
    looktest::ShotPixels shot;
};

TEST_F(EffectLookTest, FireIceAndBlast) {
    engine::GameObject* burning = Soldier(1.3f);
    // Soldiers are one unit tall and the three spots lie 1.3 apart, so neighbouring soldiers do
    // not overlap.
    engine::GameObject* frozen = Soldier(0.0f);
    // Statuses only take units with hit points and enemies; the pictures are placed by hand.
    engine::GameObject* fire = world->pool().Get(BurnSystem::FireFXTag);
    // The effect becomes a child of the soldier first, so the zero local position that follows
    // means the soldier's own centre.
    fire->SetParent(burning, false);
    fire->transform().localPosition = {};
    fire->SetActive(true);
    engine::GameObject* ice = world->pool().Get(FreezeSystem::IceFXTag);
    ice->SetParent(frozen, false);
    ice->transform().localPosition = {};
    ice->SetActive(true);
    engine::GameObject* blast = world->pool().Get("ExplosionFX");
    blast->transform().localScale = {0.8f, 0.8f};
    blast->transform().SetPosition({0.0f, -1.3f});
    blast->SetActive(true);
    // Twelve frames, 0.2 seconds, let the effects get going before the picture is taken.
    for (int i = 0; i < 12; ++i) world->Step(1.0f / 60.0f);
    Shoot("effects.png");
    // Without a picture shot is still null, and Pixel would read through it.
    if (HasFatalFailure()) return;

    const Color flame = Pixel({0.0f, 1.2f});
    EXPECT_GT(flame.r, 180) << "warm flame over the burning soldier";
    // The grass has red 123 and blue 90, a gap of 33, so bare background fails this check as well
    // as the one for red above 180.
    EXPECT_GT(flame.r, flame.b + 60);
    // A point near the soldier's upper left corner. On the grass blue is 33 below red, so blue
    // leading by more than 20 has to come from something drawn there.
    const Color cold = Pixel({-0.4f, 0.3f});
    EXPECT_GT(cold.b, cold.r + 20) << "pale ice over the frozen soldier";
    const Color bang = Pixel({0.0f, -1.3f});
    EXPECT_GT(bang.r, 200) << "a bright blast heart";
}

}  // namespace
}  // namespace rg
