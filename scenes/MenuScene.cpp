/*
 * Assembles the menu's object tree and joins its panels through pointers and callbacks.
 * BuildMenuScene makes the camera and canvas, lets MenuUI build the pages, then looks up nodes by
 * name and hangs the other panels on them. The order counts: the tab bar comes before the helpers
 * that take it, and the army panel and card strip come before the helpers that search the world
 * for them. Callbacks fetch the game manager when they run, but keep raw pointers into the game
 * data, which therefore has to live as long as the menu. DescribeMenu later reads the built screen
 * and the save back as JSON.
 */
#include "scenes/MenuScene.h"

#include <algorithm>

#include "common/GameSaveData.h"
#include "config/GameData.h"
#include "core/GameManager.h"
#include "core/MenuState.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/PlatFormModule.h"
#include "platform/PlatformType.h"
#include "progression/Shop.h"
#include "progression/TiLiManager.h"
#include "progression/screens/AddTiLiUI.h"
#include "progression/screens/ArmyCardLevelUpUI.h"
#include "progression/screens/ArmyCardManager.h"
#include "progression/screens/ArmyDetail.h"
#include "progression/screens/ArmyPanelUI.h"
#include "progression/screens/BattleCardPanel.h"
#include "progression/screens/ContentBar.h"
#include "progression/screens/GainItemsUI.h"
#include "progression/screens/MenuBadges.h"
#include "progression/screens/PlayerLevelUI.h"
#include "progression/screens/PlayerLevelUIBuild.h"
#include "progression/screens/SkillDetailSlot.h"
#include "progression/screens/TiLiUI.h"
#include "progression/screens/WaveRecordUI.h"
#include "ui/LevelSelectionScrollPage.h"
#include "ui/MenuGuide.h"
#include "ui/MenuUI.h"
#include "ui/NoviceGuidePanel.h"
#include "ui/ScreenServices.h"
#include "ui/TabButtonUI.h"
#include "ui/TabsUI.h"
#include "ui/TipsUI.h"
#include "ui/TitleCard.h"
#include "ui/UiBuilders.h"

namespace rg {

// The callback's count includes stage 0, which has no page, so 6 stages give 5 pages, and a count
// of 1 or 0 is raised to 1. Without the callback the save's stage index is used, with the same
// floor, and without a manager or a save the answer is 1.
int MenuStagePageCount() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return 1;
    if (manager->links.stageCount) return std::max(1, manager->links.stageCount() - 1);
    const GameSaveData* save = manager->SavedData();
    return std::max(1, save ? save->currentStageIndex : 1);
}

