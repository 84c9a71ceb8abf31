#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "army/ArmySpawner.h"
#include "army/Knight.h"
#include "common/Defines.h"
#include "config/GameData.h"
#include "core/StageManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySetup.h"
#include "enemies/EnemySpawner.h"
#include "engine/base/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Camera.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scenes/GameSetup.h"
#include "tests/core/GameFlowFixture.h"
#include "units/Health.h"

namespace {

using engine::Rect;
using engine::Vec2;

bool Inside(const Rect& outer, const Rect& inner) {
    constexpr float kSlack = 0.5f;  // half a pixel of rounding
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + " x " +
           std::to_string(r.h) + ")";
}

// The real first battle with the shipped data: every kind of soldier, enemy and boss placed at
// the far ends of where it can stand - soldiers where they land under the board's edge columns
// and at their last way point, enemies at the entry and at the tower, bosses at both ends of
// their pacing - must be seen whole through the lane's camera, picture and hit-point label,
// and stand inside the `view` the console reports.
class StageViewTest : public flowtest::GameFlowTest {
protected:
    rg::GameDataLoad load = rg::LoadGameData(std::nullopt);  // outlives the world's teardown

    // The screen rectangle a sprite's picture covers through `camera` (pictures keep their
    // shape at the camera's vertical scale).
    static Rect PictureOnScreen(const engine::SpriteRenderer& sprite, const engine::Camera& camera) {
        const engine::Transform& t = sprite.transform();
        const Vec2 scale = t.lossyScale();
        const float ppu = camera.PixelsPerUnit();
        const Vec2 place = camera.WorldToScreen(t.position());
        const Vec2 centre{place.x + sprite.offset.x * scale.x * ppu,
                          place.y - sprite.offset.y * scale.y * ppu};
        const float w = std::fabs(sprite.size.x * scale.x) * ppu,
                    h = std::fabs(sprite.size.y * scale.y) * ppu;
        return {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    }
    // The screen rectangle of a unit's hit-point plate, or an empty one without a label.
    static Rect LabelOnScreen(const rg::Health& health) {
        const engine::Image* plate = health.healthPlate.Get();
        const auto* label =
            health.healthHeadInfo ? health.healthHeadInfo->GetComponent<engine::RectTransform>() : nullptr;
        const engine::Canvas* canvas = label ? label->canvas() : nullptr;
        if (!plate || !label || !canvas) return {};
        const Vec2 size = plate->GetComponent<engine::RectTransform>()->sizeDelta;
        const Vec2 at = label->anchoredPosition + Vec2{label->ParentRect().x, label->ParentRect().y};
        const Vec2 a = canvas->CanvasToScreen(at - size * 0.5f), b = canvas->CanvasToScreen(at + size * 0.5f);
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }
    void ExpectSeenWhole(const engine::GameObject& unit, const engine::Camera& lane) {
        SCOPED_TRACE(unit.name + " at x " + std::to_string(unit.transform().position().x));
        const Rect viewport = lane.ViewportPixels();
        if (const auto* sprite = unit.GetComponent<engine::SpriteRenderer>()) {
            const Rect picture = PictureOnScreen(*sprite, lane);
            EXPECT_TRUE(Inside(viewport, picture))
                << "picture " << Describe(picture) << " outside " << Describe(viewport);
        }
        if (const auto* health = unit.GetComponent<rg::Health>(); health && health->HP() > 0) {
            const Rect label = LabelOnScreen(*health);
            ASSERT_GT(label.w, 0.0f) << "no label shown";
            EXPECT_TRUE(Inside(viewport, label))
                << "label " << Describe(label) << " outside " << Describe(viewport);
        }
    }
};

TEST_F(StageViewTest, EveryUnitIsSeenWholeAtTheEndsOfTheLane) {
    ASSERT_TRUE(load) << load.Error();
    // The game's own canvas size, whatever a test before this one left the screen at.
    engine::Screen::width = 720;
    engine::Screen::height = 1280;
    rg::ManagerSceneSettings settings;
    settings.gameData = load.data.get();
    Launch(settings);
    ASSERT_EQ(State(), rg::CurrentGameState::Battle);
    const engine::Camera* lane = engine::Camera::Showing({rg::EnemyEntryX, rg::Knight::GroundY});
    ASSERT_NE(lane, nullptr);
    ASSERT_NE(lane, engine::Camera::main()) << "the lane has a camera of its own";

    // The lane's figures are drawn half as big again as the 49 pixels a unit of the old shared view.
    EXPECT_GE(lane->PixelsPerUnit(), 1.5f * 49.0f);
    EXPECT_GE(lane->ViewportPixels().h, 1280.0f / 4.0f) << "the lane gets a quarter of the screen";

    const nlohmann::json state = rg::DescribeState(*world);
    ASSERT_TRUE(state.contains("view"));
    const Rect view{state["view"]["x"], state["view"]["y"], state["view"]["w"], state["view"]["h"]};
    EXPECT_EQ(view, lane->VisibleWorldRect()) << "the console reports the lane's view";

    // One unit at a time, so that no neighbour pushes its label up.
    auto check = [&](engine::GameObject& o) {
        Frames(1);
        EXPECT_TRUE(view.Contains(o.transform().position())) << o.name << " stands outside the reported view";
        ExpectSeenWhole(o, *lane);
        o.SetActive(false);
    };
    for (const char* name : {"MyBasement", "BaseGuard"}) {
        engine::GameObject* o = world->Find(name);
        ASSERT_NE(o, nullptr) << name;
        Frames(1);
        ExpectSeenWhole(*o, *lane);
    }
    for (const rg::CharacterStageInfo& kind : load.data->enemyStageDataSO.enemyDataList) {
        const bool boss = rg::IsBossKind(kind.unitTemplate.kind);
        for (float x : boss ? std::vector<float>{rg::BossWanderNearX, rg::BossWanderFarX}
                            : std::vector<float>{rg::EnemyEntryX, rg::EnemyTowerX + 1.0f}) {
            engine::GameObject* o = rg::EnemySpawner::CreateEnemy(*world, kind);
            ASSERT_NE(o, nullptr) << kind.unitTemplate.kind;
            o->transform().localPosition = {x, rg::EnemyLaneY};
            o->SetActive(true);
            o->GetComponent<rg::Health>()->RefreshHealthText();
            check(*o);
        }
    }
    const rg::StageManager* stage = rg::StageManager::Instance();
    ASSERT_NE(stage, nullptr);
    ASSERT_FALSE(stage->soldierWayPoints.empty());
    const float lastWayPoint = stage->soldierWayPoints.back()->transform().position().x;
    for (const rg::CharacterStageInfo& kind : load.data->armyStageDataSO.armyDataList) {
        for (float x : {0.0f, static_cast<float>(rg::Defines::ColCount - 1), lastWayPoint - 0.02f}) {
            engine::GameObject* o =
                rg::ArmySpawner::CreateSoldier(*world, kind, load.data->FindArmyData(kind.id));
            ASSERT_NE(o, nullptr);
            o->transform().localPosition = {x, rg::Knight::GroundY};
            o->SetActive(true);
            o->GetComponent<rg::Knight>()->FreeFall(0.0f);  // landed: walking, its number shown
            check(*o);
        }
    }
}

}  // namespace
