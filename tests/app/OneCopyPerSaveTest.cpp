// One copy of the game per save folder: a second start on a folder in use says so and leaves
// every file of it as it was; the lock goes with its holder, however that ends.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/GameApp.h"
#include "tests/support/GameBinary.h"

namespace {

constexpr const char* kReturningPlayer =
    R"({"currentStageIndex":4,"currentGoldCount":5000,"isMenuUIGuideFinished":true,)"
    R"("isStageHandleInputGuideFinished":true,"currrentTiLi":20,"armyOnStageIDList":[1001]})";

// The id of a process that has ended and been reaped.
std::string GoneProcessId() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return std::to_string(child);
}

// Starts the game headless on `dir` for a few frames: what it printed on both outputs.
std::string Start(const std::string& dir, const std::string& args, int& code) {
    return gametest::Output(std::string(ROWGUARD_GAME_BINARY) + " --headless --frames 30 --save-dir " + dir +
                                " " + args + " 2>&1",
                            &code);
}

TEST(OneCopyPerSaveTest, ASecondStartOnAFolderInUseIsTurnedAwayAndTouchesNothing) {
    gametest::SaveFolder game;
    ASSERT_FALSE(game.dir.empty());
    std::filesystem::create_directories(game.dir + "SaveData");
    game.Write("SaveDatadata.json", kReturningPlayer);
    gametest::ConsoleGame first(game.dir);
    ASSERT_TRUE(first.started());
    first.Ask("until Menu");

    // Everything a start would change: a damaged settings file it sets aside, writes cut short
    // it clears, the save it rewrites on its way out.
    const std::string gone = GoneProcessId();
    game.Write("settings.json", R"({"musicVolume": "loud"})");
    game.Write("settings.json.tmp-" + gone + "-0", "{");
    game.Write("SaveDatadata.json.tmp-" + gone + "-0", "{");
    const auto before = game.Files();

    int code = 0;
    std::string said = Start(game.dir, "", code);
    EXPECT_EQ(code, rg::GameApp::kAlreadyRunningExitCode);
    EXPECT_NE(said.find("游戏已经在运行"), std::string::npos) << said;
    EXPECT_NE(said.find("process " + std::to_string(first.pid())), std::string::npos) << said;
    EXPECT_EQ(game.Files(), before);

    // In the player's language: the command line's, else their settings'.
    said = Start(game.dir, "--lang en", code);
    EXPECT_EQ(code, rg::GameApp::kAlreadyRunningExitCode);
    EXPECT_NE(said.find("already running"), std::string::npos) << said;
    game.Write("settings.json", R"({"language": "en"})");
    said = Start(game.dir, "", code);
    EXPECT_NE(said.find("already running"), std::string::npos) << said;

    // A copy that crashed leaves its lock file, but not its lock.
    first.Signal(SIGKILL);
    EXPECT_EQ(first.Wait(), -SIGKILL);
    said = Start(game.dir, "", code);
    EXPECT_EQ(code, 0) << said;
    EXPECT_FALSE(std::filesystem::exists(game.dir + "SaveDatadata.json.tmp-" + gone + "-0"));
}

}  // namespace
