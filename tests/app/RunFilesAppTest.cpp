// What a run of the game binary leaves for a bug report: a log whose first line names the
// version and the machine, and a recording of the session that plays back as it went; a state
// folder that cannot be written costs those files and nothing else. An explicit --record still
// writes where it is asked, and a replay records nothing of its own.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/BuildInfo.h"
#include "tests/support/GameBinary.h"

namespace fs = std::filesystem;

namespace {

class RunFilesAppTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "rowguard-runapp-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
    // Runs the game with XDG_STATE_HOME at `state`; its exit code and output.
    int Run(const std::string& state, const std::string& args, std::string& output) {
        int code = -1;
        output = gametest::Output(
            "XDG_STATE_HOME=" + state + " " + ROWGUARD_GAME_BINARY + " --headless " + args + " 2>&1", &code);
        return code;
    }
    std::vector<fs::path> Files(const std::string& folder, const std::string& extension) const {
        std::vector<fs::path> found;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder, ec))
            if (e.path().extension() == extension) found.push_back(e.path());
        return found;
    }
    static std::string FirstLine(const fs::path& path) {
        std::ifstream in(path);
        std::string line;
        std::getline(in, line);
        return line;
    }
    std::string dir;
};

TEST_F(RunFilesAppTest, ARunLeavesItsLogAndASessionThatPlaysBack) {
    const std::string state = dir + "/state";
    std::string output;
    ASSERT_EQ(Run(state, "--seed 4 --frames 400 --autoplay --save-dir " + dir + "/save", output), 0)
        << output;
    const auto logs = Files(state + "/rowguard", ".log");
    const auto replays = Files(state + "/rowguard", ".replay");
    ASSERT_EQ(logs.size(), 1u);
    ASSERT_EQ(replays.size(), 1u);
    EXPECT_EQ(logs[0].stem(), replays[0].stem());
    const std::string first = FirstLine(logs[0]);
    EXPECT_NE(first.find("rowguard " + rg::BuildInfo::VersionLine() + " on Linux"), std::string::npos)
        << first;
    EXPECT_NE(first.find("platform Android, headless"), std::string::npos) << first;
    EXPECT_LT(fs::file_size(replays[0]), 200u * 1024u) << "tens of KB";

    // The kept session replays; the replay keeps a log of its own but records nothing.
    EXPECT_EQ(Run(state, "--replay " + replays[0].string(), output), 0) << output;
    EXPECT_NE(output.find("match the recording"), std::string::npos) << output;
    EXPECT_EQ(Files(state + "/rowguard", ".log").size(), 2u);
    EXPECT_EQ(Files(state + "/rowguard", ".replay").size(), 1u);

    // --record writes where asked, and the state folder gets no second copy.
    ASSERT_EQ(Run(state, "--seed 4 --frames 60 --save-dir " + dir + "/save --record " + dir + "/asked.replay",
                  output),
              0)
        << output;
    EXPECT_TRUE(fs::exists(dir + "/asked.replay"));
    EXPECT_EQ(Files(state + "/rowguard", ".replay").size(), 1u);
}

TEST_F(RunFilesAppTest, AStateFolderThatCannotBeWrittenOnlyCostsTheFiles) {
    std::ofstream(dir + "/state") << "a file where the folder should be";
    std::string output;
    EXPECT_EQ(Run(dir + "/state", "--seed 4 --frames 30 --save-dir " + dir + "/save", output), 0) << output;
    EXPECT_NE(output.find("no log file and no session recording"), std::string::npos) << output;
}

}  // namespace