namespace {

// The army panel, the on-stage strip, the detail and level-up panels and the card registry.
void BuildArmyScreens(engine::World& world, MenuUI& menu, const GameData* data, TabsUI* tabs) {
    auto* registry = world.CreateObject("ArmyCardManager")->AddComponent<ArmyCardManager>();
    // The registry gets plain pointers while the data keeps ownership. It is filled before the
    // loop below asks it for sprites by ID; without data it stays empty, yet the panel still gets
    // one entry per ID.
    if (data)
        for (const auto& card : data->armyDataSOList) registry->armyDataSOList.push_back(card.get());

    engine::GameObject& root = menu.gameObject();
    std::vector<ArmyPanelUI::CardEntry> cards;
    for (int id : kArmyPanelCardOrder) cards.push_back({id, registry->GetCharacterSpriteByID(id)});
    ArmyPanelUI* army = ArmyPanelUI::Build(root.FindDescendant("ArmyPage"), cards);
    BattleCardPanel* strip = BattleCardPanel::Build(root.FindDescendant("BattlePage"));

    // A menu without an overlay node gets these panels directly under its root.
    engine::GameObject* overlay = root.FindDescendant("Overlay");
    if (!overlay) overlay = &root;
    // The level-up panel plays over the detail panel.
    ArmyDetail* detail = ArmyDetail::Build(overlay, nullptr, &menu);
    ArmyCardLevelUpUI* levelUp = ArmyCardLevelUpUI::Build(overlay);
    if (detail) detail->cardLevelUpUI = levelUp;
    // The registry is handed the detail panel only now, once the level-up panel has been joined to
    // it.
    registry->ArmyDetailEntry = detail;

    // The panels above exist even without a tab bar; only the links from the tabs to them are left
    // out.
    if (!tabs) return;
    tabs->ArmyPanelUI = army;
    tabs->BattleCardPanelUI = strip;
    // The callback receives the base type View, so the cast picks out the army panel and any other
    // view is ignored. The strip's callback below works the same way.
    tabs->arrangeCards = [](View& view) {
        if (auto* panel = dynamic_cast<ArmyPanelUI*>(&view)) panel->ArrangeCards();
    };
    tabs->initBattleCards = [](View& view) {
        if (auto* panel = dynamic_cast<BattleCardPanel*>(&view)) panel->Init();
    };
}

// The badges on the army and skill tabs and on the army cards, for what can be bought now.
void BuildBadges(engine::World& world, MenuUI& menu, const GameData* data, TabsUI* tabs) {
    auto* badges = menu.gameObject().AddComponent<MenuBadges>();
    // The IDs are copied from the same array that ordered the panel's cards, so badges and cards
    // stay in step when that array changes.
    badges->cardIDs.assign(std::begin(kArmyPanelCardOrder), std::end(kArmyPanelCardOrder));
    if (data) badges->skills = &data->skillTreeDataSO;
    // The panel is searched for in the world, not passed in, so BuildArmyScreens has to run first.
    badges->ArmyPanelUI = world.FindObjectOfType<ArmyPanelUI>(true);
    if (!tabs) return;
    // An index past the last button yields an empty handle instead of reading beyond the vector:
    // with three buttons, index 3 is refused.
    auto tab = [tabs](int index) {
        return index < static_cast<int>(tabs->tabBtns.size()) ? tabs->tabBtns[static_cast<std::size_t>(index)]
                                                              : engine::Handle<TabButtonUI>();
    };
    badges->armyTab = tab(TabsUI::kArmyTab);
    badges->skillTab = tab(TabsUI::kSkillTab);
}

// The skill ladder on the skill page; a purchase is applied by the game manager.
void BuildSkillScreens(MenuUI& menu, const GameData* data) {
    engine::GameObject* page = menu.gameObject().FindDescendant("SkillPage");
    // The ladder is built from a reference into the data, so without data there is nothing to
    // build it from.
    if (!page || !data) return;
    ContentBar* column = ContentBar::Build(page, data->skillTreeDataSO);
    if (!column) return;
    column->menuUI = &menu;
    if (SkillDetailSlot* card = column->skillDetailSlot.Get())
        card->applySkill = [](int skillID) {
            // The manager is looked up at each purchase, so the callback holds no pointer that
            // could go stale; with no manager the call does nothing.
            if (GameManager* manager = GameManager::Instance()) manager->ApplySkill(skillID);
        };
}

// The wave record under the stage pages, its chests paying through the reward panel; a chest
// that pays a soldier still locked is pointed at, and an arrow towards a stage with a chest to
// open carries a badge.
void BuildWaveRecord(engine::World& world, MenuUI& menu, const GameData* data, GainItemsUI* rewards) {
    // Both lookups stay unset when there is no data, and are handed on to the record and the
    // reward panel in that state.
    RewardArtLookup art;
    std::function<bool(int)> isArmyCard;
    if (data) {
        art = [data](int id) {
            // An ID without a picture gives an empty string, not an error.
            const std::string* sprite = data->rewardImageDataSO.SpriteOf(id);
            return sprite ? *sprite : std::string();
        };
        isArmyCard = [data](int id) {
            return std::any_of(data->armyDataSOList.begin(), data->armyDataSOList.end(),
                               [id](const auto& card) { return card && card->armyId == id; });
        };
    }
    engine::GameObject* page = menu.gameObject().FindDescendant("BattlePage");
    WaveRecordUI* record = page ? WaveRecordUI::Build(page, art) : nullptr;
    if (!record) return;
    // The callbacks below keep handles and test Get() on each call, so a target that no longer
    // exists is skipped.
    const engine::Handle<WaveRecordUI> handle = record;
    const engine::Handle<LevelSelectionScrollPage> stagesHandle = menu.StageSelectionUI;
    // One redraw serves two callers: the stage pages, and the reward panel after a payout.
    auto redraw = [handle](int stageIndex) {
        if (WaveRecordUI* r = handle.Get()) r->Init(stageIndex);
    };
    if (data) record->tuning.dataSO = &data->stageRecordRewardDataSO;
    record->tuning.isArmyCard = isArmyCard;
    if (LevelSelectionScrollPage* stages = stagesHandle.Get()) {
        stages->waverRecordUI = redraw;
        // Any chest that opens now is worth the way back.
        stages->stageHasNews = [](int stageIndex) {
            // Both chests of the stage are tried, one per flag value, and a single one that is not
            // refused is enough.
            const GameSaveData* save = ScreenServices::Get().SaveData();
            return Shop::CheckChest(save, stageIndex, true) == Shop::Refusal::None ||
                   Shop::CheckChest(save, stageIndex, false) == Shop::Refusal::None;
        };
    }
    // The stage pages are already linked at this point, so the record still follows the chosen
    // stage when there is no reward panel.
    if (!rewards) return;
    record->tuning.gainItemsUI = rewards;
    // After a payout the chest shows as collected, the arrows follow, and the on-stage strip
    // shows the new fragments.
    const engine::Handle<BattleCardPanel> strip = world.FindObjectOfType<BattleCardPanel>(true);
    rewards->waveRecordUI = [redraw, strip, stagesHandle](int stageIndex) {
        redraw(stageIndex);
        if (LevelSelectionScrollPage* stages = stagesHandle.Get()) stages->RefreshArrowBadges();
        // A strip that is not on display is left alone here; the tabs hold their own callback to
        // its Init.
        if (BattleCardPanel* panel = strip.Get(); panel && panel->IsShown()) panel->Init();
    };
    // The record and the reward panel share these lookups, so an ID has the same picture and
    // counts as a soldier in both.
    rewards->spriteData = art;
    rewards->isArmyCard = isArmyCard;
    if (!data) return;
    rewards->dataSO = [data](int stageIndex, bool isHalf) -> std::optional<std::vector<RewardPair>> {
        const StageRewardItem* item = data->stageRecordRewardDataSO.Find(stageIndex);
        // No value means the stage has no reward entry, which the caller can tell apart from an
        // entry whose list is empty.
        if (!item) return std::nullopt;
        std::vector<RewardPair> list;
        // The flag picks the half-way or the finish list. Each coordinate holds one pair, and the
        // casts drop any fraction: x 1003 and y 5 become the pair 1003, 5.
        for (const Coord& c : isHalf ? item->halfRecordRewardList : item->finishRecordRewardList)
            list.push_back({static_cast<int>(c.x), static_cast<int>(c.y)});
        return list;
    };
}

// The menu tour over the whole menu, on the tab buttons, the first skill and its unlock button.
void BuildMenuTour(engine::GameObject& canvas, MenuUI& menu) {
    // Targets are looked up once, by node name, so the nodes must already exist; this helper is
    // therefore called after the tab and skill builders. Renaming a node leaves its target null.
    engine::GameObject& root = menu.gameObject();
    auto rectOf = [](engine::GameObject* o) {
        return o ? o->GetComponent<engine::RectTransform>() : nullptr;
    };
    engine::GameObject* card = root.FindDescendant("SkillDetailSlot");
    MenuGuideTargets targets;
    targets.armyTab = rectOf(root.FindDescendant("TabButton0"));
    targets.battleTab = rectOf(root.FindDescendant("TabButton1"));
    targets.skillTab = rectOf(root.FindDescendant("TabButton2"));
    targets.firstSkill = rectOf(root.FindDescendant("SkillBtn_1"));
    // The search starts at the skill card, so a button of the same name elsewhere in the menu is
    // not picked.
    targets.unlockButton = rectOf(card ? card->FindDescendant("unlockBtn") : nullptr);
    NoviceGuidePanel* tour = BuildMenuGuide(&canvas, targets);
    if (!tour) return;
    menu.NoviceGuide = tour;
    tour->finishMenuGuide = [] {
        GameManager* manager = GameManager::Instance();
        GameSaveData* save = manager ? manager->SavedData() : nullptr;
        // Only a tour that the manager has marked as running counts as finished. The mark is
        // cleared below, so a second call changes nothing.
        if (!manager || !manager->isGuidingMenuUI || !save) return;
        manager->isGuidingMenuUI = false;
        save->isMenuUIGuideFinished = true;
    };
}

}  // namespace

