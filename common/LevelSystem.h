#pragma once
// A level with its experience and one requirement per level. Two live at a time: the player's
// level, which sits in the save record (`GameSaveData::PlayerLevelSystem`) for the whole run,
// and the current battle's level, made new for each battle by the stage manager. Level and
// experience are saved; the growth factor and the events are not, so observers subscribe
// again after every start. Not copyable: everyone shares the one object.

#include "engine/base/Event.h"

namespace rg {

class LevelSystem {
public:
    LevelSystem() = default;
    LevelSystem(const LevelSystem&) = delete;
    LevelSystem& operator=(const LevelSystem&) = delete;

    // Adds experience and performs every level-up it reaches; raises one LevelUpEvent per
    // level, then a single AddExpEvent.
    void AddExp(int amount);

    int GetCurrentLevel() const { return currentLevel; }
    int GetCurrentExp() const { return currentExp; }
    int GetExpRequiredForNextLevel() const { return expRequiredForNextLevel; }

    engine::Event<int> LevelUpEvent;      // the new level
    engine::Event<int, int> AddExpEvent;  // current experience, requirement

private:
    friend class SaveJson;

    int currentLevel = 1;
    int currentExp = 0;
    int expRequiredForNextLevel = 1000;
    float Increment = 1.0f;
};

}  // namespace rg
