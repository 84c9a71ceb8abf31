/*
 * Turns the settings into JSON and back, and keeps that JSON in one file. Loading runs from the
 * file's text through the parser to `FromJson`, and the first fault on the way ends it with a
 * reason and no partial result. `Load` and `Peek` share this path and differ in what they do with
 * a faulty file. A key added to `ToJson` needs its reader in `FromJson`, or it is silently ignored
 * on the next start.
 */
#include "platform/PlayerSettings.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/base/AtomicFile.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"

namespace rg {

nlohmann::json PlayerSettings::ToJson() const {
    // Volumes as the decimals they stand for (0.9, not the float's 0.8999999761581421).
    auto decimal = [](float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; };
    // Three decimals are kept, so a volume of 0.12345 is saved as 0.123 and compares unequal after
    // a reload.
    nlohmann::json j = {{"musicVolume", decimal(musicVolume)},
                        {"effectsVolume", decimal(effectsVolume)},
                        {"screenShake", screenShake},
                        {"fullscreen", fullscreen}};
    // An unset language is left out rather than written as null, which `FromJson` would refuse.
    // The window below follows the same rule.
    if (language) j["language"] = LanguageCode(*language);
    j["doubleSpeed"] = doubleSpeed;
    // The controls by action and device, by name: {"Rotate": {"keys": ["Up", "W"], "pad": ["PadA"]}}.
    nlohmann::json controlsJson = nlohmann::json::object();
    // Writes the bindings of each bindable action, changed or not, so a saved file does not depend
    // on later defaults.
    for (int a = 0; a < engine::kBindableActionCount; ++a) {
        const auto action = static_cast<engine::InputAction>(a);
        nlohmann::json entry;
        for (auto [key, source] : {std::pair{"keys", engine::InputSource::Keyboard},
                                   std::pair{"pad", engine::InputSource::Controller}}) {
            nlohmann::json names = nlohmann::json::array();
            for (int code : controls.Of(source, action)) names.push_back(engine::ControlName(source, code));
            entry[key] = names;
        }
        controlsJson[engine::InputActionName(action)] = entry;
    }
    j["controls"] = controlsJson;
    if (window)
        j["window"] = {{"x", window->x},
                       {"y", window->y},
                       {"width", window->width},
                       {"height", window->height},
                       {"display", window->display}};
    return j;
}

namespace {

// The "controls" object into `into` (actions it leaves out keep theirs); false with `why`.
bool ReadControls(const nlohmann::json& json, engine::ControlBindings& into, std::string& why) {
    // The comma operator stores the reason in `why` and then returns false; the other checks here
    // use the same form.
    if (!json.is_object()) return why = "controls: not an object", false;
    for (int a = 0; a < engine::kBindableActionCount; ++a) {
        const auto action = static_cast<engine::InputAction>(a);
        const char* name = engine::InputActionName(action);
        auto entry = json.find(name);
        if (entry == json.end()) continue;
        if (!entry->is_object()) return why = fmt::format("controls.{}: not an object", name), false;
        for (auto [key, source] : {std::pair{"keys", engine::InputSource::Keyboard},
                                   std::pair{"pad", engine::InputSource::Controller}}) {
            auto list = entry->find(key);
            if (list == entry->end()) continue;
            // An empty list is a fault, not a way to unbind an action. To keep the default, the
            // key is left out.
            if (!list->is_array() || list->empty())
                return why = fmt::format("controls.{}.{}: not a list of names", name, key), false;
            std::vector<int> codes;
            for (const auto& item : *list) {
                const std::optional<int> code =
                    item.is_string() ? engine::ControlCode(source, item.get<std::string>()) : std::nullopt;
                if (!code)
                    return why = fmt::format("controls.{}.{}: {} is not a known control", name, key,
                                             item.dump()),
                           false;
                codes.push_back(*code);
            }
            // A list replaces the action's whole list for that device, in the order given. With
            // {"Rotate": {"keys": ["W"]}}, W becomes the one key for Rotate, while its pad buttons
            // stay as they were.
            auto& table = source == engine::InputSource::Controller ? into.pad : into.keys;
            table[static_cast<std::size_t>(a)] = std::move(codes);
        }
    }
    // Checked after the merge, because the lists read here must also fit with the defaults that
    // were kept. On failure `into` may already be changed, so the caller has to discard it.
    if (std::string problem = into.Problem(); !problem.empty()) return why = "controls: " + problem, false;
    return true;
}

// All five keys are required, unlike the top-level settings. Positions may be negative, as a
// display can lie left of or above the main one, but sizes start at 1. On failure `into` may be
// partly filled.
bool ReadWindow(const nlohmann::json& json, WindowPlace& into, std::string& why) {
    if (!json.is_object()) return why = "window: not an object", false;
    for (auto [key, field, lo] : {std::tuple{"x", &into.x, -100000}, std::tuple{"y", &into.y, -100000},
                                  std::tuple{"width", &into.width, 1}, std::tuple{"height", &into.height, 1},
                                  std::tuple{"display", &into.display, 0}}) {
        auto it = json.find(key);
        // The type test comes first because the reads need a number; 640.0 counts as a fraction
        // and is refused. The range is compared as `long long`, so 4294967297 is rejected instead
        // of being narrowed to 1 by the `int` read below.
        if (it == json.end() || !it->is_number_integer() || it->get<long long>() < lo ||
            it->get<long long>() > 100000)
            return why = fmt::format("window.{}: not a whole number from {} to 100000", key, lo), false;
        *field = it->get<int>();
    }
    return true;
}

}  // namespace

// Starts from the defaults and overwrites what the file holds, so a missing key is no fault. A
// known key with a bad value rejects the whole file, even if the rest is good.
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
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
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
    std::string why;
    if (auto it = json.find("controls"); it != json.end() && !ReadControls(*it, s.controls, why))
        return fail(why);
    if (auto it = json.find("window"); it != json.end()) {
        // Read into a local first, so `s.window` is set once all five values have passed.
        WindowPlace place;
        if (!ReadWindow(*it, place, why)) return fail(why);
        s.window = place;
    }
    return s;
}

