/*
 * Runs one card of the army panel: its level and fragments pick a state, and its buttons edit the
 * save record's list of cards on stage. Build wires the parts, but the slot has no state machine
 * until Init succeeds; later Init calls reuse that machine and choose the state afresh. A change
 * to the list is saved first, and then the panel is asked to arrange its cards. Events shared
 * through the state types tell a slot that another card was selected, which puts an unlocked card
 * back into its plain unlocked state.
 */
#include "progression/screens/ArmyCardSlot.h"

#include <fmt/format.h>

#include <algorithm>

#include "common/ArmyLevelSystem.h"
#include "common/GameSaveData.h"
#include "config/Texts.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/screens/ArmyCardManager.h"
#include "progression/screens/ArmyCardState.h"
#include "progression/screens/ArmyCardStateMachine.h"
#include "progression/screens/ArmyPanelUI.h"
#include "ui/ScreenServices.h"
#include "ui/UiBuilders.h"

namespace rg {

namespace {
constexpr const char* kAlreadyOnStageLog = "上阵错误，该卡已上阵";
constexpr const char* kRemovedLog = "移除";

void SetObjectShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

// Defined here, where the state machine's type is complete, as destroying the pointer that owns it
// requires.
ArmyCardSlot::ArmyCardSlot() = default;
ArmyCardSlot::~ArmyCardSlot() = default;

void ArmyCardSlot::Awake() {
    if (engine::Button* b = infoBtn.Get())
        buttons += b->onClick.Subscribe([this] {
            ScreenServices::Get().PlayBtnClick();
            ShowDetail();
        });
    // These two handlers play the click sound themselves, unlike ShowDetail, whose callers have to
    // do it.
    if (engine::Button* b = useBtn.Get()) buttons += b->onClick.Subscribe([this] { OnClickUseBtn(); });
    if (engine::Button* b = removeBtn.Get()) buttons += b->onClick.Subscribe([this] { OnClickRemoveBtn(); });
    // This button buys nothing: it opens the same detail panel as the info button.
    if (engine::Button* b = levelUpBtn.Get())
        buttons += b->onClick.Subscribe([this] {
            ScreenServices::Get().PlayBtnClick();
            ShowDetail();
        });
}

void ArmyCardSlot::OnEnable() {
    // The events belong to the state types and not to one slot, so a slot hears the selections of
    // others as well as its own. OnDisable drops both subscriptions, so a hidden slot does not
    // react and enabling it again does not subscribe twice.
    selections += UnlockedState::OnSelectSomeCard.Subscribe([this](int id) { OnSelectSomeCard(id); });
    selections += WaitingForUnlockState::OnSelectSomeCard.Subscribe([this](int id) { OnSelectSomeCard(id); });
}

void ArmyCardSlot::OnDisable() { selections.Clear(); }

void ArmyCardSlot::OnDestroy() {
    // The handlers capture this slot and some use the state machine, so the subscriptions go
    // before the machine does.
    buttons.Clear();
    selections.Clear();
    stateMachine.reset();
}

void ArmyCardSlot::Init(bool applying) {
    // Only the first successful call binds the level object and makes the machine. Without a save
    // record both stay empty, and the next Init tries again.
    if (!stateMachine) {
        GameSaveData* save = ScreenServices::Get().SaveData();
        if (!save) {
            engine::Log::Warn("army card {}: no save record to take its level from", armyID);
            return;
        }
        levelSystem = ArmyCardManager::LevelSystemOf(*save, armyID);
        stateMachine = std::make_unique<ArmyCardStateMachine>(*this);
    }
    // Each call passes through InitState, even if the card ends in the state it had before.
    // isApplying is set between the two changes, so the state chosen below is entered with the new
    // value in place.
    stateMachine->ChangeState(&stateMachine->InitState);
    isApplying = applying;
    const int level = levelSystem->GetCurrentLevel();
    const int fragments = levelSystem->GetCurrentExp();
    // Level 2 with no fragments is unlocked, level 0 with none is locked, and level 0 with 3
    // fragments waits for its unlock.
    if (level >= 1)
        stateMachine->ChangeState(&stateMachine->UnlockedState);
    else if (level == 0 && fragments == 0)
        stateMachine->ChangeState(&stateMachine->LockState);
    else if (level == 0 && fragments > 0)
        stateMachine->ChangeState(&stateMachine->WaitingForUnlockState);
}

void ArmyCardSlot::ShowDetail() {
    if (ArmyCardManager* cards = ArmyCardManager::Instance())
        cards->ShowDetail(armyID);
    else
        engine::Log::Warn("army card {}: no card registry to open the detail panel", armyID);
}

void ArmyCardSlot::OnClickUseBtn() {
    ScreenServices::Get().PlayBtnClick();
    GameSaveData* save = ScreenServices::Get().SaveData();
    if (!save) return;
    std::vector<int>& onStage = save->armyOnStageIDList;
    // Checked before the list is touched, so this button cannot put a card on stage twice.
    if (ArmyCardManager::IsOnStage(*save, armyID)) {
        engine::Log::Debug("{}", kAlreadyOnStageLog);
        return;
    }
    // With room left, the card is appended and saved before the panel arranges its cards.
    if (onStage.size() < static_cast<std::size_t>(kMaxOnStage)) {
        onStage.push_back(armyID);
        ScreenServices::Get().SaveNow();
        if (rg::ArmyPanelUI* panel = ArmyPanelUI.Get()) panel->ArrangeCards();
    } else if (onStage.size() == static_cast<std::size_t>(kMaxOnStage)) {
        // The stage is full, so nothing is added or saved. This slot goes back to its unlocked
        // state, and the panel is told which card wants a place so that one on stage can be given
        // up. A list longer than the limit matches neither branch, and the click then has no
        // effect beyond its sound.
        if (stateMachine) stateMachine->ChangeState(&stateMachine->UnlockedState);
        if (rg::ArmyPanelUI* panel = ArmyPanelUI.Get()) panel->SetCardsWaitingForRemove(armyID);
    }
}

void ArmyCardSlot::OnClickRemoveBtn() {
    ScreenServices::Get().PlayBtnClick();
    GameSaveData* save = ScreenServices::Get().SaveData();
    if (!save) return;
    std::vector<int>& onStage = save->armyOnStageIDList;
    // Removes every occurrence of the card and does nothing if it is absent; the save and the new
    // arrangement follow either way.
    onStage.erase(std::remove(onStage.begin(), onStage.end(), armyID), onStage.end());
    ScreenServices::Get().SaveNow();
    if (rg::ArmyPanelUI* panel = ArmyPanelUI.Get()) panel->ArrangeCards();
    engine::Log::Debug("{}", kRemovedLog);
}

void ArmyCardSlot::OnSelectSomeCard(int selectedArmyID) {
    // The slot's own selection must not reset it, and before a successful Init there is nothing to
    // change.
    if (selectedArmyID == armyID || !stateMachine || !levelSystem) return;
    // Cards at level 0 are left alone, since this would otherwise turn a locked or waiting card
    // into an unlocked one.
    if (levelSystem->GetCurrentLevel() > 0) stateMachine->ChangeState(&stateMachine->UnlockedState);
}

void ArmyCardSlot::SetWaitingForRemoveTween() {
    engine::RectTransform* rt = rectTransform.Get();
    if (!rt) return;
    // An earlier pulse is ended first, so that only one tween drives the scale. The new one swings
    // back and forth without end until StopWaitingForRemoveTween kills it.
    tween.Kill();
    tween = world()
                .tweens()
                .DoScale(rt->transform(), scaleAmount, duration)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo);
}

void ArmyCardSlot::StopWaitingForRemoveTween() {
    // A killed tween leaves the scale wherever the swing had got to, so it is put back to 1. With
    // no pulse active the scale is not touched.
    if (!tween.IsActive()) return;
    tween.Kill();
    if (engine::RectTransform* rt = rectTransform.Get()) rt->transform().localScale = {1.0f, 1.0f};
}

void ArmyCardSlot::ShowLevelDisplay(int level, int fragments, int needed) {
    cardface::ShowFragments(face, level, fragments, needed);
}

void ArmyCardSlot::SetSliderShown(bool shown) { SetObjectShown(sliderBar.Get(), shown); }
void ArmyCardSlot::SetLevelInfoShown(bool shown) { SetObjectShown(levelInfoObj.Get(), shown); }
void ArmyCardSlot::SetUnlockTextShown(bool shown) {
    if (engine::Text* text = unlockText.Get()) text->gameObject().SetActive(shown);
}

void ArmyCardSlot::SetBackground(bool unlocked) {
    const ArmyCardManager* cards = ArmyCardManager::Instance();
    cardface::SetBackground(face, bgImage.Get(), unlocked, cards ? cards->lockedBgSprite : "card_bg_locked",
                            cards ? cards->unlockedBgSprite : "card_bg_unlocked");
}

void ArmyCardSlot::SetLevelUpLabel(bool unlock) {
    if (engine::Text* label = levelUpLabel.Get()) label->SetText(Tr(unlock ? "army.unlock" : "army.levelUp"));
}

void ArmyCardSlot::SetBadgeShown(bool shown) {
    // The flag is written only when it differs, so repeated calls with the same value do not touch
    // the object.
    if (engine::GameObject* mark = badge.Get(); mark && mark->activeSelf() != shown) mark->SetActive(shown);
}

bool ArmyCardSlot::BadgeShown() const {
    const engine::GameObject* mark = badge.Get();
    return mark && mark->activeSelf();
}

void ArmyCardSlot::SetButtonShown(const engine::Handle<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.Get()) b->gameObject().SetActive(shown);
}

