// The eight bosses and the pictures of their skills. Every boss the enemy data names has its
// own picture; every picture stays in its box (the sprite's culling and the lane's spacing rely
// on it) and follows the tint (hit flashes, the bundle's blink). A contact sheet is drawn through
// SDL's offscreen driver and saved as "bosses.png" (in ROWGUARD_SHOT_DIR when set): a soldier and
// an orc for scale, then each boss walking, winding up, casting and fallen, and the skill
// pictures below. The sheet is checked by pixel: every cell holds a figure, a boss's wind-up is
// not its walk, no two bosses look alike, the laser fills its strip end to end with a hot core, a
// red tint shows on the dynamite, a storm puff hides what is under it, a rock block is grey stone.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "art/Art.h"
#include "art/BossArt.h"
#include "art/BossSkillArt.h"
#include "config/GameData.h"
#include "engine/core/World.h"
#include "engine/draw/ArtRegistry.h"
#include "engine/draw/Camera.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/Renderer.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "tests/support/OffscreenBackend.h"
#include "tests/support/PngSurface.h"

namespace rg {
namespace {

using engine::ArtContext;
using engine::Color;
using engine::DrawList;
using engine::Rect;
using engine::Vec2;

constexpr float kBossSize = 2.2f;

struct Pose {
    const char* pose;
    int frame;
    float time;
};

// Walking (two steps), the attack's wind-up, cast and recovery, standing, and no pose at all.
constexpr Pose kLivePoses[] = {{"walk", 0, 0.0f},   {"walk", 0, 0.3f},   {"attack", 0, 0.1f},
                               {"attack", 1, 0.5f}, {"attack", 2, 0.9f}, {"idle", 0, 0.2f},
                               {"", 0, 0.0f}};

struct Picture {
    std::string id;
    Vec2 size;
    Pose pose;
};

std::vector<Picture> AllPictures() {
    std::vector<Picture> all;
    for (std::string_view id : art::BossArtIds)
        for (const Pose& pose : kLivePoses) all.push_back({std::string(id), {kBossSize, kBossSize}, pose});
    for (const auto& [id, size] : {std::pair{"boss_arrow", Vec2{0.5f, 1.4f}},
                                   {"boss_tnt", Vec2{0.9f, 0.9f}},
                                   {"boss_laser", Vec2{10.0f, 0.6f}},
                                   {"fx_cloud", Vec2{0.6f, 0.6f}},
                                   {"fx_wind", Vec2{0.6f, 0.6f}}})
        for (float time : {0.0f, 0.37f}) all.push_back({id, size, {"", 0, time}});
    return all;
}

// Draws `id` centred on `centre` (pixels), `size` world units at `ppu` pixels each, y up.
void DrawAt(DrawList& list, const std::string& id, Vec2 centre, Vec2 size, float ppu, const Pose& pose,
            Color tint = {}) {
    ArtContext context;
    context.size = size;
    context.pose = pose.pose;
    context.frame = pose.frame;
    context.time = pose.time;
    context.tint = tint;
    context.pixelsPerUnit = ppu;
    list.PushTransform();
    list.Translate(centre);
    list.Scale(Vec2{ppu, -ppu});
    engine::ArtRegistry::Draw(id, list, context);
    list.PopTransform();
}

class BossArtTest : public ::testing::Test {
protected:
    void SetUp() override { art::RegisterAllArt(); }
};

TEST_F(BossArtTest, EveryBossOfTheEnemyDataHasItsOwnPicture) {
    const GameDataLoad load = LoadGameData(std::nullopt);
    ASSERT_TRUE(load) << load.Error();
    std::set<std::string> named;
    for (const CharacterStageInfo& kind : load.data->enemyStageDataSO.enemyDataList)
        if (kind.unitTemplate.kind != "Enemy") named.insert(kind.unitTemplate.artId);
    const std::set<std::string> drawn(art::BossArtIds.begin(), art::BossArtIds.end());
    EXPECT_EQ(named, drawn);
    for (const std::string& id : drawn) EXPECT_TRUE(engine::ArtRegistry::Has(id)) << id;
    for (std::string_view id : art::BossSkillArtIds) EXPECT_TRUE(engine::ArtRegistry::Has(id)) << id;
}

TEST_F(BossArtTest, PicturesStayInTheirBoxAndFollowTheTint) {
    constexpr float kPpu = 100.0f;
    const Color tint{120, 120, 120};
    for (const Picture& picture : AllPictures()) {
        SCOPED_TRACE(picture.id + " " + picture.pose.pose + std::to_string(picture.pose.frame));
        DrawList list;
        DrawAt(list, picture.id, {0, 0}, picture.size, kPpu, picture.pose, tint);
        ASSERT_GT(list.triangleCount(), 20u);
        // The soft shadow may reach a hair below the feet line, nothing further.
        const float slackX = picture.size.x * 0.01f * kPpu, slackY = picture.size.y * 0.012f * kPpu;
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const engine::DrawVertex& v : list.vertices()) {
            minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
            ASSERT_LE(std::max({v.color.r, v.color.g, v.color.b}), 120) << "a colour drawn untinted";
        }
        const float halfX = picture.size.x * 0.5f * kPpu, halfY = picture.size.y * 0.5f * kPpu;
        EXPECT_GE(minX, -halfX - slackX);
        EXPECT_LE(maxX, halfX + slackX);
        EXPECT_GE(minY, -halfY - slackY);
        EXPECT_LE(maxY, halfY + slackY);
        EXPECT_GT(maxX - minX, halfX) << "drawn too small for its box";
        EXPECT_GT(maxY - minY, halfY) << "drawn too small for its box";
        DrawList empty;
        DrawAt(empty, picture.id, {0, 0}, {0, picture.size.y}, kPpu, picture.pose);
        EXPECT_EQ(empty.triangleCount(), 0u) << "drew into an empty box";
    }
}

// The sheet's layout, in pixels of a 540 x 960 window at 40 pixels per world unit.
constexpr int kWidth = 540, kHeight = 960;
constexpr float kPpu = 40.0f, kCell = 2.4f * kPpu, kRow = 2.45f * kPpu;
const Color kGrass = Color::Hex(0x7BC65A);
constexpr Pose kSheetPoses[] = {
    {"walk", 0, 0.0f}, {"attack", 0, 0.1f}, {"attack", 1, 0.5f}, {"die", 2, 0.0f}};

Vec2 BossCell(std::size_t boss, std::size_t pose) {
    return {1.85f * kPpu + kCell * (static_cast<float>(pose) + 0.5f),
            kRow * (static_cast<float>(boss) + 0.5f)};
}

class BossSheetTest : public BossArtTest {
protected:
    void TearDown() override {
        if (shot) SDL_FreeSurface(shot);
    }
    Color At(Vec2 p) const {
        const auto* row =
            static_cast<const std::uint8_t*>(shot->pixels) + static_cast<int>(p.y) * shot->pitch;
        const std::uint8_t* px = row + static_cast<int>(p.x) * 4;
        return {px[0], px[1], px[2], px[3]};
    }
    static int Distance(Color a, Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
    // Pixels of the square of `half` pixels round `centre` that are not grass.
    int Figure(Vec2 centre, float half) const {
        int count = 0;
        for (float y = -half; y < half; ++y)
            for (float x = -half; x < half; ++x) count += Distance(At(centre + Vec2{x, y}), kGrass) > 30;
        return count;
    }
    // Pixels that differ between the squares round `a` and `b`.
    int Difference(Vec2 a, Vec2 b, float half) const {
        int count = 0;
        for (float y = -half; y < half; ++y)
            for (float x = -half; x < half; ++x)
                count += Distance(At(a + Vec2{x, y}), At(b + Vec2{x, y})) > 60;
        return count;
    }

    SDL_Surface* shot = nullptr;
};

TEST_F(BossSheetTest, ContactSheet) {
    std::string error;
    auto backend = looktest::OffscreenBackend(kWidth, kHeight, error);
    if (!backend) GTEST_SKIP() << error;
    const float skillsY = kRow * 8.0f + 0.9f * kPpu;
    const Vec2 laser{kWidth * 0.5f, skillsY - 0.35f * kPpu}, tnt{0.8f * kPpu, skillsY + 1.2f * kPpu},
        tntRed{2.0f * kPpu, skillsY + 1.2f * kPpu}, cloud{5.2f * kPpu, skillsY + 1.2f * kPpu},
        cloudOverWhite{6.4f * kPpu, skillsY + 1.2f * kPpu}, rock{9.0f * kPpu, skillsY + 1.2f * kPpu},
        piece{10.2f * kPpu, skillsY + 1.2f * kPpu};
    const Pose still{"", 0, 0.2f};
    {
        engine::World world;
        world.CreateObject("Main Camera")->AddComponent<engine::Camera>()->backgroundColor = kGrass;
        engine::Renderer renderer(*backend);
        renderer.AddOverlayPass(0, [&](DrawList& list) {
            list.AddRect({0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)}, kGrass);
            for (std::size_t b = 0; b < art::BossArtIds.size(); ++b) {
                // Everyone stands on the row's feet line: a soldier and an orc, then the boss.
                const float feet = BossCell(b, 0).y + 0.46f * kBossSize * kPpu;
                DrawAt(list, "unit_pawn", {0.45f * kPpu, feet - 0.46f * kPpu}, {1.0f, 1.0f}, kPpu,
                       kSheetPoses[0]);
                DrawAt(list, "enemy_orc", {1.3f * kPpu, feet - 0.46f * 1.1f * kPpu}, {1.1f, 1.1f}, kPpu,
                       kSheetPoses[0]);
                for (std::size_t p = 0; p < std::size(kSheetPoses); ++p)
                    DrawAt(list, std::string(art::BossArtIds[b]), BossCell(b, p), {kBossSize, kBossSize},
                           kPpu, kSheetPoses[p]);
            }
            list.AddRect({0, laser.y - 0.5f * kPpu, static_cast<float>(kWidth), kPpu}, Color::Hex(0x1F4F7E));
            DrawAt(list, "boss_laser", laser, {10.0f, 0.6f}, kPpu, still);
            DrawAt(list, "boss_arrow", {3.4f * kPpu, skillsY + 1.2f * kPpu}, {0.5f, 1.4f}, kPpu, still);
            DrawAt(list, "boss_tnt", tnt, {0.9f, 0.9f}, kPpu, still);
            DrawAt(list, "boss_tnt", tntRed, {0.9f, 0.9f}, kPpu, still, Color{255, 90, 90});
            list.AddRect(
                {cloudOverWhite.x - 0.5f * kPpu, cloudOverWhite.y - 0.08f * kPpu, kPpu, 0.16f * kPpu},
                Color::Hex(0xFFFFFF));
            DrawAt(list, "fx_cloud", cloud, {0.9f, 0.9f}, kPpu, still);
            DrawAt(list, "fx_cloud", cloudOverWhite, {0.9f, 0.9f}, kPpu, still);
            DrawAt(list, "fx_wind", {7.7f * kPpu, skillsY + 1.2f * kPpu}, {0.9f, 0.9f}, kPpu, still);
            DrawAt(list, "block_rock", rock, {1.0f, 1.0f}, kPpu, still);
            DrawAt(list, "block_T", piece, {1.0f, 1.0f}, kPpu, still);
        });
        renderer.Render(world);
        const char* dir = std::getenv("ROWGUARD_SHOT_DIR");
        const std::string path =
            (std::filesystem::path(dir ? dir : ::testing::TempDir()) / "bosses.png").string();
        ASSERT_TRUE(renderer.SaveScreenshot(path, &error)) << error;
        SDL_Surface* loaded = looktest::LoadPng(path);
        ASSERT_NE(loaded, nullptr) << SDL_GetError();
        shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(shot, nullptr);
        ASSERT_EQ(shot->w, kWidth) << "the sheet's layout assumes an unscaled window";
    }

