/*
 * Runs the level-up offer screen: its cards, a re-roll and a take-all. Build lays out the widgets
 * and hands them to the menu; each opening then goes through OnEnable, which subscribes the
 * handlers, empties the cards and starts a tap guard that Update lifts. The two buttons get their
 * effect either from an advertisement, whose outcome comes back in OnFinishWatchAd, or, for
 * take-all, from the day's free share. The offer is kept in the cards themselves: ReRoll writes it
 * there through SetData, and TakeAll and ConsoleState read it back.
 */
#include "powerups/PowerUpMenu.h"

#include <string>
#include <vector>

#include "common/GameSaveData.h"
#include "config/Texts.h"
#include "core/GameManager.h"
#include "core/PowerUpMenuState.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "powerups/PowerUp.h"
#include "powerups/PowerUpGenerator.h"
#include "powerups/PowerUpSelection.h"
#include "progression/Clock.h"
#include "ui/ScreenServices.h"
#include "ui/UiBuilders.h"

namespace rg {

void PowerUpMenu::OnEnable() {
    ScreenServices& services = ScreenServices::Get();
    if (engine::Button* b = reRollBtn.Get()) {
        // OnClickReRoll hid the button during an earlier opening, so each new one has to bring it
        // back.
        b->gameObject().SetActive(true);
        listeners += b->onClick.Subscribe([this] { OnClickReRoll(); });
    }
    if (engine::Button* b = getAllBtn.Get()) listeners += b->onClick.Subscribe([this] { OnClickGetAll(); });
    const GameSaveData* save = services.SaveData();
    // Follows the same flag that OnClickGetAll branches on, so the mark shows what the button will
    // ask for: an advertisement once the day's share is used, otherwise a share. Without save data
    // it shows the share.
    if (engine::Image* mark = AdImage.Get())
        mark->artId = save && save->isPowerUpSharedToday ? AdSprite : ShareSprite;
    // 1, 2 and 3 take a card as a tap on it would (refused while the tap guard holds).
    listeners += world().input().onActionPressed.Subscribe([this](engine::InputAction action) {
        // Maps the key to a card index; every other action gives -1 and ends with no card and no
        // click.
        const int slot = action == engine::InputAction::Pick1   ? 0
                         : action == engine::InputAction::Pick2 ? 1
                         : action == engine::InputAction::Pick3 ? 2
                                                                : -1;
        PowerUpSelection* card = slot >= 0 ? entries[static_cast<std::size_t>(slot)].Get() : nullptr;
        engine::Toggle* toggle = card ? card->confirm_Toggle.Get() : nullptr;
        engine::EventSystem* events = engine::EventSystem::Of(world());
        std::string why;
        // The key goes through the event system as a click on the toggle instead of taking the
        // power-up here, so both ways of choosing share one path. A refusal is only logged.
        if (toggle && events && !events->Click(&toggle->gameObject(), &why))
            engine::Log::Info("power-up menu: card {} not taken by its key: {}", slot + 1, why);
    });
    listeners += services.SubscribeFinishWatchAd(
        [this](AdType type, bool finished) { OnFinishWatchAd(type, finished); });
    // A new offer: the cards are filled after showing; until then none is shown.
    for (int i = 0; i < SlotCount; ++i) SetData(i, nullptr);
    // Must go together with disabling the taps: Update enables them again only while it sees a
    // positive guardLeft run out, so without a value here the cards would stay dead.
    guardLeft = TapGuardSeconds;
    SetTapsEnabled(false);
}

// OnEnable subscribes anew at each opening, so subscriptions left over from the last one would run
// their handlers twice. Clearing guardLeft drops a guard that was still running.
void PowerUpMenu::OnDisable() {
    listeners.Clear();
    guardLeft = 0.0f;
}

void PowerUpMenu::Update() {
    if (guardLeft <= 0.0f) return;
    // Real time: the game is paused while the offer is open.
    guardLeft -= engine::Time::unscaledDeltaTime;
    // Happens once per opening. With 0.01 s left and a frame of 0.016 s, guardLeft becomes -0.006
    // and the taps come on; from the next frame the early return above applies.
    if (guardLeft <= 0.0f) SetTapsEnabled(true);
}

// Switches the cards and both buttons together. Unset widgets are skipped, so a partly wired menu
// still works.
void PowerUpMenu::SetTapsEnabled(bool on) {
    for (auto& entry : entries)
        if (PowerUpSelection* slot = entry.Get())
            if (engine::Toggle* toggle = slot->confirm_Toggle.Get()) toggle->SetInteractable(on);
    if (engine::Button* b = reRollBtn.Get()) b->SetInteractable(on);
    if (engine::Button* b = getAllBtn.Get()) b->SetInteractable(on);
}

// Null data is allowed and stands for an empty card. An index outside 0 to SlotCount - 1 is logged
// and ignored.
void PowerUpMenu::SetData(int index, PowerUp* data) {
    if (index < 0 || index >= SlotCount) {
        engine::Log::Error("power-up menu: no card {} (there are {})", index, SlotCount);
        return;
    }
    if (PowerUpSelection* slot = entries[static_cast<std::size_t>(index)].Get()) slot->SetData(data);
}

void PowerUpMenu::OnClickReRoll() {
    ScreenServices& services = ScreenServices::Get();
    // One re-roll per opening, whatever the advertisement's outcome. Hidden before asking:
    // where there are no advertisements the outcome arrives during ShowAd.
    if (engine::Button* b = reRollBtn.Get()) b->gameObject().SetActive(false);
    services.ShowAd(AdType::ReRollPower);
    services.PlayBtnClick();
}

void PowerUpMenu::OnClickGetAll() {
    ScreenServices& services = ScreenServices::Get();
    GameSaveData* save = services.SaveData();
    // With the share already used, nothing is taken yet: TakeAll runs from OnFinishWatchAd if the
    // advertisement is watched to its end.
    if (save && save->isPowerUpSharedToday) {
        services.ShowAd(AdType::GetAllPower);
        return;
    }
    // The day's free take-all: share, remember the day, take everything.
    services.ShareWXMessage();
    // Without save data the cards are still taken; there is just no place to remember the share.
    if (save) {
        save->isPowerUpSharedToday = true;
        save->currentShareDate = Clock::Current().ShortDate();
    }
    TakeAll();
}

// The outcome carries its type because other screens ask for advertisements too; types not named
// here are ignored. An unfinished one changes nothing, so the cards stay as they were.
void PowerUpMenu::OnFinishWatchAd(AdType adType, bool isFinished) {
    if (!isFinished) return;
    if (adType == AdType::ReRollPower) {
        ReRoll();
    } else if (adType == AdType::GetAllPower) {
        TakeAll();
    }
}

// Replaces the shown cards with a fresh draw. The cards shown before were never removed from the
// pool, so some of them can come up again.
void PowerUpMenu::ReRoll() {
    PowerUpGenerator* generator = PowerUpGenerator::Instance();
    if (!generator) {
        engine::Log::Warn("power-up menu: no generator to re-roll from");
        return;
    }
    const std::vector<PowerUp*> offer = generator->GetRandomPowerUp(SlotCount);
    // Writes every slot, not just the filled ones: an offer of 2 fills cards 0 and 1 and empties
    // the rest, where an old card would otherwise remain.
    for (int i = 0; i < SlotCount; ++i)
        SetData(i, i < static_cast<int>(offer.size()) ? offer[static_cast<std::size_t>(i)] : nullptr);
}

void PowerUpMenu::TakeAll() {
    // Read the cards first: applying a power-up may change what they show.
    std::vector<PowerUp*> offered;
    // Empty cards are left out, so a short offer yields a short list and the pointers below are
    // never null.
    for (const auto& entry : entries)
        if (PowerUpSelection* slot = entry.Get(); slot && slot->data) offered.push_back(slot->data);
    // In a battle the offer state takes them, the way it takes a single card.
    GameManager* manager = GameManager::Instance();
    // The cast gives null when another state is current, and the code then falls through to the
    // direct way below.
    if (auto* offer = manager ? dynamic_cast<PowerUpMenuState*>(manager->CurrentState()) : nullptr) {
        offer->OnTakeAll(offered);
        return;
    }
    // A menu on its own (no battle flow): the cards are taken from the pool directly.
    PowerUpGenerator* generator = PowerUpGenerator::Instance();
    for (PowerUp* powerUp : offered) {
        // Take also removes a non-repeatable power-up from the pool; without a generator there is
        // no pool to update, so only the effect is applied.
        if (generator)
            generator->Take(*powerUp);
        else
            powerUp->ApplyAndNotify(world().notifications());
    }
}

// Describes the open offer as JSON. Empty cards are skipped, so an entry's position in the list
// need not be its slot; the "slot" name tells which card is meant.
nlohmann::json PowerUpMenu::ConsoleState() const {
    nlohmann::json cards = nlohmann::json::array();
    for (const auto& entry : entries) {
        const PowerUpSelection* slot = entry.Get();
        if (!slot || !slot->data) continue;
        cards.push_back({{"slot", slot->gameObject().name},
                         {"kind", slot->data->Kind()},
                         {"title", slot->data->Name()},
                         {"level", slot->data->LevelLabel()}});
    }
    const engine::Button* reRoll = reRollBtn.Get();
    // "reRoll" turns false once the re-roll of this opening is used, since OnClickReRoll hides the
    // button.
    return {{"cards", cards},
            {"reRoll", reRoll && reRoll->gameObject().activeSelf()},
            {"tapGuard", TapGuardActive()}};
}

namespace {

using namespace ui;

constexpr engine::Color kCardTitle = engine::Color::Hex(0x3B2414);
constexpr engine::Color kLevelColor = engine::Color::Hex(0xB5562B);
constexpr engine::Color kNextColor = engine::Color::Hex(0x3F7D3A);

// One card: icon on the left, title and level along the top, the description under them and
// the next level's preview along the bottom.
PowerUpSelection* BuildCard(engine::GameObject* parent, int index, float y) {
    const std::string name = "PowerUpSlot" + std::to_string(index);
    // The face is both the card's background and the graphic the toggle tints, and its object
    // carries the toggle and the PowerUpSelection.
    engine::Image* face = AddImage(parent, name, "ui_powerup_card", Centered({620, 232}, {0, y}));
    if (!face) return nullptr;
    engine::GameObject* card = &face->gameObject();
    auto* toggle = card->AddComponent<engine::Toggle>();
    toggle->targetGraphic = face;
    toggle->disabledTint = toggle->normalTint;  // the tap guard must not grey the cards out

    // The pictures on the card are kept out of the raycast, so that a tap on them counts for the
    // card underneath.
    AddImage(card, "IconFrame", "ui_powerup_icon_frame", Box{{0.0f, 0.5f}, {96, 0}, {150, 150}})
        ->raycastTarget = false;
    engine::Image* icon = AddImage(card, "iconImage", "", Box{{0.0f, 0.5f}, {96, 0}, {118, 118}});
    icon->raycastTarget = false;
    icon->preserveAspect = true;

    engine::Text* title =
        AddLabel(card, "titleText", "", kButtonFont, Box{{0.0f, 1.0f}, {190, -42}, {270, 52}, {0.0f, 0.5f}},
                 true, engine::TextAnchor::MiddleLeft);
    title->bold = true;
    title->color = kCardTitle;
    title->wrap = false;
    engine::Text* level =
        AddLabel(card, "levelText", "", kSmallFont, Box{{1.0f, 1.0f}, {-24, -42}, {140, 44}, {1.0f, 0.5f}},
                 true, engine::TextAnchor::MiddleRight);
    level->bold = true;
    level->color = kLevelColor;
    level->wrap = false;
    // The heights are fitted to each other: this text starts 70 below the top and is 76 high, so
    // it ends at 146, which is 86 above the lower edge of the 232 high card. The next level's
    // description starts at that 86, so changing one means moving the other.
    engine::Text* description =
        AddLabel(card, "descriptionText", "", kSmallFont,
                 Box{{0.0f, 1.0f}, {190, -70}, {404, 76}, {0.0f, 1.0f}}, true, engine::TextAnchor::UpperLeft);
    engine::Text* next =
        AddLabel(card, "nextLevelText", Tr("offer.nextLevel"), 22.0f,
                 Box{{0.0f, 0.0f}, {190, 70}, {84, 34}, {0.0f, 0.5f}}, false, engine::TextAnchor::MiddleLeft);
    next->color = kNextColor;
    next->outlineColor = engine::Color::Hex(0xFFFFFF);
    next->bold = true;
    next->wrap = false;
    // Two lines fit between the description and the card's lower edge.
    engine::Text* nextDescription =
        AddLabel(card, "nextLevelDescriptionText", "", 21.0f,
                 Box{{0.0f, 0.0f}, {276, 86}, {326, 64}, {0.0f, 1.0f}}, true, engine::TextAnchor::UpperLeft);
    nextDescription->color = kNextColor;

    // Added after the widgets because it only receives pointers to them. A widget added to the
    // card has to be handed over here before the selection can fill it.
    auto* slot = card->AddComponent<PowerUpSelection>();
    slot->titleText = title;
    slot->iconImage = icon;
    slot->descriptionText = description;
    slot->levelText = level;
    slot->confirm_Toggle = toggle;
    slot->nextLevelText = next;
    slot->nextLevelDescriptionText = nextDescription;
    return slot;
}

}  // namespace

// Builds the whole screen under `parent` and returns it hidden, or null when the modal root could
// not be made. Showing it and filling the cards is left to the caller.
PowerUpMenu* PowerUpMenu::Build(engine::GameObject* parent) {
    engine::ModalPanel* modal = AddModalRoot(parent, "PowerUpMenu");
    if (!modal) return nullptr;
    engine::GameObject* root = &modal->gameObject();
    // Hidden before the menu component is added, so that OnEnable does not run while the cards and
    // buttons are still unset.
    root->SetActive(false);

    engine::Image* panel = AddPanel(root, "Panel", Centered({680, 1080}, {0, 10}));
    engine::GameObject* p = &panel->gameObject();
    // The panel's face is opaque inside its frame and rounded corners: no dim under it.
    modal->cover = panel;
    modal->coverInset = 40.0f;
    AddTitle(p, Tr("offer.title"));
    AddLabel(p, "Hint", Tr("offer.hint"), kBodyFont, Box{{0.5f, 1.0f}, {0, -92}, {560, 48}});

    auto* menu = root->AddComponent<PowerUpMenu>();
    // Centres are 252 apart and the cards are 232 high, which leaves a gap of 20 between
    // neighbours.
    const float cardY[SlotCount] = {262.0f, 10.0f, -242.0f};
    for (int i = 0; i < SlotCount; ++i)
        menu->entries[static_cast<std::size_t>(i)] = BuildCard(p, i, cardY[i]);

    // The leading spaces push the label to the right to make room for the icon at the button's
    // left end. The buttons are 290 wide with centres 320 apart, leaving 30 between them.
    engine::Button* reRoll = AddButton(p, "reRollBtn", "   " + Tr("offer.reroll"), ButtonColor::Blue,
                                       Box{{0.5f, 0.0f}, {-160, 84}, {290, 104}});
    AddImage(&reRoll->gameObject(), "reRollAdImage", "icon_ad", Box{{0.0f, 0.5f}, {56, 4}, {56, 56}})
        ->raycastTarget = false;
    engine::Button* getAll = AddButton(p, "getAllBtn", "   " + Tr("offer.takeAll"), ButtonColor::Yellow,
                                       Box{{0.5f, 0.0f}, {160, 84}, {290, 104}});
    // The share icon is only the starting value; OnEnable picks the mark again at each opening.
    engine::Image* mark =
        AddImage(&getAll->gameObject(), "AdImage", "icon_share", Box{{0.0f, 0.5f}, {56, 4}, {56, 56}});
    mark->raycastTarget = false;

    menu->reRollBtn = reRoll;
    menu->getAllBtn = getAll;
    // Puts the first focus on the top card's toggle, not on a button.
    if (PowerUpSelection* first = menu->entries[0].Get()) modal->firstFocus = first->confirm_Toggle.Get();
    menu->AdImage = mark;
    return menu;
}

}  // namespace rg
