// Recordings of a session: a seeded battle played with random inputs and power-up picks is
// recorded by the game binary and replayed by it, matching at every 60-frame check and at the
// end; a check changed in the file is found at its frame; a hand-edited file is refused by line.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Replay.h"
#include "engine/base/TempFolder.h"
#include "tests/support/GameBinary.h"

namespace {

namespace fs = std::filesystem;

// Reads bytes as they are, with no line-end translation, so that texts can be compared exactly. A
// missing file gives an empty string, which callers notice through their checks on the lines.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed when the
// statement ends, and a game started next reads the full text.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Splits at newlines and drops them; a last line with no newline still counts, so "a\nb" and
// "a\nb\n" both give two lines. An empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The reverse of Lines for a text that ends in a newline: the last line gets its newline too.
std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

// The content of a line, re-signed after the line before it: a change the check cannot see.
std::string Resign(const std::string& previousLine, const std::string& content) {
    // A signed line ends in 16 check characters and the two characters "}, so the check starts 18
    // from the end. The first line has nothing before it and is signed after an empty check.
    const std::string previousCheck =
        previousLine.empty() ? "" : previousLine.substr(previousLine.size() - 18, 16);
    // The check is computed over the content with its closing brace, then put in before that
    // brace: {"f":3} becomes {"f":3,"check":"..."}. Content undoes this by cutting 28 characters,
    // the 10 of ,"check":" plus the 16 of the check plus the closing 2, and putting the brace
    // back.
    return content.substr(0, content.size() - 1) + ",\"check\":\"" +
           rg::ReplayLineCheck(previousCheck, content) + "\"}";
}

// A line without its check: what the check was made of.
std::string Content(const std::string& line) { return line.substr(0, line.size() - 28) + "}"; }

// `lines` with line `from` and every line after it signed again, as the game would have.
std::vector<std::string> ResignedFrom(std::vector<std::string> lines, std::size_t from) {
    // The order matters: line i is signed after the new check of line i - 1, so a change at `from`
    // carries through to the last line. Going backwards would sign against checks that are about
    // to change.
    for (std::size_t i = from; i < lines.size(); ++i)
        lines[i] = Resign(i ? lines[i - 1] : "", Content(lines[i]));
    return lines;
}

// A process id that no process has now: a child's that has ended.
pid_t DeadPid() {
    // The wait is what frees the id. An ended child that nobody has waited for stays in the
    // process table and would still look alive to a test for its process.
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// The replay scratch folders in `folder`.
std::vector<std::string> ScratchFolders(const fs::path& folder) {
    // A folder that cannot be opened gives an empty list through the error code instead of an
    // exception. The names come in directory order, which is unspecified, so a caller that expects
    // several must sort them.
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().filename().string().rfind("rowguard-replay-", 0) == 0)
            names.push_back(entry.path().filename().string());
    return names;
}

// The game binary on the automation console, one command a line, one answer a line.
class Game {
public:
    // Starts args[0] as a child with one pipe to its input and one from its output. args[0] must
    // be a path, since execv does not search PATH.
    explicit Game(const std::vector<std::string>& args) {
        int in[2], out[2];
        EXPECT_EQ(pipe(in), 0);
        EXPECT_EQ(pipe(out), 0);
        pid_ = fork();
        if (pid_ == 0) {
            // From here to the exec is the child: the pipe ends become its standard input and
            // output, and its error stream is dropped so that messages do not clutter the test's
            // output.
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            if (!std::freopen("/dev/null", "w", stderr)) _exit(126);
            // The child must let go of the parent's ends. If it kept the write end of its own
            // input, closing `to_` in the parent would not bring it an end of file.
            close(in[1]);
            close(out[0]);
            // execv wants a null-terminated array of mutable pointers. They point into `args`,
            // which lives until the exec replaces the process.
            std::vector<char*> argv;
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached when the exec failed. _exit leaves without running the test program's exit
            // handlers or flushing the stdio buffers copied by the fork, which would print pending
            // output twice.
            _exit(127);
        }
        // The parent drops the child's ends. With out[1] still open here, reading from a game that
        // has died would block for ever instead of reaching the end of file.
        close(in[0]);
        close(out[1]);
        to_ = fdopen(in[1], "w");
        from_ = fdopen(out[0], "r");
    }
    // Both pipes are closed before the wait, because a game blocked on reading a command or
    // writing an answer would otherwise keep the wait from returning. After Finish, `to_` is null
    // and `pid_` is -1, so neither is handled twice.
    ~Game() {
        if (to_) std::fclose(to_);
        if (from_) std::fclose(from_);
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }

