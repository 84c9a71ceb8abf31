/*
 * Fills and runs the skill card: what a skill gives, what it costs, and the button that buys it.
 * RefreshDetail copies the tapped skill into the view and decides whether it is on offer;
 * ShowUnlock turns that decision into visibility and layout; a click passes the copy to the shop.
 * Level, gold and last applied skill are read from the save record at each use and not cached, so
 * a decision reflects the save at that moment. RefreshDetail has to run before a click can mean
 * anything, because it alone sets the skill to buy.
 */
#include "progression/screens/SkillDetailSlot.h"

#include <fmt/format.h>

#include "common/Defines.h"
#include "common/GameSaveData.h"
#include "config/Texts.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/screens/ContentBar.h"
#include "progression/screens/ScreenShop.h"
#include "ui/ScreenServices.h"
#include "ui/StringUtils.h"
#include "ui/UiBuilders.h"

namespace rg {
namespace {

constexpr float kDescriptionTop = -58.0f;  // the description's centre below the card's top, with a price

}  // namespace

int SkillDetailSlot::currentLevel() const {
    const GameSaveData* save = ScreenServices::Get().SaveData();
    return save ? save->PlayerLevelSystem.GetCurrentLevel() : 0;
}

int SkillDetailSlot::currentGoldCount() const {
    const GameSaveData* save = ScreenServices::Get().SaveData();
    return save ? save->currentGoldCount : 0;
}

int SkillDetailSlot::activatedMaxSkillID() const {
    const GameSaveData* save = ScreenServices::Get().SaveData();
    // One number is enough because skills go in ID order: the offer test in RefreshDetail compares
    // a skill's ID with this value plus one.
    return save ? save->maxAppliedSkillID : 0;
}

std::string SkillDetailSlot::InitDescription(const Skill& skill) {
    switch (skill.skillType) {
        case SkillType::AddFarmerHealth:
            return Tr("skill.desc.farmerHealth", skill.farmerHealth);
        case SkillType::AddTowerHealth:
            return Tr("skill.desc.towerHealth", skill.towerHealth);
        case SkillType::SoldierCount:
            return Tr("skill.desc.soldierCount", skill.SoldierCount);
        case SkillType::reviveTowerHealth:
            // The amount is stored as a fraction and shown as a percentage, so 0.5 is passed to
            // the text as 50; the battle experience bonus below works the same way.
            return Tr("skill.desc.reviveTower", skill.reviveTowerHealth * 100.0f);
        case SkillType::BattleExpBonus:
            return Tr("skill.desc.battleExp", skill.battleExpBonus * 100.0f);
    }
    // Reached only for a type value outside the cases above, which leaves the description empty.
    return {};
}

void SkillDetailSlot::RefreshDetail(const Skill& skill) {
    shownSkill = skill;
    skillID = skill.ID;
    needGoldCount = skill.requiredGoldCount;
    if (engine::Text* t = descriptionText.Get()) t->SetText(InitDescription(skill));
    // With skill 3 as the last one applied, skill 4 requiring level 5 is offered at level 5 but
    // not at 4; skills 3 and 5 fail the ID test at any level. Without a save record both readings
    // are 0.
    const bool offered = skill.ID == activatedMaxSkillID() + 1 && currentLevel() >= skill.requiredLevel;
    ShowUnlock(offered);
    if (engine::Text* t = needGoldCountText.Get()) {
        const std::string price = StringUtils::FormatCurrency(skill.requiredGoldCount, 1);
        // The comparison is strict, so gold exactly equal to the price keeps the normal colour.
        t->SetText(currentGoldCount() < needGoldCount ? "<color=red>" + price + "</color>" : price);
    }
}

// The description hangs from the card's top edge, so the y values are negative: -58 leaves room
// for the price row below, and -115, half of the 230 height, centres the text when that row is
// hidden. The coin needs no call of its own, being a child of the price text.
void SkillDetailSlot::ShowUnlock(bool shown) {
    if (engine::Button* b = unlockBtn.Get()) b->gameObject().SetActive(shown);
    if (engine::Text* t = needGoldCountText.Get()) t->gameObject().SetActive(shown);
    // Alone on the card, the description sits in its middle.
    if (engine::Text* t = descriptionText.Get())
        if (auto* rt = t->gameObject().GetComponent<engine::RectTransform>())
            rt->anchoredPosition.y = shown ? kDescriptionTop : -kSize.y * 0.5f;
}

void SkillDetailSlot::OnClickUnLockBtn() {
    ScreenServices& services = ScreenServices::Get();
    services.PlayBtnClick();
    // The guide step advances on the tap itself, before the purchase is tried, so it moves on even
    // when the shop refuses.
    ContentBar::AdvanceMenuGuide(gameObject(), Defines::ClickSkillDetailBtn);
    // Only the next skill is ever sold, even if a stale card is still open.
    const Shop::Refusal refusal = ScreenShop().BuySkill(shownSkill, [this](int id) {
        // Listeners run before applySkill, so they should go by the id they are handed and not by
        // the save record. The second call is guarded because calling an empty std::function
        // throws.
        OnActivateSkill.Invoke(id);
        if (applySkill) applySkill(id);
    });
    // A refusal leaves the card as it was, with price and button still up, so the player can tap
    // again.
    if (refusal != Shop::Refusal::None) return;
    ShowUnlock(false);
    services.RefreshMenuDisplays();
}

nlohmann::json SkillDetailSlot::ConsoleState() const {
    // Becomes a JSON null, which tells a hidden card from an open one.
    if (!IsShown()) return nullptr;
    const engine::Button* b = unlockBtn.Get();
    const engine::Text* text = descriptionText.Get();
    const bool shown = b && b->gameObject().activeSelf();
    // Price and its red flag follow the button's visibility: a skill that is not on offer reports
    // a null price and false, whatever the gold.
    return {{"skillID", skillID},
            {"unlockShown", shown},
            {"price", shown ? nlohmann::json(needGoldCount) : nlohmann::json(nullptr)},
            {"priceRed", shown && currentGoldCount() < needGoldCount},
            {"description", text ? text->text : std::string()}};
}

SkillDetailSlot* SkillDetailSlot::Build(engine::GameObject* parent) {
    using namespace ui;
    // The pivot is the middle of the left edge, so whoever places the card gives the point where
    // its left side starts.
    engine::Image* card = AddPanel(parent, "SkillDetailSlot", Box{{0, 0}, {}, kSize, {0.0f, 0.5f}});
    if (!card) return nullptr;
    engine::GameObject& root = card->gameObject();
    auto* view = root.AddComponent<SkillDetailSlot>();
    // The texts start empty and the card stays inactive until RefreshDetail has filled it and it
    // is shown.
    view->descriptionText = AddLabel(&root, "descriptionText", "", kSmallFont - 2,
                                     Box{{0.5f, 1.0f}, {0, kDescriptionTop}, {kSize.x - 36.0f, 90}});
    engine::Text* price =
        AddLabel(&root, "needGoldCountText", "", kSmallFont, Box{{0.0f, 0.0f}, {88, 52}, {120, 44}}, true,
                 engine::TextAnchor::MiddleLeft);
    price->bold = true;
    engine::Image* coin =
        AddImage(&price->gameObject(), "Coin", "icon_coin", Box{{0, 0.5f}, {-24, 0}, {38, 38}});
    coin->raycastTarget = false;
    view->needGoldCountText = price;
    engine::Button* unlock = AddButton(&root, "unlockBtn", Tr("skill.unlock"), ButtonColor::Green,
                                       Box{{1.0f, 0.0f}, {-78, 52}, {130, 72}}, kSmallFont);
    view->unlockBtn = unlock;
    view->tapped = unlock->onClick.Subscribe([view] { view->OnClickUnLockBtn(); });
    root.SetActive(false);
    return view;
}

}  // namespace rg
