#pragma once
// Everything the game reads from its authored data: the waves of every stage, the enemy and
// soldier kinds, the army cards, the skill ladder, the stage-record chests, the reward pictures
// and the sounds. Loaded and checked once at start-up, from the copy compiled into the program
// or from a folder (`--data DIR`); the app owns the result for the whole run and hands the
// scenes read-only references. Nothing in it changes after loading.
//
// Loading reads every file and names every fault it finds as "<file>: <key path>: <what>"
// ("data/tetris_leveldata.json: [3].wavedata[1].enemyID: no enemy kind has id 42"); the checks
// that span files (an enemy id with no kind, a card with no soldier kind, a reward for a card
// that does not exist) run once every file has read cleanly. Bad data never crashes the game:
// it fails the load with that text.
//
// Files (without ".json"): "tetris_leveldata", "tetris_skilldata", "tetris_stagerewards" (the
// configuration tables; a folder may give any of them in the assets' own form instead, as
// "waves", "skill_tree", "stage_record_rewards"), "enemy_stage_data", "army_stage_data",
// "army_cards", "reward_images", "sounds", "texts_zh", "texts_en" (every army card's texts need
// their English there).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/ArmyDataSO.h"
#include "config/ArmyStageDataSO.h"
#include "config/DataError.h"
#include "config/DataSource.h"
#include "config/EnemyStageDataSO.h"
#include "config/RewardImageDataSO.h"
#include "config/SkillTreeDataSO.h"
#include "config/SoundDetailsList_SO.h"
#include "config/StageRecordRewardDataSO.h"
#include "config/TextTables.h"
#include "config/Wave_SO.h"

namespace rg {

class GameData;

// The outcome of a load: the data, or the faults that stopped it (never both).
struct GameDataLoad {
    std::unique_ptr<GameData> data;
    DataFaults faults;

    explicit operator bool() const { return data != nullptr; }
    // Every fault, one a line.
    std::string Error() const { return faults.Text(); }
};

class GameData {
public:
    static constexpr const char* WavesFile = "waves";
    static constexpr const char* SkillTreeFile = "skill_tree";
    static constexpr const char* StageRecordRewardsFile = "stage_record_rewards";
    static constexpr const char* EnemyKindsFile = "enemy_stage_data";
    static constexpr const char* ArmyKindsFile = "army_stage_data";
    static constexpr const char* ArmyCardsFile = "army_cards";
    static constexpr const char* RewardImagesFile = "reward_images";
    static constexpr const char* SoundsFile = "sounds";

    GameData() = default;
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    std::vector<Wave_SO> waveSOArray;  // one per stage, stages 0 to StageCount() - 1
    EnemyStageDataSO enemyStageDataSO;
    ArmyStageDataSO armyStageDataSO;
    std::vector<std::unique_ptr<ArmyDataSO>> armyDataSOList;
    SkillTreeDataSO skillTreeDataSO;
    StageRecordRewardDataSO stageRecordRewardDataSO;
    RewardImageDataSO rewardImageDataSO;
    SoundDetailsList_SO soundDetailsListData;
    TextTables texts;  // the player-facing texts of every language

    // The number of stages (the last stage index is one less).
    int StageCount() const { return static_cast<int>(waveSOArray.size()); }
    // The first wave asset of stage `levelID`, or null.
    const Wave_SO* FindWaves(int levelID) const;
    // The card with `armyId`, or null.
    const ArmyDataSO* FindArmyData(int armyId) const;

    // Reads and checks every file of `source`.
    static GameDataLoad Load(const DataSource& source);
};

// The app's start-up load: the compiled-in data, or the folder `dir` when given. A folder that
// does not exist is a fault of its own.
GameDataLoad LoadGameData(const std::optional<std::filesystem::path>& dir);

}  // namespace rg