    // Works in lock step: one line out, one line back. An answer has to be read before the next
    // command, or later answers would be taken for the wrong question.
    nlohmann::json Ask(const std::string& line) {
        std::fputs((line + "\n").c_str(), to_);
        // A stream on a pipe is buffered in blocks. Without the flush the command would stay in
        // this process while both sides wait for each other.
        std::fflush(to_);
        std::string answer;
        // `c` is an int so that EOF stays distinct from the byte 0xFF. A game that has ended gives
        // an empty or partial answer, which then fails to parse.
        for (int c; (c = std::fgetc(from_)) != EOF && c != '\n';) answer.push_back(static_cast<char>(c));
        // Parsing without exceptions turns a bad answer into a discarded value, so the failure
        // below can name the command that caused it.
        nlohmann::json j = nlohmann::json::parse(answer, nullptr, false);
        if (j.is_discarded()) ADD_FAILURE() << "no answer to '" << line << "': " << answer;
        return j;
    }
    // Ends the input and waits for the game; gives its exit code, or -1 when a signal ended it.
    // Ask must not be called afterwards, since `to_` is null by then.
    int Finish() {
        std::fclose(to_);
        to_ = nullptr;
        int status = 0;
        waitpid(pid_, &status, 0);
        // Marks the child as waited for, so the destructor does not wait on an id that may by now
        // belong to another process.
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

// Gives each test a temporary folder of its own with a save folder in it, and the two ways to make
// a recording there: RecordShort runs a fixed script, RecordBattle talks to the game turn by turn.
class ReplayTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body, so no test runs without its folder.
    void SetUp() override {
        folder = engine::TempFolder("replay-test");
        ASSERT_TRUE(folder.ok()) << folder.error();
        dir = folder.path();
        // SaveDatadata.json, written next, lies beside the SaveData folder and not inside it.
        fs::create_directories(dir / "save" / "SaveData");
        // Past the guides, so the battle starts at once and takes every input.
        WriteText(dir / "save" / "SaveDatadata.json",
                  R"({"isMenuUIGuideFinished":true,"isStageHandleInputGuideFinished":true})");
    }
    void TearDown() override { folder.Remove(); }

    // Records a short battle (a few presses) run from the folder `dir` with `args` into `name`;
    // its lines.
    std::vector<std::string> RecordShort(const std::string& name, const std::string& args = "") {
        // The game runs with `dir` as its working folder, so the script, the save folder, the
        // recording and any path in `args` are relative to it. That is how "--data mydata" finds
        // its folder.
        WriteText(dir / "short.txt", "until Battle 600\npress left\nstep 30\npress drop\nstep 90\nquit\n");
        std::string output;
        const std::string command = "cd " + dir.string() + " && " + ROWGUARD_GAME_BINARY +
                                    " --headless --seed 20 --save-dir save --script short.txt --record " +
                                    name + " " + args + " 2>&1";
        int code = -1;
        // Failure to run is reported with the game's output, but the function goes on: a recording
        // that is missing gives no lines, so callers check for that before they index.
        output = gametest::Output(command, &code);
        EXPECT_EQ(code, 0) << output;
        return Lines(ReadText(dir / name));
    }

    // Records a battle of seed 20 played with random presses, experience and power-up picks.
    std::string RecordBattle(long long& frames) {
        // `frames` returns the frame the battle had reached before the quit, for the caller to
        // hold against the number of checks in the file.
        std::string file = (dir / "battle.replay").string();
        Game game({ROWGUARD_GAME_BINARY, "--headless", "--console", "--seed", "20", "--save-dir",
                   (dir / "save").string(), "--record", file});
        EXPECT_TRUE(game.Ask("until Battle 600")["ok"].get<bool>());
        // A fixed seed and plain remainders, not a standard distribution, give the same inputs
        // with any standard library: the output of mt19937 is specified, that of the distributions
        // is not.
        std::mt19937 rng(5);
        const char* presses[] = {"left", "right", "rotate", "drop"};
        int picks = 0;
        // At most 160 turns of 1 to 20 frames, so no more than 3200 frames after the battle
        // begins. A won or lost battle ends the loop sooner.
        for (int turn = 0; turn < 160; ++turn) {
            const nlohmann::json state = game.Ask("state")["state"];
            const std::string now = state.value("gameState", "");
            if (now == "Success" || now == "Fail") break;
            // While cards are on offer the turn goes to picking one by its slot name. A tap the
            // game does not accept is not counted in `picks`.
            if (now == "PowerUp" && state.contains("offer")) {
                const nlohmann::json& cards = state["offer"]["cards"];
                if (!cards.empty()) {
                    const std::string slot = cards[rng() % cards.size()]["slot"];
                    if (game.Ask("tap " + slot)["ok"].get<bool>()) ++picks;
                }
            } else if (rng() % 6 == 0) {
                // About one turn in six grants experience in place of a key press.
                game.Ask("exp 250");
            } else {
                game.Ask(std::string("press ") + presses[rng() % 4]);
            }
            game.Ask("step " + std::to_string(1 + rng() % 20));
        }
        // Asked before the quit, since there is no one to ask afterwards. No frame is stepped in
        // between.
        frames = game.Ask("state")["state"]["frame"].get<long long>();
        game.Ask("quit");
        EXPECT_EQ(game.Finish(), 0);
        // Guards the test itself: a recording without a pick would replay well and yet leave
        // power-up choices untested.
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
    // Both conditions are needed. The header also holds a "hash": for its data, but it does not
    // begin with {"f":, and an input line begins that way but has no hash.
    for (const std::string& l : lines)
        checks += l.rfind("{\"f\":", 0) == 0 && l.find("\"hash\":") != std::string::npos;
    // Whole division: a battle that stopped at frame 1250 must hold 20 checks, the last of them at
    // frame 1200.
    EXPECT_EQ(checks, frames / 60);
    ASSERT_GT(checks, 10);

    // The save the recording started from was kept, and played again on a copy of its own.
    const std::string before = ReadText(dir / "save" / "SaveDatadata.json");
    std::string output;
    // Exit code 0 stands for a replay that matched. The message is looked for as well, so that a
    // replay which skipped checks would not pass.
    ASSERT_EQ(RunGame("--headless --replay " + file, output), 0) << output;
    EXPECT_NE(output.find(std::to_string(checks) + " checks and the end match the recording"),
              std::string::npos)
        << output;
    // The replay must have played on a copy: the save in the folder keeps its bytes.
    EXPECT_EQ(ReadText(dir / "save" / "SaveDatadata.json"), before);

    // A check that says otherwise, signed as the game would: found at its frame.
    std::vector<std::string> changed = lines;
    // Zero means "not found", which works because index 0 is the header. Starting after index 5
    // leaves untouched lines in front of the changed one.
    std::size_t at = 0;
    for (std::size_t i = 0; i < changed.size() && !at; ++i)
        if (i > 5 && changed[i].find("\"hash\":") != std::string::npos) at = i;
    ASSERT_GT(at, 0u);
    // The ordered type keeps the keys in the order they were written; the plain json type would
    // sort them when dumped. The old check goes, because Resign adds a new one.
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(changed[at]);
    j.erase("check");
    j["hash"] = "0000000000000000";
    changed[at] = Resign(changed[at - 1], j.dump());
    // Each check depends on the one before, so everything after the change is signed again.
    // Otherwise the reader would refuse the file at the next line and the battle would not be
    // played.
    for (std::size_t i = at + 1; i < changed.size(); ++i) {
        nlohmann::ordered_json k = nlohmann::ordered_json::parse(changed[i]);
        k.erase("check");
        changed[i] = Resign(changed[i - 1], k.dump());
    }
    WriteText(dir / "diverged.replay", Join(changed));
    // Exit code 3 is a replay that ran and went another way, as against 2 for a file refused
    // before it runs.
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
        // Five presses with 60 frames after each, so the recording has state checks spread through
        // it in which a different layout could show.
        for (const char* press : {"left", "rotate", "drop", "right", "drop"}) {
            game.Ask(std::string("press ") + press);
            game.Ask("step 60");
        }
        game.Ask("exp 250");
        game.Ask("step 120");
        game.Ask("quit");
        EXPECT_EQ(game.Finish(), 0);
    }
    // at(0) throws on an empty recording, where an index would be undefined behaviour.
    EXPECT_NE(Lines(ReadText(file)).at(0).find("\"language\":\"en\""), std::string::npos);
    std::string output;
    EXPECT_EQ(RunGame("--headless --replay " + file, output), 0) << output;
    // Asking for a language together with a replay is refused instead of overriding the recorded
    // one.
    EXPECT_NE(RunGame("--headless --replay " + file + " --lang zh", output), 0)
        << "--lang is the recording's";
}

// A recorded session runs on the player's own time (stamina and the save's time stamp follow
// the wall clock, however fast the frames go) and writes each new second down, so the replay
// reads the same time at the same frames and its save matches the recording's to the byte.
TEST_F(ReplayTest, ARecordingRunsOnRealTimeAndPlaysThatTimeBack) {
    const std::string file = (dir / "timed.replay").string();
    {
        Game game({ROWGUARD_GAME_BINARY, "--headless", "--console", "--seed", "20", "--save-dir",
                   (dir / "save").string(), "--record", file});
        // Frames are stepped before the pause as well, so the pause falls inside the recorded
        // session and not before its first frame.
        game.Ask("step 10");
        std::this_thread::sleep_for(std::chrono::milliseconds(2100));
        EXPECT_TRUE(game.Ask("until Battle 600")["ok"].get<bool>());
        // The two pauses add up to 3.2 seconds. A start at 100.05 is noted as 100 and ends past
        // 103.25, and a start at 100.95 ends past 104.15, so the whole seconds differ by at least
        // 3 wherever in a second the run began.
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        game.Ask("press drop");
        game.Ask("step 30");
        game.Ask("quit");
        EXPECT_EQ(game.Finish(), 0);
    }
    const std::vector<std::string> lines = Lines(ReadText(file));
    const nlohmann::json first = nlohmann::json::parse(lines.at(0));
    long long latest = first["clock"].get<long long>();
    int times = 0;
    // Starts after the header, whose "clock" is the first time to beat. Each time line must be
    // later than the last, so neither a repeated second nor a step back passes.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const nlohmann::json j = nlohmann::json::parse(lines[i]);
        if (!j.contains("time")) continue;
        ++times;
        EXPECT_GT(j["time"][0].get<long long>(), latest) << lines[i];
        latest = j["time"][0].get<long long>();
    }
    EXPECT_GE(latest - first["clock"].get<long long>(), 3) << "the recording slept three seconds";
    // One line is enough to ask for: a pause can jump several seconds at once and be written down
    // as a single new time.
    EXPECT_GE(times, 1);
    std::string output;
    EXPECT_EQ(RunGame("--headless --replay " + file, output), 0) << output;
}

// The reader on its own: a recording written by the writer, then damaged as a hand might.
TEST(ReplayFileTest, AHandEditedRecordingIsRefusedByLine) {
    // The process id in the name keeps test programs running side by side from writing the same
    // file.
    const fs::path file = fs::temp_directory_path() / ("rowguard-replay-file-" + std::to_string(getpid()));
    {
        // The block ends the writer's life before the file is read back. The seed is 2^64 - 1, the
        // largest 64-bit value, which would be rounded if it passed through a double.
        rg::ReplayStart start;
        start.seed = 18446744073709551615ULL;
        // The length is given because the text is raw bytes: seven of JSON and the byte 0xFF,
        // which cannot stand as it is in a JSON string.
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
    // The header, three events and the end line. The cases below rely on these positions.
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
    // Cutting 10 characters takes the last newline and 9 characters of the end line, so the three
    // events stay whole. `replay` still held an end from the parse before, so this also shows that
    // parsing clears it.
    ASSERT_TRUE(rg::ParseReplay(cut, "r", replay, error)) << error;
    EXPECT_FALSE(replay.end);
    EXPECT_EQ(replay.events.size(), 3u);

    // Changes the text but keeps the old check, so the reader has to notice it. `from` must occur
    // in the line: replace throws when find gives npos.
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
    // The edited files fail on their checks. The ones built with Resign are properly signed, so
    // they get past that and reach the rule about content that each is meant to break.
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
             "",
             R"({"replay":2,"version":"0.1","seed":1,"platform":"WX","autoplay":false,"data":{"hash":""},)"
             R"("clock":0,"date":"","screen":[720,1280],"files":{"../x":""},"folders":[]})")}),
         "r: line 1: the file \"../x\" lies outside the save folder"},
        {"no recording at all", "", "r: the file is empty"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(rg::ParseReplay(c.text, "r", replay, error)) << c.name;
        // The expected text is compared as a prefix, so a message may say more after it.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.name << ": " << error;
    }
}

