#pragma once
// The menu's bottom tab bar: three tabs, army (0), battle (1) and skill (2), each a button and a
// page. It opens on the battle tab. A click on a tab shows its page and selects its button (the
// current tab's button cannot be pressed), and then, also when the tab was current already,
// does the tab's follow-up: the army tab rearranges the army panel, the battle tab rebuilds the
// strip of cards on stage, and while the menu tour is not finished the tabs report their guide
// events ("ClickBottomArmyBtn", "GuideArmy", "EnterSkilPanel") to the menu's guide panel.
//
// The army panel and the strip belong to the progression screens, below which this bar sits:
// the menu scene's builder hands them over as views with the two links that act on them.
// Lives in the menu scene; sets itself up when first shown; its button listeners go with it.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace rg {

class MenuUI;
class TabButtonUI;
class View;

class TabsUI : public engine::Component {
public:
    static constexpr int kArmyTab = 0;
    static constexpr int kBattleTab = 1;
    static constexpr int kSkillTab = 2;

    std::vector<engine::Handle<TabButtonUI>> tabBtns;
    std::vector<engine::Handle<engine::GameObject>> tabContents;  // the pages, in tab order
    int current = kBattleTab;
    int previous = kBattleTab;
    int tabBtnsNum = 0;
    engine::Handle<View> BattleCardPanelUI;
    engine::Handle<View> ArmyPanelUI;
    // The menu whose guide panel hears the tabs' guide events.
    engine::Handle<MenuUI> menuUI;
    // Set by the menu scene: the army panel's ArrangeCards and the strip's Init. Unset: nothing.
    std::function<void(View& armyPanel)> arrangeCards;
    std::function<void(View& battleCardPanel)> initBattleCards;

    // A click on tab `index`.
    void OnTabButtonClicked(int index);

    // Builds the bar under `parent` (the menu's tab-bar place) with one button per page of
    // `pages` (army, battle and skill, in that order), named "TabButton0", "TabButton1", ...
    static TabsUI* Build(engine::GameObject* parent, const std::vector<engine::GameObject*>& pages);

protected:
    void Start() override;

private:
    void AdvanceGuide(const std::string& eventName);
    void SetPageShown(int index, bool shown);

    engine::SubscriptionBag buttons;
};

}  // namespace rg
