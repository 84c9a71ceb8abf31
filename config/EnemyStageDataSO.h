#pragma once
// Every enemy and boss kind of the game, by enemy id. Owned by `GameData`; the wave spawner
// registers the kinds a stage uses with the object pool and finds each spawn's kind by the
// wave's `enemyID`.

#include <vector>

#include "config/CharacterStageInfo.h"

namespace rg {

struct EnemyStageDataSO {
    std::vector<CharacterStageInfo> enemyDataList;

    // The first kind with `id`, or null.
    const CharacterStageInfo* Find(int id) const {
        for (const CharacterStageInfo& c : enemyDataList)
            if (c.id == id) return &c;
        return nullptr;
    }
};

}  // namespace rg
