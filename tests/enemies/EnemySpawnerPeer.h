#pragma once
// The tests' window into the enemy spawner's live state: the list of enemies sent (a test may
// put its own enemies on it) and the wave timer. Game code reads the spawner's queries.

#include <vector>

#include "enemies/EnemySpawner.h"

namespace rg {

struct EnemySpawnerTestPeer {
    EnemySpawner& spawner;

    std::vector<engine::Handle<Enemy>>& enemiesList() const { return spawner.enemiesList; }
    float waveTimer() const { return spawner.waveTimer; }
};

inline EnemySpawnerTestPeer Peer(EnemySpawner* spawner) { return {*spawner}; }

}  // namespace rg
