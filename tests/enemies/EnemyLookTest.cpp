// The six enemy pictures as a player sees them, drawn through SDL's offscreen driver: one row
// per kind, walking, attacking and dying across the row. The sheet is saved as a PNG (in
// ROWGUARD_SHOT_DIR when set) and each cell is checked to hold a drawn figure, and each kind
// to have a main colour of its own.

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "art/EnemyArt.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "tests/support/OffscreenBackend.h"
#include "tests/support/PngSurface.h"
#include "tests/support/ShotPixels.h"

namespace enemytest {
namespace {

using engine::Color;
using engine::Vec2;

constexpr std::array<const char*, 6> kKinds = {"enemy_slime", "enemy_goblin", "enemy_wolf",
                                               "enemy_orc",   "enemy_troll",  "enemy_golem"};
// Across a row: three walk phases, three attack frames, three die frames.
struct Cell {
    const char* pose;
    int frame;
};
constexpr std::array<Cell, 9> kCells = {Cell{"walk", 0}, {"walk", 1},   {"walk", 2},
                                        {"attack", 0},   {"attack", 1}, {"attack", 2},
                                        {"die", 0},      {"die", 1},    {"die", 2}};
// Empty ground is recognised by exact comparison with this colour, so a figure pixel of precisely
// this shade would not count as drawn.
const Color kBackground = Color::Hex(0x7BC65A);

TEST(EnemyLookTest, EveryKindIsDrawnInEveryPoseInItsOwnColours) {
    std::string error;
    auto backend = looktest::OffscreenBackend(540, 960, error);
    if (!backend) GTEST_SKIP() << error;
    rg::art::RegisterEnemyArt();

    auto world = std::make_unique<engine::World>();
    engine::GameObject* cam = world->CreateObject("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = 10.0f;  // 20 units high, 11.25 wide
    camera->backgroundColor = kBackground;
    cam->transform().localPosition = {4.8f, 5.0f};
    for (std::size_t k = 0; k < kKinds.size(); ++k)
        for (std::size_t i = 0; i < kCells.size(); ++i) {
            engine::GameObject* o = world->CreateObject(kKinds[k]);
            o->transform().localPosition = {static_cast<float>(i) * 1.2f,
                                            10.0f - static_cast<float>(k) * 2.0f};
            auto* sprite = o->AddComponent<engine::SpriteRenderer>(kKinds[k], Vec2{1.1f, 1.1f});
            sprite->pose = kCells[i].pose;
            sprite->frame = kCells[i].frame;
            sprite->variant = static_cast<int>(i) * 3;
        }
    engine::Renderer renderer(*backend);
    world->Step(1.0f / 60.0f);
    renderer.Render(*world);
    looktest::ShotPixels shot;
    ASSERT_TRUE(shot.Take(renderer, "enemies.png", &error)) << error;

    const auto pixel = [&](int x, int y) { return shot.At(x, y); };
    std::map<std::uint32_t, int> kindOfColour;  // most common figure colour -> kind
    for (std::size_t k = 0; k < kKinds.size(); ++k) {
        std::map<std::uint32_t, int> colours;
        for (std::size_t i = 0; i < kCells.size(); ++i) {
            SCOPED_TRACE(testing::Message() << kKinds[k] << " " << kCells[i].pose << " " << kCells[i].frame);
            const Vec2 centre =
                camera->WorldToScreen({static_cast<float>(i) * 1.2f, 10.0f - static_cast<float>(k) * 2.0f});
            int drawn = 0;
            for (int dy = -26; dy <= 26; ++dy)
                for (int dx = -26; dx <= 26; ++dx) {
                    const Color c = pixel(static_cast<int>(centre.x) + dx, static_cast<int>(centre.y) + dy);
                    if (c.r == kBackground.r && c.g == kBackground.g && c.b == kBackground.b) continue;
                    ++drawn;
                    // Quantised, and not the outline or the shadow.
                    if (c.r + c.g + c.b > 150)
                        ++colours[(static_cast<std::uint32_t>(c.r / 32) << 16) |
                                  (static_cast<std::uint32_t>(c.g / 32) << 8) |
                                  static_cast<std::uint32_t>(c.b / 32)];
                }
            EXPECT_GT(drawn, 250) << "the figure is missing";
        }
        auto main = std::max_element(colours.begin(), colours.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
        ASSERT_NE(main, colours.end());
        EXPECT_TRUE(kindOfColour.emplace(main->first, static_cast<int>(k)).second)
            << kKinds[k] << " shares its main colour with "
            << kKinds[static_cast<std::size_t>(kindOfColour[main->first])];
    }
}

}  // namespace
}  // namespace enemytest
