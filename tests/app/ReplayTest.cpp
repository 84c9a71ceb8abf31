// Recordings of a session: a seeded battle played with random inputs and power-up picks is
// recorded by the game binary and replayed by it, matching at every 60-frame check and at the
// end; a check changed in the file is found at its frame; a hand-edited file is refused by line.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/Replay.h"
#include "engine/base/TempFolder.h"
#include "tests/support/GameBinary.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

// The content of a line, re-signed after the line before it: a change the check cannot see.
std::string Resign(const std::string& previousLine, const std::string& content) {
    const std::string previousCheck =
        previousLine.empty() ? "" : previousLine.substr(previousLine.size() - 18, 16);
    return content.substr(0, content.size() - 1) + ",\"check\":\"" +
           rg::ReplayLineCheck(previousCheck, content) + "\"}";
}

// The game binary on the automation console, one command a line, one answer a line.
class Game {
public:
    explicit Game(const std::vector<std::string>& args) {
        int in[2], out[2];
        EXPECT_EQ(pipe(in), 0);
        EXPECT_EQ(pipe(out), 0);
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            std::freopen("/dev/null", "w", stderr);
            close(in[1]);
            close(out[0]);
            std::vector<char*> argv;
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        to_ = fdopen(in[1], "w");
        from_ = fdopen(out[0], "r");
    }
    ~Game() {
        if (to_) std::fclose(to_);
        if (from_) std::fclose(from_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }

    nlohmann::json Ask(const std::string& line) {
        std::fputs((line + "\n").c_str(), to_);
        std::fflush(to_);
        std::string answer;
        for (int c; (c = std::fgetc(from_)) != EOF && c != '\n';) answer.push_back(static_cast<char>(c));
        nlohmann::json j = nlohmann::json::parse(answer, nullptr, false);
        if (j.is_discarded()) ADD_FAILURE() << "no answer to '" << line << "': " << answer;
        return j;
    }
    int Finish() {
        std::fclose(to_);
        to_ = nullptr;
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    std::FILE* to_ = nullptr;
    std::FILE* from_ = nullptr;
};

// Runs the binary to its end; its exit code, and what it printed on both streams.
int RunGame(const std::string& args, std::string& output) {
    int code = -1;
    output = gametest::Output(std::string(ROWGUARD_GAME_BINARY) + " " + args + " 2>&1", &code);
    return code;
}

class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = engine::TempFolder("replay-test");
        ASSERT_TRUE(folder.ok()) << folder.error();
        dir = folder.path();
        fs::create_directories(dir / "save" / "SaveData");
        // Past the guides, so the battle starts at once and takes every input.
        WriteText(dir / "save" / "SaveDatadata.json",
                  R"({"isMenuUIGuideFinished":true,"isStageHandleInputGuideFinished":true})");
    }
    void TearDown() override { folder.Remove(); }

    // Records a battle of seed 20 played with random presses, experience and power-up picks.
    std::string RecordBattle(long long& frames) {
        const std::string file = (dir / "battle.replay").string();
        Game game({ROWGUARD_GAME_BINARY, "--headless", "--console", "--seed", "20", "--save-dir",
                   (dir / "save").string(), "--record", file});
        EXPECT_TRUE(game.Ask("until Battle 600")["ok"].get<bool>());
        std::mt19937 rng(5);
        const char* presses[] = {"left", "right", "rotate", "drop"};
        int picks = 0;
        for (int turn = 0; turn < 160; ++turn) {
            const nlohmann::json state = game.Ask("state")["state"];
            const std::string now = state.value("gameState", "");
            if (now == "Success" || now == "Fail") break;
            if (now == "PowerUp" && state.contains("offer")) {
                const nlohmann::json& cards = state["offer"]["cards"];
                if (!cards.empty()) {
                    const std::string slot = cards[rng() % cards.size()]["slot"];
                    if (game.Ask("tap " + slot)["ok"].get<bool>()) ++picks;
                }
            } else if (rng() % 6 == 0) {
                game.Ask("exp 250");
            } else {
                game.Ask(std::string("press ") + presses[rng() % 4]);
            }
            game.Ask("step " + std::to_string(1 + rng() % 20));
        }
        frames = game.Ask("state")["state"]["frame"].get<long long>();
        game.Ask("quit");
        EXPECT_EQ(game.Finish(), 0);
        EXPECT_GE(picks, 1) << "the battle offered no power-up to pick";
        return file;
    }

