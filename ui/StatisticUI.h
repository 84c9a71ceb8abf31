#pragma once
// The result panel of a battle, won or lost: a summary sentence (days defended, enemies beaten)
// and the rewards, listed one by one in real time so they appear while game time is frozen.
// Its two buttons, back to the menu and share, come back once the whole list is on screen.
// Lives in the stage scene under the battle HUD, built inactive by Build; the success and fail
// states show it, set the sentence and start the list.

#include <concepts>
#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Sequence.h"
#include "ui/RewardSlot.h"
#include "ui/View.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace rg {

class StatisticUI : public View {
public:
    // Makes one reward slot under a grid; the template of the listed items.
    using SlotFactory = std::function<RewardSlot*(engine::GameObject* grid)>;

    static constexpr float kItemInterval = 0.5f;  // real seconds before the list and per item

    engine::Handle<engine::Button> returnToMenuBtn;
    engine::Handle<engine::Button> ShareBtn;
    engine::Handle<engine::Text> statisticContentText;
    SlotFactory rewardUI;
    engine::Handle<engine::GameObject> rewardGrid;

    // Shows the interstitial advertisement, then the panel.
    void Show() override;
    // The summary: `waves` days defended, `enemiesDied` enemies beaten.
    void SetContentInfo(int waves, int enemiesDied);
    // Lists the rewards (identifier, amount) one by one; the buttons return after the last.
    // Starting a new list stops one still running. The panel must be shown first.
    void SetRewardInfo(std::vector<RewardPair> list);
    template <class List>
    requires requires(const List& l) {
        { l.begin()->x } -> std::convertible_to<int>;
        { l.begin()->y } -> std::convertible_to<int>;
    }
    void SetRewardInfo(const List& list) {
        std::vector<RewardPair> items;
        for (const auto& item : list) items.push_back({static_cast<int>(item.x), static_cast<int>(item.y)});
        SetRewardInfo(std::move(items));
    }
    // Whether a reward list is still being shown.
    bool IsListing() const { return listing_.IsRunning(); }

    // Builds the panel, inactive, under `parent` (the HUD's overlay canvas).
    static StatisticUI* Build(engine::GameObject* parent);

protected:
    // The buttons are listened to from the first showing until the panel is destroyed.
    void Awake() override;

private:
    engine::Sequence ListRewards(std::vector<RewardPair> list);
    void SetButtonsShown(bool shown);
    void OnClickShare();
    void OnClickReturn();

    engine::SequenceHandle listing_;
    engine::SubscriptionBag buttons_;
};

}  // namespace rg
