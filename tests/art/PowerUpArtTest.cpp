// The level-up offer's pictures: every icon the authored power-ups name is drawn, each picture
// stays inside its box and fills most of it, follows the tint the card's toggle gives it, and no
// two icons come out the same. A contact sheet (every icon at card size, a card face with its
// frame and icon, the take-all and re-roll buttons' marks) is drawn through SDL's offscreen
// driver and saved as "powerup-icons.png" (in ROWGUARD_SHOT_DIR when set).

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "art/Art.h"
#include "art/PowerUpArt.h"
#include "config/DataSource.h"
#include "engine/core/World.h"
#include "engine/draw/ArtRegistry.h"
#include "engine/draw/Camera.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/Renderer.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "powerups/PowerUp.h"
#include "powerups/PowerUpCatalog.h"
#include "tests/support/OffscreenBackend.h"
#include "tests/support/PngSurface.h"

namespace rg {
namespace {

using engine::ArtContext;
using engine::Color;
using engine::DrawList;
using engine::Rect;
using engine::Vec2;

struct Picture {
    std::string id;
    Vec2 size;
};

// Every picture of the offer at the size the offer shows it (the card also tall, as a card
// could be laid out that way too).
std::vector<Picture> OfferPictures() {
    std::vector<Picture> all;
    for (std::string_view id : art::PowerUpIconIds) all.push_back({std::string(id), {96, 96}});
    all.push_back({"ui_powerup_card", {620, 232}});
    all.push_back({"ui_powerup_card", {240, 360}});
    all.push_back({"ui_powerup_icon_frame", {150, 150}});
    all.push_back({"icon_share", {56, 56}});
    return all;
}

// Draws `id` centred on `centre` in a y-up frame, as the interface does.
void DrawAt(DrawList& list, const std::string& id, Vec2 centre, Vec2 size, Color tint = {}) {
    ArtContext context;
    context.size = size;
    context.tint = tint;
    list.PushTransform();
    list.Translate(centre);
    list.Scale(Vec2{1.0f, -1.0f});
    engine::ArtRegistry::Draw(id, list, context);
    list.PopTransform();
}

class PowerUpArtTest : public ::testing::Test {
protected:
    void SetUp() override { art::RegisterAllArt(); }
};

TEST_F(PowerUpArtTest, EveryAuthoredIconIsOneOfTheOfferIcons) {
    const PowerUpCatalog catalog = PowerUpCatalog::Load(DataSource::Embedded());
    const std::set<std::string_view> drawn(art::PowerUpIconIds.begin(), art::PowerUpIconIds.end());
    ASSERT_FALSE(catalog.All().empty());
    for (const auto& record : catalog.All()) {
        SCOPED_TRACE(record->nameString);
        EXPECT_TRUE(engine::ArtRegistry::Has(record->icon)) << record->icon;
        EXPECT_TRUE(drawn.count(record->icon)) << record->icon << " is not drawn as a power-up icon";
    }
    for (const char* id : {"ui_powerup_card", "ui_powerup_icon_frame", "icon_share"})
        EXPECT_TRUE(engine::ArtRegistry::Has(id)) << id;
}

TEST_F(PowerUpArtTest, PicturesStayInsideTheirBoxAndFillMostOfIt) {
    for (const Picture& picture : OfferPictures()) {
        SCOPED_TRACE(picture.id + " " + std::to_string(int(picture.size.x)) + "x" +
                     std::to_string(int(picture.size.y)));
        DrawList list;
        const Vec2 centre{400, 400};
        DrawAt(list, picture.id, centre, picture.size);
        ASSERT_GT(list.triangleCount(), 8u);
        const Rect box{centre.x - picture.size.x * 0.5f, centre.y - picture.size.y * 0.5f, picture.size.x,
                       picture.size.y};
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const engine::DrawVertex& v : list.vertices()) {
            minX = std::min(minX, v.x);
            maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y);
            maxY = std::max(maxY, v.y);
        }
        constexpr float kSlack = 0.5f;
        EXPECT_GE(minX, box.x - kSlack);
        EXPECT_LE(maxX, box.x + box.w + kSlack);
        EXPECT_GE(minY, box.y - kSlack);
        EXPECT_LE(maxY, box.y + box.h + kSlack);
        EXPECT_GT(maxX - minX, box.w * 0.85f) << "drawn too small for its box";
        EXPECT_GT(maxY - minY, box.h * 0.85f) << "drawn too small for its box";
    }
}

TEST_F(PowerUpArtTest, AnEmptyOrInvertedBoxDrawsNothing) {
    for (const Picture& picture : OfferPictures()) {
        for (Vec2 size : {Vec2{0, 0}, Vec2{-40, 60}, Vec2{60, 0}}) {
            DrawList list;
            DrawAt(list, picture.id, {400, 400}, size);
            EXPECT_EQ(list.triangleCount(), 0u) << picture.id << " at " << size.x << "x" << size.y;
        }
    }
}

