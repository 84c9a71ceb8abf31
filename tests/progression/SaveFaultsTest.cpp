// Saves that the world damages: a marker folder swept away, files that are not files, temporary
// files stranded by killed saves. Each case once cost a player progress or hung the game.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "progression/SaveJson.h"
#include "tests/progression/SaveFixture.h"
#include "tests/support/FifoWatchdog.h"

namespace {

using rg::SaveJson;
using savetest::FakeSource;
using savetest::Names;
using savetest::ReadText;
using savetest::RecordWithGold;
using savetest::WriteText;
namespace fs = std::filesystem;

using SaveFaultsTest = savetest::SaveFixture;

// Cleaners, sync tools and copies of the single file drop the empty folder beside the save;
// the save itself must still load, and the next save puts the folder back.
TEST_F(SaveFaultsTest, SaveLoadsWithoutItsMarkerFolderAndTheFolderComesBack) {
    const std::string stored = SaveJson::ToJson(*RecordWithGold(4321));
    WriteText(SavePath(), stored);
    ASSERT_FALSE(fs::exists(dir + "SaveData"));

    manager->Load();
    ASSERT_EQ(source.restores, 1);
    ASSERT_FALSE(source.lastWasNull);
    EXPECT_EQ(source.record->currentGoldCount, 4321);
    EXPECT_EQ(ReadText(SavePath()), stored);  // loading alone writes nothing

    source.record->currentGoldCount = 4322;
    manager->Save();
    EXPECT_TRUE(fs::is_directory(dir + "SaveData"));
    EXPECT_EQ(ReadText(SavePath()), SaveJson::ToJson(*source.record));
}

// A wrong-typed value nested a hundred thousand deep once overflowed the stack on every start.
// Too deep is unreadable: the file is set aside like any other unreadable save.
TEST_F(SaveFaultsTest, SaveNestedTooDeepIsSetAsideNotACrash) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string text = R"({"currentGoldCount":)" + deep + R"(,"soldierCount":3})";
    std::string error;
    EXPECT_EQ(SaveJson::FromJson(text, &error), nullptr);
    EXPECT_NE(error.find("deeper than 64 levels"), std::string::npos) << error;

    fs::create_directories(dir + "SaveData");
    WriteText(SavePath(), text);
    manager->Load();
    EXPECT_TRUE(source.lastWasNull);
    const auto names = Names(dir);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1].rfind("SaveDatadata.json.corrupt-", 0), 0u) << names[1];
    EXPECT_EQ(ReadText(dir + names[1]), text);

    // The mini-game save goes through the same reader.
    savetest::FakeHost host;
    UseMiniGame(&host);
    manager->Load();
    ASSERT_EQ(host.reads.size(), 1u);
    host.reads[0].success(text);
    EXPECT_TRUE(source.lastWasNull);
    ASSERT_EQ(host.writes.size(), 1u);
    EXPECT_EQ(host.writes[0].data, text);
}

// A FIFO (or any file that is not a regular one) at the save path once hung start-up for good.
// It is passed over at once: a new record, and the thing moved out of the next save's way.
TEST_F(SaveFaultsTest, FifoAtTheSavePathDoesNotHangTheStart) {
    fs::create_directories(dir + "SaveData");
    {
        testsupport::FifoWatchdog fifo(SavePath());
        ASSERT_TRUE(fifo.Made());
        manager->Load();
        EXPECT_FALSE(fifo.Fired()) << "the read waited for a writer";
    }
    EXPECT_TRUE(source.lastWasNull);
    EXPECT_TRUE(LoggedContaining("not a regular file"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(SavePath())));

    // The mini-game save on the desktop host reads through the same call.
    UseMiniGame(nullptr);
    fs::create_directories(dir + "wx");
    testsupport::FifoWatchdog fifo(dir + "wx/data.txt");
    ASSERT_TRUE(fifo.Made());
    const int restores = source.restores;
    manager->Load();
    EXPECT_FALSE(fifo.Fired()) << "the read waited for a writer";
    EXPECT_EQ(source.restores, restores + 1);
    EXPECT_TRUE(source.lastWasNull);
}

// A save killed mid-write strands its temporary file; opening the save folder clears those of
// processes that are gone, and leaves any that a live process may still be writing.
TEST_F(SaveFaultsTest, OpeningTheSaveFolderClearsTemporariesOfDeadSaves) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);  // reaped: its id names no process now

    const std::string dead = std::to_string(child);
    const std::string self = std::to_string(::getpid());
    fs::create_directories(dir + "SaveData");
    WriteText(SavePath(), SaveJson::ToJson(*RecordWithGold(8)));
    const std::vector<std::string> stale = {"SaveDatadata.json.tmp-" + dead + "-0",
                                            "SaveDatadata.json.tmp-" + dead + "-17"};
    const std::vector<std::string> kept = {
        "SaveDatadata.json.tmp-" + self + "-3",  // this process: perhaps mid-write
        "SaveDatadata.json.tmp-1-0",             // a live process
        "SaveDatadata.json.tmp-x-0",             // not a name the writer makes
        "other.json.tmp-" + dead + "-0",         // another file's
    };
    for (const auto& name : stale) WriteText(dir + name, "{\"cut");
    for (const auto& name : kept) WriteText(dir + name, "{\"cut");

    manager->Load();
    EXPECT_FALSE(source.lastWasNull);
    std::vector<std::string> expected = kept;
    expected.insert(expected.end(), {"SaveData", "SaveDatadata.json"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(dir), expected);
}

// A value of the wrong kind (or out of range) once fell back to its default silently, and the
// next save wrote the default for good. The file as it was is now kept beside the save, once,
// and the log names the keys.
TEST_F(SaveFaultsTest, ASaveWithDroppedOrClampedValuesIsKeptAsItWas) {
    const std::string damaged =
        R"({"currentGoldCount":"lots","soldierCount":3,"basementHealth":-5,"armyLevelDict":{"1001":{"currentLevel":1,"currentExp":[]}}})";
    fs::create_directories(dir + "SaveData");
    WriteText(SavePath(), damaged);
    manager->Load();
    ASSERT_FALSE(source.lastWasNull);
    EXPECT_EQ(source.record->soldierCount, 3);
    EXPECT_TRUE(LoggedContaining(
        "dropped or clamped: currentGoldCount, armyLevelDict.1001.currentExp, basementHealth"));

    auto names = Names(dir);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[2].rfind("SaveDatadata.json.bad-", 0), 0u) << names[2];
    const std::string copy = dir + names[2];
    EXPECT_EQ(ReadText(copy), damaged);

    // The next save writes the mended record and leaves the copy; a clean load makes none.
    manager->Save();
    manager->Load();
    EXPECT_EQ(Names(dir), names);
    EXPECT_EQ(ReadText(copy), damaged);

    // The mini-game save keeps its copy through the host.
    savetest::FakeHost host;
    UseMiniGame(&host);
    manager->Load();
    host.reads[0].success(damaged);
    ASSERT_EQ(host.writes.size(), 1u);
    EXPECT_EQ(host.writes[0].filePath.rfind("wxfile://usr/data.txt.bad-", 0), 0u) << host.writes[0].filePath;
    EXPECT_EQ(host.writes[0].data, damaged);
    manager->Load();
    host.reads[1].success(SaveJson::ToJson(*RecordWithGold(5)));
    EXPECT_EQ(host.writes.size(), 1u);
}

}  // namespace
