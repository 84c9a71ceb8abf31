#pragma once
// Which platform the game runs on, and the kinds of rewarded advertisement. The platform type
// is a setting of the platform module (the command line's `--platform`): `WX` runs as a
// mini-game with the host's services (ads, share card, reports, cloud save, app-hidden event),
// `DizIzaZuza` signs the player in at start and makes battles free of stamina, and the other
// kinds behave as a plain app. The numbers are fixed: they appear in reports and settings.

#include <optional>
#include <string>
#include <string_view>

namespace rg {

enum class PlatformType : int { WX = 0, Android = 1, TT = 2, Editor = 3, DizIzaZuza = 4 };

// The rewarded advertisements; the number is what "watch_ad" reports as `adtype`.
enum class AdType : int { AddTiLi = 1, ReRollPower = 2, GetAllPower = 3, Revive = 4 };

// The name as written on the command line ("WX", "Android", ...).
std::string_view ToString(PlatformType type);
std::string_view ToString(AdType type);

// Reads a platform name, ignoring case ("wx" and "WX" both work). On an unknown name returns
// empty and, when `error` is given, fills it with a text that names the bad value and lists
// the accepted ones.
std::optional<PlatformType> ParsePlatformType(const std::string& text, std::string* error = nullptr);

}  // namespace rg
