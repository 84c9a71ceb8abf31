#pragma once
// The pictures of the player's base, registered as "base_tower" (intact; the pose "burning"
// adds soot and glowing windows), "base_tower_ruin", "base_guard" and "base_archer" (poses
// "idle", "attack", "die" in frames 0 to 2, facing right), "arrow" (pointing right),
// "arrow_broken" (a shaft stuck in the ground), "base_fire" (a flickering flame) and
// "base_explosion" (a burst that swells and fades over its first second).

namespace rg::art {

// Registers the base's pictures; called with the rest of the game's art.
void RegisterBaseArt();

}  // namespace rg::art
