#pragma once
// One unit kind of the battle - an enemy, a boss or a soldier - as the spawners know it: its id
// (the enemy id, or for soldiers the army card id), the object-pool tag its instances go under,
// and its template, the data the stage scene builds every instance from. `GameData` owns the
// kinds; the wave spawner and the army spawner register their templates with the pool.

#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace rg {

// One animation clip of a unit: the art poses the unit from the clip's name and time.
struct UnitClip {
    std::string name;     // "Run", "Attack", "Die", ...
    float length = 1.0f;  // seconds
    float frameRate = 12.0f;
    bool loop = false;
};

// What a unit instance is made from.
struct UnitTemplate {
    // The component that runs the unit: "Enemy", a boss kind ("Archer_Boss", "Cloud_Boss",
    // "FrozenWater_Boss", "Ice_Boss", "Lazer_Boss", "Rocker_Boss", "TNT_Boss", "Wind_Boss") or a
    // soldier kind ("Barrel", "Pawn", "Pawn_Ice", "Sheep", "Torch", "Warrior").
    std::string kind;
    std::string artId;  // the picture: "enemy_<kind>" or "unit_<kind>"
    float scale = 1.0f;
    engine::Vec2 colliderSize{0.8f, 0.8f};    // the box trigger, in world units
    engine::Vec2 colliderOffset{0.0f, 0.4f};  // its centre from the unit's origin
    engine::Vec2 healthPos{0.0f, 1.1f};       // where the hit-point label floats
    float moveSpeed = 3.0f;  // base walking speed; a wave's `moveSpeed` replaces it for enemies
    // The clips; a kind that names none gets `DefaultClips()`.
    std::vector<UnitClip> clips;

    // "Run" (0.6 s, looping), "Attack" (1 s) and "Die" (0.8 s), all at 12 frames a second.
    static std::vector<UnitClip> DefaultClips();
    // The clip called `name`, or null.
    const UnitClip* FindClip(const std::string& name) const;
};

struct CharacterStageInfo {
    int id = 0;
    std::string opTag;  // object-pool tag of the kind's instances
    UnitTemplate unitTemplate;
};

// True for the eight boss kinds' component names.
bool IsBossKind(const std::string& kind);
// Every name `UnitTemplate::kind` may take for an enemy: "Enemy" and the boss kinds.
const std::vector<std::string>& EnemyKindNames();

}  // namespace rg
