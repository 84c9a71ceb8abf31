/*
 * Plays the rise of one card to a level that has already been bought. ExecuteLevelUp first draws
 * the snapshot from before the purchase, then reads level and fragments from the save record and
 * starts a sequence that brings the face to them. The handle of that sequence is the shared state:
 * IsPlaying reports it, and the next ExecuteLevelUp stops it. Both the end of the sequence and a
 * tap on the close button lead to Hide. The code here does not change the level or the fragments.
 */
#include "progression/screens/ArmyCardLevelUpUI.h"

#include "common/ArmyLevelSystem.h"
#include "common/GameSaveData.h"
#include "config/SoundName.h"
#include "config/Texts.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/Text.h"
#include "platform/AudioManager.h"
#include "progression/screens/ArmyCardManager.h"
#include "ui/ScreenServices.h"
#include "ui/UiBuilders.h"

namespace rg {

namespace {

// Asked for at each use, so the registry's current picture names apply; the literal covers the
// case of no registry.
std::string LockedBg() {
    const ArmyCardManager* cards = ArmyCardManager::Instance();
    return cards ? cards->lockedBgSprite : "card_bg_locked";
}

std::string UnlockedBg() {
    const ArmyCardManager* cards = ArmyCardManager::Instance();
    return cards ? cards->unlockedBgSprite : "card_bg_unlocked";
}

}  // namespace

void ArmyCardLevelUpUI::Awake() {
    if (engine::Button* b = closeBtn.Get())
        closeTapped = b->onClick.Subscribe([this] {
            ScreenServices::Get().PlayBtnClick();
            Hide();
        });
}

bool ArmyCardLevelUpUI::IsPlaying() const { return animation.IsRunning(); }

void ArmyCardLevelUpUI::ExecuteLevelUp(const CardInfo& info) {
    GameSaveData* save = ScreenServices::Get().SaveData();
    if (!save) {
        engine::Log::Warn("level-up panel: no save record, card {} is not levelled", info.armyID);
        return;
    }
    armyID = info.armyID;
    // Shared ownership keeps the level object alive for this panel even if the record lets go of
    // it.
    levelSystem = ArmyCardManager::LevelSystemOf(*save, armyID);
    if (engine::Image* character = characterImage.Get()) character->artId = info.characterSprite;
    cardface::ShowCard(face, bgImage.Get(), info, LockedBg(), UnlockedBg());

    // A sequence that is still running must stop first: two would write to the same bar and text,
    // and the older one would hide the panel in the middle of the newer show.
    StopSequence(animation);
    // The three numbers are copied into the sequence, so a later change of the record does not
    // move the goal of a count that is under way.
    animation = StartSequence(LevelUpAnimation(levelSystem->GetCurrentLevel(), levelSystem->GetCurrentExp(),
                                               levelSystem->GetExpRequiredForNextLevel()));
}

engine::Sequence ArmyCardLevelUpUI::LevelUpAnimation(int level, int target, int need) {
    AudioManager::PlaySoundEffect(SoundName::ShowPowerUp);
    cardface::SetBackground(face, bgImage.Get(), true, LockedBg(), UnlockedBg());
    if (engine::Text* t = levelText.Get()) t->SetText(cardface::LevelText(level));
    // Reaching level 1 means the card came from level 0, so the title speaks of an unlock instead
    // of a level-up.
    if (engine::Text* t = title.Get()) t->SetText(Tr(level == 1 ? "levelUp.unlocked" : "levelUp.done"));

    // Background, badge and title have changed by now, while the bar keeps the fragments of the
    // old snapshot during the first wait. The count then starts from zero, not from that old
    // number.
    int shown = 0;
    co_await engine::WaitSeconds(kFirstWait);
    // Nothing is left to count. This branch also keeps a zero out of the division that gives the
    // interval.
    if (target - shown <= 0) {
        if (level >= ArmyLevelSystem::MaxLevel) {
            cardface::ShowFragments(face, level, 0, need);
        } else {
            if (engine::Image* fill = levelSlider.Get()) fill->SetFillAmount(0.0f);
            if (engine::Text* t = expText.Get()) t->SetText(cardface::ExpText(0, need));
        }
    } else {
        // Whole seconds: two for one fragment, one for two, none (a step a frame) from three.
        // NOLINTNEXTLINE(bugprone-integer-division): the whole seconds are meant
        const float interval = static_cast<float>(kCountSeconds / (target - shown));
        // The number is raised before it is drawn, so the first step shows 1 and the last shows
        // the target. With 3 left of 10 needed the bar goes 0.1, 0.2, 0.3 and stays there.
        while (shown < target) {
            ++shown;
            if (engine::Image* fill = levelSlider.Get()) fill->SetFillAmount(cardface::Fill(shown, need));
            if (engine::Text* t = expText.Get()) t->SetText(cardface::ExpText(shown, need));
            co_await engine::WaitSeconds(interval);
        }
    }
    // This comes on top of the interval after the last step: two fragments take 1 + 2 + 1 = 4
    // seconds in all, no fragments 2.
    co_await engine::WaitSeconds(kCloseAfter);
    Hide();
}

ArmyCardLevelUpUI* ArmyCardLevelUpUI::Build(engine::GameObject* parent) {
    using namespace ui;
    engine::ModalPanel* modal = AddModalRoot(parent, "ArmyCardLevelUpUI");
    if (!modal) return nullptr;
    modal->dimColor = engine::Color::Hex(0x10131F, 225);
    engine::GameObject* root = &modal->gameObject();
    // Inactive before the view is added, so Awake waits for the first showing and finds closeBtn
    // set. Build leaves the panel inactive; showing it is up to the caller.
    root->SetActive(false);

    AddImage(root, "Rays", "fx_levelup_rays", Centered({640, 640}, {0, 60}))->raycastTarget = false;
    const Vec2 cardSize{300, 390};
    engine::Image* bg = AddImage(root, "bgImage", "card_bg_unlocked", Centered(cardSize, {0, 40}));
    bg->raycastTarget = false;
    const cardface::Parts parts = cardface::AddParts(&bg->gameObject(), cardSize, "");
    engine::Image* ribbon = AddImage(root, "TitleRibbon", "ui_ribbon", Centered({430, 96}, {0, 300}));
    ribbon->raycastTarget = false;
    engine::Text* heading = AddLabel(&ribbon->gameObject(), "Title", Tr("levelUp.done"), kTitleFont,
                                     Centered({400, 70}, {0, 3}), false);
    heading->bold = true;
    AddLabel(root, "Hint", Tr("common.tapToClose"), kSmallFont, Centered({500, 44}, {0, -230}), false);

    // Over everything: a tap anywhere on the panel closes it.
    engine::GameObject* catcherObject = AddStretchNode(root, "closeBtn");
    // Zero alpha makes the picture invisible, yet it still gives the button an area that takes
    // taps.
    auto* catcher = catcherObject->AddComponent<engine::Image>();
    catcher->color = engine::Color::Hex(0x000000, 0);
    auto* close = catcher->gameObject().AddComponent<engine::Button>();
    close->targetGraphic = catcher;
    // The button covers the whole panel, so scale and tint stay the same while it is pressed.
    close->pressedScale = 1.0f;
    close->pressedTint = close->normalTint;

    auto* view = root->AddComponent<ArmyCardLevelUpUI>();
    view->face = parts;
    view->levelText = parts.levelText;
    view->levelSlider = parts.levelSlider;
    view->expText = parts.expText;
    view->bgImage = bg;
    view->characterImage = parts.characterImage;
    view->closeBtn = close;
    modal->backControl = close;
    view->title = heading;
    return view;
}

}  // namespace rg