void BuildMenuScene(engine::Scene&, engine::World& world, const GameData* data) {
    engine::GameObject* cameraObject = world.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor = engine::Color::Hex(0x2E6B3A);

    engine::GameObject* canvasObject = engine::RectTransform::CreateObject(world, "MenuCanvas");
    canvasObject->AddComponent<engine::Canvas>();
    MenuUI* menu = MenuUI::Build(canvasObject, MenuStagePageCount());
    // Without the menu screen the scene keeps just its camera and an empty canvas.
    if (!menu) return;

    engine::GameObject& root = menu->gameObject();
    if (engine::GameObject* slot = root.FindDescendant("PlayerLevelSlot"))
        menu->playerLevelUI = BuildPlayerLevelUI(slot, "PlayerLevelUI", ui::Centered({220, 60}));
    if (engine::GameObject* slot = root.FindDescendant("TiLiSlot")) menu->tiLiUI = TiLiUI::Build(slot);

    engine::GameObject* overlay = root.FindDescendant("Overlay");
    if (!overlay) overlay = &root;
    // The add-stamina panel lies under the reward panel it opens.
    engine::GameObject* addTiLiLayer = ui::AddStretchNode(overlay, "AddTiLiLayer");
    // The layer node above is made first to fix its place underneath, but its panel is built after
    // this one because it takes the reward panel as an argument.
    GainItemsUI* rewards = GainItemsUI::Build(overlay);
    if (AddTiLiUI* noStamina = AddTiLiUI::Build(addTiLiLayer, rewards)) {
        menu->addTiLiUI = noStamina;
        noStamina->battleCost = MenuState::kStaminaPerBattle;
        noStamina->secondsPerPoint = TiLiManager::kSecondsPerPoint;
        // The time is asked for on each call, and without a stamina manager a full interval is
        // reported.
        noStamina->secondsToNextPoint = [] {
            GameManager* manager = GameManager::Instance();
            return manager && manager->tiLiManager ? manager->tiLiManager->SecondsToNextPoint()
                                                   : TiLiManager::kSecondsPerPoint;
        };
    }

    TabsUI* tabs = nullptr;
    if (engine::GameObject* slot = root.FindDescendant("TabBarSlot")) {
        // The page order is army, battle, skill, matching TabButton0 to TabButton2 as the tour
        // uses them. Reordering one side alone would point the tour at the wrong tabs.
        std::vector<engine::GameObject*> pages = {root.FindDescendant("ArmyPage"),
                                                  root.FindDescendant("BattlePage"),
                                                  root.FindDescendant("SkillPage")};
        tabs = TabsUI::Build(slot, pages);
        if (tabs) tabs->menuUI = menu;
    }
    // The tab bar may be null here; the helpers that take it check for that and still build their
    // panels.
    BuildArmyScreens(world, *menu, data, tabs);
    BuildBadges(world, *menu, data, tabs);
    BuildSkillScreens(*menu, data);
    BuildWaveRecord(world, *menu, data, rewards);
    BuildMenuTour(*canvasObject, *menu);

    if (LevelSelectionScrollPage* stages = menu->StageSelectionUI.Get()) {
        // What a battle costs here: nothing for the account platform's players.
        const bool free = PlatFormModule::CurrentPlatformType() == PlatformType::DizIzaZuza;
        // The platform is read once, while the scene is built, so the cost stays as set here until
        // other code changes it.
        stages->SetStaminaCost(free ? 0 : MenuState::kStaminaPerBattle);
        // The game's name in the sky of the stage picture, right of its sun.
        BuildTitleBadge(&stages->gameObject(), ui::Centered({330, 76}, {86, 306}));
    }
}