    engine::TempFolder folder;
    fs::path dir;
};

TEST_F(ReplayTest, ARecordedBattleReplaysCheckForCheckAndEndsAsRecorded) {
    long long frames = 0;
    const std::string file = RecordBattle(frames);
    const std::vector<std::string> lines = Lines(ReadText(file));
    int checks = 0;
    for (const std::string& l : lines) checks += l.find("\"hash\":") != std::string::npos;
    EXPECT_EQ(checks, frames / 60);
    ASSERT_GT(checks, 10);

    // The save the recording started from was kept, and played again on a copy of its own.
    const std::string before = ReadText(dir / "save" / "SaveDatadata.json");
    std::string output;
    ASSERT_EQ(RunGame("--headless --replay " + file, output), 0) << output;
    EXPECT_NE(output.find(std::to_string(checks) + " checks and the end match the recording"),
              std::string::npos)
        << output;
    EXPECT_EQ(ReadText(dir / "save" / "SaveDatadata.json"), before);

    // A check that says otherwise, signed as the game would: found at its frame.
    std::vector<std::string> changed = lines;
    std::size_t at = 0;
    for (std::size_t i = 0; i < changed.size() && !at; ++i)
        if (i > 5 && changed[i].find("\"hash\":") != std::string::npos) at = i;
    ASSERT_GT(at, 0u);
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(changed[at]);
    j.erase("check");
    j["hash"] = "0000000000000000";
    changed[at] = Resign(changed[at - 1], j.dump());
    for (std::size_t i = at + 1; i < changed.size(); ++i) {
        nlohmann::ordered_json k = nlohmann::ordered_json::parse(changed[i]);
        k.erase("check");
        changed[i] = Resign(changed[i - 1], k.dump());
    }
    WriteText(dir / "diverged.replay", Join(changed));
    EXPECT_EQ(RunGame("--headless --replay " + (dir / "diverged.replay").string(), output), 3) << output;
    EXPECT_NE(output.find("line " + std::to_string(at + 1) + ", frame " +
                          std::to_string(j["f"].get<long long>()) + ": the game state differs"),
              std::string::npos)
        << output;
}

// The texts' language changes what the game lays out, so a recording keeps it: one made in
// English plays back in English without being told.
TEST_F(ReplayTest, ARecordingKeepsTheLanguageItWasPlayedIn) {
    const std::string file = (dir / "english.replay").string();
    {
        Game game({ROWGUARD_GAME_BINARY, "--headless", "--console", "--seed", "20", "--save-dir",
                   (dir / "save").string(), "--record", file, "--lang", "en"});
        EXPECT_TRUE(game.Ask("until Battle 600")["ok"].get<bool>());
        for (const char* press : {"left", "rotate", "drop", "right", "drop"}) {
            game.Ask(std::string("press ") + press);
            game.Ask("step 60");
        }
        game.Ask("exp 250");
        game.Ask("step 120");
        game.Ask("quit");
        EXPECT_EQ(game.Finish(), 0);
    }
    EXPECT_NE(Lines(ReadText(file)).at(0).find("\"language\":\"en\""), std::string::npos);
    std::string output;
    EXPECT_EQ(RunGame("--headless --replay " + file, output), 0) << output;
    EXPECT_NE(RunGame("--headless --replay " + file + " --lang zh", output), 0)
        << "--lang is the recording's";
}

