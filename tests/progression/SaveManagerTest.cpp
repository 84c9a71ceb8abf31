/*
 * Drives the save manager from outside and checks what it leaves behind: files, log lines,
 * restored records and failure reports. One test covers how the data path is chosen; the rest use
 * the shared fixture, on local files or through a mini-game host, which is either the fake that
 * answers by hand or the desktop one that answers at once. Environment variables, the file size
 * limit and the data path belong to the whole process, so code that changes them puts them back.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/core/World.h"
#include "platform/LocalMiniGameFileSystem.h"
#include "platform/MiniGameFileSystem.h"
#include "progression/SaveJson.h"
#include "progression/SaveManager.h"
#include "tests/progression/SaveFixture.h"

namespace {

namespace fs = std::filesystem;
using rg::GameSaveData;
using rg::MiniGameFileSystem;
using rg::SaveJson;
using rg::SaveManager;
using savetest::FakeHost;
using savetest::FakeSource;
using savetest::Names;
using savetest::ReadText;
using savetest::RecordWithGold;
using savetest::WriteText;
using SaveManagerTest = savetest::SaveFixture;

// An explicit setting wins over the environment, and an empty one hands the choice back to it. The
// environment cases therefore run first, while no setting is in force.
TEST(SavePathsTest, PersistentPathComesFromTheEnvironmentOrTheSetting) {
    // Copies the text, because a later setenv may invalidate getenv's pointer. An unset variable
    // stays distinct from an empty one, so it can be unset again at the end.
    auto keep = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto put = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    };
    const auto oldXdg = keep("XDG_DATA_HOME"), oldHome = keep("HOME");

    // An XDG path counts only when it is absolute; unset, empty and relative values fall back to
    // the folder under HOME. The result ends in exactly one slash, whether or not the input did.
    struct Case {
        std::optional<std::string> xdg;
        std::string expected;
    } cases[] = {
        {"/x/data", "/x/data/rowguard/"},
        {"/x/data/", "/x/data/rowguard/"},
        {std::nullopt, "/home/u/.local/share/rowguard/"},
        {"", "/home/u/.local/share/rowguard/"},
        {"relative/data", "/home/u/.local/share/rowguard/"},  // not absolute: ignored
    };
    setenv("HOME", "/home/u", 1);
    for (const Case& c : cases) {
        put("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(engine::Paths::PersistentDataPath(), c.expected) << c.xdg.value_or("(unset)");
    }

    // Settings come back absolute and normalised: "/srv/./saves/../saves" loses the "." and then
    // the "saves/.." pair, giving "/srv/saves/". A relative one is taken from the current
    // directory.
    const std::pair<std::string, std::string> settings[] = {
        {"/srv/saves", "/srv/saves/"},
        {"/srv/saves/", "/srv/saves/"},
        {"/srv/./saves/../saves", "/srv/saves/"},
        {"rel/saves", fs::current_path().string() + "/rel/saves/"},
    };
    for (const auto& [setting, expected] : settings) {
        engine::Paths::SetPersistentDataPath(setting);
        EXPECT_EQ(engine::Paths::PersistentDataPath(), expected) << setting;
    }
    engine::Paths::SetPersistentDataPath("");
    // XDG_DATA_HOME still holds "relative/data" from the last case above, so the HOME fallback is
    // the right answer here.
    EXPECT_EQ(engine::Paths::PersistentDataPath(), "/home/u/.local/share/rowguard/");

    put("XDG_DATA_HOME", oldXdg);
    put("HOME", oldHome);
}

// Saving twice makes the second write replace an existing file, not just create one.
TEST_F(SaveManagerTest, LocalSaveLiesBesideItsFolderAndLoadsBack) {
    source.record = RecordWithGold(777);
    const std::string text = SaveJson::ToJson(*source.record);
    manager->Save();  // before any load: still where a load looks
    manager->Save();
    EXPECT_EQ(ReadText(SavePath()), text);
    EXPECT_EQ(Logged("DATASAVED!"), 2);
    EXPECT_TRUE(fs::is_directory(dir + "SaveData"));
    EXPECT_TRUE(fs::is_empty(dir + "SaveData"));
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"SaveData", "SaveDatadata.json"}));  // no temporary left

    // A source with no record of its own, so whatever it ends up with can only have come from the
    // file.
    FakeSource next;
    manager->RegisterSavable(&next);
    manager->Load();
    ASSERT_EQ(next.restores, 1);
    ASSERT_FALSE(next.lastWasNull);
    EXPECT_EQ(SaveJson::ToJson(*next.record), text);
    // The folder is given without a trailing slash; the save path is this text with "data.json"
    // appended.
    EXPECT_EQ(manager->GetJsonFolder(), dir + "SaveData");
}

TEST_F(SaveManagerTest, NoSaveGivesANewRecordAndTouchesNothing) {
    struct Case {
        const char* name;
        bool folder;
    } cases[] = {{"nothing", false}, {"folder only", true}};
    for (const Case& c : cases) {
        // Each case gets its own root, so nothing left by one can be found by the next.
        const std::string root = dir + c.name + "/";
        fs::create_directories(root);
        if (c.folder) fs::create_directories(root + "SaveData");
        const auto before = Names(root);
        engine::Paths::SetPersistentDataPath(root);
        FakeSource s;
        manager->RegisterSavable(&s);
        manager->Load();
        EXPECT_EQ(s.restores, 1) << c.name;
        EXPECT_TRUE(s.lastWasNull) << c.name;
        // Loading alone must create neither the folder nor a file.
        EXPECT_EQ(Names(root), before) << c.name;
    }
    // The loop's sources are destroyed by now, so the manager is pointed back at one that is
    // alive.
    manager->RegisterSavable(&source);
}

TEST_F(SaveManagerTest, UnreadableSaveIsMovedAsideBeforeANewRecordIsUsed) {
    const std::string valid = SaveJson::ToJson(*RecordWithGold(9));
    // In turn: text cut off inside a key, valid JSON that is not an object, binary bytes, and a
    // full record without its last brace. The explicit length 10 keeps the zero byte that would
    // otherwise end the string.
    const std::string cases[] = {R"({"currentGold)", "[1,2]", std::string("\x01\x02garbage\0", 10),
                                 valid.substr(0, valid.size() - 1)};
    const std::regex asideName(R"(SaveDatadata\.json\.corrupt-\d+)");
    int n = 0;
    for (const std::string& content : cases) {
        const std::string root = dir + "case" + std::to_string(n++) + "/";
        fs::create_directories(root + "SaveData");
        WriteText(root + "SaveDatadata.json", content);
        engine::Paths::SetPersistentDataPath(root);
        FakeSource s;
        manager->RegisterSavable(&s);
        manager->Load();
        EXPECT_TRUE(s.lastWasNull) << content;

        auto names = Names(root);
        // Two names, "SaveData" and the moved file, also show that nothing is left at the save
        // path.
        ASSERT_EQ(names.size(), 2u) << content;
        EXPECT_TRUE(std::regex_match(names[1], asideName)) << names[1];
        const std::string aside = root + names[1];
        EXPECT_EQ(ReadText(aside), content);

        // The next save writes a fresh file and leaves the kept one alone.
        s.record->currentGoldCount = 42;
        manager->Save();
        EXPECT_EQ(ReadText(root + "SaveDatadata.json"), SaveJson::ToJson(*s.record));
        EXPECT_EQ(ReadText(aside), content);
    }

    manager->RegisterSavable(&source);

    // Something that is not a file at the save path is moved aside too.
    const std::string root = dir + "folder-in-the-way/";
    fs::create_directories(root + "SaveData");
    // A folder takes the file's name here, so opening it as a save cannot work.
    fs::create_directories(root + "SaveDatadata.json");
    engine::Paths::SetPersistentDataPath(root);
    manager->Load();
    EXPECT_TRUE(source.lastWasNull);
    EXPECT_FALSE(fs::exists(root + "SaveDatadata.json"));

    // An empty file holds nothing to keep: it just gives a new record.
    const std::string empty = dir + "empty/";
    fs::create_directories(empty + "SaveData");
    WriteText(empty + "SaveDatadata.json", "");
    engine::Paths::SetPersistentDataPath(empty);
    manager->Load();
    EXPECT_TRUE(source.lastWasNull);
    // Unlike the cases above, the empty file stays where it is and no ".corrupt-" copy appears.
    EXPECT_EQ(Names(empty), (std::vector<std::string>{"SaveData", "SaveDatadata.json"}));
}

// Runs `body` with writes past 64 bytes failing, as on a full disk.
void WithFullDisk(const std::function<void()>& body) {
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write fails with an error the code under test can handle.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = old;
    // Only the soft limit is lowered, so it can be raised again without privileges. It applies to
    // each file this process writes, redirected output included, so body should do little besides
    // saving.
    tight.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    body();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
}

// The reporter fires on the first failure after a success. Traced through: two failures give 1, a
// good save ends the run, the next failure gives 2, a failure on the other platform keeps 2, and
// after another good save a failure gives 3.
TEST_F(SaveManagerTest, FailedWriteKeepsThePreviousSaveAndIsReportedOncePerRunOfFailures) {
    int reports = 0;
    manager->SetFailureReporter([&] { ++reports; });
    source.record = RecordWithGold(1);
    manager->Save();
    const std::string before = ReadText(SavePath());
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(Logged("DATASAVED!"), 1);

    source.record->currentGoldCount = 2;
    WithFullDisk([&] {
        manager->Save();
        manager->Save();
    });
    EXPECT_EQ(ReadText(SavePath()), before);
    EXPECT_TRUE(LoggedContaining("not written, the previous save is kept"));
    EXPECT_EQ(Logged("DATASAVED!"), 1) << "a failed write is never logged as saved";
    EXPECT_EQ(reports, 1) << "told once for the run of failures";
    EXPECT_TRUE(manager->LastSaveFailed());
    // The failed attempts must leave no temporary file behind either.
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"SaveData", "SaveDatadata.json"}));

    // The next save tries again; a later failure is a new run, told again.
    manager->Save();
    EXPECT_EQ(ReadText(SavePath()), SaveJson::ToJson(*source.record));
    EXPECT_FALSE(manager->LastSaveFailed());
    WithFullDisk([&] { manager->Save(); });
    EXPECT_EQ(reports, 2);

    // On the mini-game platform the host's failed write is reported the same way.
    UseMiniGame(nullptr);
    // Changing platform does not end a run of failures; only a successful save does, and there has
    // been none since the last report.
    WithFullDisk([&] { manager->Save(); });
    EXPECT_EQ(reports, 2) << "still the same run";
    manager->Save();
    EXPECT_EQ(ReadText(dir + "wx/data.txt"), SaveJson::ToJson(*source.record));
    WithFullDisk([&] { manager->Save(); });
    EXPECT_EQ(reports, 3);

    // The writer on its own: a missing folder is reported, not thrown.
    std::string error;
    EXPECT_FALSE(engine::AtomicFile::Write(dir + "no/such/folder/file", "x", &error));
    EXPECT_NE(error.find("no/such/folder"), std::string::npos);
}

// Three ways to have nothing to do: a source whose record is null, no source when saving, and no
// source when loading. Each must return quietly, without a file or a "DATASAVED!" line.
TEST_F(SaveManagerTest, SavingWithoutARecordWritesNothing) {
    manager->Save();  // a source with no record yet
    manager->RegisterSavable(nullptr);
    manager->Save();
    manager->Load();  // nobody to hand the result to
    EXPECT_FALSE(fs::exists(SavePath()));
    EXPECT_EQ(Logged("DATASAVED!"), 0);
}

TEST_F(SaveManagerTest, MiniGameReadCompletesWhenTheHostAnswers) {
    FakeHost host;
    UseMiniGame(&host);
    const std::string stored = SaveJson::ToJson(*RecordWithGold(55));

    // Only queues a read on this host; the restore happens inside the success or fail callback.
    manager->Load();
    ASSERT_EQ(host.reads.size(), 1u);
    EXPECT_EQ(host.reads[0].filePath, "wxfile://usr/data.txt");
    EXPECT_EQ(host.reads[0].encoding, "utf8");
    EXPECT_EQ(source.restores, 0);  // not before the host answers
    host.reads[0].success(stored);
    ASSERT_EQ(source.restores, 1);
    EXPECT_EQ(source.record->currentGoldCount, 55);

    manager->Save();
    ASSERT_EQ(host.writes.size(), 1u);
    EXPECT_EQ(host.writes[0].filePath, "wxfile://usr/data.txt");
    EXPECT_EQ(host.writes[0].encoding, "utf8");
    // Loading and saving again without a change gives the same text, so the stored string serves
    // as the expected one.
    EXPECT_EQ(host.writes[0].data, stored);
    ASSERT_TRUE(host.writes[0].fail);  // a failed write is reported to the player
    // The host has not answered the write, so nothing may be logged as saved yet.
    EXPECT_EQ(Logged("DATASAVED!"), 0);
    EXPECT_FALSE(fs::exists(SavePath()));

    manager->Load();
    // A missing file is the ordinary first start: a new record, with nothing to keep.
    host.reads[1].fail("no such file or directory");
    EXPECT_TRUE(source.lastWasNull);

    // Unreadable text is copied aside through the host before a new record is used.
    manager->Load();
    host.reads[2].success("{\"currentGoldCount\":");
    EXPECT_TRUE(source.lastWasNull);
    // The earlier save and this copy make two, so the missing file above caused no write.
    ASSERT_EQ(host.writes.size(), 2u);
    EXPECT_TRUE(
        std::regex_match(host.writes[1].filePath, std::regex(R"(wxfile://usr/data\.txt\.corrupt-\d+)")));
    EXPECT_EQ(host.writes[1].data, "{\"currentGoldCount\":");

    // An answer that arrives after the manager is gone is dropped.
    manager->Load();
    // The manager pointer must not be used after this. The fake host still holds the read's
    // callback, which must cope with its manager being gone.
    world.Destroy(&manager->gameObject());
    world.Step(1.0f / 60.0f);
    // Counted after the destruction, so only the late answer could change it.
    const int restores = source.restores;
    host.reads[3].success(stored);
    EXPECT_EQ(source.restores, restores);
}

// A mini-game save that is there but cannot be read is the player's progress all the same: it
// is moved aside with a log line before the new record's first save, never written over. Tried
// through the desktop host with a folder in the file's place and as a user with no right to
// read the file (a child process that gives up root, where the test runs as root).
TEST_F(SaveManagerTest, UnreadableMiniGameSaveIsMovedAsideNotReplaced) {
    const std::string wx = dir + "wx/";
    const std::string stored = SaveJson::ToJson(*RecordWithGold(5000));
    for (const char* how : {"a folder", "no right to read"}) {
        SCOPED_TRACE(how);
        fs::remove_all(wx);
        fs::create_directories(wx);
        const bool folder = std::string(how) == "a folder";
        if (folder) {
            fs::create_directories(wx + "data.txt");
            // A file inside shows later that the folder was moved with its contents.
            WriteText(wx + "data.txt/inside", stored);
        } else {
            WriteText(wx + "data.txt", stored);
            fs::permissions(wx + "data.txt", fs::perms::none);
            // The child below runs as another user and needs write access to these folders to
            // rename the save and write a new one.
            fs::permissions(dir, fs::perms::all);
            fs::permissions(wx, fs::perms::all);
        }
        // Returns a code instead of asserting, because in the child it becomes the exit status: 0
        // for success, 10 when the load did not end in a new record.
        auto loadAndSave = [&] {
            UseMiniGame(nullptr);
            source.record.reset();
            manager->Load();
            if (!source.lastWasNull) return 10;
            // Differs from the stored 5000, so the final checks can tell the new save from the
            // kept one.
            source.record->currentGoldCount = 300;
            manager->Save();
            return 0;
        };
        // Root reads files whatever their permission bits say, so the case means nothing unless
        // the process gives up root first.
        if (!folder && geteuid() == 0) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // The group goes first, because after setuid the process no longer has the right
                // to change it. _exit skips destructors and exit handlers, so the child does not
                // remove the folder the parent still uses.
                if (setgid(65534) != 0 || setuid(65534) != 0) _exit(20);
                _exit(loadAndSave());
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            // Tells a crash by signal apart from a returned code.
            ASSERT_TRUE(WIFEXITED(status));
            ASSERT_EQ(WEXITSTATUS(status), 0);
        } else {
            ASSERT_EQ(loadAndSave(), 0);
            // Checked only on this branch: a child's log lines stay in the child's memory.
            EXPECT_TRUE(LoggedContaining("cannot be read"));
            EXPECT_TRUE(LoggedContaining("kept as"));
        }
        std::vector<std::string> names = Names(wx);
        ASSERT_EQ(names.size(), 2u) << ::testing::PrintToString(names);
        EXPECT_EQ(names[0], "data.txt");
        EXPECT_TRUE(std::regex_match(names[1], std::regex(R"(data\.txt\.corrupt-\d+)"))) << names[1];
        const std::string kept = wx + names[1];
        // A moved file keeps its permissions, so the parent restores access before reading it.
        fs::permissions(kept, fs::perms::owner_all);
        EXPECT_EQ(ReadText(folder ? kept + "/inside" : kept), stored) << "the player's save is kept whole";
        EXPECT_EQ(SaveJson::FromJson(ReadText(wx + "data.txt"))->currentGoldCount, 300);
    }
}

// When the unreadable file cannot even be moved aside, no save of the run writes over it.
TEST_F(SaveManagerTest, UnmovableUnreadableMiniGameSaveIsNeverWrittenOver) {
    FakeHost host;
    UseMiniGame(&host);
    int reports = 0;
    manager->SetFailureReporter([&] { ++reports; });
    manager->Load();
    ASSERT_EQ(host.reads.size(), 1u);
    // Any text other than a missing-file message means a save may be there, so the manager asks
    // for a rename before it will write.
    host.reads[0].fail("readFile:fail permission denied, open wxfile://usr/data.txt");
    EXPECT_TRUE(source.lastWasNull);
    ASSERT_EQ(host.renames.size(), 1u);
    EXPECT_EQ(host.renames[0].oldPath, "wxfile://usr/data.txt");
    // Held back because the move is still pending; the save after the refusal is held back for
    // good. Both belong to one run of failures, hence the single report.
    manager->Save();  // before the host has answered the move
    host.renames[0].fail("rename:fail permission denied");
    manager->Save();
    EXPECT_TRUE(host.writes.empty());
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(LoggedContaining("will not be written over"));
}

TEST_F(SaveManagerTest, CloudCallsGoThroughTheHost) {
    FakeHost host;
    // Setting a host is not enough: until the platform query says mini-game, cloud calls do
    // nothing.
    manager->SetFileSystem(&host);
    manager->cloudEnvironment = "env-1";
    source.record = RecordWithGold(3);
    manager->CallSetUserData();  // a plain app has no cloud
    manager->CallGetUserData();
    EXPECT_TRUE(host.calls.empty());

    UseMiniGame(&host);
    manager->CallSetUserData();
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.inits, (std::vector<std::pair<std::string, bool>>{{"env-1", false}}));
    EXPECT_EQ(host.calls[0].name, "setuserdata");
    EXPECT_EQ(host.calls[0].data, SaveJson::ToJson(*source.record));
    // Cleared so that the comparison below sees only the callbacks' lines, each giving its own
    // name and then the answer.
    log.clear();
    host.calls[0].success("stored");
    host.calls[0].complete("stored");
    host.calls[0].fail("timeout");
    EXPECT_EQ(log, (std::vector<std::string>{"success", "stored", "complete", "stored", "fail", "timeout"}));

    manager->CallGetUserData();
    ASSERT_EQ(host.calls.size(), 2u);
    EXPECT_EQ(host.calls[1].name, "getuserdata");
    EXPECT_EQ(host.calls[1].data, R"({"content":"haha"})");
    // The answer goes through the reader and replaces the source's record; the failure below
    // restores null, which the fake turns into a new record.
    host.calls[1].success(SaveJson::ToJson(*RecordWithGold(88)));
    EXPECT_EQ(source.record->currentGoldCount, 88);
    host.calls[1].fail("no data");
    EXPECT_TRUE(source.lastWasNull);
}

TEST_F(SaveManagerTest, DesktopHostRunsTheMiniGamePaths) {
    // This host answers within the call, so results can be checked on the next line.
    UseMiniGame(nullptr);  // the local host made at creation
    source.record = RecordWithGold(64);
    const std::string text = SaveJson::ToJson(*source.record);
    manager->Save();
    EXPECT_EQ(ReadText(dir + "wx/data.txt"), text);

    FakeSource next;
    manager->RegisterSavable(&next);
    manager->Load();  // the local host answers at once
    ASSERT_EQ(next.restores, 1);
    EXPECT_EQ(SaveJson::ToJson(*next.record), text);

    // With nothing stored, the read ends as a failure and restores null. That leaves lastWasNull
    // true, so seeing it false further down proves the second read really delivered a record.
    manager->CallGetUserData();  // nothing stored in the cloud yet
    EXPECT_TRUE(next.lastWasNull);
    next.record = RecordWithGold(65);
    manager->CallSetUserData();
    manager->CallGetUserData();
    EXPECT_FALSE(next.lastWasNull);
    EXPECT_EQ(next.record->currentGoldCount, 65);

    // Like the real host, it refuses paths outside its folder.
    rg::LocalMiniGameFileSystem local;
    int failures = 0;
    // A path beside the folder, one that starts inside and climbs out with "..", and the folder
    // itself with no file name. Each must call fail before WriteFile returns, since the count is
    // read right after the loop.
    for (const std::string& path : {dir + "elsewhere.txt", dir + "wx/../elsewhere.txt", dir + "wx/"}) {
        local.WriteFile({.filePath = path, .data = "x", .encoding = "utf8", .fail = [&](const std::string&) {
                             ++failures;
                         }});
    }
    EXPECT_EQ(failures, 3);
    EXPECT_FALSE(fs::exists(dir + "elsewhere.txt"));
}

}  // namespace
