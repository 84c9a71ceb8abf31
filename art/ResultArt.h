#pragma once
// The moods of the battle result panel, drawn by code. A won battle: "result_rays", slow gold
// rays behind the panel's top, and "result_stars", three gold stars over the title. A lost
// one: "result_storm", a grey cloud with falling rain over the title. Each fills its picture;
// the rays and the rain move on the picture's clock. Ribbons in the two moods are the screen
// set's "ui_ribbon_win" and "ui_ribbon_lose".

namespace rg::art {

inline constexpr const char* ResultRaysId = "result_rays";
inline constexpr const char* ResultStarsId = "result_stars";
inline constexpr const char* ResultStormId = "result_storm";

// Registers the result panel's pictures; called with the rest of the game's art.
void RegisterResultArt();

}  // namespace rg::art