nlohmann::json ArmyCardSlot::ConsoleState() const {
    // The defaults describe a card without any progress; the need comes from a temporary level-0
    // object.
    int level = 0, fragments = 0, needed = ArmyLevelSystem(0).GetExpRequiredForNextLevel();
    const GameSaveData* save = ScreenServices::Get().SaveData();
    // The slot's own level object comes first, then the record's entry. The record is searched
    // with find and not through LevelSystemOf, so asking for the state adds no entry to the save.
    const ArmyLevelSystem* card = levelSystem.get();
    if (!card && save)
        if (auto it = save->armyLevelDict.find(armyID); it != save->armyLevelDict.end())
            card = it->second.get();
    if (card) {
        level = card->GetCurrentLevel();
        fragments = card->GetCurrentExp();
        needed = card->GetExpRequiredForNextLevel();
    }
    // Stays null unless the slot's parent is one of the panel's two content boxes. The state below
    // is likewise null until Init has made the machine.
    nlohmann::json box = nullptr;
    const rg::ArmyPanelUI* panel = ArmyPanelUI.Get();
    const engine::GameObject* holder = gameObject().parent();
    if (panel && holder == panel->appliedContentBox.Get()) box = "applied";
    if (panel && holder == panel->unAppliedContentBox.Get()) box = "unApplied";
    const ArmyCardState* state = stateMachine ? stateMachine->Current() : nullptr;
    return {{"armyID", armyID},
            {"level", level},
            {"fragments", fragments},
            {"fragmentsNeeded", needed},
            {"state", state ? nlohmann::json(std::string(state->Name())) : nlohmann::json(nullptr)},
            {"onStage", save && ArmyCardManager::IsOnStage(*save, armyID)},
            {"box", box}};
}

