#pragma once
// The menu's badges: one on the army tab while any card can be unlocked or levelled now, one on
// each such card of the army panel, and one on the skill tab while the next skill can be bought.
// What is ready comes from the shop's checks (ReadyUpgrades); the badges follow it within the
// frame after anything changed it (a purchase, a chest, a won battle's pay-out), since the
// component reads the live record after every frame's updates and touches a badge only when its
// answer changes.
//
// A component on the menu's root, set up by the menu scene's builder: the card order, the skill
// ladder (owned by the game data) and the tab buttons and army panel whose badges it keeps.

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "progression/ReadyUpgrades.h"

namespace rg {

class ArmyPanelUI;
class TabButtonUI;
struct SkillTreeDataSO;

class MenuBadges : public engine::Component {
public:
    std::vector<int> cardIDs;  // the cards to look at, in the army panel's order
    const SkillTreeDataSO* skills = nullptr;
    engine::Handle<TabButtonUI> armyTab;
    engine::Handle<TabButtonUI> skillTab;
    engine::Handle<rg::ArmyPanelUI> ArmyPanelUI;

    // Reads the record now and sets every badge to it.
    void Refresh();
    // What the badges show: {"army", "skill", "cards": [ids]}.
    nlohmann::json ConsoleState() const { return shown_.ToJson(); }

protected:
    void Start() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

private:
    ReadyUpgrades shown_;
    bool applied_ = false;
};

}  // namespace rg
