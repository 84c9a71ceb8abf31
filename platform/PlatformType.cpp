/*
 * One table pairs the platform values with their names and serves both directions, printing and
 * parsing, so a platform added there is understood by both. Advertisement types are only printed,
 * through a switch.
 */
#include "platform/PlatformType.h"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <utility>

namespace rg {
namespace {

constexpr std::array<std::pair<PlatformType, std::string_view>, 5> kPlatformNames{{
    {PlatformType::WX, "WX"},
    {PlatformType::Android, "Android"},
    {PlatformType::TT, "TT"},
    {PlatformType::Editor, "Editor"},
    {PlatformType::DizIzaZuza, "DizIzaZuza"},
}};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Differing lengths never match, so "W" is not taken as a short form of "WX".
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string_view ToString(PlatformType type) {
    for (const auto& [value, name] : kPlatformNames)
        if (value == type) return name;
    // Reached by a number cast to the enum that has no table row, such as 7.
    return "unknown platform";
}

std::string_view ToString(AdType type) {
    switch (type) {
        case AdType::AddTiLi:
            return "AddTiLi";
        case AdType::ReRollPower:
            return "ReRollPower";
        case AdType::GetAllPower:
            return "GetAllPower";
        case AdType::Revive:
            return "Revive";
    }
    return "unknown ad type";
}

// On success `error` is left as it was.
std::optional<PlatformType> ParsePlatformType(const std::string& text, std::string* error) {
    for (const auto& [value, name] : kPlatformNames)
        if (SameIgnoringCase(text, name)) return value;
    if (error) {
        // Follows the table's order: "WX, Android, TT, Editor, DizIzaZuza". An empty text gets its
        // own message, as quoting it would show nothing.
        std::string accepted;
        for (const auto& entry : kPlatformNames) {
            if (!accepted.empty()) accepted += ", ";
            accepted += entry.second;
        }
        *error = text.empty() ? fmt::format("no platform given; expected one of {}", accepted)
                              : fmt::format("unknown platform '{}'; expected one of {}", text, accepted);
    }
    return std::nullopt;
}

}  // namespace rg
