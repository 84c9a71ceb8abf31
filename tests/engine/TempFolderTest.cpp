/*
 * Checks that engine::TempFolder owns one directory on disk: it is created under TMPDIR, removed
 * with the object, passed on by a move and given up by Release. Failure shows through ok() and
 * error(), not an exception. ScopedEnv points TMPDIR into an outer TempFolder, so the tests
 * control where the folder should appear.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/TempFolder.h"
#include "tests/support/ScopedEnv.h"

namespace {

namespace fs = std::filesystem;

using testsupport::ScopedEnv;

TEST(TempFolderTest, IsMadeEmptyUnderTmpDirAndRemovedWithItsContents) {
    const engine::TempFolder outer("outer");
    ASSERT_TRUE(outer.ok()) << outer.error();
    fs::path made;
    {
        // Declared before `folder`, so the folder is destroyed first, while this override is still
        // in place.
        const ScopedEnv tmp("TMPDIR", outer.path().string());
        const engine::TempFolder folder("unit");
        ASSERT_TRUE(folder.ok()) << folder.error();
        made = folder.path();
        EXPECT_EQ(made.parent_path(), outer.path());
        EXPECT_EQ(made.filename().string().rfind("rowguard-unit-", 0), 0u) << made;
        EXPECT_TRUE(fs::is_directory(made));
        EXPECT_TRUE(fs::is_empty(made));
        EXPECT_EQ(folder.Slashed(), made.string() + "/");
        fs::create_directories(made / "SaveData");
        std::ofstream(made / "SaveData" / "data.json") << "{}";
    }
    EXPECT_FALSE(fs::exists(made)) << "removed with everything in it";
}

TEST(TempFolderTest, MovingHandsTheFolderOverAndReleaseKeepsIt) {
    engine::TempFolder first("move");
    ASSERT_TRUE(first.ok());
    const fs::path made = first.path();
    engine::TempFolder second = std::move(first);
    EXPECT_FALSE(first.ok());  // NOLINT(bugprone-use-after-move): an empty object by contract
    first = engine::TempFolder();
    EXPECT_TRUE(fs::is_directory(made)) << "the empty object owned nothing to remove";
    EXPECT_EQ(second.path(), made);

    engine::TempFolder other("move");
    const fs::path otherPath = other.path();
    second = std::move(other);
    EXPECT_FALSE(fs::exists(made)) << "an assignment removes the folder it replaces";
    EXPECT_EQ(second.path(), otherPath);

    const fs::path kept = second.Release();
    EXPECT_FALSE(second.ok());
    // Release gave up ownership, so Remove must find nothing to delete. The test now owns the
    // folder and deletes it itself below.
    second.Remove();
    EXPECT_TRUE(fs::is_directory(kept));
    fs::remove_all(kept);
}

TEST(TempFolderTest, ATmpDirThatIsNoFolderIsAClearError) {
    const engine::TempFolder outer("outer");
    ASSERT_TRUE(outer.ok());
    const fs::path file = outer.path() / "a-file";
    std::ofstream(file) << "x";
    // One path does not exist and the other is a regular file. Both must leave an empty path, for
    // which Slashed() gives an empty string and not "/", a prefix that would point at the root.
    for (const fs::path& bad : {outer.path() / "missing", file}) {
        const ScopedEnv tmp("TMPDIR", bad.string());
        const engine::TempFolder folder("unit");
        EXPECT_FALSE(folder.ok()) << bad;
        EXPECT_TRUE(folder.path().empty());
        EXPECT_EQ(folder.Slashed(), "");
        EXPECT_NE(folder.error().find("temporary folder"), std::string::npos) << folder.error();
    }
}

}  // namespace
