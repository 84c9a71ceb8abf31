#pragma once
// The player's own settings: music and effects volumes, screen shake, full screen, language
// (none until the player chooses one: the system's then speaks), double speed, the keys and pad
// buttons of the board's commands, and where the window was (size, place and display). They live in
// `settings.json` beside the save (never in the save record, whose format is fixed), written atomically like
// the save. A missing file means the defaults; an unreadable or malformed one (not JSON, a known key of the
// wrong type or out of range) is moved aside as `settings.json.bad-<time>` (`-2`, `-3`... when that name is
// taken) with one log line, and the defaults are used, so a damaged file never stops the game or comes back,
// and none set aside is lost. Loading also clears the temporary files of writes cut short. Unknown keys are
// ignored (a newer version's file still loads). Plain data; the app loads it at start-up and saves it when
// changed.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "config/Language.h"
#include "engine/input/ControlBindings.h"

namespace rg {

// Where the window was last: its size and place in desktop points, on which display.
struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int display = 0;
    bool operator==(const WindowPlace&) const = default;
};

struct PlayerSettings {
    static constexpr const char* kFileName = "settings.json";

    float musicVolume = 1.0f;    // 0..1, under the pause panel's sound switch
    float effectsVolume = 1.0f;  // 0..1
    bool screenShake = true;
    bool fullscreen = false;
    std::optional<Language> language;  // none: not chosen yet
    bool doubleSpeed = false;
    engine::ControlBindings controls = engine::ControlBindings::Defaults();
    std::optional<WindowPlace> window;  // none: never placed yet

    bool operator==(const PlayerSettings&) const = default;

    nlohmann::json ToJson() const;
    // The settings in `json`, or none with `error` naming the faulty key.
    static std::optional<PlayerSettings> FromJson(const nlohmann::json& json, std::string* error);

    // Reads `folder`/settings.json (`folder` ends with a slash or is empty for the working folder),
    // setting a damaged file aside and clearing stale temporaries: call it with the save folder's
    // lock held (see `Peek` otherwise).
    static PlayerSettings Load(const std::string& folder);
    // The settings in `folder`/settings.json as they stand, the defaults when it is missing or
    // damaged; nothing in the folder is changed (a second copy of the game, turned away, reads
    // its language this way).
    static PlayerSettings Peek(const std::string& folder);
    // Writes `folder`/settings.json atomically (making the folder); false with `error` when it could not.
    bool Save(const std::string& folder, std::string* error = nullptr) const;
};

}  // namespace rg
