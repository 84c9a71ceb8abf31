#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "progression/SaveJson.h"

namespace {

using rg::ArmyLevelSystem;
using rg::GameSaveData;
using rg::SaveJson;

const char* const kNewRecord =
    R"({"currentStageIndex":0,"currentGoldCount":300,"isMenuUIGuideFinished":false,)"
    R"("isStageHandleInputGuideFinished":false,"basementHealth":500,"skillAddedHealth":0,"maxAppliedSkillID":0,)"
    R"("isReviveCountAdded":false,"soldierCount":1,"baseMentReviveHealthPercentage":0.0,"currrentTiLi":25,)"
    R"("TimeStamp":0,"countLeftSeconds":0,"battleExpBonus":0.0,"isMuteSFX":false,)"
    R"("PlayerLevelSystem":{"currentLevel":1,"currentExp":0,"expRequiredForNextLevel":1000},"armyLevelDict":{},)"
    R"("armyOnStageIDList":[],"stageHighestRecordDict":{},"halfRewardGotStageIndexList":[],)"
    R"("finishRewardGotStageIndexList":[],"isPowerUpSharedToday":false,"currentShareDate":null})";

const char* const kFilledRecord =
    R"({"currentStageIndex":4,"currentGoldCount":12345,"isMenuUIGuideFinished":true,)"
    R"("isStageHandleInputGuideFinished":true,"basementHealth":650,"skillAddedHealth":30,"maxAppliedSkillID":7,)"
    R"("isReviveCountAdded":true,"soldierCount":2,"baseMentReviveHealthPercentage":0.1,"currrentTiLi":20,)"
    R"("TimeStamp":1717171717171,"countLeftSeconds":95,"battleExpBonus":1e-05,"isMuteSFX":true,)"
    R"("PlayerLevelSystem":{"currentLevel":5,"currentExp":250,"expRequiredForNextLevel":1200},)"
    R"("armyLevelDict":{"1001":{"currentLevel":1,"currentExp":0},"1002":{"currentLevel":3,"currentExp":2}},)"
    R"("armyOnStageIDList":[1002,1001],"stageHighestRecordDict":{"3":7,"10":2},)"
    R"("halfRewardGotStageIndexList":[0,1],"finishRewardGotStageIndexList":[0],"isPowerUpSharedToday":true,)"
    R"("currentShareDate":"2024年6月1日"})";

// A record with every field away from its default; cards and stages inserted out of key order.
// The level requirement has no setter (a player's requirement only ever comes from a save
// file), so the record starts from a file that holds just that field.
std::unique_ptr<GameSaveData> Filled() {
    auto d = SaveJson::FromJson(R"({"PlayerLevelSystem":{"expRequiredForNextLevel":1200}})");
    if (!d) return nullptr;
    d->currentStageIndex = 4;
    d->currentGoldCount = 12345;
    d->isMenuUIGuideFinished = true;
    d->isStageHandleInputGuideFinished = true;
    d->basementHealth = 650;
    d->skillAddedHealth = 30;
    d->maxAppliedSkillID = 7;
    d->isReviveCountAdded = true;
    d->soldierCount = 2;
    d->baseMentReviveHealthPercentage = 0.1f;
    d->currrentTiLi = 20;
    d->TimeStamp = 1717171717171;
    d->countLeftSeconds = 95;
    d->battleExpBonus = 1e-05f;
    d->isMuteSFX = true;
    d->PlayerLevelSystem.AddExp(5050);  // four levels of 1200 and 250 over: level 5
    d->armyLevelDict[1002] = std::make_shared<ArmyLevelSystem>(3);
    d->armyLevelDict[1002]->AddExp(2);
    d->armyLevelDict[1001] = std::make_shared<ArmyLevelSystem>(1);
    d->armyOnStageIDList = {1002, 1001};
    d->stageHighestRecordDict[10] = 2;
    d->stageHighestRecordDict[3] = 7;
    d->halfRewardGotStageIndexList = {0, 1};
    d->finishRewardGotStageIndexList = {0};
    d->isPowerUpSharedToday = true;
    d->currentShareDate = "2024年6月1日";
    return d;
}

// Every key whose value in `filled` equals the one in `fresh`, as "a/b" paths (objects are
// compared member by member, so a nested field left at its default is named too).
void SameAsNew(const nlohmann::json& fresh, const nlohmann::json& filled, const std::string& path,
               std::vector<std::string>& out) {
    if (fresh.is_object() && filled.is_object() && !fresh.empty()) {
        for (auto it = fresh.begin(); it != fresh.end(); ++it) {
            const std::string key = path.empty() ? it.key() : path + "/" + it.key();
            if (!filled.contains(it.key()))
                out.push_back(key + " (missing)");
            else
                SameAsNew(it.value(), filled.at(it.key()), key, out);
        }
        return;
    }
    if (fresh == filled) out.push_back(path);
}

// Collects warnings while alive.
struct LogCapture {
    std::vector<std::string> warnings;
    LogCapture() {
        engine::Log::SetSink([this](engine::LogLevel level, const std::string& text) {
            if (level >= engine::LogLevel::Warn) warnings.push_back(text);
        });
    }
    ~LogCapture() { engine::Log::ResetSink(); }
};

TEST(SaveDataTest, EncodesNewAndFilledRecordsExactly) {
    GameSaveData fresh;
    EXPECT_EQ(SaveJson::ToJson(fresh), kNewRecord);
    auto filled = Filled();
    ASSERT_NE(filled, nullptr);
    EXPECT_EQ(SaveJson::ToJson(*filled), kFilledRecord);

    // The two records share every key and differ in every value, so a field the writer or the
    // reader drops cannot hide behind a default.
    const nlohmann::json freshJson = nlohmann::json::parse(kNewRecord);
    const nlohmann::json filledJson = nlohmann::json::parse(kFilledRecord);
    std::vector<std::string> unchanged;
    SameAsNew(freshJson, filledJson, "", unchanged);
    EXPECT_TRUE(unchanged.empty()) << ::testing::PrintToString(unchanged);
    EXPECT_EQ(filledJson.size(), freshJson.size());

    // The file's keys are the field table's, in its order: the table the writer and the reader
    // walk is the one this test fills.
    std::vector<std::string> written, table;
    const nlohmann::ordered_json inOrder = nlohmann::ordered_json::parse(kFilledRecord);
    for (const auto& item : inOrder.items()) written.push_back(item.key());
    for (const rg::SaveField& field : SaveJson::Fields()) table.emplace_back(field.key);
    EXPECT_EQ(written, table);
}

TEST(SaveDataTest, FloatsUseShortestRoundTripTextWithPointOnWholeValues) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0.0"},
        {1.0f, "1.0"},
        {2.0f, "2.0"},
        {0.25f, "0.25"},
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {1e-05f, "1e-05"},
        {0.0001f, "0.0001"},
        {-2.5f, "-2.5"},
        {1234.5f, "1234.5"},
        {100000.0f, "100000.0"},
        {16777216.0f, "16777216.0"},
        {1.5e20f, "1.5e+20"},
        {3.4028235e38f, "3.4028235e+38"},
        {1.17549435e-38f, "1.1754944e-38"},
    };
    for (auto [value, text] : cases) EXPECT_EQ(SaveJson::FormatFloat(value), text) << value;

    // Whatever the value, the text reads back to the same bits.
    std::mt19937 rng(7);
    for (int i = 0; i < 20000; ++i) {
        std::uint32_t bits = rng();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) continue;
        std::string text = SaveJson::FormatFloat(value);
        float back = 0.0f;
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
        ASSERT_TRUE(ec == std::errc() && ptr == text.data() + text.size()) << text;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back), bits) << text;
    }
}

