// The folder lock: one holder at a time, a refusal that names the holder, and a lock file that
// is not a file refused at once rather than waited on.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/FolderLock.h"
#include "tests/support/GameBinary.h"

namespace {

using engine::FolderLock;

// Locks are per opened file, so a second lock object of this process stands for another process.
TEST(FolderLockTest, OneHolderAtATimeAndTheRefusedOneLearnsWhoHoldsIt) {
    gametest::SaveFolder folder;
    ASSERT_FALSE(folder.dir.empty());
    const std::string path = folder.dir + "app.lock";
    FolderLock first, second;
    ASSERT_EQ(first.TryLock(path), FolderLock::Result::Locked);
    EXPECT_TRUE(first.locked());
    EXPECT_EQ(second.TryLock(path), FolderLock::Result::HeldByOther);
    EXPECT_FALSE(second.locked());
    EXPECT_EQ(second.holder(), static_cast<long>(getpid()));

    first.Unlock();
    EXPECT_EQ(second.TryLock(path), FolderLock::Result::Locked) << "the lock file left behind is reused";
    EXPECT_EQ(first.TryLock(path), FolderLock::Result::HeldByOther);
}

TEST(FolderLockTest, WhatCannotBeLockedIsSaidAtOnce) {
    gametest::SaveFolder folder;
    ASSERT_FALSE(folder.dir.empty());
    ASSERT_EQ(mkfifo((folder.dir + "fifo.lock").c_str(), 0600), 0);
    std::filesystem::create_directory(folder.dir + "folder.lock");
    std::filesystem::create_symlink(folder.dir + "elsewhere", folder.dir + "link.lock");
    for (const char* name : {"fifo.lock", "folder.lock", "link.lock", "missing/app.lock"}) {
        FolderLock lock;
        std::string error;
        EXPECT_EQ(lock.TryLock(folder.dir + name, &error), FolderLock::Result::Failed) << name;
        EXPECT_NE(error.find(folder.dir + name), std::string::npos) << error;
        EXPECT_FALSE(lock.locked()) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.dir + "elsewhere")) << "a link is not followed";
}

}  // namespace
