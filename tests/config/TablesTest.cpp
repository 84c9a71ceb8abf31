/*
 * Builds the tables from short JSON texts written here, so each expected value can be read off the
 * text beside it. `Files` turns a map of texts into the loader that `Tables` calls by file name,
 * which lets a test give only the files it cares about. Reading happens while `Tables` is
 * constructed: bad input surfaces there as a thrown `DataError`, and lookups work on what was
 * built.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "config/Tables.h"

namespace {

using nlohmann::json;
using rg::cfg::Tables;

// A loader over JSON texts by file name; a file not given is an empty table.
Tables::Loader Files(std::map<std::string, std::string> files) {
    // The map is moved into the lambda because the loader is called after `Files` has returned.
    return [files = std::move(files)](const std::string& name) {
        auto it = files.find(name);
        return it == files.end() ? json::array() : json::parse(it->second);
    };
}

// Ids 4 and 0 are out of order on purpose, so that position and id cannot be confused. The text
// also carries an unknown key, whole numbers for fractional fields and a stage without waves.
const char* const kLevels = R"([
  {"id": 4, "timeBetweenWave": 5.5, "wavedata": [
     {"enemyID": 2, "count": 3, "timeBetweenEnemy": 1.5, "isStrongEnemy": false, "isBoss": false,
      "healthAmount": 40, "moveSpeed": 1.2, "note": "extra keys are ignored"},
     {"enemyID": 101, "count": 1, "timeBetweenEnemy": 1, "isStrongEnemy": false, "isBoss": true,
      "healthAmount": 900, "moveSpeed": 0.9}]},
  {"id": 0, "timeBetweenWave": 8, "wavedata": []}
])";

const char* const kSkills = R"([
  {"id": 1, "requiredLevel": 2, "goldCount": 300, "imagePath": "skill_a", "farmerHealth": 0, "towerHealth": 0,
   "soldierCount": 2, "reviveTowerHealth": 0, "battleExpBonus": 0, "Type": 3}
])";

const char* const kRewards = R"([
  {"id": 1, "halfRewardData": [{"rewardID": 2001, "count": 100}, {"rewardID": 1001, "count": 2}],
   "finishRewardData": [{"rewardID": 2002, "count": 50}, {"rewardID": 2003, "count": 5}]}
])";

TEST(Tables, ReadsEveryTableInFileOrderAndById) {
    const Tables t(Files(
        {{"tetris_leveldata", kLevels}, {"tetris_skilldata", kSkills}, {"tetris_stagerewards", kRewards}}));

    ASSERT_EQ(t.LevelData.DataList().size(), 2u);
    EXPECT_EQ(t.LevelData.DataList()[0].Id, 4);  // file order, not id order
    // Square brackets look up by id: the list has only two records, so 4 could not be a position.
    const rg::cfg::Level& four = t.LevelData[4];
    EXPECT_FLOAT_EQ(four.TimeBetweenWave, 5.5f);
    ASSERT_EQ(four.Wavedata.size(), 2u);
    EXPECT_EQ(four.Wavedata[1].EnemyID, 101);
    EXPECT_TRUE(four.Wavedata[1].IsBoss);
    EXPECT_EQ(four.Wavedata[1].HealthAmount, 900);
    EXPECT_FLOAT_EQ(four.Wavedata[0].MoveSpeed, 1.2f);
    EXPECT_TRUE(t.LevelData.Get(0).Wavedata.empty());
    // As many ids as records, so none was lost on the way into the map.
    EXPECT_EQ(t.LevelData.DataMap().size(), 2u);

    const rg::cfg::Skill& skill = t.SkillData.Get(1);
    // The text gives the type as the number 3.
    EXPECT_EQ(skill.Type, rg::cfg::SkillType::SoliderCount);
    EXPECT_EQ(skill.SoldierCount, 2);
    EXPECT_EQ(skill.GoldCount, 300);
    EXPECT_EQ(skill.ImagePath, "skill_a");

    const rg::cfg::StageReward& reward = t.StageRewards[1];
    ASSERT_EQ(reward.HalfRewardData.size(), 2u);
    EXPECT_EQ(reward.HalfRewardData[1].RewardID, 1001);
    EXPECT_EQ(reward.FinishRewardData[1].Count, 5);

    // Compares addresses: the map must point at the members of `t` themselves, not at copies, so
    // its pointers are good only while `t` lives.
    EXPECT_EQ(t.ResolveMap().at("Tetris.LevelData"), &t.LevelData);
    EXPECT_EQ(t.ResolveMap().at("Tetris.SkillData"), &t.SkillData);
    EXPECT_EQ(t.ResolveMap().at("Tetris.StageRewards"), &t.StageRewards);
}

TEST(Tables, LookupOfAMissingIdFailsOrGivesEmpty) {
    // Only the level file is given, so the loader answers for the other two with an empty list.
    const Tables t(Files({{"tetris_leveldata", kLevels}}));
    EXPECT_THROW(t.LevelData.Get(7), std::out_of_range);
    // Unlike the brackets of a standard map, these throw on an unknown id and add nothing;
    // `GetOrDefault` is the lookup to use when an id may be absent.
    EXPECT_THROW(t.LevelData[7], std::out_of_range);
    EXPECT_EQ(t.LevelData.GetOrDefault(7), nullptr);
    ASSERT_NE(t.LevelData.GetOrDefault(4), nullptr);
    EXPECT_TRUE(t.SkillData.DataList().empty());  // an empty JSON list is an empty table
}

// The first fault stops the whole set, naming the file and the key; keys are read in their
// declared order, so of two faults in one record the earlier key is named.
TEST(Tables, FirstFaultStopsTheBuildWithFileAndKeyPath) {
    struct Case {
        const char* file;
        const char* text;
        const char* expected;
    };
    // The first case has two faults, a missing "count" and a text for "timeBetweenEnemy"; "count"
    // is declared earlier, so it is the one named. The second shows that 0 does not pass for
    // false.
    const Case cases[] = {
        {"tetris_leveldata",
         R"([{"id": 1, "timeBetweenWave": 5, "wavedata": [{"enemyID": 1, "timeBetweenEnemy": "x"}]}])",
         "tetris_leveldata: [0].wavedata[0].count: is missing"},
        {"tetris_leveldata", R"([{"id": 1, "timeBetweenWave": 5, "wavedata": [{"enemyID": 1, "count": 1,
           "timeBetweenEnemy": 1, "isStrongEnemy": 0, "isBoss": false, "healthAmount": 5, "moveSpeed": 1}]}])",
         "tetris_leveldata: [0].wavedata[0].isStrongEnemy: must be true or false"},
        {"tetris_leveldata", R"([{"id": 1, "timeBetweenWave": 5, "wavedata": [3]}])",
         "tetris_leveldata: [0].wavedata[0]: must be an object"},
        {"tetris_leveldata", R"([{"id": 1, "timeBetweenWave": 5, "wavedata": {}}])",
         "tetris_leveldata: [0].wavedata: must be a list"},
        {"tetris_leveldata",
         R"([{"id": 0, "timeBetweenWave": 5, "wavedata": []}, {"id": 0, "timeBetweenWave": 6, "wavedata": []}])",
         "tetris_leveldata: [1].id: id 0 is used twice"},
        {"tetris_leveldata", R"({"id": 0})", "tetris_leveldata: must be a list"},
        {"tetris_skilldata", R"([{"id": 1, "requiredLevel": 1, "goldCount": 10, "imagePath": 5}])",
         "tetris_skilldata: [0].imagePath: must be a text"},
        {"tetris_stagerewards",
         R"([{"id": 1, "halfRewardData": [{"rewardID": 2001}], "finishRewardData": []}])",
         "tetris_stagerewards: [0].halfRewardData[0].count: is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Tables t(Files({{c.file, c.text}}));
            // Reached only if the constructor did not throw; without it, bad input that was
            // accepted would pass the test.
            ADD_FAILURE() << "built";
        } catch (const rg::DataError& e) {
            // The whole message is compared, so a second fault or extra wording would fail.
            EXPECT_EQ(std::string(e.what()), c.expected);
        }
    }
}

TEST(Tables, FaultsUseTheCallersFileNames) {
    try {
        // The loader is still asked for the plain name, which is how `Files` finds the text; the
        // second argument only changes the name shown in faults. The empty record fails at its
        // first key, "id".
        Tables t(Files({{"tetris_skilldata", "[{}]"}}),
                 [](const std::string& name) { return "mods/" + name + ".json"; });
        ADD_FAILURE() << "built";
    } catch (const rg::DataError& e) {
        EXPECT_EQ(e.Fault().file, "mods/tetris_skilldata.json");
        EXPECT_EQ(e.Fault().keyPath, "[0].id");
        EXPECT_EQ(e.Fault().problem, "is missing");
    }
}

}  // namespace
