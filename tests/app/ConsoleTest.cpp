// The automation console on its own, against a stand-in game: what it answers, and the reader
// of standard input living and dying safely around `quit`.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Console.h"
#include "tests/support/GameBinary.h"

namespace {

// Records what the console asks of the game.
struct FakeGame : rg::ConsoleHost {
    int quits = 0;
    std::string GameStateName() override { return "Menu"; }
    bool PressCommand(const std::string&, std::string&) override { return true; }
    bool AddBattleExp(int, std::string&) override { return true; }
    bool Tap(const std::string&, std::string&) override { return true; }
    nlohmann::json State() override { return nlohmann::json::object(); }
    bool SaveText(std::string& out, std::string&) override {
        out = "{}";
        return true;
    }
    bool Screenshot(const std::string&, std::string&) override { return true; }
    void Quit() override { ++quits; }
};

// Points the process's standard input at a pipe for one test, and back afterwards.
class StdinPipe {
public:
    StdinPipe() {
        EXPECT_EQ(pipe(fds_), 0);
        saved_ = dup(STDIN_FILENO);
        dup2(fds_[0], STDIN_FILENO);
        close(fds_[0]);
    }
    ~StdinPipe() {
        CloseWriter();
        dup2(saved_, STDIN_FILENO);
        close(saved_);
    }
    void Write(const std::string& text) {
        if (fds_[1] < 0) return;
        EXPECT_EQ(write(fds_[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    void CloseWriter() {
        if (fds_[1] >= 0) close(fds_[1]);
        fds_[1] = -1;
    }

private:
    int fds_[2] = {-1, -1};
    int saved_ = -1;
};

TEST(ConsoleTest, CommandsThatTakeNoWordsRefuseExtraOnes) {
    FakeGame game;
    std::vector<std::string> answers;
    rg::Console console(game, [&](const std::string& line) { answers.push_back(line); });
    for (const char* line : {"quit extra", "save now", "state all"}) console.Enqueue(line);
    EXPECT_FALSE(console.WantsFrames());
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0], R"({"ok":false,"error":"usage: quit"})");
    EXPECT_EQ(answers[1], R"({"ok":false,"error":"usage: save"})");
    EXPECT_EQ(answers[2], R"({"ok":false,"error":"usage: state"})");
    EXPECT_EQ(game.quits, 0);

    console.Enqueue("quit");
    console.Enqueue("state");  // after quit: never run
    EXPECT_FALSE(console.WantsFrames());
    EXPECT_EQ(answers.back(), R"({"ok":true})");
    EXPECT_EQ(game.quits, 1);
    EXPECT_EQ(answers.size(), 4u);
}

// Lines keep arriving on standard input after `quit` and after the console is gone; the reader
// must neither touch the freed console nor keep the program from ending.
TEST(ConsoleTest, LinesAfterQuitNeverReachAFreedConsole) {
    StdinPipe input;
    FakeGame game;
    std::atomic<int> answers = 0;
    auto console = std::make_unique<rg::Console>(game, [&](const std::string&) { ++answers; });
    console->ReadStandardInput();
    input.Write("state\nquit\n");
    for (int i = 0; i < 400 && game.quits == 0; ++i) {
        console->WantsFrames();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(game.quits, 1);
    EXPECT_EQ(answers.load(), 2);

    const auto start = std::chrono::steady_clock::now();
    console.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2))
        << "the reader held up the end";
    for (int i = 0; i < 50; ++i) {
        input.Write("state\nstep 1\n");
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    input.CloseWriter();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(answers.load(), 2);
}

// The reader ends at the end of its input: the console then finishes once the queue is run.
TEST(ConsoleTest, TheEndOfStandardInputFinishesTheConsole) {
    StdinPipe input;
    FakeGame game;
    std::vector<std::string> answers;
    rg::Console console(game, [&](const std::string& line) { answers.push_back(line); });
    console.ReadStandardInput();
    input.Write("state\nstate");  // the last line has no newline
    input.CloseWriter();
    for (int i = 0; i < 400 && !console.Finished(); ++i) {
        console.WantsFrames();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(console.Finished());
    EXPECT_EQ(answers.size(), 2u);
}

// A line past the limit is answered with one short error and never kept, from a script as from
// standard input, and the console goes on with the next line; a line at the limit is read.
TEST(ConsoleTest, ALineLongerThanTheLimitIsRefusedAndTheNextLineRuns) {
    const std::size_t limit = rg::Console::kMaxLineBytes;
    const std::string atLimit = "state" + std::string(limit - 5, ' ');
    const std::string input = "state\n" + atLimit + "\n" + std::string(3 * limit, 'x') + "\n" +
                              std::string(limit + 1, ' ') + "\nstate\n" + std::string(limit + 1, 'y');
    const std::string script = (std::filesystem::temp_directory_path() /
                                ("rowguard-console-long-" + std::to_string(getpid()) + ".txt"))
                                   .string();
    std::ofstream(script, std::ios::binary) << input;

    for (const bool fromScript : {true, false}) {
        FakeGame game;
        std::vector<std::string> answers;
        rg::Console console(game, [&](const std::string& line) { answers.push_back(line); });
        if (fromScript) {
            ASSERT_TRUE(console.LoadScript(script));
            console.WantsFrames();
        } else {
            StdinPipe pipe;
            console.ReadStandardInput();
            std::thread writer([&] {
                pipe.Write(input);
                pipe.CloseWriter();
            });
            for (int i = 0; i < 2000 && !console.Finished(); ++i) {
                console.WantsFrames();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            writer.join();
        }
        const std::string tooLong =
            R"({"ok":false,"error":"the line is longer than 1048576 bytes (1 MiB), the most the console reads; it was skipped"})";
        const std::vector<std::string> expected = {R"({"ok":true,"state":{}})",
                                                   R"({"ok":true,"state":{}})",
                                                   tooLong,
                                                   tooLong,
                                                   R"({"ok":true,"state":{}})",
                                                   tooLong};
        EXPECT_EQ(answers, expected) << (fromScript ? "script" : "standard input");
    }
    std::filesystem::remove(script);
}

// The game's own screenshot fault says what went wrong once: here a folder stands where the
// picture would go.
TEST(ConsoleTest, AScreenshotThatCannotBeWrittenSaysSoOnce) {
    const std::filesystem::path save =
        std::filesystem::temp_directory_path() / ("rowguard-console-shot-" + std::to_string(getpid()));
    const std::string shot = (save / "shot.png").string();
    std::filesystem::create_directories(shot);
    const std::string command = "printf 'step 2\\nscreenshot " + shot + "\\nquit\\n' | " +
                                "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + ROWGUARD_GAME_BINARY +
                                " --console --save-dir " + save.string() + " 2>/dev/null";
    const std::string output = gametest::Output(command);
    std::filesystem::remove_all(save);
    std::string error;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("ok", true) == false) error = j.value("error", "");
    }
    ASSERT_NE(error.find("could not be written"), std::string::npos) << output;
    EXPECT_EQ(error.find("could not be written"), error.rfind("could not be written")) << error;
    EXPECT_NE(error.find(shot), std::string::npos) << error;
}

}  // namespace