nlohmann::json DescribeMenu(engine::World& world) {
    GameManager* manager = GameManager::Instance();
    MenuUI* menu = manager ? manager->MenuUI() : nullptr;
    const GameSaveData* save = manager ? manager->SavedData() : nullptr;
    // The menu, the save and the loaded menu scene are each required; if one is missing the result
    // is a JSON null, not an empty object.
    if (!menu || !save || !world.scenes().GetSceneByName(kMenuSceneName)) return nullptr;

    const TabsUI* tabs = world.FindObjectOfType<TabsUI>(true);
    const ArmyPanelUI* army = world.FindObjectOfType<ArmyPanelUI>(true);
    const ArmyDetail* detail = world.FindObjectOfType<ArmyDetail>(true);
    const ContentBar* skills = world.FindObjectOfType<ContentBar>(true);
    const WaveRecordUI* record = world.FindObjectOfType<WaveRecordUI>(true);
    const GainItemsUI* rewards = world.FindObjectOfType<GainItemsUI>(true);
    const MenuBadges* badges = world.FindObjectOfType<MenuBadges>(true);
    nlohmann::json tips = nullptr;
    // A tip that has been hidden may still hold its old text, so it is reported only while the
    // line is on display.
    if (const TipsUI* line = menu->tipsUI.Get(); line && line->IsShown() && line->tipsText)
        tips = line->tipsText->text;
    // Both branches of a conditional need one type, hence the explicit JSON nulls. A missing panel
    // reads as null, except the cards, which become an empty array.
    return {{"tab", tabs ? nlohmann::json(tabs->current) : nlohmann::json(nullptr)},
            {"playerLevel", save->PlayerLevelSystem.GetCurrentLevel()},
            {"gold", save->currentGoldCount},
            {"tiLi", save->currrentTiLi},
            {"cards", army ? army->ConsoleState() : nlohmann::json::array()},
            {"onStage", save->armyOnStageIDList},
            {"detail", detail ? detail->ConsoleState() : nlohmann::json(nullptr)},
            {"skills", skills ? skills->ConsoleState() : nlohmann::json(nullptr)},
            {"waveRecord", record ? record->ConsoleState() : nlohmann::json(nullptr)},
            {"rewardPanel", rewards ? rewards->ConsoleState() : nlohmann::json(nullptr)},
            {"badges", badges ? badges->ConsoleState() : nlohmann::json(nullptr)},
            {"tips", tips}};
}

}  // namespace rg
