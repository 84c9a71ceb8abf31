#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "core/GameManager.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/World.h"
#include "powerups/ExpUp.h"
#include "powerups/PowerUpGenerator.h"
#include "powerups/PowerUpSetup.h"

namespace {

using namespace rg;

// The manager's offer links reach the generator: a draw, a take that applies and leaves the pool
// unless repeatable, and quiet answers once the stage's generator is gone.
TEST(PowerUpSetupTest, LinksDrawTakeAndFallQuietWithTheGenerator) {
    engine::World world;
    GameManager* manager = world.CreateObject("GameManager")->AddComponent<GameManager>();
    ExpUp once;
    once.expBonus = 0.2f;
    ExpUp again;
    again.isRepeatable = true;
    PowerUpGenerator* generator = BuildPowerUpGenerator(world, PowerUpPoolProfile{{&once, &again}}, manager);
    generator->SetUpPool({});

    int applied = 0;
    int key = 0;
    world.notifications().AddObserver(ExpUp::applyEvent, &key,
                                      [&](engine::Object*, const std::any&) { ++applied; });
    EXPECT_EQ(manager->links.getRandomPowerUp(3).size(), 2u);
    manager->links.takePowerUp(&once);
    manager->links.takePowerUp(&again);
    EXPECT_EQ(applied, 2);
    EXPECT_EQ(generator->PowerUpPool, std::vector<PowerUp*>{&again});
    EXPECT_EQ(generator->takenPowerUps, std::vector<PowerUp*>{&once});

    world.Destroy(&generator->gameObject());
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(manager->links.getRandomPowerUp(3).empty());
    manager->links.takePowerUp(&again);
    EXPECT_EQ(applied, 2);
}

}  // namespace
