#pragma once
// The skill ladder's detail card: the tapped skill's description and, for the next skill to buy
// when the player's level allows it, its price (red while the gold falls short) and the unlock
// button. The unlock button buys the skill in the shop, which checks that it is the next of the
// ladder, the level and the gold; on the way it raises `OnActivateSkill` for the column's and
// the buttons' fill tweens and has the game manager apply the skill (through `applySkill`,
// linked by the menu scene), then takes the gold and saves; the menu's displays are refreshed.
// Too little gold buys nothing: the red price already tells.
//
// Built hidden by ContentBar::Build on the column; the column places it beside a tapped button
// and calls RefreshDetail.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "config/SkillTreeDataSO.h"
#include "engine/base/Event.h"
#include "engine/core/Object.h"
#include "ui/View.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace rg {

class SkillDetailSlot : public View {
public:
    static constexpr engine::Vec2 kSize{360.0f, 230.0f};

    // Raised with the id of a skill being bought, before it is applied.
    static inline engine::Event<int> OnActivateSkill;

    engine::Handle<engine::Button> unlockBtn;
    engine::Handle<engine::Text> descriptionText;
    engine::Handle<engine::Text> needGoldCountText;
    int needGoldCount = 0;
    int skillID = 0;
    // Applies a bought skill to the save record (the game manager's ApplySkill).
    std::function<void(int)> applySkill;

    // The player's level, gold and last bought skill, read from the save record (0 without one).
    int currentLevel() const;
    int currentGoldCount() const;
    int activatedMaxSkillID() const;

    void RefreshDetail(const Skill& skill);
    // The description of `skill` by its type, with its amount filled in.
    static std::string InitDescription(const Skill& skill);
    void OnClickUnLockBtn();

    // `detail`, `unlockShown`, `price`, `priceRed`, `description` for the console.
    nlohmann::json ConsoleState() const;

    static SkillDetailSlot* Build(engine::GameObject* parent);

private:
    // Shows or hides the price and the unlock button.
    void ShowUnlock(bool shown);

    Skill shownSkill;  // the skill on the card, as RefreshDetail was given it
    engine::Subscription tapped;
};

}  // namespace rg
