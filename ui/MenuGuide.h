#pragma once
// The menu tour of the novice guide: five steps that lead a new player through the tab bar and
// the first skill purchase - open the army tab ("ClickBottomArmyBtn"), come back to the battle
// tab ("GuideArmy"), open the skill tab ("EnterSkilPanel"), tap the first skill
// ("ClickFirstSkillBtn") and its unlock button ("ClickSkillDetailBtn"). Each step rings its
// control with the guide mask, points a tapping hand at it and explains it in a bubble; the
// order, hints and looks here are the game's authored content. Built hidden over the menu by
// the menu scene; the menu state shows it and runs step 0 on every menu entry until finished.

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace rg {

class NoviceGuidePanel;

// The controls the tour teaches, in the menu's layout.
struct MenuGuideTargets {
    engine::RectTransform* armyTab = nullptr;
    engine::RectTransform* battleTab = nullptr;
    engine::RectTransform* skillTab = nullptr;
    engine::RectTransform* firstSkill = nullptr;
    engine::RectTransform* unlockButton = nullptr;
};

// Builds the panel, hidden, as the last child of `canvas` (so it covers the whole menu).
NoviceGuidePanel* BuildMenuGuide(engine::GameObject* canvas, const MenuGuideTargets& targets);

}  // namespace rg
