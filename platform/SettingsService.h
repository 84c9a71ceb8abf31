#pragma once
// The player's settings while the game runs: the one copy the screens read and change (the
// settings panel, the battle HUD's speed switch). The app makes it at start-up from
// settings.json and keeps it for the whole run; it gives it the hooks only the app can carry
// out (the window's full screen, the language of the texts). A change is applied at once
// (volumes to the audio system, screen shake, the hooks) and written back to settings.json;
// a failed write is logged and the game goes on with the new value. Reached through
// `SettingsService::Current()`: the one made last and still alive, null when none is.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Event.h"
#include "platform/PlayerSettings.h"

namespace rg {

class SettingsService {
public:
    // `folder` is where settings.json lives (ends with a slash, or empty for the working folder);
    // `persist` false keeps changes in memory only (a replay must not rewrite the player's file).
    SettingsService(std::string folder, PlayerSettings settings, bool persist = true);
    ~SettingsService();
    SettingsService(const SettingsService&) = delete;
    SettingsService& operator=(const SettingsService&) = delete;

    static SettingsService* Current() { return current_; }

    const PlayerSettings& Get() const { return settings_; }

    // Volumes are clamped to 0..1.
    void SetMusicVolume(float volume);
    void SetEffectsVolume(float volume);
    void SetScreenShake(bool on);
    void SetFullscreen(bool on);
    void SetLanguage(Language language);
    void SetDoubleSpeed(bool on);
    // Gives a board command or pause a key or pad button (see ControlBindings::Bind: a control
    // another command had is swapped); false for an action or control that cannot be bound.
    bool BindControl(engine::InputAction action, engine::InputSource source, int code);
    void ResetControls();
    // Where the window is now (the app, as it closes); kept for the next start.
    void SetWindowPlace(const WindowPlace& place);

    // The language a system locale asks for: zh... is Chinese, any other language English;
    // none for no locale, "C" or "POSIX" (the game's own default, Chinese, then stays).
    static std::optional<Language> LanguageOfLocale(std::string_view locale);

    // Puts every setting in force (the volumes on the current world's audio, its input's
    // controls, screen shake); the
    // app calls it once its world exists. The hooks are not called.
    void ApplyAll() const;

    // What only the app can do; called after the setting has changed (the language hook after
    // every choice of a language, changed or not).
    std::function<void(bool)> applyFullscreen;
    std::function<void(Language)> applyLanguage;
    // Raised after any change of a setting (the settings panel redraws from it).
    engine::Event<> onChanged;

private:
    void Changed();

    std::string folder_;
    PlayerSettings settings_;
    bool persist_;
    SettingsService* previous_;
    static inline SettingsService* current_ = nullptr;
};

}  // namespace rg
