/*
 * Assembles the player's base in the world and can report its state. `BuildBase` makes the tower
 * first, hangs the fire points and the archer's stand point on it, and activates it once its
 * tuning is filled in; the guards follow, each placed before it is activated. Effects go through
 * the world's pool and are registered before the tower exists. `DescribeBase` holds no link to
 * what was built and looks the tower up anew on each call.
 */
#include "army/BaseSetup.h"

#include <string>

#include "army/BaseGuard.h"
#include "army/MyBasement.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/draw/SpriteRenderer.h"
#include "units/Health.h"

namespace rg {

using engine::GameObject;
using engine::Vec2;

namespace {

// Fires at the tower's top and flanks, relative to its centre.
constexpr Vec2 kFireOffsets[] = {{-0.4f, 0.1f}, {0.35f, 0.6f}, {-0.1f, 1.1f}};
// The archer stands behind the battlements; the tower's hit points show on a plaque on the
// left of its wall, clear of the archer, of the guard's number and of the top of the view.
constexpr Vec2 kArcherStandOffset{0.0f, 1.35f};
// Local to the tower, unlike the offsets above, which are added to the tower's world position.
constexpr Vec2 kTowerLabelOffset{-0.55f, 0.15f};

// `at` is a world position even when there is a parent, so callers add the tower's position to an
// offset themselves: with the default tower at x = -2.0, the first fire point lands at x = -2.4.
GameObject* Point(engine::World& world, const std::string& name, Vec2 at, GameObject* parent = nullptr) {
    GameObject* o = world.CreateObject(name, parent);
    o->transform().SetPosition(at);
    return o;
}

// Inactive from the start, so an instance waiting in the pool is not seen until a borrower
// activates it.
GameObject* EffectObject(engine::World& world, const char* name, const char* art, Vec2 size, int order) {
    GameObject* o = world.CreateObject(name);
    o->SetActive(false);
    o->AddComponent<engine::SpriteRenderer>(art, size)->sortingOrder = order;
    return o;
}

}  // namespace

void RegisterBaseEffectPools(engine::World& world) {
    engine::ObjectPool& pool = world.pool();
    // Each tag is tested separately, so an effect registered earlier under one tag stays in use
    // while the other is still filled in here.
    if (!pool.IsRegistered(MyBasement::FireFXTag))
        pool.Register(
            MyBasement::FireFXTag,
            [](engine::World& w) {
                return EffectObject(w, "FireFX", "base_fire", {0.8f, 1.0f}, 40);
            },
            3, true);
    if (!pool.IsRegistered(MyBasement::ExplosionFXTag))
        pool.Register(
            MyBasement::ExplosionFXTag,
            [](engine::World& w) {
                return EffectObject(w, "ExplosionFX", "base_explosion", {1.5f, 1.5f}, 45);
            },
            2, true);
}

BaseObjects BuildBase(engine::World& world, StageManager*, const BaseSetupOptions& options) {
    if (options.registerEffectPools) RegisterBaseEffectPools(world);
    BaseObjects made;

    GameObject* towerObject = MyBasement::CreateTowerObject(world);
    towerObject->transform().SetPosition(options.towerPosition);
    auto* tower = towerObject->AddComponent<MyBasement>();
    if (Health* health = towerObject->GetComponent<Health>())
        if (GameObject* marker = health->healthPos.Get())
            marker->transform().localPosition = kTowerLabelOffset;
    int index = 0;
    for (Vec2 offset : kFireOffsets)
        tower->tuning.fireFXPointList.emplace_back(Point(world, "FireFXPoint" + std::to_string(index++),
                                                         options.towerPosition + offset, towerObject));
    tower->tuning.archerStandPoint =
        Point(world, "ArcherStandPoint", options.towerPosition + kArcherStandOffset, towerObject);
    // These two have no parent: they stay where the options put them even if the tower is moved.
    tower->tuning.archerAttackAreaA = Point(world, "ArcherAttackAreaA", options.archerAreaA);
    tower->tuning.archerAttackAreaB = Point(world, "ArcherAttackAreaB", options.archerAreaB);
    towerObject->SetActive(true);
    made.tower = tower;

    // `made.guards` keeps the order of the positions; an empty list gives a tower without guards.
    for (Vec2 at : options.guardPositions) {
        GameObject* guardObject = BaseGuard::CreateGuardObject(world);
        guardObject->transform().SetPosition(at);
        guardObject->SetActive(true);
        made.guards.push_back(guardObject->GetComponent<BaseGuard>());
    }
    return made;
}

nlohmann::json DescribeBase(const engine::World& world) {
    const MyBasement* tower = world.FindObjectOfType<MyBasement>(true);
    // A tower that has no health is reported like a missing one; the null pointer becomes a JSON
    // null.
    if (!tower || !tower->health) return nullptr;
    return {{"hp", tower->health->HP()}, {"maxHp", tower->health->MaxHP()}, {"fallen", tower->IsFallen()}};
}

}  // namespace rg
