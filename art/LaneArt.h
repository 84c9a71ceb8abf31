#pragma once
// The lane's road, registered as "lane_path": a band of packed earth that fills the picture,
// with ragged verges, worn ruts, pebbles, larger stones along the edges and grass tufts that
// creep over both sides. Every detail is placed from its index by a fixed hash, so the road
// looks the same in every frame and every screenshot; the detail count follows the picture's
// width, so a longer road is as busy per unit as a short one.
//
// "lane_gate" is the lane's far end: a cave mouth in a heap of boulders, opening to the left,
// whose dark inside fades in from its lip. Drawn in front of the figures, so enemies step out
// of the dark and soldiers who walk past the last way point vanish into it.

namespace rg::art {

// Registers the lane's pictures; called with the rest of the game's art.
void RegisterLaneArt();

}  // namespace rg::art
