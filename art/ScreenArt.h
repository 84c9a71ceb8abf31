#pragma once
// Pictures of the game's screens beyond the basic interface set: title ribbons, item slots,
// the sound switch, the advertisement mark, reward icons, pager arrows, the revive countdown
// ring, the tips bar and the stage pages.

namespace rg::art {

// Registers every screen picture with the art registry; calling it again replaces them.
void RegisterScreenArt();

}  // namespace rg::art
