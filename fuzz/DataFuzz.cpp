// Fuzzes one authored data file: its reader on the input, and the built-in data with that file's
// text replaced by the input, loaded the way the game loads it at start-up. A load names its
// faults and never throws nor crashes, whatever the file holds. Built once per file, with ROWGUARD_FUZZ_FILE
// naming it (without ".json"); "powerups" goes through the power-up catalogue, which reports its first fault
// as a DataError.

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "config/AssetReader.h"
#include "config/DataError.h"
#include "config/DataSource.h"
#include "config/EmbeddedData.h"
#include "config/GameData.h"
#include "config/TextKeys.h"
#include "config/TextTables.h"
#include "fuzz/FuzzSupport.h"
#include "powerups/PowerUp.h"
#include "powerups/PowerUpCatalog.h"

#ifndef ROWGUARD_FUZZ_FILE
#error "ROWGUARD_FUZZ_FILE names the data file this target replaces"
#endif

namespace {

// The files of the three assets that come either as a table or in their own form.
const std::map<std::string, std::string> kTableOfAsset = {
    {"waves", "tetris_leveldata"},
    {"skill_tree", "tetris_skilldata"},
    {"stage_record_rewards", "tetris_stagerewards"},
};

// Runs this file's own reader on `root`; false when it found a fault.
bool ReadsCleanly(const std::string& file, const nlohmann::json& root) {
    rg::DataFaults faults;
    const rg::JsonReader r(root, "data/" + file + ".json", "", faults);
    rg::RecordOrigins origins;
    if (file == "army_cards") rg::AssetReader::ReadArmyCards(r);
    if (file == "army_stage_data") rg::AssetReader::ReadArmyKinds(r);
    if (file == "enemy_stage_data") rg::AssetReader::ReadEnemyKinds(r);
    if (file == "reward_images") rg::AssetReader::ReadRewardImages(r);
    if (file == "sounds") rg::AssetReader::ReadSounds(r);
    if (file == "waves") rg::AssetReader::ReadWaves(r, origins);
    if (file == "skill_tree") rg::AssetReader::ReadSkillTree(r, origins);
    if (file == "stage_record_rewards") rg::AssetReader::ReadStageRecordRewards(r, origins);
    return faults.Empty();
}

// The whole start-up load with `file` replaced by `text`: it names its faults or succeeds.
void LoadEverything(const std::string& file, const std::string& text) {
    std::map<std::string, std::string> files;
    for (const rg::EmbeddedDataFile& f : rg::EmbeddedDataFiles())
        files[std::string(f.name)] = std::string(f.text);
    if (auto table = kTableOfAsset.find(file); table != kTableOfAsset.end()) files.erase(table->second);
    files[file] = text;
    rg::GameDataLoad load = rg::GameData::Load(rg::DataSource::Texts(std::move(files)));
    rg::fuzz::Check(load || !load.faults.Empty(), "a failed load names its faults");
}

// The text tables with `file` replaced by `text`: a load that passes has every text the code
// names, in both languages, and each formats with the most arguments a lookup passes.
void LoadTexts(const std::string& file, const std::string& text) {
    std::map<std::string, std::string> files;
    for (const char* name : {rg::TextTables::ChineseFile, rg::TextTables::EnglishFile})
        for (const rg::EmbeddedDataFile& f : rg::EmbeddedDataFiles())
            if (f.name == name) files[name] = std::string(f.text);
    files[file] = text;
    rg::DataFaults faults;
    const rg::TextTables tables = rg::TextTables::Load(rg::DataSource::Texts(std::move(files)), faults);
    if (!faults.Empty()) return;
    for (rg::Language language : {rg::Language::Chinese, rg::Language::English})
        for (std::string_view key : rg::TextKeys::All()) {
            const std::string* found = tables.Find(language, key);
            rg::fuzz::Check(found != nullptr, "a table that loads has every key the code names");
            static_assert(rg::TextTables::MaxArguments == 2);
            try {
                const std::string shown = fmt::format(fmt::runtime(*found), 1234567, 89);
                rg::fuzz::Check(shown.size() <= 3 * found->size(), "a formatted text is about its own size");
            } catch (const fmt::format_error&) {
                rg::fuzz::Check(false, "a text that loads formats");
            }
        }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    rg::fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string file = ROWGUARD_FUZZ_FILE;
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    if (file == rg::TextTables::ChineseFile || file == rg::TextTables::EnglishFile) {
        LoadTexts(file, text);
        return 0;
    }
    if (file == "powerups") {
        try {
            rg::PowerUpCatalog::Parse(text, "data/powerups.json");
        } catch (const rg::DataError&) {
        }
        return 0;
    }
    // The whole load parses every file and is slow under the fuzzer's instruments, so it runs
    // only where the file's own reader has nothing to say: text the JSON parser refuses in a way
    // the load does not expect, and files that read cleanly (the checks across files then apply).
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error&) {
        return 0;  // named as "is not valid JSON" by the load
    } catch (const nlohmann::json::exception&) {
        LoadEverything(file, text);
        return 0;
    }
    if (!root.is_object()) return 0;  // named as "must hold a JSON object" by the load
    if (ReadsCleanly(file, root)) LoadEverything(file, text);
    return 0;
}
