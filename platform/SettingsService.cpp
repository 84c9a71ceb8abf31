/*
 * Keeps one copy of the player's settings and sends each edit down one path: a setter compares,
 * stores, then calls Changed, which applies the settings to the current world, saves them if asked
 * to, and raises onChanged. An edit that leaves the value as it was stops before Changed, so it
 * costs no file write and wakes no listener. Instances chain through current_ and previous_, which
 * lets a later one stand in front of an earlier one for as long as it lives.
 */
#include "platform/SettingsService.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "platform/ScreenShake.h"

namespace rg {

namespace {
// Volumes move in tenths on screen; keep them exact tenths so 0.1 + 0.2 shows as 30 %.
float Tidy(float volume) { return std::clamp(std::round(volume * 100.0f) / 100.0f, 0.0f, 1.0f); }
}  // namespace

SettingsService::SettingsService(std::string folder, PlayerSettings settings, bool persist)
    : folder_(std::move(folder)), settings_(std::move(settings)), persist_(persist), previous_(current_) {
    // previous_ took the old current_ in the initializer list, so this must not move ahead of it.
    current_ = this;
}

SettingsService::~SettingsService() {
    // Hands back to the instance before it only when this is the newest; destroy instances newest
    // first, since previous_ is a plain pointer.
    if (current_ == this) current_ = previous_;
}

void SettingsService::ApplyAll() const {
    // Without a world the settings just stay stored; calling again once one exists puts them in
    // force.
    if (engine::World* world = engine::World::Current()) {
        world->audio().SetMusicVolume(settings_.musicVolume);
        world->audio().SetEffectsVolume(settings_.effectsVolume);
        world->input().bindings = settings_.controls;
    }
}

bool SettingsService::BindControl(engine::InputAction action, engine::InputSource source, int code) {
    // Binds on a copy, so a refused bind leaves the stored controls as they were.
    engine::ControlBindings controls = settings_.controls;
    if (!controls.Bind(action, source, code)) return false;
    if (controls != settings_.controls) {
        settings_.controls = controls;
        Changed();
    }
    // Also true when the control already had this action and nothing was saved.
    return true;
}

void SettingsService::ResetControls() {
    if (settings_.controls == engine::ControlBindings::Defaults()) return;
    settings_.controls = engine::ControlBindings::Defaults();
    Changed();
}

void SettingsService::SetWindowPlace(const WindowPlace& place) {
    if (settings_.window == place) return;
    settings_.window = place;
    Changed();
}

std::optional<Language> SettingsService::LanguageOfLocale(std::string_view locale) {
    // "zh_CN.UTF-8", "zh-Hant", "en_US@euro": the language is what comes before _ - . or @.
    const std::string_view language = locale.substr(0, locale.find_first_of("_-.@"));
    // The cut above turns "C.UTF-8" into "C" and ".UTF-8" into an empty string, so both give no
    // language.
    if (language.empty() || language == "C" || language == "POSIX") return std::nullopt;
    if (language == "zh") return Language::Chinese;
    return Language::English;
}

void SettingsService::SetMusicVolume(float volume) {
    // Rounded before the comparison: with 0.3 stored, 0.304 becomes 30.4, then 30, then 0.3, and
    // counts as no change.
    const float v = Tidy(volume);
    if (v == settings_.musicVolume) return;
    settings_.musicVolume = v;
    Changed();
}

void SettingsService::SetEffectsVolume(float volume) {
    const float v = Tidy(volume);
    if (v == settings_.effectsVolume) return;
    settings_.effectsVolume = v;
    Changed();
}

void SettingsService::SetScreenShake(bool on) {
    if (on == settings_.screenShake) return;
    settings_.screenShake = on;
    Changed();
}

void SettingsService::SetFullscreen(bool on) {
    if (on == settings_.fullscreen) return;
    settings_.fullscreen = on;
    // The hook may be unset, and calling an empty std::function throws.
    if (applyFullscreen) applyFullscreen(on);
    Changed();
}

void SettingsService::SetLanguage(Language language) {
    // The game may speak another language than the stored one for a run (--lang), so the hook
    // hears every choice and puts it in force when it is not already.
    if (language != settings_.language) {
        settings_.language = language;
        Changed();
    }
    if (applyLanguage) applyLanguage(language);
}

void SettingsService::SetDoubleSpeed(bool on) {
    if (on == settings_.doubleSpeed) return;
    settings_.doubleSpeed = on;
    Changed();
}

void SettingsService::Changed() {
    // Applied first and announced last, so listeners find the new value in force even when the
    // save failed.
    ApplyAll();
    if (persist_) {
        std::string why;
        if (!settings_.Save(folder_, &why)) engine::Log::Warn("settings: not saved: {}", why);
    }
    onChanged.Invoke();
}

}  // namespace rg
