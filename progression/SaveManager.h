#pragma once
// Keeps the player's progress on disk. One instance lives in the manager scene for the whole
// run (a second one removes its own object); it serves a single save source, the game
// manager, through `ISavable`. `Load` reads the save and hands the record (or null: no usable
// save) to the source; `Save` writes the source's live record. On the mini-game platform the
// file lives under the host's user-data folder and reading completes when the host answers;
// everywhere else it is the local file `<persistent data path>SaveDatadata.json`, read before
// `Load` returns. A save read with values dropped (wrong kind) or clamped (out of range) is
// copied once, as it was, to "<file>.bad-<unix time>" before the next save can mend it for
// good, and the keys are logged. On the mini-game platform, only a save file that does not
// exist means a new player: one that is there but cannot be read is logged and moved aside (or,
// when even that fails, never written over for the rest of the run). A write that fails keeps
// the last good file, is logged, and calls the failure reporter once per run of failures (the
// next good write ends the run). Main thread only. `Save` may be called at any moment.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "progression/ISavable.h"

namespace rg {

class MiniGameFileSystem;

class SaveManager : public engine::Component {
public:
    // The request body of "getuserdata".
    struct C {
        std::string content;
    };

    SaveManager();
    ~SaveManager() override;

    // The live instance, or null.
    static SaveManager* Instance() { return instance.Get(); }
    static bool IsInitialized() { return Instance() != nullptr; }

    // The last registration wins; null unregisters.
    void RegisterSavable(ISavable* savable) { Savable = savable; }
    void Save();
    void Load();
    // Sends the record to the cloud (mini-game platform only).
    void CallSetUserData();
    // Fetches the record from the cloud and hands it to the source (mini-game platform only).
    void CallGetUserData();

    // Tells whether the game runs as a mini-game; asked on every call. Unset means a plain app.
    void SetMiniGamePlatformQuery(std::function<bool()> isMiniGame) {
        isMiniGamePlatform = std::move(isMiniGame);
    }
    // The host's file system; null goes back to the desktop one made at creation.
    void SetFileSystem(MiniGameFileSystem* host);
    MiniGameFileSystem* GetFileSystem() const { return fileSystem; }
    const std::string& GetJsonFolder() const { return jsonFolder; }
    // Told when a save could not be written, once until a save succeeds again (the toast).
    void SetFailureReporter(std::function<void()> report) { reportFailure = std::move(report); }
    // True from a failed write until the next good one.
    bool LastSaveFailed() const { return failing; }

    std::string cloudEnvironment;  // setting: the cloud environment of the mini-game host

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool IsMiniGame() const { return isMiniGamePlatform && isMiniGamePlatform(); }
    void Deliver(std::unique_ptr<GameSaveData> data);
    // Parses text read from a save; unusable non-blank text is kept aside by `keepAside`, and
    // `keepOriginal` keeps a copy of a text whose record needed values dropped or clamped.
    std::unique_ptr<GameSaveData> Parse(const std::string& text, const std::string& where,
                                        const std::function<void()>& keepAside,
                                        const std::function<void()>& keepOriginal);
    void LoadLocal();
    void LoadMiniGame();
    void SaveLocal(const GameSaveData& record);
    std::string MiniGameSavePath() const;
    // A mini-game save that is there but unreadable: moved aside, else kept from every write.
    void KeepUnreadableMiniGameSave(const std::string& path, const std::string& why);
    // The outcome of a write: the first failure of a run is reported.
    void Saved(bool ok);

    static inline engine::Handle<SaveManager> instance;

    std::unique_ptr<MiniGameFileSystem> localFileSystem;
    MiniGameFileSystem* fileSystem;  // the host in use: the local one unless another is set
    std::string jsonFolder;
    ISavable* Savable = nullptr;
    std::function<bool()> isMiniGamePlatform;
    std::function<void()> reportFailure;
    bool failing = false;
    bool miniGameSaveLocked = false;  // the unreadable save could not be moved: never overwritten
};

}  // namespace rg
