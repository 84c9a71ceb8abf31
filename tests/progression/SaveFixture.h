/*
 * Gives the save suites their shared setup and two fakes that record instead of acting. SetUp
 * points the data path at the test's folder, sends log lines into a vector and registers the fake
 * source with the manager. The fake host queues each request together with its callbacks, so a
 * test makes the manager act and then fires the answer by hand. The path setting and the log sink
 * are set through static calls, so only one fixture can be live at a time, and TearDown resets
 * both.
 */
#pragma once
// A save manager in a world of its own, saving under a fresh temporary folder that is removed
// afterwards, with the log captured and a stand-in save source. Shared by the save manager's
// suites; each test owns one fixture.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/GameSaveData.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/TempFolder.h"
#include "engine/core/World.h"
#include "platform/MiniGameFileSystem.h"
#include "progression/ISavable.h"
#include "progression/SaveManager.h"

namespace savetest {

namespace fs = std::filesystem;

// Stands in for the game manager: keeps the record it is given, or a new one for null.
struct FakeSource : rg::ISavable {
    // Null until a test or a restore fills it, which is how a test gets a source with nothing to
    // save.
    std::unique_ptr<rg::GameSaveData> record;
    int restores = 0;
    bool lastWasNull = false;

    const rg::GameSaveData* GenerateSaveData() override { return record.get(); }
    void RestoreSavaData(std::unique_ptr<rg::GameSaveData> data) override {
        ++restores;
        // Must come before the move below, which leaves data null.
        lastWasNull = !data;
        record = data ? std::move(data) : std::make_unique<rg::GameSaveData>();
    }
};

// A mini-game host that answers only when the test says so.
struct FakeHost : rg::MiniGameFileSystem {
    // Index n is the n-th request; its callbacks stay callable, so a test can answer late, twice
    // or not at all.
    std::vector<WriteFileOptions> writes;
    std::vector<ReadFileOptions> reads;
    std::vector<CallFunctionOptions> calls;
    std::vector<RenameFileOptions> renames;
    std::vector<std::pair<std::string, bool>> inits;

    std::string UserDataPath() const override { return "wxfile://usr"; }
    void WriteFile(WriteFileOptions o) override { writes.push_back(std::move(o)); }
    void ReadFile(ReadFileOptions o) override { reads.push_back(std::move(o)); }
    void RenameFile(RenameFileOptions o) override { renames.push_back(std::move(o)); }
    void CloudInit(const std::string& env, bool trace) override { inits.emplace_back(env, trace); }
    void CallFunction(CallFunctionOptions o) override { calls.push_back(std::move(o)); }
};

inline std::unique_ptr<rg::GameSaveData> RecordWithGold(int gold) {
    auto d = std::make_unique<rg::GameSaveData>();
    d->currentGoldCount = gold;
    d->armyLevelDict[1001] = std::make_shared<rg::ArmyLevelSystem>(1);
    d->armyOnStageIDList = {1001};
    return d;
}

// A file that is missing or cannot be opened reads as an empty string.
inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The names in `dir`, sorted.
inline std::vector<std::string> Names(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Directory order is unspecified. Sorted, "SaveData" comes before "SaveDatadata.json", and
    // that before any name that extends it, so tests can index the result.
    std::sort(names.begin(), names.end());
    return names;
}

class SaveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder = engine::TempFolder("save");
        ASSERT_TRUE(folder.ok()) << folder.error();
        dir = folder.Slashed();
        engine::Paths::SetPersistentDataPath(dir);
        // Keeps lines of every level. The lambda holds this fixture's address, so TearDown has to
        // reset the sink before log is destroyed.
        engine::Log::SetSink([this](engine::LogLevel, const std::string& text) { log.push_back(text); });
        manager = world.CreateObject("SaveManager")->AddComponent<rg::SaveManager>();
        manager->RegisterSavable(&source);
    }
    void TearDown() override {
        engine::Paths::SetPersistentDataPath("");
        engine::Log::ResetSink();
        folder.Remove();
    }
    // A null host selects the manager's own local one, which works under "wx/" in the test folder.
    void UseMiniGame(rg::MiniGameFileSystem* host) {
        manager->SetMiniGamePlatformQuery([] { return true; });
        manager->SetFileSystem(host);
    }
    // Counts whole lines that match exactly; LoggedContaining looks for a part of one.
    long Logged(const std::string& line) const { return std::count(log.begin(), log.end(), line); }
    bool LoggedContaining(const std::string& part) const {
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    // No slash after "SaveData": the file lies beside that folder, not in it.
    std::string SavePath() const { return dir + "SaveDatadata.json"; }

    engine::World world;
    FakeSource source;
    rg::SaveManager* manager = nullptr;
    std::vector<std::string> log;
    engine::TempFolder folder;
    std::string dir;
};

}  // namespace savetest
