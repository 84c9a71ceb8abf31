#pragma once
// The battle HUD's pictures: the dark pills behind the day counter and the gold counter
// ("hud_wave_pill", "hud_gold_pill"), the ribbons of the ordinary and the strong-wave banners
// ("hud_banner_wave", "hud_banner_boss") and the red edge glow of a board close to overflowing
// ("hud_danger_glow"), and the plates under the units' hit points: a rounded blue pill for the
// player's side, a pointed red plate with horns for the enemies'. The flying coins use the
// shared coin icon.

namespace rg::art {

// An id that is registered exactly when the HUD's pictures are.
inline constexpr const char* HudArtProbeId = "hud_danger_glow";

// The plates under the hit points of the player's units and of the enemies.
inline constexpr const char* FriendPlateId = "hud_hp_friend";
inline constexpr const char* FoePlateId = "hud_hp_foe";

void RegisterHudArt();

}  // namespace rg::art
