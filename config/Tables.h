#pragma once
// The configuration tables: the stage waves, the skill ladder and the stage-record rewards in
// their tabular JSON form, one file each ("tetris_leveldata", "tetris_skilldata",
// "tetris_stagerewards"), every record keyed by its integer id. The game ships its waves,
// skills and rewards in this form; `GameData` builds a `Tables` at start-up and turns the records
// into the data assets the game reads. Records are immutable once built.
//
// Building reads each record's keys in their declared order and stops at the first key that is
// missing or of the wrong JSON kind, or at a repeated id, by throwing a `DataError` that names
// the file and the key path ("[3].wavedata[1].enemyID"); the table set is then not built. Keys a
// record does not know are ignored.

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "config/Table.h"

namespace rg::cfg {

// One wave of a stage.
struct WaveData {
    int EnemyID = 0;  // the enemy kind
    int Count = 0;    // enemies in the wave
    float TimeBetweenEnemy = 0.0f;
    bool IsStrongEnemy = false;
    bool IsBoss = false;
    int HealthAmount = 0;  // hit points of each enemy
    float MoveSpeed = 0.0f;
};

// One stage: its pause between waves and the waves in play order.
struct Level {
    int Id = 0;  // stage index
    float TimeBetweenWave = 0.0f;
    std::vector<WaveData> Wavedata;
};

// The same numbers as the game's own skill types; the third is spelt as the table files know it.
enum class SkillType : int {
    AddFarmerHealth = 1,
    AddTowerHealth = 2,
    SoliderCount = 3,
    reviveTowerHealth = 4,
    BattleExpBonus = 5
};

// One rung of the skill ladder.
struct Skill {
    int Id = 0;
    int RequiredLevel = 0;  // player level needed
    int GoldCount = 0;      // price
    std::string ImagePath;  // icon
    int FarmerHealth = 0;
    int TowerHealth = 0;
    int SoldierCount = 0;
    float ReviveTowerHealth = 0.0f;
    float BattleExpBonus = 0.0f;
    SkillType Type = SkillType::AddFarmerHealth;  // read as a plain int: any value is kept
};

// One reward item: a reward id (2001 gold, 2002 experience, 2003 stamina, else a card id) and
// an amount.
struct StageRewardBean {
    int RewardID = 0;
    int Count = 0;
};

// The two record chests of one stage.
struct StageReward {
    int Id = 0;  // stage index
    std::vector<StageRewardBean> HalfRewardData;
    std::vector<StageRewardBean> FinishRewardData;
};

using LevelData = Table<Level>;
using SkillData = Table<Skill>;
using StageRewards = Table<StageReward>;

class Tables {
public:
    // Gives the parsed JSON of a table's file, by file name without extension. It may throw
    // (a missing file, bad JSON); the error passes through.
    using Loader = std::function<nlohmann::json(const std::string& fileName)>;
    // Turns a file name into the name faults show for it ("data/tetris_leveldata.json").
    using FileLabel = std::function<std::string(const std::string& fileName)>;

    static constexpr const char* LevelDataFile = "tetris_leveldata";
    static constexpr const char* SkillDataFile = "tetris_skilldata";
    static constexpr const char* StageRewardsFile = "tetris_stagerewards";

    // Builds the three tables in the order LevelData, SkillData, StageRewards. Throws DataError
    // at the first fault.
    explicit Tables(const Loader& loader);
    Tables(const Loader& loader, const FileLabel& fileLabel);

    cfg::LevelData LevelData;
    cfg::SkillData SkillData;
    cfg::StageRewards StageRewards;

    // Each table under its resolve name: "Tetris.LevelData", "Tetris.SkillData",
    // "Tetris.StageRewards". No record refers to another table, so resolving has nothing to link.
    const std::map<std::string, TableBase*>& ResolveMap() const { return resolveMap_; }

    // Hands the translator to every table; none of their fields is translatable.
    void TranslateText(const TextTranslator& translator);

    // Record readers, one per record kind, in the keys' declared order. Public so that a single
    // record can be read the way the tables read it.
    static Level ReadLevel(const JsonReader& r);
    static WaveData ReadWaveData(const JsonReader& r);
    static Skill ReadSkill(const JsonReader& r);
    static StageReward ReadStageReward(const JsonReader& r);
    static StageRewardBean ReadStageRewardBean(const JsonReader& r);

private:
    std::map<std::string, TableBase*> resolveMap_;
};

}  // namespace rg::cfg