// A recording on data of its own carries that data, so it plays back after the folder is gone
// and from anywhere; one on a copy of the built-in data carries only the hash. A recording from
// another version or on other built-in data, and lines no recording can hold, are refused up
// front (exit 2) before a frame runs.
TEST_F(ReplayTest, ARecordingCarriesItsOwnDataAndIsRefusedOnAnotherGame) {
    fs::copy(fs::path(ROWGUARD_SOURCE_DIR) / "data", dir / "mydata");
    fs::copy(fs::path(ROWGUARD_SOURCE_DIR) / "data", dir / "samedata");
    // The same cards and a blank line more: other bytes, so other data.
    WriteText(dir / "mydata" / "army_cards.json", ReadText(dir / "mydata" / "army_cards.json") + "\n");
    // All three are made from the same seed and script and differ in where the data comes from.
    // The folder is given by a relative path, which the replay below could not resolve from
    // elsewhere.
    const std::vector<std::string> own = RecordShort("own.replay", "--data mydata");
    const std::vector<std::string> same = RecordShort("same.replay", "--data samedata");
    const std::vector<std::string> builtIn = RecordShort("builtin.replay");
    ASSERT_FALSE(own.empty());
    ASSERT_FALSE(same.empty());
    ASSERT_FALSE(builtIn.empty());
    EXPECT_NE(own[0].find("\"army_cards.json\":"), std::string::npos);
    EXPECT_EQ(same[0].find("\"army_cards.json\":"), std::string::npos) << "the built-in data is never copied";
    // Equal bytes give an equal "data" entry, whether they were read from a folder or built in.
    EXPECT_EQ(nlohmann::json::parse(same[0])["data"], nlohmann::json::parse(builtIn[0])["data"]);
    // With the folder gone, the replay has just the data inside the recording to go by.
    fs::remove_all(dir / "mydata");

    std::string output;
    const fs::path elsewhere = dir / "elsewhere";
    fs::create_directories(elsewhere);
    int code = -1;
    output = gametest::Output("cd " + elsewhere.string() + " && " + ROWGUARD_GAME_BINARY +
                                  " --headless --replay ../own.replay 2>&1",
                              &code);
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("the end match the recording"), std::string::npos) << output;

    // Kept in written order and without its check, ready to be changed in one field and signed
    // again.
    nlohmann::ordered_json header = nlohmann::ordered_json::parse(builtIn[0]);
    header.erase("check");
    // The header's check feeds the chain, so every later line is signed again too. The file is
    // then intact as far as checks go, and the refusal must come from the changed field.
    auto withHeader = [&](const std::string& key, const nlohmann::ordered_json& value) {
        nlohmann::ordered_json changed = header;
        changed[key] = value;
        std::vector<std::string> lines = builtIn;
        lines[0] = Resign("", changed.dump());
        return Join(ResignedFrom(lines, 1));
    };
    // Put in right after the header and signed after it; the lines behind it are signed when the
    // case is built. A million open brackets must give an error message, not exhaust the stack.
    std::vector<std::string> deep = builtIn;
    deep.insert(deep.begin() + 1, Resign(builtIn[0], "{\"f\":0,\"tap\":" + std::string(1'000'000, '[') +
                                                         std::string(1'000'000, ']') + ",\"ok\":true}"));
    std::vector<std::string> longEnd = builtIn;
    longEnd.back() = R"({"f":1099511627776,"end":{"state":"0","save":"0"}})";
    // The new end line is signed after the line before it, so its frame of 2^40 is what gets it
    // refused.
    longEnd.back() = Resign(longEnd[longEnd.size() - 2], longEnd.back());
    const struct Case {
        const char* name;
        std::string text;
        std::string says;
    } refused[] = {
        {"another version", withHeader("version", "0.0.1"), "made by version 0.0.1 of the game"},
        {"other built-in data", withHeader("data", {{"hash", "0123456789abcdef"}}), "other data"},
        {"nesting a million deep", Join(ResignedFrom(deep, 2)), "line 2: the line is nested deeper than 64"},
        {"an end 75 days on", Join(longEnd), "beyond what a recording can hold"},
    };
    for (const Case& c : refused) {
        WriteText(dir / "refused.replay", c.text);
        EXPECT_EQ(RunGame("--headless --replay " + (dir / "refused.replay").string(), output), 2) << c.name;
        EXPECT_NE(output.find(c.says), std::string::npos) << c.name << ": " << output;
    }
}