    const float half = kBossSize * 0.5f * kPpu;
    const int area = static_cast<int>(4.0f * half * half);
    for (std::size_t b = 0; b < art::BossArtIds.size(); ++b) {
        SCOPED_TRACE(std::string(art::BossArtIds[b]));
        // Standing figures fill a good part of their box; a fallen one may have shrunk away.
        for (std::size_t p = 0; p < std::size(kSheetPoses); ++p)
            EXPECT_GT(Figure(BossCell(b, p), half), p == 3 ? area / 20 : area / 6)
                << kSheetPoses[p].pose << kSheetPoses[p].frame;
        EXPECT_GT(Difference(BossCell(b, 0), BossCell(b, 1), half), area / 40)
            << "the wind-up looks like the walk";
        EXPECT_GT(Difference(BossCell(b, 1), BossCell(b, 2), half), area / 40)
            << "the cast looks like the wind-up";
        for (std::size_t other = 0; other < b; ++other)
            EXPECT_GT(Difference(BossCell(b, 0), BossCell(other, 0), half), area / 6)
                << "looks like " << art::BossArtIds[other];
    }

    // The laser reaches both ends of its strip with a hot, nearly white core.
    for (float along : {0.03f, 0.5f, 0.97f}) {
        const Color core = At({laser.x + (along - 0.5f) * 10.0f * kPpu, laser.y});
        EXPECT_GT(std::min({core.r, core.g, core.b}), 170) << "laser core at " << along;
    }
    // A red tint shows on the dynamite: it is pale enough to turn clearly redder.
    const auto redness = [&](Vec2 centre) {
        int sum = 0;
        for (float y = -10; y < 10; ++y)
            for (float x = -10; x < 10; ++x) {
                const Color c = At(centre + Vec2{x, y});
                sum += c.r - (c.g + c.b) / 2;
            }
        return sum / 400;
    };
    EXPECT_GT(redness(tntRed) - redness(tnt), 40);
    // A storm puff is dark and opaque: the stripe under it does not show through.
    const Color puff = At(cloud), puffOverWhite = At(cloudOverWhite);
    EXPECT_LT(puff.r + puff.g + puff.b, 3 * 150) << "a storm puff should be dark";
    EXPECT_LE(Distance(puff, puffOverWhite), 12) << "the puff lets the white stripe through";
    // A rock is grey stone; a piece block is coloured.
    const Color stone = At(rock + Vec2{-3, 3}), coloured = At(piece + Vec2{-10, -10});
    EXPECT_LT(std::max({stone.r, stone.g, stone.b}) - std::min({stone.r, stone.g, stone.b}), 30);
    EXPECT_GT(std::max({coloured.r, coloured.g, coloured.b}) - std::min({coloured.r, coloured.g, coloured.b}),
              60);
}

}  // namespace
}  // namespace rg
