#pragma once
// The reward panel of the menu: pays out a stage-record chest or stamina won from an
// advertisement, and shows the items gained one by one in real time. The return control
// stays disabled (greyed, its label dimmed) until the last item is on screen; pressing it clears the items
// and closes the panel. Lives in the menu scene, built inactive by Build; the wave record's chests and the
// stamina advertisement call it.
//
// The shop pays and saves: 2001 adds gold to the save record, 2002 player experience, 2003
// stamina (raised here as OnReviveTiLi for the stamina manager), any other identifier fragments
// of that army card. A card the player has no entry for yet gets one (level 0) when it is a
// known card, so fragments of a chest are never shown as gained and then lost; an identifier
// that names no card at all is dropped with a warning. A chest already collected, or not yet
// reached by the stage's record, pays and shows nothing.

#include <concepts>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "progression/Shop.h"
#include "ui/RewardSlot.h"
#include "ui/View.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace rg {

class GainItemsUI : public View {
public:
    // Makes one reward slot under a grid; the template of the shown items.
    using SlotFactory = std::function<RewardSlot*(engine::GameObject* grid)>;
    // The half-way or finish chest list of a stage, or none when the stage has no record rewards.
    using StageRewardLookup =
        std::function<std::optional<std::vector<RewardPair>>(int stageIndex, bool isHalf)>;

    static constexpr float kItemInterval = 0.5f;       // real seconds before the list and per item
    static constexpr float kWaitingLabelAlpha = 0.6f;  // the return label while it waits

    SlotFactory rewardSlot;
    StageRewardLookup dataSO;
    // Whether an identifier is an army card of the data (its fragments can be paid).
    std::function<bool(int id)> isArmyCard;
    // The pictures of the shown items; the built-in ones when unset.
    RewardArtLookup spriteData;
    // Redraws the wave record of a stage (its chests) after a payout.
    std::function<void(int stageIndex)> waveRecordUI;
    engine::Handle<engine::Button> returnBtn;
    engine::Handle<engine::Text> returnText;
    engine::Handle<engine::GameObject> rewardGrid;
    // Stamina gained; the stamina manager adds it.
    static inline engine::Event<int> OnReviveTiLi;

    // Opens a chest of a stage: shows its list and pays it. Nothing for a stage without rewards
    // or a chest the shop refuses (the panel closes again).
    void GainRecordReward(bool isHalf, int stageIndex);
    // Shows and pays `amount` stamina, saved at once.
    void GainTiLI(int amount);
    // Shows the items one by one; starting a new list stops one still running.
    void SetRewardInfo(std::vector<RewardPair> list);
    template <class List>
    requires requires(const List& l) {
        { l.begin()->x } -> std::convertible_to<int>;
        { l.begin()->y } -> std::convertible_to<int>;
        std::size(l);
    }
    void SetRewardInfo(const List& list) {
        std::vector<RewardPair> items;
        items.reserve(std::size(list));
        for (const auto& item : list) items.push_back({static_cast<int>(item.x), static_cast<int>(item.y)});
        SetRewardInfo(std::move(items));
    }
    // Has the shop mark the chest collected, pay every item and save; then refreshes the menu
    // and the wave record.
    void SaveRecordData(bool isHalf, int stageIndex, const std::vector<RewardPair>& list);
    bool IsListing() const { return listing_.IsRunning(); }
    // The items on show so far and whether the return control is enabled; null when hidden.
    nlohmann::json ConsoleState() const;

    // Builds the panel, inactive, under `parent` (the menu's overlay canvas).
    static GainItemsUI* Build(engine::GameObject* parent);

protected:
    // The return control is listened to from the first showing until the panel is destroyed.
    void Awake() override;

private:
    engine::Sequence ListItems(std::vector<RewardPair> list);
    void SetReturnEnabled(bool enabled);
    void OnClickReturn();
    // How the shop pays what the record does not hold: stamina, and fragments of new cards.
    Shop::Payout PayoutLinks() const;

    engine::SequenceHandle listing_;
    std::vector<RewardPair> shown_;
    engine::Subscription returnClick_;
};

}  // namespace rg
