#pragma once
// The battle HUD's pictures: the dark pills behind the day counter and the gold counter
// ("hud_wave_pill", "hud_gold_pill"), the ribbons of the ordinary and the strong-wave banners
// ("hud_banner_wave", "hud_banner_boss") and the red edge glow of a board close to overflowing
// ("hud_danger_glow"). The flying coins use the shared coin icon.

namespace rg::art {

// An id that is registered exactly when the HUD's pictures are.
inline constexpr const char* HudArtProbeId = "hud_danger_glow";

void RegisterHudArt();

}  // namespace rg::art
