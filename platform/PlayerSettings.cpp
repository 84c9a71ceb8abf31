#include "platform/PlayerSettings.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/base/AtomicFile.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"

namespace rg {

nlohmann::json PlayerSettings::ToJson() const {
    // Volumes as the decimals they stand for (0.9, not the float's 0.8999999761581421).
    auto decimal = [](float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; };
    return {{"musicVolume", decimal(musicVolume)}, {"effectsVolume", decimal(effectsVolume)}, {"screenShake", screenShake},
            {"fullscreen", fullscreen},   {"language", LanguageCode(language)}, {"doubleSpeed", doubleSpeed}};
}

std::optional<PlayerSettings> PlayerSettings::FromJson(const nlohmann::json& json, std::string* error) {
    auto fail = [error](const std::string& why) -> std::optional<PlayerSettings> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!json.is_object()) return fail("the file does not hold an object");
    PlayerSettings s;
    auto volume = [&](const char* key, float& into) -> bool {
        auto it = json.find(key);
        if (it == json.end()) return true;
        if (!it->is_number()) return false;
        const double v = it->get<double>();
        if (!(v >= 0.0 && v <= 1.0)) return false;
        into = static_cast<float>(v);
        return true;
    };
    auto flag = [&](const char* key, bool& into) -> bool {
        auto it = json.find(key);
        if (it == json.end()) return true;
        if (!it->is_boolean()) return false;
        into = it->get<bool>();
        return true;
    };
    for (auto [key, into] :
         {std::pair{"musicVolume", &s.musicVolume}, std::pair{"effectsVolume", &s.effectsVolume}})
        if (!volume(key, *into)) return fail(fmt::format("{}: not a number from 0 to 1", key));
    for (auto [key, into] : {std::pair{"screenShake", &s.screenShake}, std::pair{"fullscreen", &s.fullscreen},
                             std::pair{"doubleSpeed", &s.doubleSpeed}})
        if (!flag(key, *into)) return fail(fmt::format("{}: not true or false", key));
    if (auto it = json.find("language"); it != json.end()) {
        const std::optional<Language> language =
            it->is_string() ? ParseLanguage(it->get<std::string>()) : std::nullopt;
        if (!language) return fail("language: not \"zh\" or \"en\"");
        s.language = *language;
    }
    return s;
}

namespace {

// The settings in the file at `path`, or none with `why` saying what is wrong with it.
std::optional<PlayerSettings> ReadFile(const std::string& path, std::string& why) {
    std::optional<std::string> text = engine::AtomicFile::Read(path, &why);
    if (!text) return std::nullopt;
    engine::JsonProblem problem;
    std::optional<nlohmann::json> json = engine::JsonText::Parse<nlohmann::json>(*text, &problem);
    if (!json) {
        why = fmt::format("{} ({})", problem.message, problem.position);
        return std::nullopt;
    }
    return PlayerSettings::FromJson(*json, &why);
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

}  // namespace

PlayerSettings PlayerSettings::Load(const std::string& folder) {
    const std::string path = folder + kFileName;
    // A write cut short by a kill strands its temporary file; the next start clears it.
    engine::AtomicFile::RemoveStaleTemporaries(path);
    if (!Exists(path)) return {};
    std::string why;
    if (std::optional<PlayerSettings> settings = ReadFile(path, why)) return *settings;
    // Set aside, so the next start does not meet the same fault, and so the player can look.
    const std::string aside = engine::AtomicFile::AsideName(path, "bad");
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    engine::Log::Warn("settings: {} cannot be used ({}); {}; playing with the default settings", path, why,
                      ec ? fmt::format("it could not be moved aside: {}", ec.message())
                         : fmt::format("moved aside as {}", aside));
    return {};
}

PlayerSettings PlayerSettings::Peek(const std::string& folder) {
    const std::string path = folder + kFileName;
    std::string why;
    return Exists(path) ? ReadFile(path, why).value_or(PlayerSettings{}) : PlayerSettings{};
}

bool PlayerSettings::Save(const std::string& folder, std::string* error) const {
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    return engine::AtomicFile::Write(folder + kFileName, ToJson().dump(2) + "\n", error);
}

}  // namespace rg
