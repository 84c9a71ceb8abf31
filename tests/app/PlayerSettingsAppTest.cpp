#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/TempFolder.h"
#include "tests/support/GameBinary.h"

namespace {

// The game binary run headless on a save folder holding `settings`; the `state` it answers.
nlohmann::json StateWithSettings(const std::string& settings) {
    const engine::TempFolder folder("settings-test");
    if (!folder.ok()) return nullptr;
    const std::string dir = folder.Slashed();
    std::ofstream(dir + "settings.json") << settings;
    const std::vector<nlohmann::json> states = gametest::RunScript(dir, "step 5\nstate\nquit\n");
    return states.empty() ? nlohmann::json() : states.front();
}

// A save folder of its own for a run or two of the game binary.
struct GameFolder : gametest::SaveFolder {
    // Runs the game headless on this folder with `script` and `arguments`; every state it answered.
    std::vector<nlohmann::json> Run(const std::string& script, const std::string& arguments = "") const {
        return gametest::RunScript(dir, script, arguments);
    }
};

// A returning player in the menu, both tours done.
constexpr const char* kReturningPlayer =
    R"({"currentStageIndex":4,"currentGoldCount":5000,"isMenuUIGuideFinished":true,)"
    R"("isStageHandleInputGuideFinished":true,"currrentTiLi":20,"armyOnStageIDList":[1001]})";

TEST(PlayerSettingsAppTest, TheSettingsPanelChangesTheRunningGameAndItsChangesSurviveARestart) {
    GameFolder game;
    ASSERT_FALSE(game.dir.empty());
    std::filesystem::create_directories(game.dir + "SaveData");
    game.Write("SaveDatadata.json", kReturningPlayer);
    const std::vector<nlohmann::json> menu = game.Run(
        "until Menu\nstep 150\ntap settingsBtn\nstep 5\n"
        "tap SettingsPanelUI/musicDownBtn\ntap SettingsPanelUI/musicDownBtn\ntap "
        "SettingsPanelUI/musicDownBtn\n"
        "tap SettingsPanelUI/effectsDownBtn\ntap SettingsPanelUI/shakeBtn\nstate\n"
        "tap SettingsPanelUI/closeBtn\nstep 5\nstate\n"
        // The language: the menu is built again in it, and entered again (its gold shown, its tabs live).
        "tap settingsBtn\nstep 5\ntap SettingsPanelUI/languageBtn\nuntil Menu\nstep 240\ntap "
        "TabButton2\nstep 5\nstate\n"
        "quit\n");
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[2]["language"], "en");
    EXPECT_EQ(menu[2]["settings"]["language"], "en");
    EXPECT_EQ(menu[2]["menu"]["tab"], 2);
    EXPECT_EQ(menu[2]["menu"]["gold"], 5000);
    EXPECT_TRUE(menu[0]["settings"]["panelShown"]);
    EXPECT_FLOAT_EQ(menu[0]["settings"]["musicVolume"].get<float>(), 0.7f);
    EXPECT_FLOAT_EQ(menu[0]["audio"]["settings"]["music"].get<float>(), 0.7f) << "heard at once";
    EXPECT_FLOAT_EQ(menu[0]["audio"]["settings"]["effects"].get<float>(), 0.9f);
    EXPECT_FALSE(menu[0]["settings"]["screenShake"]);
    EXPECT_FALSE(menu[1]["settings"]["panelShown"]);

