// The browser's mini-game file system: every change that succeeded is written back to the page's
// storage before the caller hears of it, and nothing else asks for a write-back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/web/WebMiniGameFileSystem.h"
#include "tests/platform/PlatformTestSupport.h"

namespace {

using rg::MiniGameFileSystem;

// Puts the write-back callback and the operations' handlers into one list, so that comparing the
// list checks their order as well as their number.
class WebMiniGameFileSystemTest : public ::testing::Test {
protected:
    // Comes before the file system so that the data path already points at the test's folder when
    // that is constructed.
    platformtest::TempSaveFolder folder;
    std::vector<std::string> events;  // "persist" and the handlers' names, in order
    // Declared after the list it appends to, so the list exists for as long as the callback can
    // run.
    rg::WebMiniGameFileSystem fs{[this] { events.push_back("persist"); }};

    std::string File(const std::string& name) const { return fs.UserDataPath() + "/" + name; }
    void Write(const std::string& path, const std::string& data) {
        fs.WriteFile({.filePath = path,
                      .data = data,
                      .encoding = "utf8",
                      .success = [this] { events.push_back("written"); },
                      .fail = [this](const std::string&) { events.push_back("write failed"); }});
    }
};

TEST_F(WebMiniGameFileSystemTest, ChangesAreWrittenBackBeforeTheCallerHears) {
    Write(File("data.txt"), "{}");
    fs.RenameFile({.oldPath = File("data.txt"),
                   .newPath = File("data.txt.bad"),
                   .success = [this] { events.push_back("moved"); },
                   .fail = [this](const std::string&) { events.push_back("move failed"); }});
    // Adds no entry to the list: initialising the cloud changes no stored data.
    fs.CloudInit("env", false);
    // Storing user data counts as a change just as a file write does, so "persist" has to come
    // before "stored".
    fs.CallFunction({.name = "setuserdata", .data = R"({"a":1})", .success = [this](const std::string&) {
                         events.push_back("stored");
                     }});
    EXPECT_EQ(events,
              (std::vector<std::string>{"persist", "written", "persist", "moved", "persist", "stored"}));
}

TEST_F(WebMiniGameFileSystemTest, ReadsAndRefusalsAskForNoWriteBack) {
    std::string missing;
    fs.ReadFile({.filePath = File("none.txt"), .encoding = "utf8", .fail = [&](const std::string& message) {
                     missing = message;
                 }});
    // The message is searched for the shared constant rather than compared whole, so the path or
    // other detail around it may vary.
    EXPECT_NE(missing.find(MiniGameFileSystem::kNoSuchFile), std::string::npos) << missing;

    Write("/tmp/outside.txt", "x");  // outside the user-data folder
    EXPECT_EQ(events, (std::vector<std::string>{"write failed"}));
    // Both files must exist for the rename to be refused. Their own writes succeed and add
    // entries, which are cleared so that the list below holds just what follows.
    Write(File("a.txt"), "x");
    Write(File("b.txt"), "y");
    events.clear();
    fs.RenameFile({.oldPath = File("a.txt"),
                   .newPath = File("b.txt"),  // exists: nothing is replaced
                   .fail = [this](const std::string&) { events.push_back("move failed"); }});
    fs.CloudInit("env", false);
    // Reading the user data back leaves it as it was, so the caller's handler runs with no
    // "persist" before it.
    fs.CallFunction(
        {.name = "getuserdata", .complete = [this](const std::string&) { events.push_back("fetched"); }});
    EXPECT_EQ(events, (std::vector<std::string>{"move failed", "fetched"}));
}

}  // namespace
