#pragma once
// The whole menu scene, built headless with the shipped army cards over fake screen services:
// a new player's record (card 1001 at level 1 on stage) that a test changes before opening
// the menu, and the army screens reached by their console names.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/ArmyLevelSystem.h"
#include "config/GameData.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/screens/ArmyCardLevelUpUI.h"
#include "progression/screens/ArmyCardManager.h"
#include "progression/screens/ArmyCardSlot.h"
#include "progression/screens/ArmyCardStateMachine.h"
#include "progression/screens/ArmyDetail.h"
#include "progression/screens/ArmyPanelUI.h"
#include "progression/screens/BattleCardPanel.h"
#include "scenes/MenuScene.h"
#include "tests/ui/ScreenFixture.h"
#include "ui/MenuUI.h"
#include "ui/TabsUI.h"
#include "ui/TipsUI.h"
#include "ui/UiBuilders.h"

namespace armytest {

class ArmyMenuTest : public screentest::ScreenTest {
protected:
    static const rg::GameData& Data() {
        static const rg::GameDataLoad load = rg::LoadGameData(std::nullopt);
        EXPECT_TRUE(load) << load.Error();
        return *load.data;
    }

    ArmyMenuTest() {
        SetCard(1001, 1, 0);
        services.save.armyOnStageIDList = {1001};
        services.save.currentStageIndex = 1;
        services.save.isMenuUIGuideFinished = true;
    }

    // Gives card `id` a level and fragments in the record.
    void SetCard(int id, int level, int fragments) {
        auto card = std::make_shared<rg::ArmyLevelSystem>(level);
        card->AddExp(fragments);
        services.save.armyLevelDict[id] = card;
    }
    const rg::ArmyLevelSystem& Card(int id) { return *services.save.armyLevelDict.at(id); }

    // Builds the menu and lets it start, on the battle tab.
    void OpenMenu() {
        rg::BuildMenuScene(*world.scenes().GetActiveScene(), world, &Data());
        Frame();
        menu = world.FindObjectOfType<rg::MenuUI>();
        tabs = world.FindObjectOfType<rg::TabsUI>();
        panel = world.FindObjectOfType<rg::ArmyPanelUI>(true);
        detail = world.FindObjectOfType<rg::ArmyDetail>(true);
        levelUp = world.FindObjectOfType<rg::ArmyCardLevelUpUI>(true);
        strip = world.FindObjectOfType<rg::BattleCardPanel>(true);
        ASSERT_TRUE(menu && tabs && panel && detail && levelUp && strip);
    }
    // Opens the menu on the army tab.
    void OpenArmy() {
        OpenMenu();
        ASSERT_TRUE(Tap("TabButton0")) << lastTapError;
        Frame();
    }
    void MustTap(const std::string& name) { ASSERT_TRUE(Tap(name)) << name << ": " << lastTapError; }

    rg::ArmyCardSlot* Slot(int id) const {
        for (const auto& handle : panel->ArmyCardSlots)
            if (handle && handle->armyID == id) return handle.Get();
        return nullptr;
    }
    std::string StateOf(int id) const {
        const rg::ArmyCardSlot* slot = Slot(id);
        return slot && slot->stateMachine && slot->stateMachine->Current()
                   ? std::string(slot->stateMachine->Current()->Name())
                   : "none";
    }
    static bool ButtonShown(const engine::Handle<engine::Button>& b) {
        return b && b->gameObject().activeInHierarchy();
    }
    // The label of a button made by the screen kit.
    static std::string ButtonText(const engine::Handle<engine::Button>& b) {
        const engine::Text* label = b ? rg::ui::ButtonLabel(*b) : nullptr;
        return label ? label->text : "";
    }
    // The slots in a box of the panel, in child order.
    static std::vector<int> CardsIn(const engine::Handle<engine::GameObject>& box) {
        std::vector<int> ids;
        for (const engine::GameObject* child : box->children())
            if (const auto* slot = child->GetComponent<rg::ArmyCardSlot>()) ids.push_back(slot->armyID);
        return ids;
    }
    std::string Tip() const {
        const rg::TipsUI* tips = menu->tipsUI.Get();
        return tips && tips->IsShown() ? tips->tipsText->text : "";
    }

    rg::MenuUI* menu = nullptr;
    rg::TabsUI* tabs = nullptr;
    rg::ArmyPanelUI* panel = nullptr;
    rg::ArmyDetail* detail = nullptr;
    rg::ArmyCardLevelUpUI* levelUp = nullptr;
    rg::BattleCardPanel* strip = nullptr;
};

}  // namespace armytest
