#pragma once
// Every soldier kind of the game, keyed by army card id. Owned by `GameData`; the army spawner
// registers the kinds of the cards on stage with the object pool.

#include <vector>

#include "config/CharacterStageInfo.h"

namespace rg {

struct ArmyStageDataSO {
    std::vector<CharacterStageInfo> armyDataList;

    // The first kind for card `id`, or null.
    const CharacterStageInfo* Find(int id) const {
        for (const CharacterStageInfo& c : armyDataList)
            if (c.id == id) return &c;
        return nullptr;
    }
};

}  // namespace rg