TEST(SaveDataTest, FilledRecordRoundTrips) {
    auto filled = Filled();
    ASSERT_NE(filled, nullptr);
    auto back = SaveJson::FromJson(SaveJson::ToJson(*filled));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(SaveJson::ToJson(*back), kFilledRecord);
    EXPECT_TRUE(back->isReviveCountAdded);
    EXPECT_EQ(back->PlayerLevelSystem.GetCurrentLevel(), 5);
    EXPECT_EQ(back->PlayerLevelSystem.GetExpRequiredForNextLevel(), 1200);
    EXPECT_EQ(back->baseMentReviveHealthPercentage, 0.1f);
    EXPECT_EQ(back->battleExpBonus, 1e-05f);
    ASSERT_EQ(back->armyLevelDict.size(), 2u);
    EXPECT_EQ(back->armyLevelDict.at(1002)->GetCurrentLevel(), 3);
    EXPECT_EQ(back->armyLevelDict.at(1002)->GetCurrentExp(), 2);
    EXPECT_EQ(back->armyLevelDict.at(1002)->GetExpRequiredForNextLevel(), 7);  // the fixed table came back
    EXPECT_EQ(back->currentShareDate, "2024年6月1日");
}

TEST(SaveDataTest, PartialAndOldFilesLoadOverANewRecord) {
    auto d = SaveJson::FromJson(R"({"currentGoldCount":999,"someRetiredKey":[1,2],"futureKey":{"x":1}})");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->currentGoldCount, 999);
    // Everything else is exactly a new record.
    GameSaveData expected;
    expected.currentGoldCount = 999;
    EXPECT_EQ(SaveJson::ToJson(*d), SaveJson::ToJson(expected));

    // A partial level object fills in the new one; its growth stays 1, so the stored
    // requirement is the one for every later level.
    auto level = SaveJson::FromJson(R"({"PlayerLevelSystem":{"currentLevel":3,"currentExp":900}})");
    ASSERT_NE(level, nullptr);
    level->PlayerLevelSystem.AddExp(1200);
    EXPECT_EQ(level->PlayerLevelSystem.GetCurrentLevel(), 5);
    EXPECT_EQ(level->PlayerLevelSystem.GetCurrentExp(), 100);
    EXPECT_EQ(level->PlayerLevelSystem.GetExpRequiredForNextLevel(), 1000);

    // A card with no fields is a locked card.
    auto card = SaveJson::FromJson(R"({"armyLevelDict":{"1003":{}}})");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->armyLevelDict.at(1003)->GetCurrentLevel(), 0);
    EXPECT_EQ(card->armyLevelDict.at(1003)->GetExpRequiredForNextLevel(), 1);
}

