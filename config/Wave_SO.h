#pragma once
// The waves of one stage, as the wave spawner plays them: the pause before each wave and, per
// wave, which enemy kind comes, how many, how fast they follow each other, their hit points and
// walking speed, and whether the wave is announced as strong or as a boss. `GameData` holds one
// asset per stage (read from the "tetris_leveldata" table) and never changes them; the wave
// spawner takes the first asset whose `levelID` is the stage being played.

#include <vector>

namespace rg {

struct WaveData {
    int enemyID = 0;                // an `id` of the enemy kinds
    int count = 0;                  // enemies sent in the wave
    float timeBetweenEnemy = 0.0f;  // seconds of game time between two spawns
    bool isStrongEnemy = false;     // strong-enemy banner
    bool isBoss = false;            // boss wave
    int healthAmount = 0;           // maximum hit points of each enemy, also the basis of its kill gold
    float moveSpeed = 0.0f;         // walking speed of each enemy
};

struct Wave_SO {
    float timeBetweenWave = 0.0f;  // seconds of game time between waves
    std::vector<WaveData> waves;   // in play order
    int levelID = 0;               // the stage index this asset belongs to
};

}  // namespace rg
