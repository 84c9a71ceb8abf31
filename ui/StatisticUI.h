#pragma once
// The result panel of a battle, won or lost: a summary sentence (days defended, enemies beaten)
// and the rewards, listed one by one in real time so they appear while game time is frozen.
// Its two buttons, back to the menu and share, come back once the whole list is on screen.
// A won battle and a lost one read apart at once: a gold ribbon saying "战斗胜利" under three
// stars with slow rays of light behind, or a slate ribbon saying "战斗失败" under a rain cloud,
// on a cooler panel over a darker dim. Lives in the stage scene under the battle HUD, built
// inactive by Build; the success and fail states show it in their mood (`ShowResult`), set the
// sentence and start the list.

#include <concepts>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "ui/RewardSlot.h"
#include "ui/View.h"

namespace engine {
class Button;
class GameObject;
class Image;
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
    // Puts on the mood of a won or a lost battle, then shows the panel as `Show` does.
    void ShowResult(bool won);
    // Whether the panel wears the won battle's mood (it does until told otherwise).
    bool ShowsWon() const { return won_; }
    // The summary: `waves` days defended, `enemiesDied` enemies beaten.
    void SetContentInfo(int waves, int enemiesDied);
    // Lists the rewards (identifier, amount) one by one; the buttons return after the last.
    // Starting a new list stops one still running. The panel must be shown first.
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

    void SetMood(bool won);

    engine::SequenceHandle listing_;
    engine::SubscriptionBag buttons_;
    bool won_ = true;
    // The parts that change with the mood.
    engine::Handle<engine::Text> title_;
    engine::Handle<engine::Image> ribbon_;
    engine::Handle<engine::Image> panel_;
    engine::Handle<engine::GameObject> rays_;
    engine::Handle<engine::GameObject> stars_;
    engine::Handle<engine::GameObject> storm_;
};

}  // namespace rg
