#pragma once
// The pictures of the six soldier kinds, registered as "unit_pawn", "unit_pawn_ice",
// "unit_sheep", "unit_torch", "unit_warrior" and "unit_barrel" (the art ids the soldier kinds'
// templates name). Each kind has its own silhouette, colour and weapon and three poses from the
// sprite's pose: "walk" (also the empty pose), "attack" and "die" in frames 0 to 2, and a
// standing "idle" for a soldier riding a piece. Every figure faces right and stands with its
// feet near the bottom of the picture.

namespace rg::art {

// Registers the six soldier pictures; called with the rest of the game's art.
void RegisterSoldierArt();

}  // namespace rg::art
