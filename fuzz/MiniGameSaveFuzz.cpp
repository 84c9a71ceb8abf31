// Fuzzes the mini-game save reader: the save manager on the mini-game platform, with a host
// whose user-data file and cloud record both hold the input. Loading hands the game a record or
// null and never crashes; a file it cannot read is kept aside through the host.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "common/GameSaveData.h"
#include "engine/core/World.h"
#include "fuzz/FuzzSupport.h"
#include "platform/MiniGameFileSystem.h"
#include "progression/ISavable.h"
#include "progression/SaveManager.h"

namespace {

// Answers every read and every cloud call at once with the current input.
struct EchoHost : rg::MiniGameFileSystem {
    std::string text;
    int asideWrites = 0;

    std::string UserDataPath() const override { return "wxfile://usr"; }
    void WriteFile(WriteFileOptions o) override {
        ++asideWrites;
        if (o.success) o.success();
    }
    void ReadFile(ReadFileOptions o) override {
        if (o.success) o.success(text);
    }
    void RenameFile(RenameFileOptions o) override {
        if (o.success) o.success();
    }
    void CloudInit(const std::string&, bool) override {}
    void CallFunction(CallFunctionOptions o) override {
        if (o.success) o.success(text);
        if (o.complete) o.complete(text);
    }
};

// Keeps what the save manager hands over.
struct Source : rg::ISavable {
    std::unique_ptr<rg::GameSaveData> record;
    int restores = 0;
    const rg::GameSaveData* GenerateSaveData() override { return record.get(); }
    void RestoreSavaData(std::unique_ptr<rg::GameSaveData> data) override {
        ++restores;
        record = std::move(data);
    }
};

struct Rig {
    engine::World world;
    EchoHost host;
    Source source;
    rg::SaveManager* manager = nullptr;

    Rig() {
        manager = world.CreateObject("SaveManager")->AddComponent<rg::SaveManager>();
        manager->RegisterSavable(&source);
        manager->SetMiniGamePlatformQuery([] { return true; });
        manager->SetFileSystem(&host);
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    rg::fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static Rig rig;
    rig.host.text.assign(reinterpret_cast<const char*>(bytes), size);
    const int before = rig.source.restores;
    rig.manager->Load();
    rig.manager->CallGetUserData();
    rg::fuzz::Check(rig.source.restores == before + 2, "every load hands the game a record or null");
    return 0;
}
