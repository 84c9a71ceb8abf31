/*
 * Shows one army card in a modal sheet and sells its unlock or next level. Refresh starts from the
 * asset in data, copies a snapshot of the card into members, and the perk rows, the button area
 * and the card face are then drawn from those members. A tap on the level-up button goes to the
 * shop; after a successful purchase the level-up panel plays from the old snapshot, and only then
 * does Refresh replace it. Build creates the controls and hands them to the component, Awake
 * attaches the taps, and data must be set before Refresh has anything to show.
 */
#include "progression/screens/ArmyDetail.h"

#include <fmt/format.h>

#include "common/ArmyLevelSystem.h"
#include "common/GameSaveData.h"
#include "config/ArmyDataSO.h"
#include "config/Texts.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/Text.h"
#include "platform/AdManager.h"
#include "progression/screens/ArmyCardDetailSlot.h"
#include "progression/screens/ArmyCardFace.h"
#include "progression/screens/ArmyCardLevelUpUI.h"
#include "progression/screens/ScreenShop.h"
#include "ui/MenuUI.h"
#include "ui/ScreenServices.h"
#include "ui/UiBuilders.h"

namespace rg {

namespace {

// The distance from one row's top to the next; the band itself is 6 shorter, so 62 gives bands of
// 56 with gaps of 6.
constexpr float kRowHeight = 62.0f;
constexpr float kRowWidth = 600.0f;
// Rows made in advance by Build. It is no upper limit: RowAt adds more when a card has more perks.
constexpr int kBuiltRows = 5;
constexpr engine::Color kPlate = engine::Color::Hex(0x2B2F45);
constexpr engine::Color kRowBand = engine::Color::Hex(0xF2E2C6);

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void ArmyDetail::Awake() {
    if (engine::Button* b = closeBtn.Get()) buttons += b->onClick.Subscribe([this] { OnClickCloseBtn(); });
    if (engine::Button* b = levelUpBtn.Get()) buttons += b->onClick.Subscribe([this] { OnClickLevelUp(); });
    // A tap beside the sheet closes it as the close button does.
    if (auto* modal = GetComponent<engine::ModalPanel>())
        buttons += modal->onDimClicked.Subscribe([this] { OnClickCloseBtn(); });
}

// Without an asset it returns early and leaves the previous card's contents and members as they
// were.
void ArmyDetail::Refresh() {
    const ArmyDataSO* asset = data;
    if (!asset) return;
    armyID = asset->armyId;
    const ArmyCardManager* cards = ArmyCardManager::Instance();
    std::optional<CardInfo> card = cards ? cards->GetCardInfoByID(armyID) : std::nullopt;
    // The sheet still draws when the lookup fails, taking the portrait and the unlock stage from
    // the asset.
    if (!card) {
        engine::Log::Warn("army detail: card {} cannot be looked up; shown as locked", armyID);
        card = CardInfo{};
        card->armyID = armyID;
        card->characterSprite = asset->icon;
        card->expForNextLevel = 1;
        card->unlockStageIndex = asset->unlockStageIndex;
    }
    // These copies stay fixed until the next Refresh. SetLevelUpBtn, OnClickLevelUp and
    // ConsoleState work from them, so a change to the card elsewhere shows only after a Refresh.
    info = *card;
    currentLevel = info.currentLevel;
    currentExp = info.currentExp;
    expforNextLevel = info.expForNextLevel;

    if (engine::Text* t = armyNameText.Get()) t->SetText(asset->Name());
    if (engine::Text* t = decriptionText.Get()) t->SetText(asset->Description());
    // Despite the control's name this is health: the base, then the bonus from levels in yellow. A
    // base of 100 with a flat bonus of 20 at level 3 reads 100 + 60, and at level 0 the bonus is
    // 0.
    if (engine::Text* t = attackPowerText.Get())
        t->SetText(fmt::format("{} + <color=yellow>{}", asset->baseHealthAmount,
                               currentLevel * asset->healthFlatBonus));
    UpdateSpecialDetailList();
    SetLevelUpBtn();
    SetCardInfo(info);
}

void ArmyDetail::UpdateSpecialDetailList() {
    const ArmyDataSO* asset = data;
    const std::size_t count = asset ? asset->levelDescriptionList.size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        const LevelBindingSpecialDecription& entry = asset->levelDescriptionList[i];
        Special& row = RowAt(i);
        // A perk counts from its own level on: at card level 3 the perks of levels 1 and 3 are
        // plain and one of level 5 is grey.
        const bool reached = currentLevel >= entry.level;
        if (engine::Text* t = row.levelText.Get()) {
            t->SetText(reached ? fmt::format("Lv{}", entry.level)
                               : fmt::format("<color=grey>Lv{}", entry.level));
            // The label's parent is the row's band, so this one switch shows both texts. It is
            // needed because an earlier card with fewer perks may have hidden the row.
            SetShown(t->gameObject().parent(), true);
        }
        if (engine::Text* t = row.specialDescriptionText.Get())
            t->SetText(reached ? asset->LevelDescription(entry)
                               : "<color=grey>" + asset->LevelDescription(entry));
    }
    // Rows are kept between cards, so the surplus is hidden: with 3 perks and 5 rows, rows 3 and 4
    // go out of sight.
    for (std::size_t i = count; i < specialDetailsList.size(); ++i)
        if (engine::Text* t = specialDetailsList[i].levelText.Get())
            SetShown(t->gameObject().parent(), false);
}

// Picks one of three layouts: the unlock text at level 0 without fragments, neither control at the
// top level, and the priced button otherwise. Level 0 with fragments takes the last one, with the
// button worded as an unlock. The first test must stay ahead of the last, which also accepts level
// 0.
void ArmyDetail::SetLevelUpBtn() {
    engine::GameObject* button = levelUpBtn ? &levelUpBtn->gameObject() : nullptr;
    engine::GameObject* unlock = unlockDescriptionText ? &unlockDescriptionText->gameObject() : nullptr;
    if (currentLevel == 0 && currentExp == 0) {
        SetShown(button, false);
        if (engine::Text* t = unlockDescriptionText.Get())
            t->SetText(cardface::UnlockText(info.unlockStageIndex));
        SetShown(unlock, true);
    } else if (currentLevel == ArmyLevelSystem::MaxLevel) {
        SetShown(button, false);
        SetShown(unlock, false);
    } else if (currentLevel >= 0 && currentLevel < ArmyLevelSystem::MaxLevel) {
        SetShown(button, true);
        SetShown(unlock, false);
        const int price = Shop::CardLevelPrice(currentLevel);
        const GameSaveData* save = ScreenServices::Get().SaveData();
        // Gold equal to the price is enough: at a price of 100, 99 gold shows red and 100 shows
        // plain. A missing save counts as unable to pay. The button stays up either way, and the
        // shop's refusal brings the tip.
        const bool cannotPay = !save || save->currentGoldCount < price;
        if (engine::Text* t = goldCountNeedText.Get())
            t->SetText(cannotPay ? fmt::format("<color=red>{}", price) : fmt::format("{}", price));
        if (engine::Text* t = levelUpLabel.Get())
            t->SetText(Tr(currentLevel == 0 ? "army.unlock" : "army.levelUp"));
    }
}

void ArmyDetail::SetCardInfo(const CardInfo& card) {
    if (ArmyCardDetailSlot* face = Card.Get()) face->Init(card, false);
}

void ArmyDetail::OnClickLevelUp() {
    ScreenServices& services = ScreenServices::Get();
    services.PlayBtnClick();
    Shop shop = ScreenShop();
    // Level 0 means the card is still to be unlocked, which the shop handles by a separate call.
    // The level is the one from the last Refresh, matching the label the player tapped.
    const Shop::Refusal refusal = currentLevel == 0 ? shop.UnlockCard(armyID) : shop.BuyCardLevel(armyID);
    if (refusal == Shop::Refusal::NoFragments) ShowTips(Tr("army.tip.noFragments"));
    if (refusal == Shop::Refusal::NoGold) ShowTips(Tr("army.tip.noGold"));
    // Any other refusal ends here too, without a tip, so the steps below run only for a completed
    // purchase.
    if (refusal != Shop::Refusal::None) return;
    // Bought and saved: the panel plays the level the card has just gone up.
    if (ArmyCardLevelUpUI* levelUp = cardLevelUpUI.Get()) {
        levelUp->Show();
        // info still holds the card as it was before the purchase, because Refresh has not run
        // yet. A card bought from level 2 to 3 is passed with level 2; refreshing earlier would
        // pass the new level instead.
        levelUp->ExecuteLevelUp(info);
    }
    services.RefreshMenuDisplays();
    // Rereads the card, so the perks, the price and the button follow the new level; on reaching
    // the top level the button disappears.
    Refresh();
}

// The close button and a tap beside the sheet both end here. Listeners are told while the sheet is
// still up, since Hide comes last.
void ArmyDetail::OnClickCloseBtn() {
    ScreenServices::Get().PlayBtnClick();
    OnCloseArmyDetailPanel.Invoke();
    if (AdManager* ads = AdManager::Instance()) ads->HideBannerAd();
    Hide();
}

void ArmyDetail::ShowTips(const std::string& tip) {
    if (MenuUI* menu = menuUI.Get())
        menu->ShowTips(tip);
    else
        engine::Log::Warn("army detail: no menu to show \"{}\"", tip);
}

// Returns the row at index, first building rows up to it: with 5 rows, index 6 adds rows 5 and 6.
// Each hangs below the previous one from the container's top edge, so row 2 sits at -124 and row 5
// would start at -310, where the container of five rows ends.
ArmyDetail::Special& ArmyDetail::RowAt(std::size_t index) {
    using namespace ui;
    while (specialDetailsList.size() <= index) {
        const std::size_t i = specialDetailsList.size();
        engine::GameObject* parent = rowsParent.Get();
        Special row;
        engine::Image* band = AddImage(parent, fmt::format("Special{}", i), "",
                                       Box{{0.5f, 1.0f},
                                           {0, -kRowHeight * static_cast<float>(i)},
                                           {kRowWidth, kRowHeight - 6},
                                           {0.5f, 1.0f}},
                                       kRowBand);
        if (band) {
            band->cornerRadius = 12.0f;
            band->raycastTarget = false;
            engine::Text* level = AddLabel(&band->gameObject(), "levelText", "Lv1", kSmallFont - 1,
                                           Box{{0.0f, 0.5f}, {12, 0}, {66, kRowHeight - 10}, {0.0f, 0.5f}},
                                           true, engine::TextAnchor::MiddleLeft);
            level->bold = true;
            // The level label ends at 78 (12 + 66), so the description starts at 80 and, 512 wide,
            // stops 8 short of the band's right edge.
            engine::Text* text =
                AddLabel(&band->gameObject(), "specialDescriptionText", "", kSmallFont - 2,
                         Box{{0.0f, 0.5f}, {80, 0}, {kRowWidth - 88, kRowHeight - 8}, {0.0f, 0.5f}}, true,
                         engine::TextAnchor::MiddleLeft);
            row.levelText = level;
            row.specialDescriptionText = text;
        }
        // Added even when no band was made: the list must grow on each pass for the loop to end,
        // and callers check the row's handles before using them.
        specialDetailsList.push_back(row);
    }
    return specialDetailsList[index];
}

// Gives null while the sheet is hidden. The price and the unlock text are null while their
// controls are switched off. priceRed is worked out from the gold held now by the same test as in
// SetLevelUpBtn, so the two must be changed together.
nlohmann::json ArmyDetail::ConsoleState() const {
    if (!IsShown()) return nullptr;
    const bool levelUpShown = levelUpBtn && levelUpBtn->gameObject().activeSelf();
    const GameSaveData* save = ScreenServices::Get().SaveData();
    const int price = Shop::CardLevelPrice(currentLevel);
    nlohmann::json unlock = nullptr;
    if (unlockDescriptionText && unlockDescriptionText->gameObject().activeSelf())
        unlock = unlockDescriptionText->text;
    return {{"armyID", armyID},
            {"level", currentLevel},
            {"price", levelUpShown ? nlohmann::json(price) : nlohmann::json(nullptr)},
            {"priceRed", levelUpShown && (!save || save->currentGoldCount < price)},
            {"levelUpShown", levelUpShown},
            {"unlockText", unlock}};
}

ArmyDetail* ArmyDetail::Build(engine::GameObject* parent, ArmyCardLevelUpUI* levelUpUI, MenuUI* menu) {
    using namespace ui;
    engine::ModalPanel* modal = AddModalRoot(parent, "ArmyDetail");
    if (!modal) return nullptr;
    engine::GameObject* root = &modal->gameObject();
    // The root is switched off before the component is added below. Awake reads closeBtn and
    // levelUpBtn, which are filled in only after that, so it must not run earlier.
    root->SetActive(false);

    engine::Image* sheet = AddPanel(root, "Panel", Centered({640, 1010}, {0, -10}));
    engine::GameObject* p = &sheet->gameObject();
    engine::Text* name = AddTitle(p, "");
    engine::Button* close =
        AddIconButton(p, "closeBtn", "ui_button_red", Box{{1.0f, 1.0f}, {-30, -30}, {72, 72}});
    AddLabel(&close->gameObject(), "Label", "X", kButtonFont, Centered({72, 72}), false);

    ArmyCardDetailSlot* card = ArmyCardDetailSlot::Build(p, "Card", {200, 260}, {150, -226}, {0.0f, 1.0f});
    engine::Text* description = AddLabel(p, "decriptionText", "", kSmallFont,
                                         Box{{0.0f, 1.0f}, {272, -100}, {320, 150}, {0.0f, 1.0f}}, true,
                                         engine::TextAnchor::UpperLeft);
    description->wrap = true;
    engine::Image* plate =
        AddImage(p, "StrengthPlate", "", Box{{0.0f, 1.0f}, {272, -266}, {320, 90}, {0.0f, 1.0f}}, kPlate);
    plate->cornerRadius = 16.0f;
    plate->raycastTarget = false;
    AddImage(&plate->gameObject(), "HeartIcon", "icon_heart", Box{{0.0f, 0.5f}, {38, 0}, {48, 48}})
        ->raycastTarget = false;
    engine::Text* strength =
        AddLabel(&plate->gameObject(), "attackPowerText", "", kTitleFont - 8,
                 Box{{0.0f, 0.5f}, {72, 0}, {236, 70}, {0.0f, 0.5f}}, false, engine::TextAnchor::MiddleLeft);
    strength->bold = true;

    // This heading is worded once here; Refresh does not touch it.
    engine::Text* section = AddLabel(p, "SpecialTitle", Tr("army.detail.levelPerks"), kBodyFont - 2,
                                     Box{{0.5f, 1.0f}, {0, -392}, {560, 44}});
    section->bold = true;
    engine::GameObject* rows =
        AddNode(p, "specialDetailsList",
                Box{{0.5f, 1.0f}, {0, -424}, {kRowWidth, kRowHeight * kBuiltRows}, {0.5f, 1.0f}});

    engine::Button* levelUp = AddButton(p, "levelUpBtn", Tr("army.levelUp"), ButtonColor::Green,
                                        Box{{0.5f, 0.0f}, {0, 100}, {340, 104}});
    // The price is a child of the button, so SetLevelUpBtn hides both with one switch.
    engine::GameObject* price =
        AddNode(&levelUp->gameObject(), "Price", Box{{0.5f, 1.0f}, {0, 44}, {300, 60}});
    AddImage(price, "Coin", "icon_coin", Box{{0.5f, 0.5f}, {-70, 0}, {52, 52}})->raycastTarget = false;
    engine::Text* goldNeed =
        AddLabel(price, "goldCountNeedText", "100", kTitleFont - 6,
                 Box{{0.5f, 0.5f}, {-36, 0}, {200, 56}, {0.0f, 0.5f}}, true, engine::TextAnchor::MiddleLeft);
    goldNeed->bold = true;
    // Shares the foot of the sheet with the level-up button; SetLevelUpBtn never shows the two
    // together.
    engine::Text* unlock =
        AddLabel(p, "unlockDescriptionText", "", kTitleFont - 8, Box{{0.5f, 0.0f}, {0, 130}, {540, 80}});
    unlock->bold = true;

    auto* view = root->AddComponent<ArmyDetail>();
    view->closeBtn = close;
    modal->backControl = close;
    view->armyNameText = name;
    view->Card = card;
    view->decriptionText = description;
    view->attackPowerText = strength;
    view->levelUpBtn = levelUp;
    view->goldCountNeedText = goldNeed;
    view->unlockDescriptionText = unlock;
    view->cardLevelUpUI = levelUpUI;
    view->menuUI = menu;
    view->rowsParent = rows;
    view->levelUpLabel = ButtonLabel(*levelUp);
    // Must follow the assignment of rowsParent, under which RowAt places the bands.
    for (int i = 0; i < kBuiltRows; ++i) view->RowAt(static_cast<std::size_t>(i));
    return view;
}

}  // namespace rg
