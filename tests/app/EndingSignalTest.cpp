// However the game is ended from outside (a signal, a closed terminal, a reader of its answers
// that went away), what the player did is on disk afterwards.

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/GameBinary.h"

namespace {

using nlohmann::json;

constexpr const char* kReturningPlayer =
    R"({"currentStageIndex":4,"currentGoldCount":5000,"isMenuUIGuideFinished":true,)"
    R"("isStageHandleInputGuideFinished":true,"currrentTiLi":20,"armyOnStageIDList":[1001]})";

json Saved(const gametest::SaveFolder& game) {
    return json::parse(game.Read("SaveDatadata.json"), nullptr, false);
}

// A returning player's save folder with the game on it, waiting in the menu.
struct MenuGame {
    gametest::SaveFolder folder;
    std::unique_ptr<gametest::ConsoleGame> game;
    int tiLi = 0;  // the stamina in the menu

    MenuGame() {
        if (folder.dir.empty()) return;
        std::filesystem::create_directories(folder.dir + "SaveData");
        folder.Write("SaveDatadata.json", kReturningPlayer);
        game = std::make_unique<gametest::ConsoleGame>(folder.dir);
        game->Ask("until Menu");
        game->Ask("step 150");
        tiLi = game->State()["menu"]["tiLi"].get<int>();
    }
};

class EndingSignalTest : public testing::TestWithParam<int> {};

// A new player's first battle runs on a record that no save has written yet (the starter card
// is given in memory); an ending signal writes it before the game ends.
TEST_P(EndingSignalTest, TheGameSavesBeforeItEnds) {
    gametest::SaveFolder folder;
    ASSERT_FALSE(folder.dir.empty());
    gametest::ConsoleGame game(folder.dir);
    ASSERT_TRUE(game.started());
    ASSERT_EQ(game.Ask("until Battle 900")["gameState"], "Battle");
    game.Ask("step 60");
    ASSERT_FALSE(std::filesystem::exists(folder.dir + "SaveDatadata.json"))
        << "nothing is saved before the end";

    game.Signal(GetParam());
    EXPECT_EQ(game.Wait(), 0);
    const json saved = Saved(folder);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["armyOnStageIDList"], json::array({1001}));
    EXPECT_EQ(saved["armyLevelDict"]["1001"]["currentLevel"], 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignalTest, testing::Values(SIGHUP, SIGINT, SIGTERM),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(sigabbrev_np(info.param));
                         });

// The first win pays out when its confetti ends; a hang-up before that pays it on the way out.
TEST(EndingSignalTest, AHangUpDuringTheFirstWinsConfettiKeepsTheWin) {
    gametest::SaveFolder folder;
    ASSERT_FALSE(folder.dir.empty());
    gametest::ConsoleGame game(folder.dir, {"--autoplay", "--seed", "7"});
    ASSERT_TRUE(game.started());
    ASSERT_EQ(game.Ask("until Success 6000")["gameState"], "Success");
    ASSERT_FALSE(std::filesystem::exists(folder.dir + "SaveDatadata.json")) << "a new player has no save yet";

    game.Signal(SIGHUP);
    EXPECT_EQ(game.Wait(), 0);
    const json saved = Saved(folder);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["currentStageIndex"], 1);
    EXPECT_TRUE(saved["stageHighestRecordDict"].contains("0"));
    EXPECT_GT(saved["currentGoldCount"].get<int>(), 0);
}

// A pipe signal does not end the game: the game answers on, and saves when it does end.
TEST(EndingSignalTest, APipeSignalLeavesTheGameRunning) {
    MenuGame menu;
    ASSERT_TRUE(menu.game && menu.game->started());
    menu.game->Signal(SIGPIPE);
    EXPECT_EQ(menu.game->State()["gameState"], "Menu");
    menu.game->Ask("tap startGameBtn");
    menu.game->Ask("until Battle 900");
    menu.game->Ask("quit");
    EXPECT_EQ(menu.game->Wait(), 0);
    EXPECT_LT(Saved(menu.folder)["currrentTiLi"].get<int>(), menu.tiLi);
}

// Whoever read the answers went away: the commands still sent are carried out, and the game
// ends with its input, saved.
TEST(EndingSignalTest, AClosedAnswerPipeDoesNotStopTheGame) {
    MenuGame menu;
    ASSERT_TRUE(menu.game && menu.game->started());
    menu.game->CloseAnswers();
    for (const char* command : {"state", "tap startGameBtn", "until Battle 900", "state"})
        EXPECT_TRUE(menu.game->Send(command)) << command;
    menu.game->CloseCommands();
    EXPECT_EQ(menu.game->Wait(), 0);
    EXPECT_LT(Saved(menu.folder)["currrentTiLi"].get<int>(), menu.tiLi);
}

// Started with its standard output closed, the game plays its script, saves, and no file it
// opens receives the answers meant for that output.
TEST(EndingSignalTest, AGameStartedWithoutAnOutputPlaysAndSaves) {
    gametest::SaveFolder folder;
    ASSERT_FALSE(folder.dir.empty());
    std::filesystem::create_directories(folder.dir + "SaveData");
    folder.Write("SaveDatadata.json", kReturningPlayer);
    folder.Write("script.txt",
                 "until Menu\nstep 150\nstate\ntap startGameBtn\nuntil Battle 900\nstate\nquit\n");
    const std::string command = std::string(ROWGUARD_GAME_BINARY) + " --headless --save-dir " + folder.dir +
                                " --script " + folder.dir + "script.txt >&- 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(Saved(folder)["currrentTiLi"], 15);
    for (const auto& [name, text] : folder.Files())
        EXPECT_EQ(text.find("\"ok\""), std::string::npos) << name << " got the answers";
}

}  // namespace
