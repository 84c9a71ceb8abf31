#pragma once
// Puts the player's base into the stage being built: the tower at the left end of the lane with
// its fire points, the archer's stand point and target line, and the guards in front of it.
// The scene owns everything made. Effects the tower borrows ("FireFX", "ExplosionFX") are
// registered with the pool here when nothing else has registered them yet.
//
// Also the tower's part of the automation console's `state`.

#include <nlohmann/json.hpp>
#include <vector>

#include "army/Knight.h"
#include "engine/base/Math.h"

namespace engine {
class World;
}

namespace rg {

class BaseGuard;
class MyBasement;
class StageManager;

// How far the tower's centre sits above the ground line (the tower is three units tall).
inline constexpr float TowerLift = 0.8f;

struct BaseSetupOptions {
    // The tower's centre: the left end of the lane, its foot on the road a little below the
    // units' feet, so that it stands behind the fight rather than under it.
    engine::Vec2 towerPosition{-2.0f, Knight::GroundY + TowerLift};
    // Where the guards stand, one guard each, on the ground line in front of the tower.
    std::vector<engine::Vec2> guardPositions{{-0.6f, Knight::GroundY}};
    // The ends of the line the archer shoots at, along the ground line in front of the tower.
    engine::Vec2 archerAreaA{0.5f, Knight::GroundY};
    engine::Vec2 archerAreaB{10.0f, Knight::GroundY};
    // Register the tower's fire and explosion effects when the pool has none.
    bool registerEffectPools = true;
};

struct BaseObjects {
    MyBasement* tower = nullptr;
    std::vector<BaseGuard*> guards;
};

// Builds and activates the tower and its guards. The tower and guards reach the stage manager's
// level system by its single instance on their first frame, so `stage` may be null.
BaseObjects BuildBase(engine::World& world, StageManager* stage, const BaseSetupOptions& options = {});

// Registers plain "FireFX" and "ExplosionFX" effects with the pool, each only if the tag is free.
void RegisterBaseEffectPools(engine::World& world);

// The console's `base`: {"hp", "maxHp", "fallen"} of the scene's tower, or null without one.
nlohmann::json DescribeBase(const engine::World& world);

}  // namespace rg
