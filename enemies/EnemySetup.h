#pragma once
// Puts the enemy side of a battle into the stage scene being built, and reports it to the
// automation console. `BuildEnemies` names the game's physics layers (the enemies', the
// soldiers' and the boss laser's, which only the falling pieces meet), lays out their path
// along the lane (entry at the right, the base tower at the left) as the stage manager's
// `enemyWayPoints`, and makes the spawn point and the wave spawner with the game data's waves
// and enemy kinds (the stage manager pays the kill gold from `Enemy::OnDie` itself). A stage
// whose data is missing sends the player back to the menu with a tip. Main thread only.

#include <nlohmann/json.hpp>
#include <string>

#include "common/PhysicsLayers.h"
#include "units/Lane.h"

namespace engine {
class Physics2D;
class World;
}  // namespace engine

namespace rg {

class EnemySpawner;
class GameData;
class StageManager;

// Where enemies enter the lane, and the tower end of their path. They walk the soldiers'
// ground line, so the two sides meet head on.
inline constexpr float EnemyEntryX = 12.0f;
inline constexpr float EnemyTowerX = -2.0f;
inline constexpr float EnemyLaneY = Lane::GroundY;
// The layer index the enemies take when no scene has named "Enemy" yet, and the one the boss
// laser takes when no scene has named "Lazer" (the whole matrix: common/PhysicsLayers.h).
inline constexpr int EnemyLayerIndex = PhysicsLayers::Enemy;
inline constexpr int LazerLayerIndex = PhysicsLayers::Lazer;
// Where the bosses pace to and fro on the lane: between the enemies' entry and the clash under
// the board, on screen, their beams and arrows over the board's right half.
inline constexpr float BossWanderNearX = 5.5f;
inline constexpr float BossWanderFarX = 9.5f;

// Builds the enemy side of the stage; `data` may be null (no waves: the spawner reports it).
EnemySpawner* BuildEnemies(engine::World& world, StageManager& stageManager, const GameData* data);

// The console's picture of the enemy side: {"wave", "waveAmount", "enemies": [{"id", "kind",
// "x", "y", "hp", "maxHp", "frozen", "burning", "knockedBack", "boss"}]}; zeros and an empty
// list without a spawner. Bosses are listed too, with "boss" true.
nlohmann::json DescribeEnemies();

// The console's bosses: one entry per active boss, {"kind", "id", "hp", "x", "y", "pacing",
// "attacking", "frozen", "secondsToNextSkill", "skillCount"}; an empty list without a spawner.
nlohmann::json DescribeBosses();
// What the bosses put over the board, added to the console's board: "cloud" (a cloud is
// showing) and "laser" (a beam burns or fades).
void DescribeBossBoardEffects(const engine::World& world, nlohmann::json& board);

// Leaves the battle for the menu and shows `tip` on its tips line once it is there.
void ReturnToMenuWithTip(const std::string& tip);

}  // namespace rg
