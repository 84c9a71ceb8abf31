#pragma once
// The detail panel of one army card, over the menu: the soldier's name, picture and
// description, its strength line (base hit points + the bonus of its level, in yellow), one
// row per level bonus of the card (grey until the card reaches that level), and the next level
// for sale: its fragments and the shop's price in gold, red when the player cannot pay. A
// locked card shows where it is unlocked instead. Buying goes through the shop, which checks
// the fragments first and then the gold (each refusal a short tip on the menu), takes both and
// saves; the level-up panel then plays over this one and both are redrawn.
//
// Opened by the card registry (`ArmyCardManager::ShowDetail`), which binds it to the card's
// data asset; closed by its close button or a tap beside the sheet, which raises
// `OnCloseArmyDetailPanel` (the army panel and the on-stage strip redraw on it) and hides the
// banner advertisement. Lives in the menu's overlay, built hidden by Build.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Object.h"
#include "progression/screens/ArmyCardManager.h"
#include "ui/DataUIBinding.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace rg {

class ArmyCardDetailSlot;
class ArmyCardLevelUpUI;
class ArmyDataSO;
class MenuUI;

class ArmyDetail : public DataUIBinding<const ArmyDataSO> {
public:
    // One level-bonus row.
    struct Special {
        engine::Handle<engine::Text> levelText;
        engine::Handle<engine::Text> specialDescriptionText;
    };

    // The detail panel was closed.
    static inline engine::Event<> OnCloseArmyDetailPanel;

    engine::Handle<engine::Button> closeBtn;
    engine::Handle<engine::Text> armyNameText;
    engine::Handle<ArmyCardDetailSlot> Card;
    engine::Handle<engine::Text> decriptionText;
    engine::Handle<engine::Text> attackPowerText;
    std::vector<Special> specialDetailsList;
    engine::Handle<engine::Button> levelUpBtn;
    engine::Handle<engine::Text> goldCountNeedText;
    engine::Handle<engine::Text> unlockDescriptionText;
    int armyID = 0;
    int currentLevel = 0;
    int currentExp = 0;
    int expforNextLevel = 0;
    engine::Handle<ArmyCardLevelUpUI> cardLevelUpUI;
    CardInfo info;
    // The menu whose tips line shows the refusals.
    engine::Handle<MenuUI> menuUI;

    // Redraws everything from the bound card.
    void Refresh() override;
    void SetLevelUpBtn();
    void UpdateSpecialDetailList();
    void SetCardInfo(const CardInfo& card);
    void OnClickLevelUp();
    void OnClickCloseBtn();

    // The console's view: null while closed, else the card, its level, the price, whether the
    // price is red, whether the level-up button shows and the unlock text (or null).
    nlohmann::json ConsoleState() const;

    // Builds the panel, hidden, under `parent` (the menu's overlay); the level-up panel
    // `levelUpUI` plays purchases, the tips go to `menu`.
    static ArmyDetail* Build(engine::GameObject* parent, ArmyCardLevelUpUI* levelUpUI, MenuUI* menu);

protected:
    void Awake() override;

private:
    void ShowTips(const std::string& tip);
    // The row for entry `index`, built when the card has more entries than rows.
    Special& RowAt(std::size_t index);

    engine::Handle<engine::GameObject> rowsParent;
    engine::Handle<engine::Text> levelUpLabel;
    engine::SubscriptionBag buttons;
};

}  // namespace rg
