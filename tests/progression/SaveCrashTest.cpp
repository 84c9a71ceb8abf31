// A save interrupted at any moment must leave a readable file: a child process saves in a tight
// loop and is killed with SIGKILL at random moments; after each kill the file on disk must parse
// as a whole record (either the one before or the one being written).

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/base/AtomicFile.h"
#include "engine/base/Paths.h"
#include "engine/core/World.h"
#include "common/GameSaveData.h"
#include "progression/ISavable.h"
#include "progression/SaveJson.h"
#include "progression/SaveManager.h"

namespace {

namespace fs = std::filesystem;

// Hands the save manager a record whose gold grows with every save.
class GrowingSource : public rg::ISavable {
public:
    rg::GameSaveData record;
    const rg::GameSaveData* GenerateSaveData() override {
        record.currentGoldCount += 1;
        return &record;
    }
    void RestoreSavaData(std::unique_ptr<rg::GameSaveData>) override {}
};

[[noreturn]] void SaveForever(const fs::path& dir) {
    engine::Paths::SetPersistentDataPath(dir.string());
    engine::World world;
    auto* manager = world.CreateObject("SaveManager")->AddComponent<rg::SaveManager>();
    GrowingSource source;
    manager->RegisterSavable(&source);
    for (;;) manager->Save();
}

TEST(SaveCrashTest, KilledMidSaveLeavesAReadableFile) {
    const fs::path dir = fs::temp_directory_path() / ("rowguard-crash-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = (dir / "SaveDatadata.json").string();
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delayMicros(200, 20000);
    int killsWithFile = 0;
    for (int round = 0; round < 40; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(dir);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        if (!fs::exists(file)) continue;  // killed before the first save finished
        ++killsWithFile;
        std::string error;
        auto text = engine::AtomicFile::Read(file, &error);
        ASSERT_TRUE(text.has_value()) << error;
        auto record = rg::SaveJson::FromJson(*text, &error);
        ASSERT_NE(record, nullptr) << "round " << round << ": " << error << "\n" << *text;
        EXPECT_GT(record->currentGoldCount, 300);
    }
    EXPECT_GT(killsWithFile, 20);
    // No temporary files pile up beside the save beyond the one a kill may strand.
    int others = 0;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename() != "SaveDatadata.json") ++others;
    EXPECT_LE(others, 40);
    fs::remove_all(dir);
}

}  // namespace
