/*
 * Works out the data and state folders from the XDG variables, the home folder or, failing both,
 * the working folder. `PersistentDataPath` prefers the override and otherwise reads the
 * environment again at each call; `StateFolder` does not look at the override. The results are
 * built with `WithSeparator`, which is what lets names be appended directly.
 */
#include "engine/base/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::string& Override() {
    static std::string dir;
    return dir;
}

// An empty text would become "/", the root folder, so an unknown home is ruled out before it gets
// here.
std::string WithSeparator(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

// An unset or empty HOME falls back to the user's passwd entry; an empty result means neither
// names a folder.
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return {};
}

}  // namespace

std::string Paths::DefaultPersistentDataPath() {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return WithSeparator(xdg) + "rowguard/";
    std::string home = HomeFolder();
    if (home.empty()) {
        Log::Warn("no home folder known; keeping game data under ./rowguard/");
        return WithSeparator(std::filesystem::current_path().string()) + "rowguard/";
    }
    return WithSeparator(home) + ".local/share/rowguard/";
}

std::string Paths::StateFolder() {
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && xdg[0] == '/')
        return WithSeparator(xdg) + "rowguard/";
    std::string home = HomeFolder();
    if (home.empty()) return WithSeparator(std::filesystem::current_path().string()) + "rowguard-state/";
    return WithSeparator(home) + ".local/state/rowguard/";
}

std::string Paths::PersistentDataPath() {
    const std::string& dir = Override();
    return dir.empty() ? DefaultPersistentDataPath() : dir;
}

void Paths::SetPersistentDataPath(const std::string& dir) {
    if (dir.empty()) {
        Override().clear();
        return;
    }
    // Absolute now, so that a later change of working folder cannot move the save.
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
    // Normalising works on the text alone, so the folder need not exist: "a/../b" set from /tmp
    // gives "/tmp/b/". If no absolute form can be had, the text is kept as given.
    Override() = WithSeparator(ec ? dir : absolute.lexically_normal().string());
}

}  // namespace engine