ArmyCardSlot* ArmyCardSlot::Build(engine::GameObject* parent, int armyID, engine::Vec2 size,
                                  const std::string& icon) {
    using namespace ui;
    engine::GameObject* root = AddNode(parent, fmt::format("ArmyCardSlot_{}", armyID), Centered(size));
    if (!root) return nullptr;
    // Wired while inactive, so that the first showing finds every part in place.
    root->SetActive(false);

    engine::Image* bg = AddImage(root, "SelfBtn", "card_bg_unlocked", Centered(size));
    engine::GameObject* faceObject = &bg->gameObject();
    auto* self = faceObject->AddComponent<engine::Button>();
    self->targetGraphic = bg;
    const cardface::Parts parts = cardface::AddParts(faceObject, size, icon);

    engine::Text* unlock = AddLabel(faceObject, "unlockText", cardface::UnlockText(0), kSmallFont - 4,
                                    Box{{0.5f, 0.0f}, {0, 30}, {size.x - 8, 40}}, /*onPanel=*/false);
    unlock->bold = true;
    unlock->wrap = false;
    const Vec2 buttonSize{size.x - 30, 58};
    // Both boxes are 58 high and their positions are 62 apart, which leaves a gap of 4. Level-up
    // and info share the upper one, use and remove the lower one, so showing both buttons of a
    // pair would lay one over the other.
    const Box upper{{0.5f, 0.0f}, {0, 98}, buttonSize};
    const Box lower{{0.5f, 0.0f}, {0, 36}, buttonSize};
    engine::Button* levelUp =
        AddButton(faceObject, "levelUpBtn", Tr("army.levelUp"), ButtonColor::Yellow, upper, kSmallFont + 2);
    engine::Button* info =
        AddButton(faceObject, "infoBtn", Tr("army.info"), ButtonColor::Blue, upper, kSmallFont + 2);
    engine::Button* use =
        AddButton(faceObject, "useBtn", Tr("army.use"), ButtonColor::Green, lower, kSmallFont + 2);
    engine::Button* remove =
        AddButton(faceObject, "removeBtn", Tr("army.remove"), ButtonColor::Red, lower, kSmallFont + 2);
    // All four start hidden, and SetButtonShown brings back the ones that are wanted.
    for (engine::Button* b : {levelUp, info, use, remove}) b->gameObject().SetActive(false);
    // On the corner, over the level badge's end.
    engine::GameObject* mark = AddBadge(faceObject, "Badge", Box{{1.0f, 1.0f}, {-10, -10}, {46, 46}});

    auto* slot = root->AddComponent<ArmyCardSlot>();
    slot->armyID = armyID;
    // The face functions work through this set of parts, while the single handles below point at
    // the same objects for the slot's own setters.
    slot->face = parts;
    slot->levelInfoObj = parts.levelInfoObj;
    slot->levelText = parts.levelText;
    slot->levelSlider = parts.levelSlider;
    slot->expText = parts.expText;
    slot->sliderBar = parts.sliderBar;
    slot->SelfBtn = self;
    slot->infoBtn = info;
    slot->useBtn = use;
    slot->removeBtn = remove;
    slot->levelUpBtn = levelUp;
    slot->levelUpLabel = ButtonLabel(*levelUp);
    slot->badge = mark;
    slot->unlockText = unlock;
    slot->bgImage = bg;
    slot->characterImage = parts.characterImage;
    // The pulse scales the face object, not the slot's root, so the root keeps its own scale.
    slot->rectTransform = faceObject->GetComponent<engine::RectTransform>();
    root->SetActive(true);
    return slot;
}

}  // namespace rg