    // In a battle: the HUD's speed switch, and the pause panel's row opens the same panel.
    const std::vector<nlohmann::json> battle = game.Run(
        "until Menu\nstep 150\nstate\ntap startGameBtn\nuntil Battle 900\nstep 150\ntap speedBtn\nstate\n"
        "tap pauseBtn\nstep 10\ntap PausePanelUI/settingsBtn\nstep 5\nstate\n"
        "press pause\nstep 5\nstate\npress pause\nstep 5\nstate\nquit\n");
    ASSERT_EQ(battle.size(), 5u);
    EXPECT_FALSE(battle[3]["settings"]["panelShown"]) << "the pause key closes the settings first";
    EXPECT_EQ(battle[3]["gameState"], "Pause");
    EXPECT_EQ(battle[4]["gameState"], "Battle");
    EXPECT_EQ(battle[0]["language"], "en") << "the language is kept too";
    EXPECT_FLOAT_EQ(battle[0]["settings"]["musicVolume"].get<float>(), 0.7f) << "kept over the restart";
    EXPECT_FLOAT_EQ(battle[0]["audio"]["settings"]["effects"].get<float>(), 0.9f);
    EXPECT_FALSE(battle[0]["settings"]["screenShake"]);
    EXPECT_EQ(battle[1]["hud"]["speed"], "×2");
    EXPECT_TRUE(battle[1]["settings"]["doubleSpeed"]);
    EXPECT_EQ(battle[1]["settings"]["stepsPerFrame"], 2);
    EXPECT_TRUE(battle[2]["settings"]["panelShown"]);
    EXPECT_EQ(battle[2]["settings"]["stepsPerFrame"], 1) << "a paused battle is not sped up";
    EXPECT_TRUE(nlohmann::json::parse(game.Read("settings.json"))["doubleSpeed"]);
}

// The hashes a recording ends on: the game state and the save record.
nlohmann::json RecordingEnd(const std::string& path) {
    std::ifstream in(path);
    nlohmann::json end;
    for (std::string line; std::getline(in, line);)
        if (nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            j.is_object() && j.contains("end"))
            end = j["end"];
    return end;
}

TEST(PlayerSettingsAppTest, DoubleSpeedPlaysTheSameSeededBattleToTheSameSaveRecord) {
    std::vector<std::pair<nlohmann::json, std::string>> runs;
    for (const char* doubleSpeed : {"false", "true"}) {
        GameFolder game;
        ASSERT_FALSE(game.dir.empty());
        game.Write("settings.json", std::string(R"({"doubleSpeed": )") + doubleSpeed + "}");
        // A new player: the first battle, played by the computer to its result (won by frame 5000).
        const std::string command = std::string(ROWGUARD_GAME_BINARY) +
                                    " --headless --autoplay --seed 7 --frames 5000 --save-dir " + game.dir +
                                    " --record " + game.dir + "run.replay >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
        runs.emplace_back(RecordingEnd(game.dir + "run.replay"), game.Read("SaveDatadata.json"));
        EXPECT_NE(runs.back().second.find(R"("stageHighestRecordDict":{"0":)"), std::string::npos)
            << "the battle ended: " << runs.back().second;
    }
    ASSERT_TRUE(runs[0].first.is_object());
    EXPECT_EQ(runs[0].first["state"], runs[1].first["state"]);
    // The quit stamps the wall clock the run started at (plus its frames), which differs
    // between the two runs; the rest of the record is the same.
    nlohmann::json saves[2];
    for (int i = 0; i < 2; ++i) {
        saves[i] = nlohmann::json::parse(runs[i].second, nullptr, false);
        ASSERT_TRUE(saves[i].is_object()) << runs[i].second;
        EXPECT_GT(saves[i].value("TimeStamp", std::int64_t{0}), 0);
        saves[i].erase("TimeStamp");
    }
    EXPECT_EQ(saves[0], saves[1]);
}

TEST(PlayerSettingsAppTest, TheGameStartsOnTheVolumesOfItsSettingsFileAndOnDefaultsForABrokenOne) {
    // The two volumes differ, so mixing up music and effects would show.
    const nlohmann::json quiet = StateWithSettings(R"({"musicVolume": 0.25, "effectsVolume": 0.5})");
    ASSERT_TRUE(quiet.is_object());
    EXPECT_FLOAT_EQ(quiet["audio"]["settings"]["music"].get<float>(), 0.25f);
    EXPECT_FLOAT_EQ(quiet["audio"]["settings"]["effects"].get<float>(), 0.5f);

    // This is valid JSON with a value of the wrong type, so it tests the reading of the field, not
    // the parsing of the file.
    const nlohmann::json broken = StateWithSettings(R"({"musicVolume": "loud"})");
    ASSERT_TRUE(broken.is_object());
    EXPECT_FLOAT_EQ(broken["audio"]["settings"]["music"].get<float>(), 1.0f);
}

}  // namespace
