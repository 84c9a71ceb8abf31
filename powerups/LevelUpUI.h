#pragma once
// The battle's level bar along the bottom of the HUD: the battle level and the experience toward
// the next one. One second of game time after the battle starts it attaches a smooth display
// (`levelSystemAnimated`) to the stage manager's battle level system and redraws from its level-up
// and experience events. It only displays; the level-up that opens the power-up offer is the
// level system's own event, which the battle state hears. Lives in the stage scene's HUD, built
// by BuildBattleLevelBar.

#include "progression/screens/PlayerLevelUI.h"

namespace rg {

class LevelUpUI : public PlayerLevelUI {
public:
    // The smooth display once attached (a second into the battle), else null.
    const LevelSystemAnimated* levelSystemAnimated() const { return Animated(); }
};

}  // namespace rg
