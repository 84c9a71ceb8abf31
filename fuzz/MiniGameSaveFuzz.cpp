// Fuzzes the mini-game save reader through the desktop host the game itself runs on WX: the
// input is written as the user-data save file and as the cloud record by the local host's own
// file system (real files in a scratch save folder), then the save manager on the mini-game
// platform loads both. Loading hands the game a record or null and never crashes; a record it
// hands over writes out as a save that reads back.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "common/GameSaveData.h"
#include "engine/base/Paths.h"
#include "engine/core/World.h"
#include "fuzz/FuzzSupport.h"
#include "platform/LocalMiniGameFileSystem.h"
#include "progression/ISavable.h"
#include "progression/SaveJson.h"
#include "progression/SaveManager.h"

namespace {

// Keeps what the save manager hands over.
struct Source : rg::ISavable {
    std::unique_ptr<rg::GameSaveData> record;
    int restores = 0;
    const rg::GameSaveData* GenerateSaveData() override { return record.get(); }
    void RestoreSavaData(std::unique_ptr<rg::GameSaveData> data) override {
        ++restores;
        record = std::move(data);
        if (record)
            rg::fuzz::Check(rg::SaveJson::FromJson(rg::SaveJson::ToJson(*record)) != nullptr,
                            "a record handed over writes out as a save that reads back");
    }
};

struct Rig {
    rg::fuzz::ScratchFolder folder{"minigame"};
    rg::LocalMiniGameFileSystem host;
    engine::World world;
    Source source;
    rg::SaveManager* manager = nullptr;

    Rig() {
        engine::Paths::SetPersistentDataPath(folder.path);
        manager = world.CreateObject("SaveManager")->AddComponent<rg::SaveManager>();
        manager->RegisterSavable(&source);
        manager->SetMiniGamePlatformQuery([] { return true; });
        manager->SetFileSystem(&host);
    }
    // A fresh user-data folder holding `text` as the save file and as the cloud record.
    void Store(const std::string& text) {
        std::error_code ec;
        std::filesystem::remove_all(host.UserDataPath(), ec);
        bool written = false;
        host.WriteFile({.filePath = host.UserDataPath() + "/data.txt",
                        .data = text,
                        .encoding = "utf8",
                        .success = [&written] { written = true; }});
        rg::fuzz::Check(written, "the host writes the save file");
        host.CloudInit("fuzz", false);
        written = false;
        host.CallFunction({.name = "setuserdata", .data = text, .success = [&written](const std::string&) {
                               written = true;
                           }});
        rg::fuzz::Check(written, "the host keeps the cloud record");
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    rg::fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static Rig rig;
    rig.Store(std::string(reinterpret_cast<const char*>(bytes), size));
    const int before = rig.source.restores;
    rig.manager->Load();
    rig.manager->CallGetUserData();
    rg::fuzz::Check(rig.source.restores == before + 2, "every load hands the game a record or null");
    return 0;
}
