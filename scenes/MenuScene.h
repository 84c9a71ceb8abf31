#pragma once
// The menu scene: a camera for the backdrop and the menu canvas with the menu screen: the top
// bar (player level, stamina, gold), the three tab pages with the tab bar (the army panel, the
// stage selection with the strip of cards on stage, the skill page), the tips line, and in its
// overlay the reward panel, the add-stamina panel, the army card detail panel and the level-up
// panel above it. The card registry (`ArmyCardManager`) sits beside the canvas. Built fresh
// each time the menu is entered.

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace rg {

class GameData;

inline constexpr const char* kMenuSceneName = "Menu";

// The army cards of the army panel, in panel order.
inline constexpr int kArmyPanelCardOrder[] = {1001, 1002, 1003, 1004, 1005, 1006};

// `data` gives the army cards their assets; not owned, must outlive the scene. Null: the cards
// cannot be looked up and show as locked.
void BuildMenuScene(engine::Scene& scene, engine::World& world, const GameData* data = nullptr);

// The number of stage pages the menu shows: every stage after stage 0 that has waves, or, while
// the stage count is not known, the stages unlocked so far (at least one).
int MenuStagePageCount();

// The console's view of the menu while it is up (null otherwise): the tab, the player's level,
// gold and stamina, every card of the army panel, the cards on stage, the detail panel and the
// tip on display.
nlohmann::json DescribeMenu(engine::World& world);

}  // namespace rg
