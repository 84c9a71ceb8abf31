#include "platform/SettingsService.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace rg {

namespace {
// Volumes move in tenths on screen; keep them exact tenths so 0.1 + 0.2 shows as 30 %.
float Tidy(float volume) { return std::clamp(std::round(volume * 100.0f) / 100.0f, 0.0f, 1.0f); }
}  // namespace

SettingsService::SettingsService(std::string folder, PlayerSettings settings, bool persist)
    : folder_(std::move(folder)), settings_(settings), persist_(persist), previous_(current_) {
    current_ = this;
}

SettingsService::~SettingsService() {
    if (current_ == this) current_ = previous_;
}

void SettingsService::ApplyAll() const {
    if (engine::World* world = engine::World::Current()) {
        world->audio().SetMusicVolume(settings_.musicVolume);
        world->audio().SetEffectsVolume(settings_.effectsVolume);
    }
}

void SettingsService::SetMusicVolume(float volume) {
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
    ApplyAll();
    if (persist_) {
        std::string why;
        if (!settings_.Save(folder_, &why)) engine::Log::Warn("settings: not saved: {}", why);
    }
    onChanged.Invoke();
}

}  // namespace rg
