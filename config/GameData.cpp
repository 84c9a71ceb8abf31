/*
 * Builds one `GameData` from a source and hands it out only if no fault was recorded on the way.
 * `Load` first settles which form the waves, skills and stage rewards come in, converts those
 * given as tables, then reads the remaining files through `Parse` and a `JsonReader`. All steps
 * report into one `DataFaults`, whose being empty also decides whether the checks across files
 * run. The origins passed to the readers go on to the validator for its key paths, so reading has
 * to come first.
 */
#include "config/GameData.h"

#include <fmt/format.h>

#include "config/AssetReader.h"
#include "config/GameDataValidator.h"
#include "config/Tables.h"
#include "engine/base/JsonText.h"

namespace rg {

namespace {

// The file `name` of `source` as JSON; none (with a fault) when it is missing or not JSON.
std::optional<nlohmann::json> Parse(const DataSource& source, const std::string& name, DataFaults& faults) {
    const std::string label = source.Label(name);
    const std::optional<std::string> text = source.Text(name);
    if (!text) {
        faults.Add(label, "", "is missing or cannot be read");
        return std::nullopt;
    }
    engine::JsonProblem problem;
    std::optional<nlohmann::json> root = engine::JsonText::Parse<nlohmann::json>(*text, &problem);
    if (root) return root;
    // A syntax fault is found by its line; a value the reader refuses, by its key.
    if (problem.kind == engine::JsonProblem::Kind::Syntax)
        faults.Add(label, problem.position, "is not valid JSON: " + problem.message);
    else
        faults.Add(label, problem.keyPath, problem.message);
    return std::nullopt;
}

// The root of an asset file must be an object.
bool IsObjectRoot(const nlohmann::json& root, const std::string& label, DataFaults& faults) {
    if (root.is_object()) return true;
    faults.Add(label, "", "must hold a JSON object");
    return false;
}

// One of the three assets that come as a configuration table or in their own form.
enum class Form { Table, Asset, None };

// Finds out what the source has by reading both files, so a file that is there but cannot be read
// counts as absent. Whenever the answer is `None` a fault has been added already, so `Load` may
// skip that data in silence and still fail.
Form PickForm(const DataSource& source, const std::string& table, const std::string& asset,
              DataFaults& faults) {
    const bool haveTable = source.Text(table).has_value();
    const bool haveAsset = source.Text(asset).has_value();
    if (haveTable && haveAsset) {
        faults.Add(source.Label(asset), "",
                   fmt::format("gives the same data as {}; keep one of the two", source.Label(table)));
        return Form::None;
    }
    if (haveTable) return Form::Table;
    if (haveAsset) return Form::Asset;
    faults.Add(source.Label(table), "", "is missing or cannot be read");
    return Form::None;
}

// Every text an army card gives in Chinese has its English in the English table.
void CheckCardTexts(const GameData& data, const std::string& cardsLabel, DataFaults& faults) {
    for (std::size_t i = 0; i < data.armyDataSOList.size(); ++i) {
        const ArmyDataSO& card = *data.armyDataSOList[i];
        const std::string path = fmt::format("armyDataSOList[{}]", i);
        data.texts.CheckDataText(cardsLabel, path + ".armyName", card.NameKey(), card.armyName, faults);
        data.texts.CheckDataText(cardsLabel, path + ".description", card.DescriptionKey(), card.description,
                                 faults);
        // The text is looked up by the entry's own level but reported by its position: a first
        // entry with level 3 uses the key of level 3 and the path "levelDescriptionList[0]".
        for (std::size_t k = 0; k < card.levelDescriptionList.size(); ++k) {
            const LevelBindingSpecialDecription& entry = card.levelDescriptionList[k];
            data.texts.CheckDataText(cardsLabel,
                                     fmt::format("{}.levelDescriptionList[{}].description", path, k),
                                     card.LevelDescriptionKey(entry.level), entry.description, faults);
        }
    }
}

}  // namespace

// Searches by id because the assets may be listed in any order. After a clean load the ids are
// unique and cover 0 to `StageCount()` - 1, so each stage in that range is found.
const Wave_SO* GameData::FindWaves(int levelID) const {
    for (const Wave_SO& w : waveSOArray)
        if (w.levelID == levelID) return &w;
    return nullptr;
}

// The card stays owned by the list, so the pointer is good only as long as this `GameData` lives.
// If two cards share an id, the first listed is returned.
const ArmyDataSO* GameData::FindArmyData(int armyId) const {
    for (const auto& card : armyDataSOList)
        if (card->armyId == armyId) return card.get();
    return nullptr;
}

GameDataLoad GameData::Load(const DataSource& source) {
    auto data = std::make_unique<GameData>();
    DataFaults faults;
    GameDataValidator::Origins origins;

    // Waves, skills and stage rewards: the tables, or for each the asset's own form.
    const Form waveForm = PickForm(source, cfg::Tables::LevelDataFile, WavesFile, faults);
    const Form skillForm = PickForm(source, cfg::Tables::SkillDataFile, SkillTreeFile, faults);
    const Form rewardForm = PickForm(source, cfg::Tables::StageRewardsFile, StageRecordRewardsFile, faults);
    // Needs an entry for each name the table reader asks for: `at` throws std::out_of_range on an
    // unknown name, and the catch below takes only `DataError`.
    const std::map<std::string, Form> tableForms{{cfg::Tables::LevelDataFile, waveForm},
                                                 {cfg::Tables::SkillDataFile, skillForm},
                                                 {cfg::Tables::StageRewardsFile, rewardForm}};
    if (waveForm == Form::Table || skillForm == Form::Table || rewardForm == Form::Table) {
        try {
            // A table given in the other form (or not at all) reads as an empty table here.
            const cfg::Tables tables(
                [&](const std::string& name) -> nlohmann::json {
                    if (tableForms.at(name) != Form::Table) return nlohmann::json::array();
                    // Throwing is what makes the dereference on the next line valid: `Parse`
                    // returns none only after adding a fault, and in this mode adding one throws.
                    DataFaults parseFaults(DataFaults::Mode::ThrowFirst);
                    return *Parse(source, name, parseFaults);
                },
                [&](const std::string& name) { return source.Label(name); });
            if (waveForm == Form::Table)
                data->waveSOArray = AssetReader::WavesFromTable(
                    tables.LevelData, source.Label(cfg::Tables::LevelDataFile), origins.waves);
            if (skillForm == Form::Table)
                data->skillTreeDataSO = AssetReader::SkillsFromTable(
                    tables.SkillData, source.Label(cfg::Tables::SkillDataFile), origins.skills);
            if (rewardForm == Form::Table)
                data->stageRecordRewardDataSO = AssetReader::RewardsFromTable(
                    tables.StageRewards, source.Label(cfg::Tables::StageRewardsFile), origins.rewards);
        } catch (const DataError& e) {
            // The throw leaves the whole block, so at most one table fault is recorded in a run
            // and the tables not yet converted stay empty. The files read below still get their
            // turn and can add faults of their own.
            faults.Add(e.Fault());
        }
    }

    // Every other file, in its own form.
    auto readAsset = [&](const char* name, auto read) {
        const std::string label = source.Label(name);
        // `read` runs only on a JSON object. Otherwise the fault is recorded, the member keeps its
        // default value and the next file is read.
        if (auto root = Parse(source, name, faults); root && IsObjectRoot(*root, label, faults))
            read(JsonReader(*root, label, "", faults));
    };
    if (waveForm == Form::Asset)
        readAsset(WavesFile,
                  [&](const JsonReader& r) { data->waveSOArray = AssetReader::ReadWaves(r, origins.waves); });
    if (skillForm == Form::Asset)
        readAsset(SkillTreeFile, [&](const JsonReader& r) {
            data->skillTreeDataSO = AssetReader::ReadSkillTree(r, origins.skills);
        });
    if (rewardForm == Form::Asset)
        readAsset(StageRecordRewardsFile, [&](const JsonReader& r) {
            data->stageRecordRewardDataSO = AssetReader::ReadStageRecordRewards(r, origins.rewards);
        });
    readAsset(EnemyKindsFile,
              [&](const JsonReader& r) { data->enemyStageDataSO = AssetReader::ReadEnemyKinds(r); });
    readAsset(ArmyKindsFile,
              [&](const JsonReader& r) { data->armyStageDataSO = AssetReader::ReadArmyKinds(r); });
    readAsset(ArmyCardsFile,
              [&](const JsonReader& r) { data->armyDataSOList = AssetReader::ReadArmyCards(r); });
    readAsset(RewardImagesFile,
              [&](const JsonReader& r) { data->rewardImageDataSO = AssetReader::ReadRewardImages(r); });
    readAsset(SoundsFile,
              [&](const JsonReader& r) { data->soundDetailsListData = AssetReader::ReadSounds(r); });

    // Has to come before `CheckCardTexts`, which looks the cards' texts up in these tables.
    data->texts = TextTables::Load(source, faults);

    // Checks across files only on data that read cleanly, so one fault does not echo as many.
    if (faults.Empty()) CheckCardTexts(*data, source.Label(ArmyCardsFile), faults);
    // Tested anew because `CheckCardTexts` may just have added a fault, which holds the validator
    // back as well.
    if (faults.Empty()) {
        // These four files have no `RecordOrigins`, so the validator writes their key paths itself
        // and needs just the label.
        origins.enemyKindsFile = source.Label(EnemyKindsFile);
        origins.armyKindsFile = source.Label(ArmyKindsFile);
        origins.armyCardsFile = source.Label(ArmyCardsFile);
        origins.rewardImagesFile = source.Label(RewardImagesFile);
        GameDataValidator::Check(*data, origins, faults);
    }

    GameDataLoad result;
    // When there are faults, the partly filled data stays in the local pointer and is destroyed on
    // return.
    if (faults.Empty()) result.data = std::move(data);
    result.faults = std::move(faults);
    return result;
}

GameDataLoad LoadGameData(const std::optional<std::filesystem::path>& dir) {
    if (!dir) return GameData::Load(DataSource::Embedded());
    std::error_code ec;
    // The overload taking an error code returns false instead of throwing when the path cannot be
    // examined, so that case ends in the same fault as a missing folder. An empty path is stopped
    // here too; `DataSource` would take it for a source of texts.
    if (!std::filesystem::is_directory(*dir, ec)) {
        GameDataLoad result;
        result.faults.Add(dir->string(), "", "is not a folder of data files");
        return result;
    }
    return GameData::Load(DataSource::Directory(*dir));
}

}  // namespace rg
