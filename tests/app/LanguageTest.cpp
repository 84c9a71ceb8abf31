// Choosing the language: --lang, else the player's settings, else Chinese; the game then shows
// its texts in it.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "engine/base/TempFolder.h"
#include "tests/support/GameBinary.h"

namespace {

using rg::Language;

std::optional<int> Parse(std::vector<std::string> args, rg::AppOptions& out) {
    args.insert(args.begin(), "rowguard");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return rg::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out);
}

TEST(LanguageOption, LangTakesZhOrEnAndRefusesAnythingElse) {
    rg::AppOptions none;
    EXPECT_EQ(Parse({}, none), std::nullopt);
    EXPECT_EQ(none.language, std::nullopt);
    rg::AppOptions en;
    EXPECT_EQ(Parse({"--lang", "en"}, en), std::nullopt);
    EXPECT_EQ(en.language, Language::English);
    rg::AppOptions zh;
    EXPECT_EQ(Parse({"--lang", "zh"}, zh), std::nullopt);
    EXPECT_EQ(zh.language, Language::Chinese);
    for (const char* bad : {"fr", "EN", ""}) {
        rg::AppOptions out;
        const std::optional<int> code = Parse({"--lang", bad}, out);
        ASSERT_TRUE(code.has_value()) << bad;
        EXPECT_NE(*code, 0) << bad;
    }
}

// The `state` of the game binary after `script`, run headless on a fresh save folder holding
// `settings` and the save record `save` (none when empty) with `args`.
nlohmann::json StateAfter(const std::string& args, const std::string& settings, const std::string& script,
                          const std::string& save = "") {
    const engine::TempFolder folder("lang-test");
    if (!folder.ok()) return nullptr;
    const std::string dir = folder.Slashed();
    if (!settings.empty()) std::ofstream(dir + "settings.json") << settings;
    if (!save.empty()) std::ofstream(dir + "SaveDatadata.json") << save;
    const std::vector<nlohmann::json> states =
        gametest::RunScript(dir, script + "state\nquit\n", "--seed 7 " + args, /*refusalsFail=*/false);
    return states.empty() ? nlohmann::json() : states.front();
}

// A new player starts on the first battle and its tour: the day pill and the guide speak the
// language chosen, and Chinese stays as it always was.
TEST(LanguageFlow, TheFirstBattleSpeaksTheLanguageChosen) {
    struct Case {
        const char* args;
        const char* settings;
        const char* language;
        const char* wave;
        const char* nextWave;  // the front of the next-wave pill
    } const cases[] = {
        {"", "", "zh", "第1/3天", "下一波 ×"},
        {"--lang en", "", "en", "Day 1/3", "Next ×"},
        {"", R"({"language": "en"})", "en", "Day 1/3", "Next ×"},
        {"--lang zh", R"({"language": "en"})", "zh", "第1/3天", "下一波 ×"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.args) + " " + c.settings);
        const nlohmann::json state = StateAfter(c.args, c.settings, "until Battle\nstep 640\n");
        ASSERT_TRUE(state.is_object());
        EXPECT_EQ(state["language"], c.language);
        EXPECT_EQ(state["hud"]["wave"], c.wave);
        EXPECT_TRUE(state["hud"]["nextWave"].get<std::string>().starts_with(c.nextWave)) << state["hud"];
    }
}

// A player past the first stage: the skill card and the level-up offer (texts of the code and of
// the power-up data) speak English with --lang en and Chinese by default.
TEST(LanguageFlow, TheSkillCardAndThePowerUpOfferSpeakTheLanguageChosen) {
    const std::string save =
        R"({"currentStageIndex": 2, "currentGoldCount": 5000, "isMenuUIGuideFinished": true,
            "isStageHandleInputGuideFinished": true, "maxAppliedSkillID": 1, "currrentTiLi": 25,
            "armyLevelDict": {"1001": {"currentLevel": 1, "currentExp": 0}}, "armyOnStageIDList": [1001]})";
    const std::string menu = "until Menu 1200\nstep 240\ntap TabButton2\nstep 30\ntap SkillBtn_2\nstep 20\n";
    const std::string offer =
        menu + "tap TabButton1\nstep 30\ntap startGameBtn\nuntil Battle 1200\nexp 2000\nstep 60\n";
    struct Case {
        const char* args;
        const char* skill;
        std::set<std::string> names;  // every power-up name the offer may show
    } const cases[] = {
        {"--lang en",
         "Tower starts with +100 HP",
         {"Hold Fast", "Mending", "Thicker Walls", "Archer", "Cave-in", "Steady Hands", "Mire", "Quick Study",
          "Windfall", "High Spirits", "Long One Coming", "Clean Sweep", "T Reinforcements",
          "L Reinforcements"}},
        {"",
         "基地初始血量增加100",
         {"坚守", "愈合", "加固城墙", "弓箭手", "地基塌陷", "从容不迫", "泥沼", "勤学", "意外之财",
          "士气高涨", "长条来了", "清场", "T形增员", "L形增员"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const nlohmann::json atMenu = StateAfter(c.args, "", menu, save);
        ASSERT_TRUE(atMenu.is_object());
        EXPECT_EQ(atMenu["menu"]["skills"]["description"], c.skill);
        const nlohmann::json atOffer = StateAfter(c.args, "", offer, save);
        ASSERT_TRUE(atOffer.is_object());
        ASSERT_TRUE(atOffer.contains("offer")) << "no level-up offer";
        ASSERT_FALSE(atOffer["offer"]["cards"].empty());
        for (const nlohmann::json& card : atOffer["offer"]["cards"])
            EXPECT_TRUE(c.names.contains(card["title"].get<std::string>())) << card;
    }
}

}  // namespace
