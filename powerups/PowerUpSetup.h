#pragma once
// Builds the stage scene's power-up generator and wires the game manager's offer links to it:
// `getRandomPowerUp` draws from its pool and `takePowerUp` applies the choice and, unless it is
// repeatable, takes it out of the pool. The links hold a checked handle, so they fall quiet
// (empty offer, nothing taken) once the stage scene is gone. Call once per stage scene, from
// its builder, on the main thread.

#include "powerups/PowerUpPoolProfile.h"

namespace engine {
class World;
}

namespace rg {

class GameManager;
class GameUI;
class PowerUpGenerator;

PowerUpGenerator* BuildPowerUpGenerator(engine::World& world, const PowerUpPoolProfile& profile,
                                        GameManager* manager);

}  // namespace rg

namespace rg {

// The whole offer of a stage scene: the generator as above, and the offer menu among the panels
// of `hud` (stored as its `powerUpMenu`, with the manager's `setPowerUpMenuData` link filling its
// slots). Without a HUD only the generator is built.
PowerUpGenerator* BuildPowerUpOffer(engine::World& world, GameUI* hud, const PowerUpPoolProfile& profile,
                                    GameManager* manager);

}  // namespace rg
