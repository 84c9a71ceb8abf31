// The files a run leaves for a bug report: one name per run, the newest runs kept and the rest
// removed in pairs, a second run in the same second never taking the first one's files, and a
// log file that holds every line as it is written.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RunFiles.h"

namespace fs = std::filesystem;

namespace {

class RunFilesTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "rowguard-runs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern + "/state/rowguard/";
    }
    void TearDown() override {
        engine::Log::CloseFile();
        fs::remove_all(fs::path(dir).parent_path().parent_path());
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string dir;
};

// 2027-01-04 and a few seconds, whatever the time zone: names sort by time either way.
constexpr std::time_t kStart = 1798416000;

TEST_F(RunFilesTest, KeepsTheNewestRunsAndNamesEachOnce) {
    std::vector<std::string> names;
    for (int i = 0; i < 7; ++i) {
        // Two runs in each second: the second one gets "-2".
        std::string error;
        auto run = engine::RunFiles::Start(dir, kStart + i / 2, 3, &error);
        ASSERT_TRUE(run) << error;
        EXPECT_TRUE(fs::exists(run->LogPath()));
        std::ofstream(run->ReplayPath()) << "recording " << i;
        names.push_back(run->name());
    }
    EXPECT_EQ(names[1], names[0] + "-2");
    EXPECT_EQ(names[0].rfind("run-", 0), 0u);
    // The last three runs, both files of each, oldest first.
    EXPECT_EQ(engine::RunFiles::Runs(dir), (std::vector<std::string>{names[4], names[5], names[6]}));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 6);
    EXPECT_EQ(Read(dir + names[6] + ".replay"), "recording 6");
}

TEST_F(RunFilesTest, AFolderThatCannotBeMadeIsReportedNotFatal) {
    fs::create_directories(fs::path(dir).parent_path().parent_path());
    std::ofstream(fs::path(dir).parent_path().parent_path() / "rowguard") << "a file in the way";
    std::string error;
    EXPECT_FALSE(engine::RunFiles::Start(dir, kStart, 5, &error));
    EXPECT_NE(error.find(dir), std::string::npos) << error;
}

TEST_F(RunFilesTest, TheLogFileHoldsEveryLineAsWritten) {
    auto run = engine::RunFiles::Start(dir, kStart, 5, nullptr);
    ASSERT_TRUE(run);
    std::string error;
    ASSERT_TRUE(engine::Log::OpenFile(run->LogPath(), &error)) << error;
    struct stat st {};
    ASSERT_EQ(stat(run->LogPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the player's own";
    engine::Log::SetSink([](engine::LogLevel, const std::string&) {});  // quiet on standard error
    engine::Log::ToFile(engine::LogLevel::Info, "first line");
    engine::Log::Warn("audio: {} failed", "the device");
    engine::Log::Debug("not kept at the default level");
    // Read while the file is still open: nothing waits in a buffer.
    const std::string text = Read(run->LogPath());
    engine::Log::CloseFile();
    engine::Log::Error("after closing");
    engine::Log::ResetSink();
    EXPECT_NE(text.find("[info] first line\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[warn] audio: the device failed\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("not kept"), std::string::npos) << text;
    EXPECT_EQ(Read(run->LogPath()), text);
    EXPECT_FALSE(engine::Log::OpenFile(dir + "no/such/folder/x.log", &error));
    EXPECT_NE(error.find("no/such/folder"), std::string::npos);
}

}  // namespace