// A replay stopped by any signal that ends a run takes its scratch copy of the save away, and
// one that starts clears the folders of replays that were killed outright.
TEST_F(ReplayTest, AStoppedReplayLeavesNoScratchFolderBehind) {
    std::vector<std::string> lines = RecordShort("long.replay");
    ASSERT_GT(lines.size(), 2u);
    // An end at frame 50,000,000 lies within the 100,000,000 a recording may hold, so the file is
    // accepted, and it is far enough off for the replay to be still running when the signal comes.
    lines.back() = Resign(lines[lines.size() - 2], R"({"f":50000000,"end":{"state":"0","save":"0"}})");
    WriteText(dir / "long.replay", Join(lines));
    const fs::path tmp = dir / "tmp";
    fs::create_directories(tmp);
    // One folder belongs to a process that has ended and must go; the one below carries the id of
    // this test, which is running, and must stay.
    const std::string killed = "rowguard-replay-" + std::to_string(DeadPid()) + "-AbCdEf";
    fs::create_directories(tmp / killed / "save");
    WriteText(tmp / killed / "save" / "SaveDatadata.json", "{}");
    const std::string live = "rowguard-replay-" + std::to_string(getpid()) + "-AbCdEf";
    fs::create_directories(tmp / live);

    for (int signal : {SIGHUP, SIGINT, SIGTERM}) {
        const pid_t child = fork();
        if (child == 0) {
            // Set in the child after the fork, so the game puts its scratch folder in `tmp` while
            // the test's own environment stays as it was.
            setenv("TMPDIR", tmp.c_str(), 1);
            if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr))
                _exit(126);
            const std::string file = (dir / "long.replay").string();
            execl(ROWGUARD_GAME_BINARY, ROWGUARD_GAME_BINARY, "--headless", "--replay", file.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        // The exec keeps the process id, so the folder name can be foretold. The dash at the end
        // keeps id 12 from matching a folder of id 123.
        const std::string mine = "rowguard-replay-" + std::to_string(child) + "-";
        bool started = false;
        // Polls for up to 20 seconds, 2000 times 10 milliseconds. A signal sent before the folder
        // exists would test nothing.
        for (int i = 0; i < 2000 && !started; ++i) {
            for (const std::string& name : ScratchFolders(tmp)) started |= name.rfind(mine, 0) == 0;
            if (!started) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(started) << "signal " << signal;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // well into its frames
        kill(child, signal);
        int status = 0;
        waitpid(child, &status, 0);
        // The game must catch the signal and exit with 1. Had the signal itself killed it,
        // WIFEXITED would be false.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "signal " << signal << ": " << status;
        // The whole list is compared, so this covers the replay's own folder, the dead one cleared
        // at the start and the live one that stays.
        EXPECT_EQ(ScratchFolders(tmp), std::vector<std::string>{live}) << "signal " << signal;
    }
}

// The reader's bounds: nesting and frames past what a recording can hold are refused by line,
// while wide lines and CRLF line ends read as any other.
TEST(ReplayFileTest, LinesPastTheReadersBoundsAreRefusedAndCrlfFilesRead) {
    // The version and hash are made up: parsing does not hold them against the running game, which
    // is the work of ReplayFitsGame.
    rg::ReplayStart start;
    start.version = "1";
    start.dataHash = "0";
    const fs::path file = fs::temp_directory_path() / ("rowguard-replay-bounds-" + std::to_string(getpid()));
    {
        std::string error;
        auto writer = rg::ReplayWriter::Open(file.string(), start, error);
        ASSERT_TRUE(writer) << error;
        writer->Write(rg::ReplayEvent::Command(rg::ReplayEvent::Kind::Press, "left", true));
        writer->Finish({60, "a", "b"});
    }
    const std::vector<std::string> lines = Lines(ReadText(file));
    fs::remove(file);
    ASSERT_EQ(lines.size(), 3u);
    // A header and one signed event with no end line, so the content given is the one thing that
    // can be refused.
    auto withEvent = [&](const std::string& content) { return Join({lines[0], Resign(lines[0], content)}); };
    // 200,000 keys the game does not know beside a valid tap: size alone and extra keys are no
    // reason to refuse a line, depth is.
    std::string wide = R"({"f":3)";
    for (int i = 0; i < 200'000; ++i) wide += ",\"k" + std::to_string(i) + "\":" + std::to_string(i);
    wide += R"(,"tap":"startGameBtn","ok":true})";
    std::string crlf;
    // The carriage return comes after the signed text, so the reader has to drop it before it
    // looks for the check at the end of the line.
    for (const std::string& l : lines) crlf += l + "\r\n";

    rg::Replay replay;
    std::string error;
    const struct Accepted {
        const char* name;
        std::string text;
        long long lastFrame;
    } accepted[] = {
        {"CRLF line ends", crlf, 60},
        {"a line of 200000 keys", withEvent(wide), 3},
        {"the last frame a recording holds", withEvent(R"({"f":100000000,"app":"hidden"})"), 100'000'000},
    };
    for (const Accepted& c : accepted) {
        ASSERT_TRUE(rg::ParseReplay(c.text, "r", replay, error)) << c.name << ": " << error;
        ASSERT_FALSE(replay.events.empty()) << c.name;
        // Files with an end line are judged by its frame, the others by their last event. Frame
        // 100,000,000 is still accepted here, and 100,000,001 is refused below.
        EXPECT_EQ(replay.end ? replay.end->frame : replay.events.back().frame, c.lastFrame) << c.name;
    }

    // The frame 2^64 does not fit a 64-bit integer, and the JSON library reads such a number as
    // floating point, which is why it is refused as not whole and not as too large.
    const struct Refused {
        const char* name;
        std::string text;
        std::string error;
    } refused[] = {
        {"100000 arrays deep",
         withEvent(R"({"f":3,"tap":)" + std::string(100'000, '[') + std::string(100'000, ']') +
                   R"(,"ok":true})"),
         "r: line 2: the line is nested deeper than 64 levels (at tap"},
        {"a frame past 10^8", withEvent(R"({"f":100000001,"app":"hidden"})"),
         "r: line 2: the frame 100000001 lies beyond what a recording can hold"},
        {"an end at 2^40", withEvent(R"({"f":1099511627776,"end":{"state":"a","save":"b"}})"),
         "r: line 2: the frame 1099511627776 lies beyond"},
        {"a frame past 2^64", withEvent(R"({"f":18446744073709551616,"app":"hidden"})"),
         "r: line 2: the frame must be a whole number"},
        {"a data file outside its folder",
         Join({Resign("", R"({"replay":2,"version":"1","seed":1,"platform":"WX","autoplay":false,)"
                          R"("data":{"hash":"0","files":{"../waves.json":"{}"}},"clock":0,"date":"",)"
                          R"("screen":[720,1280],"files":{},"folders":[]})")}),
         "r: line 1: the data file \"../waves.json\" is not a file name of a data folder"},
    };
    for (const Refused& c : refused) {
        EXPECT_FALSE(rg::ParseReplay(c.text, "r", replay, error)) << c.name;
        // The message is cut to 300 characters when shown, in case it quotes the very long line.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.name << ": " << error.substr(0, 300);
    }
}

// Which game a recording can be played on, and what a data folder puts in a recording.
TEST(ReplayFileTest, ARecordingPlaysOnlyOnTheVersionAndDataItWasMadeOn) {
    const std::map<std::string, std::string> builtIn = rg::BuiltInDataFiles();
    ASSERT_TRUE(builtIn.count("army_cards.json"));
    // Stands for the running game: its version and the hash of its built-in data, which is all
    // that ReplayFitsGame needs to know of it.
    const rg::ReplayGame game{"0.1", rg::ReplayDataHash(builtIn)};
    std::map<std::string, std::string> own = builtIn;
    // A single space changes no value in the cards, but the hash is over bytes, so this counts as
    // other data.
    own["army_cards.json"] += " ";

    rg::ReplayStart onBuiltIn;
    onBuiltIn.version = "0.1";
    onBuiltIn.dataHash = game.builtInDataHash;
    // Each variant starts from one that fits and changes one thing, so a refusal can be traced to
    // it. Here the data and its hash change together, and the recording still fits because it
    // brings the files along.
    rg::ReplayStart onOwn = onBuiltIn;
    onOwn.data = own;
    onOwn.dataHash = rg::ReplayDataHash(own);
    rg::ReplayStart olderVersion = onBuiltIn;
    olderVersion.version = "0.0";
    rg::ReplayStart otherBuiltIn = onBuiltIn;
    otherBuiltIn.dataHash = rg::ReplayDataHash(own);
    rg::ReplayStart damagedCarried = onOwn;
    // Changed after the hash was taken, so the carried files no longer agree with the hash beside
    // them.
    damagedCarried.data["army_cards.json"] += " ";
    // Files that run together differently are other data.
    EXPECT_NE(rg::ReplayDataHash({{"a.json", "bc"}}), rg::ReplayDataHash({{"a.json", "b"}, {"c.json", ""}}));

    const struct Case {
        const char* name;
        const rg::ReplayStart& start;
        std::string error;  // empty: it fits
    } cases[] = {
        {"the built-in data", onBuiltIn, ""},
        {"data of its own, carried", onOwn, ""},
        {"another version", olderVersion,
         "the recording was made by version 0.0 of the game, and this is version 0.1"},
        {"other built-in data", otherBuiltIn,
         "the recording was made on other data than this game's built-in data"},
        {"carried data that lost its hash", damagedCarried,
         "the data files the recording carries do not match"},
    };
    for (const Case& c : cases) {
        std::string error;
        // An empty expected error marks a case that must fit, so one column serves for both the
        // answer and the message.
        EXPECT_EQ(rg::ReplayFitsGame(c.start, game, error), c.error.empty()) << c.name << ": " << error;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.name << ": " << error;
    }

    // A folder is read for every "*.json" in it and nothing else; the built-in data is not copied.
    const fs::path folder = fs::temp_directory_path() / ("rowguard-replay-data-" + std::to_string(getpid()));
    fs::create_directories(folder / "sub");
    for (const auto& [name, bytes] : builtIn) WriteText(folder / name, bytes);
    WriteText(folder / "notes.txt", "not data");
    WriteText(folder / "sub" / "x.json", "{}");
    rg::ReplayStart captured;
    std::string error;
    ASSERT_TRUE(rg::CaptureDataFolder(folder.string(), captured, error)) << error;
    // The same hash as the built-in data although a text file and a subfolder lie beside it, which
    // shows that neither was read.
    EXPECT_EQ(captured.dataHash, game.builtInDataHash);
    EXPECT_TRUE(captured.data.empty());
    WriteText(folder / "army_cards.json", own["army_cards.json"]);
    ASSERT_TRUE(rg::CaptureDataFolder(folder.string(), captured, error)) << error;
    // One changed file makes the recording carry the complete set of data files, not just the one
    // that differs.
    EXPECT_EQ(captured.data, own);
    EXPECT_EQ(captured.dataHash, rg::ReplayDataHash(own));
    fs::remove_all(folder);
    // A folder that is gone is a failure and not an empty set of data, and the message names it.
    EXPECT_FALSE(rg::CaptureDataFolder(folder.string(), captured, error));
    EXPECT_NE(error.find(folder.string()), std::string::npos) << error;
}

// Scratch folders of replays whose process is gone are deleted; a live owner's, a name that is
// not a replay's and a file are kept.
TEST(ReplayFileTest, OnlyTheScratchFoldersOfEndedReplaysAreCleaned) {
    const fs::path parent = fs::temp_directory_path() / ("rowguard-replay-stale-" + std::to_string(getpid()));
    fs::create_directories(parent);
    const std::string dead = std::to_string(DeadPid());
    // Two living owners, this process and its parent; a name with no process id; a plain file; and
    // a name that lacks the last part. The last two carry the dead id, so it is their form that
    // saves them.
    const std::string kept[] = {"rowguard-replay-" + std::to_string(getpid()) + "-aaaaaa",
                                "rowguard-replay-" + std::to_string(getppid()) + "-aaaaaa",
                                "rowguard-replay-aaaaaa", "rowguard-replay-" + dead + "-file",
                                "rowguard-replay-" + dead};
    for (const std::string& name : kept) {
        if (name.find("-file") != std::string::npos)
            WriteText(parent / name, "");
        else
            fs::create_directories(parent / name);
    }
    // The one folder that should go. It has contents two levels down, so deleting it must be
    // recursive.
    fs::create_directories(parent / ("rowguard-replay-" + dead + "-bbbbbb") / "save" / "SaveData");
    WriteText(parent / ("rowguard-replay-" + dead + "-bbbbbb") / "save" / "SaveDatadata.json", "{}");

    EXPECT_EQ(rg::RemoveStaleReplayFolders(parent.string()), 1);
    // Both lists are sorted because a directory is listed in no fixed order.
    std::vector<std::string> left = ScratchFolders(parent);
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected(std::begin(kept), std::end(kept));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    const std::string made = [&] {
        std::string error;
        return rg::MakeReplayScratchFolder(parent.string(), error);
    }();
    // The path returned lies inside the scratch folder, so the name to check is its parent's. It
    // carries this process's id, by which a later cleanup can tell whether the owner still runs.
    EXPECT_EQ(fs::path(made).parent_path().filename().string().rfind(
                  "rowguard-replay-" + std::to_string(getpid()) + "-", 0),
              0u)
        << made;
    fs::remove_all(parent);
}

}  // namespace
