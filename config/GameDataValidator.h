#pragma once
// The checks of the authored data that look at more than one record or more than one file:
// every enemy id of a wave has a kind and boss waves send bosses, stage indices run from 0 with
// no gaps, skills are listed in id order with a sensible amount of their own type, every reward
// pays something that exists, every army card has its soldier kind and a picture, pool tags are
// unique. `GameData::Load` runs it once, after every file has read cleanly; it only reads.

#include <string>

#include "config/AssetReader.h"
#include "config/DataError.h"

namespace rg {

class GameData;

class GameDataValidator {
public:
    // Where the records were read, for the faults' key paths.
    struct Origins {
        RecordOrigins waves;
        RecordOrigins skills;
        RecordOrigins rewards;
        std::string enemyKindsFile;
        std::string armyKindsFile;
        std::string armyCardsFile;
        std::string rewardImagesFile;
    };

    static void Check(const GameData& data, const Origins& origins, DataFaults& faults);

private:
    static void CheckWaves(const GameData& data, const RecordOrigins& o, DataFaults& faults);
    static void CheckSkills(const GameData& data, const RecordOrigins& o, DataFaults& faults);
    static void CheckRewards(const GameData& data, const RecordOrigins& o, DataFaults& faults);
    static void CheckKindsAndCards(const GameData& data, const Origins& o, DataFaults& faults);
};

}  // namespace rg
