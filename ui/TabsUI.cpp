/*
 * Keeps a row of tab buttons and their pages in step, with exactly one index, `current`, deciding
 * which page shows. Build fills `tabBtns` and `tabContents` in parallel, Start puts every wired
 * tab into the resting state and then opens the battle tab, and from there the click listeners
 * drive the changes. The same index addresses the button, the page and the follow-up in the click
 * handler, so the order of the pages matters.
 */
#include "ui/TabsUI.h"

#include <fmt/format.h>

#include <algorithm>

#include "common/Defines.h"
#include "config/Texts.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/MenuUI.h"
#include "ui/ScreenServices.h"
#include "ui/TabButtonUI.h"
#include "ui/UiBuilders.h"

namespace rg {

namespace {

struct TabLook {
    const char* icon;
    const char* label;
};
constexpr TabLook kTabLooks[] = {{"icon_tab_army", "menu.tab.army"},
                                 {"icon_tab_battle", "menu.tab.battle"},
                                 {"icon_tab_skill", "menu.tab.skill"}};

}  // namespace

void TabsUI::Start() {
    tabBtnsNum = static_cast<int>(tabBtns.size());
    buttons.Clear();
    for (int i = 0; i < tabBtnsNum; ++i) {
        TabButtonUI* tab = tabBtns[static_cast<std::size_t>(i)].Get();
        if (!tab) continue;
        // The index is captured by value, so each listener keeps its own tab number. The
        // subscription is held in `buttons`, because the listener uses `this` and must not outlive
        // the bar.
        if (engine::Button* b = tab->uiButton.Get())
            buttons += b->onClick.Subscribe([this, i] { OnTabButtonClicked(i); });
        SetPageShown(i, false);
        tab->OnDeSelected();
    }
    current = previous = kBattleTab;
    // The battle tab has index 1, so at least two tabs are needed; with fewer, the pages of the
    // wired tabs stay hidden.
    if (current >= tabBtnsNum) {
        engine::Log::Error("tab bar: {} tabs, so the battle tab ({}) cannot open", tabBtnsNum, kBattleTab);
        return;
    }
    TabButtonUI* tab = tabBtns[static_cast<std::size_t>(current)].Get();
    if (tab && tab->uiButton) tab->uiButton->SetInteractable(false);
    SetPageShown(current, true);
    if (tab) tab->OnSelected();
}

void TabsUI::OnTabButtonClicked(int index) {
    ScreenServices::Get().PlayBtnClick();
    // Going from battle to army sets `previous` to 1 and `current` to 0, hides page 1, shows page
    // 0, makes button 1 pressable again and locks button 0. The follow-up below stands outside
    // this block, so it also runs when the index has not changed.
    if (index != current && index >= 0 && index < tabBtnsNum) {
        previous = current;
        current = index;
        SetPageShown(previous, false);
        SetPageShown(current, true);
        if (TabButtonUI* was = tabBtns[static_cast<std::size_t>(previous)].Get()) {
            if (was->uiButton) was->uiButton->SetInteractable(true);
            was->OnDeSelected();
        }
        if (TabButtonUI* now = tabBtns[static_cast<std::size_t>(current)].Get()) {
            if (now->uiButton) now->uiButton->SetInteractable(false);
            now->OnSelected();
        }
    }
    switch (index) {
        case kArmyTab:
            // Both the view and the link are tested, since calling an empty std::function throws.
            if (View* panel = ArmyPanelUI.Get(); panel && arrangeCards) arrangeCards(*panel);
            AdvanceGuide(Defines::ClickBottomArmyBtn);
            break;
        case kBattleTab:
            AdvanceGuide(Defines::GuideArmy);
            if (View* strip = BattleCardPanelUI.Get(); strip && initBattleCards) initBattleCards(*strip);
            break;
        case kSkillTab:
            // Two events are reported here, in this order; the second is the one the battle tab
            // reports too.
            AdvanceGuide(Defines::EnterSkilPanel);
            AdvanceGuide(Defines::GuideArmy);
            break;
        default:
            break;
    }
}

void TabsUI::AdvanceGuide(const std::string& eventName) {
    if (MenuUI* menu = menuUI.Get()) menu->AdvanceGuide(eventName);
}

void TabsUI::SetPageShown(int index, bool shown) {
    // Checked against the pages' own count, because the index comes from the buttons and the two
    // public lists could differ in length.
    if (index < 0 || index >= static_cast<int>(tabContents.size())) return;
    if (engine::GameObject* page = tabContents[static_cast<std::size_t>(index)].Get()) page->SetActive(shown);
}

TabsUI* TabsUI::Build(engine::GameObject* parent, const std::vector<engine::GameObject*>& pages) {
    using namespace ui;
    engine::GameObject* root = AddStretchNode(parent, "TabsUI");
    if (!root) return nullptr;
    // The bar's face is lower than the slot, so a selected button rises out of it.
    constexpr float kBarHeight = 124.0f;
    constexpr float kButtonHeight = 116.0f;
    AddImage(root, "Bar", "ui_tab_bar", Box{{0.5f, 0.0f}, {0, 0}, {720, kBarHeight}, {0.5f, 0.0f}})
        ->raycastTarget = false;
    auto* tabs = root->AddComponent<TabsUI>();
    const int count = static_cast<int>(pages.size());
    // The max keeps an empty page list from dividing by zero. Three pages give slots of 240 units.
    const float width = 720.0f / static_cast<float>(std::max(count, 1));
    for (int i = 0; i < count; ++i) {
        const TabLook look = i < 3 ? kTabLooks[i] : TabLook{"icon_star", ""};
        // Slot centres measured from the bar's centre: with three tabs -240, 0 and 240. Each
        // button is 12 units narrower than its slot, which leaves the gap between neighbours.
        const float x = (static_cast<float>(i) + 0.5f) * width - 360.0f;
        TabButtonUI* button = TabButtonUI::Build(root, fmt::format("TabButton{}", i), x, width - 12.0f,
                                                 kButtonHeight, look.icon, Tr(look.label));
        // Appended even if the button came back null, so that button and page keep the same index;
        // the users of the list test each handle.
        tabs->tabBtns.emplace_back(button);
        tabs->tabContents.emplace_back(pages[static_cast<std::size_t>(i)]);
    }
    return tabs;
}

}  // namespace rg