TEST(SaveDataTest, ValuesOfTheWrongKindKeepDefaultsWithAWarning) {
    LogCapture log;
    auto d = SaveJson::FromJson(
        R"({"currentGoldCount":"lots","basementHealth":4294967296,"soldierCount":2.0,"isMuteSFX":1,)"
        R"("TimeStamp":9.3e18,"countLeftSeconds":1.5,"battleExpBonus":"0.2","baseMentReviveHealthPercentage":1e39,"currentShareDate":5,"currrentTiLi":12,)"
        R"("armyOnStageIDList":[1001,"x",1002.5,1002],"halfRewardGotStageIndexList":{"0":1},)"
        R"("stageHighestRecordDict":{"3":7,"x":1,"4":"y","+5":2," 6":1,"99999999999":1},)"
        R"("armyLevelDict":{"1001":{"currentLevel":99,"currentExp":"a"},"oops":{},"1002":5},)"
        R"("PlayerLevelSystem":{"currentLevel":2,"expRequiredForNextLevel":0}})");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->currentGoldCount, 300);
    EXPECT_EQ(d->basementHealth, 500);  // beyond 32 bits
    EXPECT_EQ(d->soldierCount, 2);      // a whole float is taken as its integer
    EXPECT_FALSE(d->isMuteSFX);
    EXPECT_EQ(d->TimeStamp, 0);  // a float beyond 64 bits
    EXPECT_EQ(d->countLeftSeconds, 0);
    EXPECT_EQ(d->battleExpBonus, 0.0f);
    EXPECT_EQ(d->baseMentReviveHealthPercentage, 0.0f);  // beyond a float
    EXPECT_FALSE(d->currentShareDate.has_value());
    EXPECT_EQ(d->currrentTiLi, 12);  // good values beside bad ones still load
    EXPECT_EQ(d->armyOnStageIDList, (std::vector<int>{1001, 1002}));
    EXPECT_TRUE(d->halfRewardGotStageIndexList.empty());
    EXPECT_EQ(d->stageHighestRecordDict, (std::map<int, int>{{3, 7}}));
    ASSERT_EQ(d->armyLevelDict.size(), 1u);
    EXPECT_EQ(d->armyLevelDict.at(1001)->GetCurrentLevel(), ArmyLevelSystem::MaxLevel);
    EXPECT_EQ(d->armyLevelDict.at(1001)->GetCurrentExp(), 0);
    EXPECT_EQ(d->PlayerLevelSystem.GetCurrentLevel(), 2);
    EXPECT_EQ(d->PlayerLevelSystem.GetExpRequiredForNextLevel(), 1000);  // 0 would stall every gain
    EXPECT_EQ(log.warnings.size(), 21u);                                 // one per bad value
    for (const std::string& w : log.warnings) EXPECT_EQ(w.rfind("save: ", 0), 0u) << w;
}

TEST(SaveDataTest, TextsThatAreNotAnObjectGiveNoRecord) {
    std::string full = SaveJson::ToJson(GameSaveData{});
    const std::string cases[] = {"",
                                 "   \n",
                                 "{",
                                 "[]",
                                 "null",
                                 "42",
                                 "\"text\"",
                                 R"({"a":})",
                                 full.substr(0, full.size() / 2),
                                 "{\"currentShareDate\":\"\xff\xfe\"}",
                                 std::string("\0\0\0\0", 4)};
    for (const std::string& text : cases) {
        std::string error;
        EXPECT_EQ(SaveJson::FromJson(text, &error), nullptr) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