// The reader on its own: a recording written by the writer, then damaged as a hand might.
TEST(ReplayFileTest, AHandEditedRecordingIsRefusedByLine) {
    const fs::path file = fs::temp_directory_path() / ("rowguard-replay-file-" + std::to_string(getpid()));
    {
        rg::ReplayStart start;
        start.seed = 18446744073709551615ULL;
        start.files["SaveDatadata.json"] = std::string("{\"a\":1}\xff", 8);  // not UTF-8: kept as bytes
        start.folders = {"SaveData"};
        std::string error;
        auto writer = rg::ReplayWriter::Open(file.string(), start, error);
        ASSERT_TRUE(writer) << error;
        engine::Input::Raw down;
        down.kind = engine::Input::RawKind::Down;
        down.screen = {100.25f, 7.5f};
        down.isMouse = true;
        writer->Write(rg::ReplayEvent::Fed(down));
        writer->Write(rg::ReplayEvent::Command(rg::ReplayEvent::Kind::Tap, "startGameBtn", true));
        writer->Write(rg::ReplayEvent::StateCheck("0123456789abcdef"));
        writer->Finish({60, "aaaaaaaaaaaaaaaa", "bbbbbbbbbbbbbbbb"});
    }
    const std::vector<std::string> lines = Lines(ReadText(file));
    fs::remove(file);
    ASSERT_EQ(lines.size(), 5u);

    rg::Replay replay;
    std::string error;
    ASSERT_TRUE(rg::ParseReplay(Join(lines), "r", replay, error)) << error;
    EXPECT_EQ(replay.start.seed, 18446744073709551615ULL);
    EXPECT_EQ(replay.start.files["SaveDatadata.json"], std::string("{\"a\":1}\xff", 8));
    ASSERT_EQ(replay.events.size(), 3u);
    EXPECT_FLOAT_EQ(replay.events[0].raw.screen.x, 100.25f);
    EXPECT_TRUE(replay.events[0].raw.isMouse);
    EXPECT_EQ(replay.events[1].text, "startGameBtn");
    ASSERT_TRUE(replay.end);
    EXPECT_EQ(replay.end->frame, 60);

    // A recording cut short while a line was written replays what it has.
    const std::string cut = Join(lines).substr(0, Join(lines).size() - 10);
    ASSERT_TRUE(rg::ParseReplay(cut, "r", replay, error)) << error;
    EXPECT_FALSE(replay.end);
    EXPECT_EQ(replay.events.size(), 3u);

    auto edited = [&](std::size_t index, const std::string& from, const std::string& to) {
        std::vector<std::string> copy = lines;
        copy[index].replace(copy[index].find(from), from.size(), to);
        return Join(copy);
    };
    auto without = [&](std::size_t index) {
        std::vector<std::string> copy = lines;
        copy.erase(copy.begin() + static_cast<long>(index));
        return Join(copy);
    };
    const struct Case {
        const char* name;
        std::string text;
        std::string error;
    } cases[] = {
        {"a changed tap", edited(2, "startGameBtn", "nextBtn"), "r: line 3: the line was changed"},
        {"a changed seed", edited(0, "18446744073709551615", "1"), "r: line 1: the line was changed"},
        {"a line taken out", without(1),
         "r: line 2: the line was changed after it was recorded, or a line before it"},
        {"a line without its check", edited(3, ",\"check\":\"", ",\"chek\":\""),
         "r: line 4: the line has no check"},
        {"a line after the end", Join(lines) + lines[1] + "\n",
         "r: line 6: the recording goes on after its end line"},
        {"an unknown input", Join({lines[0], Resign(lines[0], R"({"f":3,"jump":true})")}),
         "r: line 2: the line is no input this game knows"},
        {"an unknown action",
         Join({lines[0], Resign(lines[0], R"({"f":3,"action":"Fly","pressed":true,"source":"Keyboard"})")}),
         "r: line 2: the action \"Fly\" is not known"},
        {"a frame going back",
         Join({lines[0], Resign(lines[0], R"({"f":9,"app":"hidden"})"),
               Resign(Resign(lines[0], R"({"f":9,"app":"hidden"})"), R"({"f":8,"app":"shown"})")}),
         "r: line 3: the frame goes back in time"},
        {"a file outside the save folder",
         Join({Resign(
             "", R"({"replay":1,"seed":1,"platform":"WX","autoplay":false,"data":"","clock":0,"date":"",)"
                 R"("screen":[720,1280],"files":{"../x":""},"folders":[]})")}),
         "r: line 1: the file \"../x\" lies outside the save folder"},
        {"no recording at all", "", "r: the file is empty"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(rg::ParseReplay(c.text, "r", replay, error)) << c.name;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.name << ": " << error;
    }
}

}  // namespace