TEST_F(PowerUpArtTest, PicturesFollowTheTint) {
    const Color tint{120, 120, 120};
    for (const Picture& picture : OfferPictures()) {
        SCOPED_TRACE(picture.id);
        DrawList list;
        DrawAt(list, picture.id, {400, 400}, picture.size, tint);
        for (const engine::DrawVertex& v : list.vertices()) {
            ASSERT_LE(std::max({v.color.r, v.color.g, v.color.b}), 120) << "a colour drawn untinted";
        }
    }
}

TEST_F(PowerUpArtTest, NoTwoIconsLookTheSame) {
    std::vector<std::vector<float>> shapes;
    for (std::string_view id : art::PowerUpIconIds) {
        DrawList list;
        DrawAt(list, std::string(id), {48, 48}, {96, 96});
        std::vector<float> shape;
        for (const engine::DrawVertex& v : list.vertices()) {
            shape.push_back(v.x);
            shape.push_back(v.y);
            shape.push_back(static_cast<float>(v.color.r * 65536 + v.color.g * 256 + v.color.b));
        }
        for (std::size_t i = 0; i < shapes.size(); ++i)
            EXPECT_NE(shapes[i], shape) << id << " looks like " << art::PowerUpIconIds[i];
        shapes.push_back(std::move(shape));
    }
}

// The contact sheet, drawn for real: checks that each icon shows its badge over the card.
TEST_F(PowerUpArtTest, ContactSheet) {
    std::string error;
    constexpr int kSheetWidth = 720, kSheetHeight = 1000;
    auto backend = looktest::OffscreenBackend(kSheetWidth, kSheetHeight, error);
    if (!backend) GTEST_SKIP() << error;
    {
        engine::World world;
        engine::GameObject* cam = world.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<engine::Camera>()->backgroundColor = Color::Hex(0xFFF6E6);

        constexpr float kCell = 150.0f, kLeft = 135.0f, kTop = 90.0f;
        std::vector<Vec2> iconCentres;
        for (std::size_t i = 0; i < art::PowerUpIconIds.size(); ++i)
            iconCentres.push_back(
                {kLeft + kCell * static_cast<float>(i % 4), kTop + kCell * static_cast<float>(i / 4)});
        engine::Renderer renderer(*backend);
        renderer.AddOverlayPass(0, [&](DrawList& list) {
            for (std::size_t i = 0; i < iconCentres.size(); ++i) {
                DrawAt(list, "ui_powerup_card", iconCentres[i], {136, 136});
                DrawAt(list, std::string(art::PowerUpIconIds[i]), iconCentres[i], {96, 96});
            }
            // One card as the offer lays it out: the frame and icon on the left.
            const Vec2 card{360, 760};
            DrawAt(list, "ui_powerup_card", card, {620, 232});
            DrawAt(list, "ui_powerup_icon_frame", {card.x - 310 + 96, card.y}, {150, 150});
            DrawAt(list, "powerup_archer", {card.x - 310 + 96, card.y}, {118, 118});
            // The re-roll and take-all buttons' marks.
            DrawAt(list, "ui_button_blue", {200, 940}, {290, 104});
            DrawAt(list, "icon_ad", {200 - 145 + 56, 936}, {56, 56});
            DrawAt(list, "ui_button_yellow", {520, 940}, {290, 104});
            DrawAt(list, "icon_share", {520 - 145 + 56, 936}, {56, 56});
        });
        renderer.Render(world);
        const char* dirEnv = std::getenv("ROWGUARD_SHOT_DIR");
        const std::string dir = dirEnv ? dirEnv : ::testing::TempDir();
        const std::string path = (std::filesystem::path(dir) / "powerup-icons.png").string();
        ASSERT_TRUE(renderer.SaveScreenshot(path, &error)) << error;

        SDL_Surface* loaded = looktest::LoadPng(path);
        ASSERT_NE(loaded, nullptr) << SDL_GetError();
        SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(shot, nullptr);
        auto pixel = [&](Vec2 at) {
            const float sx = static_cast<float>(shot->w) / kSheetWidth,
                        sy = static_cast<float>(shot->h) / kSheetHeight;
            const auto* row =
                static_cast<const std::uint8_t*>(shot->pixels) + static_cast<int>(at.y * sy) * shot->pitch;
            const std::uint8_t* px = row + static_cast<int>(at.x * sx) * 4;
            return Color{px[0], px[1], px[2], px[3]};
        };
        for (std::size_t i = 0; i < iconCentres.size(); ++i) {
            // Just inside the badge's rim: the badge's own colour, not the light card under it.
            const Color rim = pixel(iconCentres[i] + Vec2{-26.0f, 22.0f});
            EXPECT_FALSE(rim.r > 245 && rim.g > 240 && rim.b > 225)
                << art::PowerUpIconIds[i] << " shows no badge";
        }
        SDL_FreeSurface(shot);
    }
}

}  // namespace
}  // namespace rg
