/*
 * Creates the generator and, given a HUD, the offer menu, then stores closures in the game
 * manager's links through which it draws, shows and takes power-ups. BuildPowerUpOffer always goes
 * through BuildPowerUpGenerator first, so the draw and take links are set even when no menu
 * follows. A missing manager, HUD or menu ends the wiring early, but the generator is still
 * returned.
 */
#include "powerups/PowerUpSetup.h"

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "powerups/PowerUp.h"
#include "powerups/PowerUpGenerator.h"
#include "powerups/PowerUpMenu.h"
#include "ui/GameUI.h"

namespace rg {

PowerUpGenerator* BuildPowerUpGenerator(engine::World& world, const PowerUpPoolProfile& profile,
                                        GameManager* manager) {
    PowerUpGenerator* generator = world.CreateObject("PowerUpGenerator")->AddComponent<PowerUpGenerator>();
    generator->profile = profile;
    if (!manager) return generator;
    // The manager keeps the closures, so they hold a handle looked up at each call; a raw pointer
    // would dangle once the generator is destroyed.
    engine::Handle<PowerUpGenerator> handle(generator);
    manager->links.getRandomPowerUp = [handle](int count) {
        PowerUpGenerator* g = handle.Get();
        return g ? g->GetRandomPowerUp(count) : std::vector<PowerUp*>{};
    };
    manager->links.takePowerUp = [handle](PowerUp* powerUp) {
        PowerUpGenerator* g = handle.Get();
        if (g && powerUp) g->Take(*powerUp);
    };
    return generator;
}

PowerUpGenerator* BuildPowerUpOffer(engine::World& world, GameUI* hud, const PowerUpPoolProfile& profile,
                                    GameManager* manager) {
    PowerUpGenerator* generator = BuildPowerUpGenerator(world, profile, manager);
    if (!hud) return generator;
    engine::GameObject* panels = hud->gameObject().FindChild("Panels");
    // Without a "Panels" child the menu goes directly under the HUD's own object.
    PowerUpMenu* menu = PowerUpMenu::Build(panels ? panels : &hud->gameObject());
    if (!menu) return generator;
    hud->tuning.powerUpMenu = menu;
    if (manager) {
        engine::Handle<PowerUpMenu> handle(menu);
        manager->links.setPowerUpMenuData = [handle](int index, PowerUp* powerUp) {
            if (PowerUpMenu* m = handle.Get()) m->SetData(index, powerUp);
        };
    }
    return generator;
}

}  // namespace rg
