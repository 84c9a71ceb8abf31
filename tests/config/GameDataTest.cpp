/*
 * Loads the game's data from the shipped texts, from copies of them broken at a chosen value, and
 * from folders on disk, then checks either the loaded tables or the text of the error. Most broken
 * copies come from parsing a shipped text, changing one value through a JSON pointer and dumping
 * it again, so they stay valid JSON and the loader's own checks have to find the fault. Folder
 * tests write texts into a scratch folder, pass its path to the loader, then alter the folder and
 * load again. Expected errors are searched for as substrings, so an extra fault in the same load
 * does not fail a case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <variant>

#include "config/GameData.h"
#include "engine/audio/Audio.h"
#include "tests/config/ConfigTestSupport.h"

namespace {

using nlohmann::json;
using rg::DataSource;
using rg::GameData;
using rg::GameDataLoad;

// The shipped data must load as it is: every later check of the game rests on it.
TEST(GameDataShipped, LoadsWithoutAFaultAndHoldsTheAuthoredContent) {
    GameDataLoad load = rg::LoadGameData(std::nullopt);
    // This has to stop the test, not just record a failure: a load that failed leaves `data` null,
    // and the next line dereferences it.
    ASSERT_TRUE(load) << load.Error();
    const GameData& data = *load.data;

    // Stage 0 and stages 1 to 10, in order; stage 1 pays its chests at 5 and 10 waves, the
    // others at 10 and 20, so they must have that many.
    ASSERT_EQ(data.StageCount(), 11);
    // Stage 0 takes neither branch below, so it only has to exist; no minimum number of waves is
    // asked of it. The null check is an ASSERT because the branches dereference the same lookup.
    for (int s = 0; s < data.StageCount(); ++s) {
        ASSERT_NE(data.FindWaves(s), nullptr) << "stage " << s;
        if (s == 1) {
            EXPECT_GE(data.FindWaves(s)->waves.size(), 10u);
        } else if (s >= 2) {
            EXPECT_GE(data.FindWaves(s)->waves.size(), 20u) << "stage " << s;
        }
    }
    EXPECT_FALSE(data.FindWaves(0)->waves.front().isBoss);

    // Six cards, 1001 to 1006, one per soldier kind, each with its soldier kind.
    std::set<rg::ArmyKind> kinds;
    // The set drops repeated kinds, so ending with six of them shows that no two cards share one.
    // The list size checked after the loop rules out a seventh card outside this id range.
    for (int id = 1001; id <= 1006; ++id) {
        const rg::ArmyDataSO* card = data.FindArmyData(id);
        ASSERT_NE(card, nullptr) << id;
        kinds.insert(card->Kind());
        const rg::CharacterStageInfo* unit = data.armyStageDataSO.Find(id);
        ASSERT_NE(unit, nullptr) << id;
        // With a start position of 0, `rfind` can only match at the very beginning, so this is a
        // prefix test: it gives 0 for an art id that starts with "unit_" and npos for one that
        // merely contains it further on.
        EXPECT_EQ(unit->unitTemplate.artId.rfind("unit_", 0), 0u) << unit->unitTemplate.artId;
    }
    EXPECT_EQ(kinds.size(), 6u);
    EXPECT_EQ(data.armyDataSOList.size(), 6u);

    // At least five ordinary enemy kinds; skills in id order; stage rewards for stages 1 to 10.
    int ordinary = 0;
    // The comparison yields a bool, which adds 1 for a unit of kind "Enemy" and 0 for any other,
    // such as a boss.
    for (const auto& e : data.enemyStageDataSO.enemyDataList) ordinary += e.unitTemplate.kind == "Enemy";
    EXPECT_GE(ordinary, 5);
    ASSERT_FALSE(data.skillTreeDataSO.skills.empty());
    // Counting starts at 1 because rewards are only required of stages 1 to 10; stage 0 is left
    // unchecked on purpose of the range above.
    for (int s = 1; s <= 10; ++s) EXPECT_NE(data.stageRecordRewardDataSO.Find(s), nullptr) << s;
}

// Registers the shipped clips with an audio system and asks it for the length of each clip that a
// sound entry names. A length above zero is the test's evidence both that the name is registered
// and that the clip rendered to something.
TEST(GameDataShipped, EverySoundClipRendersAndEveryEntryNamesARegisteredClip) {
    GameDataLoad load = rg::LoadGameData(std::nullopt);
    ASSERT_TRUE(load) << load.Error();
    const rg::SoundDetailsList_SO& sounds = load.data->soundDetailsListData;
    engine::AudioSystem audio(true);
    // Must come before the length checks, which ask the audio system about clips by name.
    sounds.RegisterClips(audio);
    // The braces copy both lists into a temporary that lives as long as the outer loop, so the
    // references taken inside stay valid. Battle cries are held in their own list and would be
    // missed if only the first were walked.
    for (const auto& list : {sounds.soundDetailsList, sounds.farmerAttackDetailsList})
        for (const rg::SoundDetails& d : list) EXPECT_GT(audio.ClipLength(d.audioClip), 0.0f) << d.audioClip;
    // Both lookups return pointers that the loop below dereferences, hence ASSERT for these two
    // and EXPECT for the rest.
    ASSERT_NE(sounds.Find(rg::SoundName::MenuMusic), nullptr);
    ASSERT_NE(sounds.Find(rg::SoundName::GameMusic), nullptr);
    EXPECT_FALSE(sounds.farmerAttackDetailsList.empty());
    // Both music loops are songs of a minute or more, played at -9 dB (volume x 100 - 80), under
    // the effects.
    for (rg::SoundName name : {rg::SoundName::MenuMusic, rg::SoundName::GameMusic}) {
        const rg::SoundDetails& music = *sounds.Find(name);
        SCOPED_TRACE(music.audioClip);
        // A clip's recipe is a variant, and music has to be the song alternative. `at` throws on a
        // name that has no recipe, which fails the test instead of quietly adding an entry.
        EXPECT_TRUE(std::holds_alternative<engine::SongRecipe>(sounds.clips.at(music.audioClip)));
        EXPECT_GE(audio.ClipLength(music.audioClip), 60.0f);
        // By the formula above, 0.71 x 100 - 80 = -9 dB. Changing the authored music volume means
        // changing this number too.
        EXPECT_FLOAT_EQ(music.volume, 0.71f);
    }
}

// The copy inside the program is the data folder as it stands: a stale copy would ship old data.
TEST(GameDataShipped, CompiledCopyMatchesTheDataFolder) {
    // Climbs from this source file: the three parents drop the file name, `config` and `tests`,
    // leaving the folder that holds `data`. The test therefore needs the source tree where it was
    // compiled, and moving this file to another depth breaks the path.
    const std::filesystem::path folder =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    std::map<std::string, std::string> onDisk;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Other files in the folder are passed over, and the iterator does not go into subfolders,
        // so only JSON files directly in `data` are compared.
        if (entry.path().extension() != ".json") continue;
        // Binary mode keeps the bytes as they are on disk; translated line endings could make
        // equal files differ or hide a real difference.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // The stem drops ".json", which gives the same form of name that `ShippedTexts` uses for
        // its keys.
        onDisk.emplace(entry.path().stem().string(), text.str());
    }
    // Comparing whole maps checks names as well as contents, so a file added to the folder but not
    // compiled in, or the reverse, fails here too.
    EXPECT_EQ(configtest::ShippedTexts(), onDisk);
}

// ---- broken files name their file and key ----

struct Breakage {
    // Name without ".json", as `ShippedTexts` keys it.
    const char* file;
    const char* pointer;  // JSON pointer of the value to change
    json value;           // the new value; null removes the key
    // Part of the error text that must appear. It may leave out the file name or the end of the
    // message, as several cases below do.
    const char* expected;
};

// GoogleTest prints a failing parameter through this. A case shows as file and pointer run
// together, such as "tetris_leveldata/2/id".
std::ostream& operator<<(std::ostream& os, const Breakage& b) { return os << b.file << b.pointer; }

// Returns the text with one value set or removed. Since null stands for removal, a case cannot put
// a JSON null into a file.
std::string Break(const std::string& text, const Breakage& b) {
    json root = json::parse(text);
    const json::json_pointer at(b.pointer);
    if (!b.value.is_null()) {
        // Indexing by pointer also creates a last key that is not there yet. The case with the
        // misspelt "baseHealthAmout" relies on this: it adds an unknown key beside the real one
        // instead of replacing a value.
        root[at] = b.value;
    } else if (json& parent = root[at.parent_pointer()]; parent.is_array()) {
        // An array element is erased by its index, taken from the pointer's last part:
        // "/rewardSpriteList/2" gives parent "/rewardSpriteList" and index 2. Later elements move
        // down by one, so key paths after it shift.
        parent.erase(std::stoul(at.back()));
    } else {
        parent.erase(at.back());
    }
    // Dumping writes the file anew with its own layout and key order, so a case can rely on key
    // paths but not on the line or column of the shipped text.
    return root.dump(2);
}

class GameDataBrokenFile : public ::testing::TestWithParam<Breakage> {};

// Breaks one shipped file and loads the whole set, so faults that show only between files, such as
// a card without a soldier kind, are found as well.
TEST_P(GameDataBrokenFile, FailsNamingFileAndKeyPath) {
    const Breakage& b = GetParam();
    auto files = configtest::ShippedTexts();
    // Guards the indexing below, which would insert an empty text for a misspelt file name and
    // fail in the JSON parser rather than point at the bad case.
    ASSERT_TRUE(files.count(b.file));
    files[b.file] = Break(files[b.file], b);
    GameDataLoad load = GameData::Load(DataSource::Texts(files));
    EXPECT_FALSE(load);
    // A failed load hands out no partly filled data.
    EXPECT_EQ(load.data, nullptr);
    EXPECT_NE(load.Error().find(b.expected), std::string::npos) << "got:\n" << load.Error();
}

// Null is the value `Break` reads as "remove this key".
const json kRemove = nullptr;

// One edit may cause several faults: giving the last soldier kind id 1099 leaves it without a card
// and card 1006 without a soldier, so that damage is listed twice, once per message. In the notes
// case the bar lines count as tokens: "A2:4" is 1, "|" is 2 and "Q2:4" is 3. In the section case 3
// bars make 12 beats, too few for a pattern of 16. Cases point at fixed positions in the shipped
// files, so reordering those files means updating the pointers here.
INSTANTIATE_TEST_SUITE_P(
    Snippets, GameDataBrokenFile,
    ::testing::Values(
        // Stage waves: kinds of JSON, missing keys, ids, references, boss flags, stage order.
        Breakage{"tetris_leveldata", "/0/wavedata/0/enemyID", 42,
                 "data/tetris_leveldata.json: [0].wavedata[0].enemyID: no enemy kind has id 42"},
        Breakage{"tetris_leveldata", "/1/timeBetweenWave", kRemove,
                 "data/tetris_leveldata.json: [1].timeBetweenWave: is missing"},
        Breakage{"tetris_leveldata", "/2/wavedata/3/count", "five",
                 "data/tetris_leveldata.json: [2].wavedata[3].count: must be a whole number"},
        Breakage{"tetris_leveldata", "/2/wavedata/3/isBoss", 1,
                 "[2].wavedata[3].isBoss: must be true or false"},
        Breakage{"tetris_leveldata", "/2/wavedata/3/isBoss", true,
                 "[2].wavedata[3].isBoss: enemy 1 (Enemy) is not a boss"},
        Breakage{"tetris_leveldata", "/2/id", 1, "data/tetris_leveldata.json: [2].id: id 1 is used twice"},
        Breakage{"tetris_leveldata", "/10/id", 12,
                 "[10].id: stage ids run from 0 to 10 (one asset per stage), not 12"},
        Breakage{"tetris_leveldata", "/3/wavedata/1/healthAmount", 0,
                 "[3].wavedata[1].healthAmount: must be at least 1, not 0"},
        Breakage{"tetris_leveldata", "/3/wavedata/1", 5,
                 "data/tetris_leveldata.json: [3].wavedata[1]: must be an object"},
        // Skills.
        Breakage{"tetris_skilldata", "/2/id", 70,
                 "data/tetris_skilldata.json: [2].id: skills are listed in id order from 1: this one must be "
                 "3, not 70"},
        Breakage{"tetris_skilldata", "/4/Type", 9, "[4].Type: 9 is not a skill type"},
        Breakage{"tetris_skilldata", "/4/soldierCount", 5,
                 "[4].soldierCount: must be between 1 and 3, not 5"},
        Breakage{"tetris_skilldata", "/0/imagePath", kRemove,
                 "data/tetris_skilldata.json: [0].imagePath: is missing"},
        // Stage rewards.
        Breakage{"tetris_stagerewards", "/0/halfRewardData",
                 json::array({{{"rewardID", 2001}, {"count", 5}}}),
                 "data/tetris_stagerewards.json: [0].halfRewardData: must hold at least 2 items, not 1"},
        Breakage{"tetris_stagerewards", "/1/finishRewardData/2/rewardID", 1999,
                 "[1].finishRewardData[2].rewardID: 1999 is neither gold (2001), experience (2002), stamina "
                 "(2003) nor an army card"},
        Breakage{"tetris_stagerewards", "/1/id", 11, "[1].id: there is no stage 11"},
        // Army cards.
        Breakage{"army_cards", "/armyDataSOList/0/kind", "Knight",
                 "data/army_cards.json: armyDataSOList[0].kind: \"Knight\" is not a card kind"},
        Breakage{"army_cards", "/armyDataSOList/1/armyId", 1001,
                 "armyDataSOList[1].armyId: armyId 1001 is used twice"},
        Breakage{"army_cards", "/armyDataSOList/1/baseHealthAmount", 2147483647,
                 "armyDataSOList[1].baseHealthAmount: must be between 1 and 1000000, not 2147483647"},
        Breakage{"army_cards", "/armyDataSOList/0/levelBindingSpecialList/0/healthBonus", 2147483647,
                 "armyDataSOList[0].levelBindingSpecialList[0].healthBonus: must be between 0 and 1000000"},
        Breakage{"army_cards", "/armyDataSOList/0/baseHealthAmout", 20,
                 "armyDataSOList[0].baseHealthAmout: is not a known key"},
        Breakage{"army_cards", "/armyDataSOList/0/levelBindingSpecialList/0/level", 11,
                 "armyDataSOList[0].levelBindingSpecialList[0].level: must be between 0 and 10, not 11"},
        Breakage{"army_cards", "/armyDataSOList/3/baseFreezeChance", 1.5,
                 "armyDataSOList[3].baseFreezeChance: must be between 0 and 1, not 1.5"},
        Breakage{"army_cards", "/armyDataSOList/5/unlockStageIndex", 30,
                 "armyDataSOList[5].unlockStageIndex: there is no stage 30"},
        // Unit kinds.
        Breakage{"army_stage_data", "/armyDataList/0/template/kind", "Warrior",
                 "data/army_stage_data.json: armyDataList[0].template.kind: card 1001 is a Pawn card, so its "
                 "soldier must be a Pawn, not Warrior"},
        Breakage{"army_stage_data", "/armyDataList/5/id", 1099,
                 "armyDataList[5].id: no army card has id 1099"},
        Breakage{"army_stage_data", "/armyDataList/5/id", 1099,
                 "data/army_cards.json: armyDataSOList[5].armyId: card 1006 has no soldier kind"},
        Breakage{"enemy_stage_data", "/enemyDataList/2/opTag", "Ice",
                 "enemyDataList[2].opTag: \"Ice\" is a pool tag the game uses itself"},
        Breakage{"enemy_stage_data", "/enemyDataList/3/opTag", "Enemy_Slime",
                 "enemyDataList[3].opTag: \"Enemy_Slime\" is the pool tag of"},
        Breakage{"enemy_stage_data", "/enemyDataList/6/template/clips/1/length", 0.5,
                 "enemyDataList[6].template.clips: a boss's \"Attack\" clip must last at least 1 second"},
        Breakage{"enemy_stage_data", "/enemyDataList/0/template/colliderSize", json::array({1}),
                 "enemyDataList[0].template.colliderSize: must be a pair of numbers [x, y]"},
        // Pictures and sounds.
        Breakage{"reward_images", "/rewardSpriteList/2", kRemove,
                 "data/reward_images.json: rewardSpriteList: reward id 2003 has no picture"},
        Breakage{"sounds", "/soundDetailsList/0/audioClip", "nope",
                 "data/sounds.json: soundDetailsList[0].audioClip: no clip called \"nope\" in clips"},
        Breakage{"sounds", "/soundDetailsList/0/soundName", "Beep",
                 "soundDetailsList[0].soundName: \"Beep\" is not a sound name"},
        Breakage{"sounds", "/soundDetailsList/1/soundName", "BtnClick",
                 "soundDetailsList[1].soundName: BtnClick has an entry already"},
        Breakage{"sounds", "/soundDetailsList/0/volume", 2,
                 "soundDetailsList[0].volume: must be between 0 and 1, not 2"},
        Breakage{"sounds", "/clips/click/voices/0/duration", -1,
                 "data/sounds.json: clips.click.voices[0].duration: duration -1 must be above 0"},
        Breakage{"sounds", "/clips/menu_music/patterns/melA/instrument", "oboe",
                 "data/sounds.json: clips.menu_music.patterns.melA.instrument: \"oboe\" is not one of the "
                 "song's instruments"},
        Breakage{"sounds", "/clips/battle_music/patterns/bassD/notes", "A2:4 | Q2:4 | F2:8 |",
                 "clips.battle_music.patterns.bassD.notes: token 3 \"Q2:4\": \"Q2\" is not a note"},
        Breakage{"sounds", "/clips/battle_music/sections/G/bars", 3,
                 "clips.battle_music.sections.G.play[0]: pattern \"bassG\" lasts 16 beats, which does not "
                 "fill the section's 12 beats"},
        Breakage{"sounds", "/clips/menu_music/form/0", "Z",
                 "clips.menu_music.form[0]: \"Z\" is not one of the song's sections"},
        Breakage{"sounds", "/farmerAttackDetailsList", json::array(),
                 "farmerAttackDetailsList: must hold at least one battle cry"}));

// Damages three files in different ways and expects a single load to report them all, including
// two faults within one file.
TEST(GameDataLoad, NamesFilesThatAreMissingOrNotJsonAndEveryFaultOfOnePass) {
    auto files = configtest::ShippedTexts();
    files.erase("sounds");
    // The text is 22 characters long and ends inside the open list, so the parser gives up one
    // past its end, at column 23.
    files["reward_images"] = "{\"rewardSpriteList\": [";
    files["army_cards"] =
        Break(files["army_cards"], {"army_cards", "/armyDataSOList/0/armyName", kRemove, ""});
    // Works on the result of the first break, not on the shipped text, so both faults are in the
    // file together. The last field of these two cases is not used, because `Break` does not read
    // it.
    files["army_cards"] = Break(files["army_cards"], {"army_cards", "/armyDataSOList/2/icon", 3, ""});
    GameDataLoad load = GameData::Load(DataSource::Texts(files));
    ASSERT_FALSE(load);
    const std::string error = load.Error();
    EXPECT_NE(error.find("data/sounds.json: is missing or cannot be read"), std::string::npos) << error;
    EXPECT_NE(error.find("data/reward_images.json: line 1, column 23: is not valid JSON"), std::string::npos)
        << error;
    EXPECT_NE(error.find("data/army_cards.json: armyDataSOList[0].armyName: is missing"), std::string::npos)
        << error;
    EXPECT_NE(error.find("data/army_cards.json: armyDataSOList[2].icon: must be a text"), std::string::npos)
        << error;
}

// ---- --data DIR ----

TEST(GameDataLoad, ReadsAFolderAndNamesItsFilesByPath) {
    // Takes one folder through three states: complete, short of one file, and a path that does not
    // exist. The shipped texts are written out first, so the only fault in the second state is the
    // one made here.
    configtest::ScratchFolder folder;
    for (const auto& [name, text] : configtest::ShippedTexts()) folder.Write(name, text);
    GameDataLoad load = rg::LoadGameData(folder.dir);
    ASSERT_TRUE(load) << load.Error();
    EXPECT_EQ(load.data->StageCount(), 11);

    std::filesystem::remove(folder.dir / "army_cards.json");
    load = rg::LoadGameData(folder.dir);
    ASSERT_FALSE(load);
    // For a folder load the fault gives the file's path in that folder, not the "data/" prefix
    // seen with the shipped texts.
    EXPECT_NE(load.Error().find((folder.dir / "army_cards.json").string() + ": is missing"),
              std::string::npos)
        << load.Error();

    // This subfolder is never created. The fault must be about the folder itself.
    load = rg::LoadGameData(folder.dir / "nowhere");
    ASSERT_FALSE(load);
    EXPECT_NE(load.Error().find("nowhere: is not a folder of data files"), std::string::npos) << load.Error();
}

// A folder may give the waves, skills and rewards in the assets' own form; it reads as the same
// data as the shipped tables.
TEST(GameDataLoad, AssetFormOfWavesSkillsAndRewardsReadsLikeTheTables) {
    // Kept to the end of the test, because `want` refers into its data.
    GameDataLoad shipped = rg::LoadGameData(std::nullopt);
    ASSERT_TRUE(shipped) << shipped.Error();
    const GameData& want = *shipped.data;

    // Writes the loaded waves back out under the asset keys: a stage has "levelID" and "waves"
    // where the table has "id" and "wavedata".
    json waves = json::array();
    for (const rg::Wave_SO& w : want.waveSOArray) {
        json list = json::array();
        for (const rg::WaveData& d : w.waves)
            list.push_back({{"enemyID", d.enemyID},
                            {"count", d.count},
                            {"timeBetweenEnemy", d.timeBetweenEnemy},
                            {"isStrongEnemy", d.isStrongEnemy},
                            {"isBoss", d.isBoss},
                            {"healthAmount", d.healthAmount},
                            {"moveSpeed", d.moveSpeed}});
        waves.push_back({{"timeBetweenWave", w.timeBetweenWave}, {"waves", list}, {"levelID", w.levelID}});
    }
    json skills = json::array();
    // Indexed by the skill type's number, so the names must stay in the enum's order; slot 0 only
    // keeps the others at their own numbers. A new skill type needs a name here and a case in the
    // switch below.
    const char* typeNames[] = {
        "", "AddFarmerHealth", "AddTowerHealth", "SoldierCount", "reviveTowerHealth", "BattleExpBonus"};
    for (const rg::Skill& s : want.skillTreeDataSO.skills) {
        json j{{"ID", s.ID},
               {"requiredLevel", s.requiredLevel},
               {"requiredGoldCount", s.requiredGoldCount},
               {"sprite", s.sprite},
               {"skillType", typeNames[static_cast<int>(s.skillType)]}};
        // Only the amount of the skill's own type is written; the others default to 0.
        switch (s.skillType) {
            case rg::SkillType::AddFarmerHealth:
                j["farmerHealth"] = s.farmerHealth;
                break;
            case rg::SkillType::AddTowerHealth:
                j["towerHealth"] = s.towerHealth;
                break;
            case rg::SkillType::SoldierCount:
                // The asset key has a capital S, unlike "soldierCount" in the table form.
                j["SoldierCount"] = s.SoldierCount;
                break;
            case rg::SkillType::reviveTowerHealth:
                j["reviveTowerHealth"] = s.reviveTowerHealth;
                break;
            case rg::SkillType::BattleExpBonus:
                j["battleExpBonus"] = s.battleExpBonus;
                break;
        }
        skills.push_back(j);
    }
    json rewards = json::array();
    // Asset rewards are x and y pairs, where the table form has "rewardID" and "count".
    auto pairs = [](const std::vector<rg::Coord>& list) {
        json out = json::array();
        for (const rg::Coord& c : list) out.push_back({{"x", c.x}, {"y", c.y}});
        return out;
    };
    for (const rg::StageRewardItem& r : want.stageRecordRewardDataSO.StageRewardItemList)
        rewards.push_back({{"stageIndex", r.stageIndex},
                           {"halfRecordRewardList", pairs(r.halfRecordRewardList)},
                           {"finishRecordRewardList", pairs(r.finishRecordRewardList)}});

    configtest::ScratchFolder folder;
    // The three "tetris_" tables are left out because their data comes from the asset files
    // written next; with both present the load is refused, as the end of this test checks.
    for (const auto& [name, text] : configtest::ShippedTexts())
        if (name.rfind("tetris_", 0) != 0) folder.Write(name, text);
    // Each asset file is an object with its list under a named key, while the tables are bare
    // lists.
    folder.Write("waves", json{{"waveSOArray", waves}}.dump());
    folder.Write("skill_tree", json{{"skills", skills}}.dump());
    folder.Write("stage_record_rewards", json{{"StageRewardItemList", rewards}}.dump());
    GameDataLoad load = rg::LoadGameData(folder.dir);
    ASSERT_TRUE(load) << load.Error();
    const GameData& got = *load.data;

    // The sizes are asserted before the loops because each loop indexes both sides with the same
    // counter.
    ASSERT_EQ(got.waveSOArray.size(), want.waveSOArray.size());
    for (std::size_t i = 0; i < got.waveSOArray.size(); ++i) {
        ASSERT_EQ(got.waveSOArray[i].waves.size(), want.waveSOArray[i].waves.size());
        EXPECT_EQ(got.waveSOArray[i].levelID, want.waveSOArray[i].levelID);
        // The last wave stands in for its stage, so a wave list that was cut short or reordered at
        // its end shows up here.
        EXPECT_EQ(got.waveSOArray[i].waves.back().healthAmount,
                  want.waveSOArray[i].waves.back().healthAmount);
        EXPECT_EQ(got.waveSOArray[i].waves.back().isBoss, want.waveSOArray[i].waves.back().isBoss);
    }
    ASSERT_EQ(got.skillTreeDataSO.skills.size(), want.skillTreeDataSO.skills.size());
    for (std::size_t i = 0; i < got.skillTreeDataSO.skills.size(); ++i) {
        const rg::Skill& a = got.skillTreeDataSO.skills[i];
        const rg::Skill& b = want.skillTreeDataSO.skills[i];
        EXPECT_EQ(a.skillType, b.skillType);
        EXPECT_EQ(a.requiredGoldCount, b.requiredGoldCount);
        EXPECT_EQ(a.SoldierCount, b.SoldierCount);
        // Compared as floats with a small tolerance, since the value has been through JSON text on
        // the way.
        EXPECT_FLOAT_EQ(a.reviveTowerHealth, b.reviveTowerHealth);
    }
    ASSERT_EQ(got.stageRecordRewardDataSO.StageRewardItemList.size(),
              want.stageRecordRewardDataSO.StageRewardItemList.size());
    // Stage 3 is a sample; its whole reward list is compared, ids, counts and order.
    EXPECT_EQ(got.stageRecordRewardDataSO.Find(3)->finishRecordRewardList,
              want.stageRecordRewardDataSO.Find(3)->finishRecordRewardList);

    // Faults in the asset form name the asset form's keys.
    skills[1]["ID"] = 5;
    // Writing again replaces the earlier file. Index 1 is the second skill, so its ID should be 2.
    folder.Write("skill_tree", json{{"skills", skills}}.dump());
    load = rg::LoadGameData(folder.dir);
    ASSERT_FALSE(load);
    EXPECT_NE(
        load.Error().find(
            "skill_tree.json: skills[1].ID: skills are listed in id order from 1: this one must be 2, not 5"),
        std::string::npos)
        << load.Error();

    // Both forms at once: which one is meant is unclear, so neither is taken.
    folder.Write("tetris_skilldata", configtest::ShippedTexts().at("tetris_skilldata"));
    // The skill file still holds the wrong ID from the step above, and the clash of the two forms
    // must be reported all the same.
    load = rg::LoadGameData(folder.dir);
    ASSERT_FALSE(load);
    EXPECT_NE(load.Error().find("skill_tree.json: gives the same data as"), std::string::npos)
        << load.Error();
}

}  // namespace
