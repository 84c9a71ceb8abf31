#pragma once
// The mini-game host's file system and cloud functions on a desktop, so that the mini-game
// paths of the game run here too. The user-data folder is the persistent data folder's "wx/";
// writes are atomic, and paths outside the user-data folder are refused like the real host
// does. The cloud is a local store: "setuserdata" keeps the text it is given in
// "wx/cloud/userdata.json" and "getuserdata" returns the text last kept. Every handler runs
// before the call returns. Made by the save manager when nothing else supplies a host.

#include "platform/MiniGameFileSystem.h"

namespace rg {

class LocalMiniGameFileSystem : public MiniGameFileSystem {
public:
    std::string UserDataPath() const override;
    void WriteFile(WriteFileOptions options) override;
    void ReadFile(ReadFileOptions options) override;
    void RenameFile(RenameFileOptions options) override;
    void CloudInit(const std::string& env, bool traceUser) override;
    void CallFunction(CallFunctionOptions options) override;

private:
    // Empty when `path` is a file inside the user-data folder, else why it is refused.
    std::string CheckPath(const std::string& path) const;
    std::string CloudStorePath() const;

    bool cloudReady = false;
    std::string cloudEnv;
};

}  // namespace rg
