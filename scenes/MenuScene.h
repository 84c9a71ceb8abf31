#pragma once
// The menu scene: a camera for the backdrop and the menu canvas with the menu screen (top bar
// with stamina, stage selection, tips), the reward panel and the add-stamina panel in its
// overlay. The army, skill and tab-bar parts and the player level go into the places the menu
// screen leaves for them. Built fresh each time the menu is entered.

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace rg {

inline constexpr const char* kMenuSceneName = "Menu";

void BuildMenuScene(engine::Scene& scene, engine::World& world);

// The number of stage pages the menu shows: every stage after stage 0 that has waves, or, while
// the stage count is not known, the stages unlocked so far (at least one).
int MenuStagePageCount();

}  // namespace rg
