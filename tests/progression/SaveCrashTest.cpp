// A save interrupted at any moment must leave a readable file: a child process saves in a tight
// loop and is killed with SIGKILL at random moments; after each kill the file on disk must parse
// as a whole record (either the one before or the one being written). And a purchase is never
// lost: a child that has bought something and said so is killed at once, and the save it
// leaves holds the purchase.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <thread>

#include "common/ArmyLevelSystem.h"
#include "common/GameSaveData.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/Paths.h"
#include "engine/core/World.h"
#include "progression/ISavable.h"
#include "progression/SaveJson.h"
#include "progression/SaveManager.h"
#include "progression/Shop.h"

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

// Holds the record the save manager reads from disk, as the game manager does.
class LoadedSource : public rg::ISavable {
public:
    std::unique_ptr<rg::GameSaveData> record;
    const rg::GameSaveData* GenerateSaveData() override { return record.get(); }
    void RestoreSavaData(std::unique_ptr<rg::GameSaveData> data) override { record = std::move(data); }
};

// Starts on the save in `dir`, buys the next level of card 1001, writes its gold to `told` once
// the shop has answered, and then only runs frames, as a menu left alone does, until killed.
[[noreturn]] void BuyThenIdle(const fs::path& dir, int told) {
    engine::Paths::SetPersistentDataPath(dir.string());
    engine::World world;
    auto* manager = world.CreateObject("SaveManager")->AddComponent<rg::SaveManager>();
    LoadedSource source;
    manager->RegisterSavable(&source);
    manager->Load();
    if (!source.record) ::_exit(3);
    rg::Shop shop(source.record.get(), [manager] { manager->Save(); });
    if (shop.BuyCardLevel(1001) != rg::Shop::Refusal::None) ::_exit(4);
    const int gold = source.record->currentGoldCount;
    if (::write(told, &gold, sizeof gold) != sizeof gold) ::_exit(5);
    for (;;) world.Step(1.0f / 60.0f);
}

TEST(SaveCrashTest, KilledRightAfterAPurchaseTheReloadedSaveHoldsIt) {
    const fs::path dir = fs::temp_directory_path() / ("rowguard-buykill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = (dir / "SaveDatadata.json").string();
    {
        rg::GameSaveData start;
        start.currentGoldCount = 1000000;
        start.armyLevelDict[1001] = std::make_shared<rg::ArmyLevelSystem>(1);
        start.armyLevelDict[1001]->AddExp(1000);
        std::string error;
        ASSERT_TRUE(engine::AtomicFile::Write(file, rg::SaveJson::ToJson(start), &error)) << error;
    }
    std::mt19937 rng(777);
    std::uniform_int_distribution<int> delayMicros(0, 3000);
    // Each round buys on the save the last one left, up to the card's top level.
    for (int level = 2; level <= rg::ArmyLevelSystem::MaxLevel; ++level) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            BuyThenIdle(dir, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        int gold = 0;
        const ssize_t got = ::read(pipeEnds[0], &gold, sizeof gold);
        ::close(pipeEnds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_EQ(got, static_cast<ssize_t>(sizeof gold))
            << "level " << level << ": the purchase was not answered (exit " << WEXITSTATUS(status) << ")";
        ASSERT_TRUE(WIFSIGNALED(status));

        std::string error;
        const std::optional<std::string> text = engine::AtomicFile::Read(file, &error);
        ASSERT_TRUE(text.has_value()) << error;
        const std::unique_ptr<rg::GameSaveData> record = rg::SaveJson::FromJson(*text, &error);
        ASSERT_NE(record, nullptr) << error;
        EXPECT_EQ(record->armyLevelDict.at(1001)->GetCurrentLevel(), level) << "the bought level is lost";
        EXPECT_EQ(record->currentGoldCount, gold) << "the price paid for level " << level << " is lost";
    }
    fs::remove_all(dir);
}

}  // namespace
