/*
 * Keeps the menu's badges in step with the shop's answers: Start and LateUpdate both call Refresh,
 * which compares a fresh answer with `shown_`.
 */
#include "progression/screens/MenuBadges.h"

#include <algorithm>

#include "progression/screens/ArmyCardSlot.h"
#include "progression/screens/ArmyPanelUI.h"
#include "ui/ScreenServices.h"
#include "ui/TabButtonUI.h"

namespace rg {

void MenuBadges::Refresh() {
    ReadyUpgrades ready = ReadyUpgrades::Of(ScreenServices::Get().SaveData(), cardIDs, skills);
    // `applied_` forces the first pass through, even if the answer equals the default `shown_`.
    if (applied_ && ready == shown_) return;
    applied_ = true;
    shown_ = std::move(ready);
    if (TabButtonUI* tab = armyTab.Get()) tab->SetBadgeShown(shown_.Army());
    if (TabButtonUI* tab = skillTab.Get()) tab->SetBadgeShown(shown_.skill);
    // Qualified because the member `ArmyPanelUI` hides the type's name.
    if (const rg::ArmyPanelUI* panel = ArmyPanelUI.Get())
        for (const engine::Handle<ArmyCardSlot>& handle : panel->ArmyCardSlots)
            if (ArmyCardSlot* slot = handle.Get())
                slot->SetBadgeShown(std::find(shown_.cards.begin(), shown_.cards.end(), slot->armyID) !=
                                    shown_.cards.end());
}

}  // namespace rg
