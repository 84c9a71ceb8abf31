#include "enemies/BossKinds.h"

#include "config/CharacterStageInfo.h"
#include "enemies/Archer_Boss.h"
#include "enemies/Cloud_Boss.h"
#include "enemies/FrozenWater_Boss.h"
#include "enemies/Ice_Boss.h"
#include "enemies/Lazer_Boss.h"
#include "enemies/Rocker_Boss.h"
#include "enemies/TNT_Boss.h"
#include "enemies/Wind_Boss.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/draw/SpriteRenderer.h"

namespace rg {

namespace {

using engine::GameObject;
using engine::Vec2;

// A point on the boss, in heights of its picture from the picture's centre (facing right; the
// point mirrors with the boss).
GameObject* BodyPoint(GameObject& boss, const char* name, const UnitTemplate& unit, Vec2 fraction) {
    GameObject* point = boss.world().CreateObject(name, &boss);
    const auto* sprite = boss.GetComponent<engine::SpriteRenderer>();
    const Vec2 centre = sprite ? sprite->offset : Vec2{};
    point->transform().localPosition = centre + fraction * unit.scale;
    return point;
}

}  // namespace

Boss* AddBossComponent(GameObject& o, const UnitTemplate& unit) {
    const std::string& kind = unit.kind;
    if (kind == "Archer_Boss") {
        auto* boss = o.AddComponent<Archer_Boss>();
        // The nocked arrow at the top of the great bow.
        boss->ShootPoint = BodyPoint(o, "ShootPoint", unit, {0.3f, 0.25f});
        return boss;
    }
    if (kind == "Cloud_Boss") return o.AddComponent<Cloud_Boss>();
    if (kind == "FrozenWater_Boss") return o.AddComponent<FrozenWater_Boss>();
    if (kind == "Ice_Boss") return o.AddComponent<Ice_Boss>();
    if (kind == "Lazer_Boss") return o.AddComponent<Lazer_Boss>();
    if (kind == "Rocker_Boss") return o.AddComponent<Rocker_Boss>();
    if (kind == "TNT_Boss") {
        auto* boss = o.AddComponent<TNT_Boss>();
        // The raised throwing hand.
        boss->dynamite_spawn_transform = BodyPoint(o, "DynamiteSpawnPoint", unit, {0.25f, 0.3f});
        return boss;
    }
    if (kind == "Wind_Boss") return o.AddComponent<Wind_Boss>();
    return nullptr;
}

}  // namespace rg
