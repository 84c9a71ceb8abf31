#pragma once
// Where the game keeps files that outlive a run (the save, the local mini-game files). The
// folder is $XDG_DATA_HOME/rowguard/ when that variable names an absolute folder, else
// ~/.local/share/rowguard/; the command line's `--save-dir DIR` replaces it through
// `SetPersistentDataPath`. The path always ends with '/', so callers append file names to it
// directly. Read and set on the main thread only; nothing here creates the folder.

#include <string>

namespace engine {

class Paths {
public:
    // The persistent data folder, ending with '/'.
    static std::string PersistentDataPath();
    // Overrides the folder (made absolute, '/' added when missing); an empty text restores
    // the default.
    static void SetPersistentDataPath(const std::string& dir);
    // The folder chosen from the environment, ignoring any override.
    static std::string DefaultPersistentDataPath();
    // Where a run leaves what is worth keeping but not worth a backup (its log, its session
    // recording): $XDG_STATE_HOME/rowguard/ for an absolute XDG_STATE_HOME, else
    // ~/.local/state/rowguard/; ending with '/'. Not made here either.
    static std::string StateFolder();
};

}  // namespace engine
