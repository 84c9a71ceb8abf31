#pragma once
// Puts the enemy side of a battle into the stage scene being built, and reports it to the
// automation console. `BuildEnemies` names the enemies' physics layer, lays out their path
// along the lane (entry at the right, the base tower at the left) as the stage manager's
// `enemyWayPoints`, and makes the spawn point and the wave spawner with the game data's waves
// and enemy kinds (the stage manager pays the kill gold from `Enemy::OnDie` itself). A stage
// whose data is missing sends the player back to the menu with a tip. Main thread only.

#include <nlohmann/json.hpp>
#include <string>

#include "units/Lane.h"

namespace engine {
class World;
}

namespace rg {

class EnemySpawner;
class GameData;
class StageManager;

// Where enemies enter the lane, and the tower end of their path. They walk the soldiers'
// ground line, so the two sides meet head on.
inline constexpr float EnemyEntryX = 12.0f;
inline constexpr float EnemyTowerX = -2.0f;
inline constexpr float EnemyLaneY = Lane::GroundY;
// The layer index the enemies take when no scene has named "Enemy" yet.
inline constexpr int EnemyLayerIndex = 9;

// Builds the enemy side of the stage; `data` may be null (no waves: the spawner reports it).
EnemySpawner* BuildEnemies(engine::World& world, StageManager& stageManager, const GameData* data);

// The console's picture of the enemy side: {"wave", "waveAmount", "enemies": [{"id", "kind",
// "x", "y", "hp", "maxHp", "frozen", "burning", "knockedBack"}]}; zeros and an empty list
// without a spawner.
nlohmann::json DescribeEnemies();

// Leaves the battle for the menu and shows `tip` on its tips line once it is there.
void ReturnToMenuWithTip(const std::string& tip);

}  // namespace rg
