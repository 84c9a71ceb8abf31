#include "progression/SaveManager.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/core/World.h"
#include "platform/LocalMiniGameFileSystem.h"
#include "progression/SaveJson.h"

namespace rg {
namespace {

namespace fs = std::filesystem;

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// A free name to keep a damaged save under.
std::string AsideName(const std::string& path, const char* tag = "corrupt") {
    return engine::AtomicFile::AsideName(path, tag);
}

}  // namespace

// The desktop host is made with the component, so every path has a file system to use.
SaveManager::SaveManager()
    : localFileSystem(std::make_unique<LocalMiniGameFileSystem>()), fileSystem(localFileSystem.get()) {}
SaveManager::~SaveManager() = default;

void SaveManager::Awake() {
    if (Instance() && Instance() != this) {
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
}

void SaveManager::OnDestroy() {
    if (Instance() == this) instance.Reset();
}

void SaveManager::SetFileSystem(MiniGameFileSystem* host) {
    fileSystem = host ? host : localFileSystem.get();
}

std::string SaveManager::MiniGameSavePath() const { return fileSystem->UserDataPath() + "/data.txt"; }

void SaveManager::Deliver(std::unique_ptr<GameSaveData> data) {
    if (!Savable) {
        engine::Log::Warn("save: a save was read but no save source is registered");
        return;
    }
    Savable->RestoreSavaData(std::move(data));
}

std::unique_ptr<GameSaveData> SaveManager::Parse(const std::string& text, const std::string& where,
                                                 const std::function<void()>& keepAside,
                                                 const std::function<void()>& keepOriginal) {
    std::string error;
    std::vector<std::string> repaired;
    std::unique_ptr<GameSaveData> record = SaveJson::FromJson(text, &error, &repaired);
    if (record) {
        if (!repaired.empty()) {
            // The next save writes the mended values for good, so the file as it was is kept
            // beside it: what was dropped or clamped can still be looked at and recovered.
            std::string keys;
            for (const std::string& key : repaired) keys += (keys.empty() ? "" : ", ") + key;
            engine::Log::Warn("save: {} had values that were dropped or clamped: {}", where, keys);
            if (keepOriginal) keepOriginal();
        }
        return record;
    }
    if (IsBlank(text)) {
        engine::Log::Warn("save: {} is empty; starting a new record", where);
    } else {
        // Unusable progress is kept aside before anything can overwrite it, so it can still be recovered.
        engine::Log::Warn("save: {} cannot be read ({}); starting a new record", where, error);
        keepAside();
    }
    return nullptr;
}

// ---- the local file ----

void SaveManager::Load() {
    if (IsMiniGame())
        LoadMiniGame();
    else
        LoadLocal();
}

void SaveManager::LoadLocal() {
    jsonFolder = engine::Paths::PersistentDataPath() + "SaveData";
    std::error_code ec;
    const std::string path = jsonFolder + "data.json";
    engine::AtomicFile::RemoveStaleTemporaries(path);
    // The folder only marks that a save was written, and cleaners and copies drop empty
    // folders; a save file is the player's progress whether or not its folder is still there.
    if (!fs::is_directory(jsonFolder, ec) && !fs::exists(fs::symlink_status(path, ec))) {
        Deliver(nullptr);
        return;
    }
    auto keepAside = [&path] {
        std::string aside = AsideName(path);
        std::error_code renameError;
        fs::rename(path, aside, renameError);
        if (renameError)
            engine::Log::Error("save: could not move {} aside: {}", path, renameError.message());
        else
            engine::Log::Warn("save: the unreadable save is kept as {}", aside);
    };

    std::string error;
    std::optional<std::string> text = engine::AtomicFile::Read(path, &error);
    if (!text) {
        if (fs::exists(fs::symlink_status(path, ec))) {
            engine::Log::Warn("save: {}; starting a new record", error);
            keepAside();
        }
        Deliver(nullptr);
        return;
    }
    auto keepOriginal = [&path, &text] {
        const std::string copy = AsideName(path, "bad");
        std::string copyError;
        if (engine::AtomicFile::Write(copy, *text, &copyError))
            engine::Log::Warn("save: the file as it was is kept as {}", copy);
        else
            engine::Log::Error("save: could not keep a copy of {}: {}", path, copyError);
    };
    Deliver(Parse(*text, path, keepAside, keepOriginal));
}

void SaveManager::Save() {
    const GameSaveData* record = Savable ? Savable->GenerateSaveData() : nullptr;
    // Before any record exists there is nothing worth writing, and a blank one must not
    // replace the player's file.
    if (!record) {
        engine::Log::Warn("save: no record to write yet; nothing saved");
        return;
    }
    if (IsMiniGame()) {
        if (miniGameSaveLocked) {
            engine::Log::Error("save: not written, {} could not be read nor moved aside and is kept as it is",
                               MiniGameSavePath());
            Saved(false);
            return;
        }
        engine::Handle<SaveManager> self(this);
        fileSystem->WriteFile({.filePath = MiniGameSavePath(),
                               .data = SaveJson::ToJson(*record),
                               .encoding = "utf8",
                               .success =
                                   [self] {
                                       if (SaveManager* me = self.Get()) me->Saved(true);
                                   },
                               .fail =
                                   [self](const std::string& message) {
                                       engine::Log::Error("save: not written, the previous save is kept: {}",
                                                          message);
                                       if (SaveManager* me = self.Get()) me->Saved(false);
                                   }});
        return;
    }
    SaveLocal(*record);
}

void SaveManager::Saved(bool ok) {
    if (ok) {
        failing = false;
        return;
    }
    if (failing) return;  // told once a run of failures
    failing = true;
    if (reportFailure) reportFailure();
}

void SaveManager::SaveLocal(const GameSaveData& record) {
    // Saving before any load still writes where the next load looks.
    if (jsonFolder.empty()) jsonFolder = engine::Paths::PersistentDataPath() + "SaveData";
    const std::string path = jsonFolder + "data.json";
    const std::string text = SaveJson::ToJson(record);
    // The marker folder is made again whenever it has gone, not only with a new file.
    std::error_code ec;
    if (!fs::is_directory(jsonFolder, ec)) {
        fs::create_directories(jsonFolder, ec);
        if (ec) engine::Log::Error("save: cannot make the folder {}: {}", jsonFolder, ec.message());
    }
    // Written atomically: a crash or a full disk mid-save leaves the previous save whole.
    std::string error;
    if (!engine::AtomicFile::Write(path, text, &error)) {
        engine::Log::Error("save: not written, the previous save is kept: {}", error);
        Saved(false);
        return;
    }
    // Said once the new file is in place, never for a write that failed.
    engine::Log::Info("DATASAVED!");
    Saved(true);
}

// ---- the mini-game host ----

void SaveManager::LoadMiniGame() {
    const std::string path = MiniGameSavePath();
    engine::Handle<SaveManager> self(this);
    fileSystem->ReadFile({
        .filePath = path,
        .encoding = "utf8",
        .success =
            [self, path](const std::string& text) {
                SaveManager* me = self.Get();
                if (!me) return;
                // The text is in hand, so a copy beside the file keeps it safe from the next save
                // without racing that save the way a rename would.
                auto keepAside = [me, &path, &text] {
                    me->fileSystem->WriteFile(
                        {.filePath = AsideName(path), .data = text, .encoding = "utf8"});
                };
                auto keepOriginal = [me, &path, &text] {
                    me->fileSystem->WriteFile(
                        {.filePath = AsideName(path, "bad"), .data = text, .encoding = "utf8"});
                };
                me->Deliver(me->Parse(text, path, keepAside, keepOriginal));
            },
        .fail =
            [self, path](const std::string& message) {
                SaveManager* me = self.Get();
                if (!me) return;
                // Only a file that is not there means a new player; a file that is there but
                // cannot be had is the player's progress all the same.
                if (message.find(MiniGameFileSystem::kNoSuchFile) == std::string::npos)
                    me->KeepUnreadableMiniGameSave(path, message);
                me->Deliver(nullptr);
            },
    });
}

void SaveManager::KeepUnreadableMiniGameSave(const std::string& path, const std::string& why) {
    engine::Log::Error("save: {} is there but cannot be read ({}); starting a new record", path, why);
    // Held until the host answers: a save asked for before then must not replace the file.
    miniGameSaveLocked = true;
    const std::string aside = AsideName(path);
    engine::Handle<SaveManager> self(this);
    fileSystem->RenameFile({.oldPath = path,
                            .newPath = aside,
                            .success =
                                [self, aside] {
                                    engine::Log::Warn("save: the unreadable save is kept as {}", aside);
                                    if (SaveManager* me = self.Get()) me->miniGameSaveLocked = false;
                                },
                            .fail =
                                [path](const std::string& message) {
                                    engine::Log::Error(
                                        "save: could not move {} aside ({}); it will not be written over",
                                        path, message);
                                }});
}

void SaveManager::CallSetUserData() {
    if (!IsMiniGame()) return;
    const GameSaveData* record = Savable ? Savable->GenerateSaveData() : nullptr;
    if (!record) {
        engine::Log::Warn("save: no record to send yet");
        return;
    }
    fileSystem->CloudInit(cloudEnvironment, false);
    fileSystem->CallFunction({
        .name = "setuserdata",
        .data = SaveJson::ToJson(*record),
        .success =
            [](const std::string& result) {
                engine::Log::Info("success");
                engine::Log::Info("{}", result);
            },
        .fail =
            [](const std::string& message) {
                engine::Log::Info("fail");
                engine::Log::Info("{}", message);
            },
        .complete =
            [](const std::string& result) {
                engine::Log::Info("complete");
                engine::Log::Info("{}", result);
            },
    });
}

void SaveManager::CallGetUserData() {
    if (!IsMiniGame()) return;
    fileSystem->CloudInit(cloudEnvironment, false);
    C request{.content = "haha"};
    engine::Handle<SaveManager> self(this);
    fileSystem->CallFunction({
        .name = "getuserdata",
        .data = nlohmann::ordered_json{{"content", request.content}}.dump(),
        .success =
            [self](const std::string& result) {
                SaveManager* me = self.Get();
                if (!me) return;
                std::string error;
                std::vector<std::string> repaired;
                std::unique_ptr<GameSaveData> record = SaveJson::FromJson(result, &error, &repaired);
                if (!record) engine::Log::Warn("save: the cloud record cannot be read ({})", error);
                if (!repaired.empty())
                    engine::Log::Warn("save: the cloud record had {} values that were dropped or clamped",
                                      repaired.size());
                me->Deliver(std::move(record));
            },
        .fail =
            [self](const std::string&) {
                if (SaveManager* me = self.Get()) me->Deliver(nullptr);
            },
    });
}

}  // namespace rg
