// Authored files damaged past their keys: a number no double holds, and nesting deep enough to
// overflow any recursive walk. Each must come back as a fault naming the file and the key path;
// the game must not abort.

#include <gtest/gtest.h>

#include <string>

#include "config/DataError.h"
#include "config/GameData.h"
#include "powerups/PowerUp.h"
#include "powerups/PowerUpCatalog.h"
#include "tests/config/ConfigTestSupport.h"

namespace {

using nlohmann::json;
using rg::DataSource;
using rg::GameData;
using rg::GameDataLoad;

// A number that reads as a double, to find in the dumped text and replace.
constexpr const char* kMarker = "123456789.5";

struct Damage {
    const char* file;
    const char* pointer;  // the numeric value to replace
    const char* keyPath;  // how the fault must name it
};

std::ostream& operator<<(std::ostream& os, const Damage& d) { return os << d.file << d.pointer; }

// The file with the value at `pointer` replaced by `replacement` spelt as raw text.
std::string WithRawValue(const std::string& text, const char* pointer, const std::string& replacement) {
    json root = json::parse(text);
    root[json::json_pointer(pointer)] = 123456789.5;
    std::string out = root.dump(2);
    out.replace(out.find(kMarker), std::string(kMarker).size(), replacement);
    return out;
}

// The fault text the game shows for `files`: the data faults, or the power-up file's error.
std::string LoadError(const std::map<std::string, std::string>& files) {
    GameDataLoad load = GameData::Load(DataSource::Texts(files));
    std::string error = load ? "" : load.Error();
    try {
        rg::PowerUpCatalog::Load(DataSource::Texts(files));
    } catch (const rg::DataError& e) {
        error += e.what();
    }
    return error;
}

class HugeNumberInData : public ::testing::TestWithParam<Damage> {};

TEST_P(HugeNumberInData, IsAFaultNamingTheFileAndKey) {
    const Damage& d = GetParam();
    auto files = configtest::ShippedTexts();
    files[d.file] = WithRawValue(files[d.file], d.pointer, "1e309");
    const std::string error = LoadError(files);
    const std::string where = std::string("data/") + d.file + ".json: " + d.keyPath + ": ";
    EXPECT_NE(error.find(where + "holds a number too large to read: 1e309"), std::string::npos) << "got:\n"
                                                                                                << error;
}

INSTANTIATE_TEST_SUITE_P(
    EveryFile, HugeNumberInData,
    ::testing::Values(
        Damage{"tetris_leveldata", "/2/wavedata/3/moveSpeed", "[2].wavedata[3].moveSpeed"},
        Damage{"tetris_skilldata", "/0/goldCount", "[0].goldCount"},
        Damage{"tetris_stagerewards", "/1/finishRewardData/0/count", "[1].finishRewardData[0].count"},
        Damage{"army_cards", "/armyDataSOList/1/baseHealthAmount", "armyDataSOList[1].baseHealthAmount"},
        Damage{"army_stage_data", "/armyDataList/0/template/moveSpeed", "armyDataList[0].template.moveSpeed"},
        Damage{"enemy_stage_data", "/enemyDataList/0/template/scale", "enemyDataList[0].template.scale"},
        Damage{"reward_images", "/rewardSpriteList/0/ID", "rewardSpriteList[0].ID"},
        Damage{"sounds", "/clips/click/voices/0/frequency", "clips.click.voices[0].frequency"},
        Damage{"powerups", "/powerUps/0/RevivePercentByEnemyCome", "powerUps[0].RevivePercentByEnemyCome"}));

// Nested a hundred thousand deep under a real key of each file: refused at the bound, by name.
TEST(DeepDataNesting, IsAFaultNamingTheFileAndKey) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    for (const char* file : {"tetris_leveldata", "army_cards", "sounds", "powerups"}) {
        auto files = configtest::ShippedTexts();
        const json root = json::parse(files[file]);
        const char* pointer = root.is_array() ? "/0/id" : "/_deep";
        files[file] = WithRawValue(files[file], pointer, deep);
        const std::string error = LoadError(files);
        EXPECT_NE(error.find(std::string("data/") + file + ".json: "), std::string::npos) << error;
        EXPECT_NE(error.find("is nested deeper than 64 levels"), std::string::npos) << file << ":\n" << error;
    }
}

}  // namespace
