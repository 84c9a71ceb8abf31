#pragma once
// The one record of all of a player's progress. The game manager owns the live instance for the
// whole run; the systems that own a field change it in place, and nothing copies it (it is not
// copyable). `SaveJson` turns it into the save file's text and back: the fields below, in
// this order and with these exact names, are the keys of that file, and the initialisers are
// what a new player starts with.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/ArmyLevelSystem.h"
#include "common/Defines.h"
#include "common/LevelSystem.h"

namespace rg {

class GameSaveData {
public:
    GameSaveData() = default;
    GameSaveData(const GameSaveData&) = delete;
    GameSaveData& operator=(const GameSaveData&) = delete;

    int currentStageIndex = 0;  // highest stage unlocked; 0 until the first win
    int currentGoldCount = 300;
    bool isMenuUIGuideFinished = false;
    bool isStageHandleInputGuideFinished = false;
    int basementHealth = 500;   // base tower and guard hit points
    int skillAddedHealth = 0;   // extra hit points of every soldier
    int maxAppliedSkillID = 0;  // last skill bought, 0 = none
    bool isReviveCountAdded = false;
    int soldierCount = 1;                         // soldiers on each new piece
    float baseMentReviveHealthPercentage = 0.0f;  // share of the tower healed per battle level
    int currrentTiLi = Defines::MaxTiLi;          // stamina
    std::int64_t TimeStamp = 0;                   // Unix seconds when the app was last hidden, 0 = never
    int countLeftSeconds = 0;                     // seconds to the next stamina point
    float battleExpBonus = 0.0f;
    bool isMuteSFX = false;
    LevelSystem PlayerLevelSystem;
    // Card id -> its level. Shared so that screens holding a card keep a live object even if
    // an entry is replaced.
    std::map<int, std::shared_ptr<ArmyLevelSystem>> armyLevelDict;
    std::vector<int> armyOnStageIDList;         // cards on stage, in the order they were put there
    std::map<int, int> stageHighestRecordDict;  // stage index -> highest wave reached
    std::vector<int> halfRewardGotStageIndexList;
    std::vector<int> finishRewardGotStageIndexList;
    bool isPowerUpSharedToday = false;
    std::optional<std::string> currentShareDate;  // short date text of that share, or none
};

}  // namespace rg
