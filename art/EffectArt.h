#pragma once
// The battle's status and blast pictures, registered as "fx_fire" (flames licking up a burning
// unit), "fx_ice" (a block of ice with frost crystals around a frozen unit) and "fx_explosion"
// (a blast ring with a fireball and flying sparks). Each moves with the sprite's time; the
// explosion plays out over its first 0.8 seconds. All three are centred on the unit they sit on.

namespace rg::art {

// Registers the three effect pictures; called with the rest of the game's art.
void RegisterEffectArt();

}  // namespace rg::art
