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
class PowerUpGenerator;

PowerUpGenerator* BuildPowerUpGenerator(engine::World& world, const PowerUpPoolProfile& profile, GameManager* manager);

}  // namespace rg
