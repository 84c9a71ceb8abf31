#pragma once
// Reads the authored data files into the data assets, one file at a time, at start-up. Each
// reader takes the file's root node and reports every fault it finds - missing keys, wrong
// kinds, values out of range, repeated ids within the file - with the file and the key path,
// going on with neutral values so that one pass names them all. Checks that need more than one
// file (an enemy id a wave names, a card's soldier kind) are `GameDataValidator`'s; for the
// records those checks reach, the readers note where each was read (`RecordOrigins`).
//
// Stage waves, skills and stage rewards come in two forms: the configuration tables the game
// ships (`cfg::Tables`, converted here) and the assets' own form with their field names as keys
// ("waveSOArray", "skills", "StageRewardItemList").

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/ArmyDataSO.h"
#include "config/ArmyStageDataSO.h"
#include "config/EnemyStageDataSO.h"
#include "config/JsonReader.h"
#include "config/RewardImageDataSO.h"
#include "config/SkillTreeDataSO.h"
#include "config/SoundDetailsList_SO.h"
#include "config/StageRecordRewardDataSO.h"
#include "config/Tables.h"
#include "config/Wave_SO.h"

namespace rg {

// Where each record of a list was read, and the key each field has in the form it was read
// from, so that a fault found later names the right place.
struct RecordOrigins {
    std::string file;
    std::vector<std::string> paths;           // one per record, in list order
    std::map<std::string, std::string> keys;  // field name -> its key in this form; absent: the same

    // The key path of `field` of record `index`.
    std::string At(std::size_t index, const std::string& field) const;
    // The key a field has in this form.
    std::string Key(const std::string& field) const;
};

class AssetReader {
public:
    // The configuration tables' records as assets.
    static std::vector<Wave_SO> WavesFromTable(const cfg::LevelData& table, const std::string& file,
                                               RecordOrigins& origins);
    static SkillTreeDataSO SkillsFromTable(const cfg::SkillData& table, const std::string& file,
                                           RecordOrigins& origins);
    static StageRecordRewardDataSO RewardsFromTable(const cfg::StageRewards& table, const std::string& file,
                                                    RecordOrigins& origins);

    // The assets' own form of the same three.
    static std::vector<Wave_SO> ReadWaves(const JsonReader& root, RecordOrigins& origins);
    static SkillTreeDataSO ReadSkillTree(const JsonReader& root, RecordOrigins& origins);
    static StageRecordRewardDataSO ReadStageRecordRewards(const JsonReader& root, RecordOrigins& origins);

    // The unit kinds: "enemyDataList" and "armyDataList".
    static EnemyStageDataSO ReadEnemyKinds(const JsonReader& root);
    static ArmyStageDataSO ReadArmyKinds(const JsonReader& root);
    // The army cards: "armyDataSOList", each entry with a "kind" naming its soldier kind.
    static std::vector<std::unique_ptr<ArmyDataSO>> ReadArmyCards(const JsonReader& root);
    static RewardImageDataSO ReadRewardImages(const JsonReader& root);
    // "clips" (name -> a sound recipe, or a song: a clip with "sections"), "soundDetailsList",
    // "farmerAttackDetailsList".
    static SoundDetailsList_SO ReadSounds(const JsonReader& root);

private:
    static CharacterStageInfo ReadCharacter(const JsonReader& r, bool soldier);
    static std::unique_ptr<ArmyDataSO> ReadArmyCard(const JsonReader& r);
    static SoundDetails ReadSoundDetails(const JsonReader& r, const SoundDetailsList_SO& sounds);
};

}  // namespace rg