namespace {

// The settings in the file at `path`, or none with `why` saying what is wrong with it.
std::optional<PlayerSettings> ReadFile(const std::string& path, std::string& why) {
    // Reading, parsing and checking each put their own reason in `why`; a syntax error also gives
    // its position in the text.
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
    // `symlink_status` looks at the link itself, so a link to a vanished file counts as present
    // and is handled as an unreadable file, not as a first start. The error code form keeps it
    // from throwing.
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

}  // namespace

PlayerSettings PlayerSettings::Load(const std::string& folder) {
    const std::string path = folder + kFileName;
    // A write cut short by a kill strands its temporary file; the next start clears it.
    engine::AtomicFile::RemoveStaleTemporaries(path);
    // Comes after the clean-up, since a first save cut short leaves a temporary file but no
    // settings file.
    if (!Exists(path)) return {};
    std::string why;
    if (std::optional<PlayerSettings> settings = ReadFile(path, why)) return *settings;
    // Set aside, so the next start does not meet the same fault, and so the player can look.
    const std::string aside = engine::AtomicFile::AsideName(path, "bad");
    std::error_code ec;
    // The error code form does not throw, so a failed move still lets the game start. The file
    // then stays in place, and the log line says so.
    std::filesystem::rename(path, aside, ec);
    engine::Log::Warn("settings: {} cannot be used ({}); {}; playing with the default settings", path, why,
                      ec ? fmt::format("it could not be moved aside: {}", ec.message())
                         : fmt::format("moved aside as {}", aside));
    return {};
}

PlayerSettings PlayerSettings::Peek(const std::string& folder) {
    const std::string path = folder + kFileName;
    std::string why;
    // The reason is dropped without a log line, and a damaged file looks the same to the caller as
    // a missing one.
    return Exists(path) ? ReadFile(path, why).value_or(PlayerSettings{}) : PlayerSettings{};
}

bool PlayerSettings::Save(const std::string& folder, std::string* error) const {
    std::error_code ec;
    // The result is not checked: if the folder could not be made, the write below fails and
    // reports it through `error`.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    return engine::AtomicFile::Write(folder + kFileName, ToJson().dump(2) + "\n", error);
}

}  // namespace rg
