/*
 * Fills the three configuration tables from their JSON files while a `Tables` is constructed. For
 * each file `BuildTable` loads the document, wraps it in a reader and lets `Table::Build` call the
 * matching Read function once per record; nested lists go through `Objects` in the same way. The
 * first fault throws, so construction stops there and no partly filled `Tables` is left.
 */
#include "config/Tables.h"

namespace rg::cfg {

namespace {

// Reads one table file. The fault list throws at the first fault, as the tables require.
template <class Record, class ReadRecord>
Table<Record> BuildTable(const Tables::Loader& loader, const Tables::FileLabel& label, const char* fileName,
                         ReadRecord readRecord) {
    // The reader keeps pointers to `data` and `faults`, so both must be named locals that live
    // until `Build` returns.
    const nlohmann::json data = loader(fileName);
    DataFaults faults(DataFaults::Mode::ThrowFirst);
    const JsonReader list(data, label(fileName), "", faults);
    return Table<Record>::Build(list, readRecord);
}

}  // namespace

// Without a label function, faults show the same file name the loader was given.
Tables::Tables(const Loader& loader) : Tables(loader, [](const std::string& name) { return name; }) {}

Tables::Tables(const Loader& loader, const FileLabel& fileLabel)
    : LevelData(BuildTable<Level>(loader, fileLabel, LevelDataFile, ReadLevel)),
      SkillData(BuildTable<Skill>(loader, fileLabel, SkillDataFile, ReadSkill)),
      StageRewards(BuildTable<StageReward>(loader, fileLabel, StageRewardsFile, ReadStageReward)) {
    // The map stores addresses of this object's own members, so its entries hold only while the
    // object stays in place.
    resolveMap_.emplace("Tetris.LevelData", &LevelData);
    resolveMap_.emplace("Tetris.SkillData", &SkillData);
    resolveMap_.emplace("Tetris.StageRewards", &StageRewards);
}

void Tables::TranslateText(const TextTranslator& translator) {
    LevelData.TranslateText(translator);
    SkillData.TranslateText(translator);
    StageRewards.TranslateText(translator);
}

Level Tables::ReadLevel(const JsonReader& r) {
    Level level;
    level.Id = r.Int("id");
    level.TimeBetweenWave = r.Float("timeBetweenWave");
    // Waves keep their file order. A bad count in the first level's third wave is reported at
    // "[0].wavedata[2].count".
    r.Objects("wavedata",
              [&](const JsonReader& w, std::size_t) { level.Wavedata.push_back(ReadWaveData(w)); });
    return level;
}

WaveData Tables::ReadWaveData(const JsonReader& r) {
    WaveData w;
    w.EnemyID = r.Int("enemyID");
    w.Count = r.Int("count");
    w.TimeBetweenEnemy = r.Float("timeBetweenEnemy");
    w.IsStrongEnemy = r.Bool("isStrongEnemy");
    w.IsBoss = r.Bool("isBoss");
    w.HealthAmount = r.Int("healthAmount");
    w.MoveSpeed = r.Float("moveSpeed");
    return w;
}

// Every key is required, so an amount that does not apply must be written as 0, not left out.
Skill Tables::ReadSkill(const JsonReader& r) {
    Skill s;
    s.Id = r.Int("id");
    s.RequiredLevel = r.Int("requiredLevel");
    s.GoldCount = r.Int("goldCount");
    s.ImagePath = r.String("imagePath");
    s.FarmerHealth = r.Int("farmerHealth");
    s.TowerHealth = r.Int("towerHealth");
    s.SoldierCount = r.Int("soldierCount");
    s.ReviveTowerHealth = r.Float("reviveTowerHealth");
    s.BattleExpBonus = r.Float("battleExpBonus");
    // Keys are case-sensitive and this one has a capital; "type" would be reported as missing.
    s.Type = static_cast<SkillType>(r.Int("Type"));
    return s;
}

StageReward Tables::ReadStageReward(const JsonReader& r) {
    StageReward s;
    s.Id = r.Int("id");
    // The list may be empty, but its key must be there.
    r.Objects("halfRewardData",
              [&](const JsonReader& b, std::size_t) { s.HalfRewardData.push_back(ReadStageRewardBean(b)); });
    r.Objects("finishRewardData", [&](const JsonReader& b, std::size_t) {
        s.FinishRewardData.push_back(ReadStageRewardBean(b));
    });
    return s;
}

StageRewardBean Tables::ReadStageRewardBean(const JsonReader& r) {
    StageRewardBean b;
    b.RewardID = r.Int("rewardID");
    b.Count = r.Int("count");
    return b;
}

}  // namespace rg::cfg
