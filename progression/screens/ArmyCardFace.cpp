/*
 * Builds the child objects of a card face and later writes a card's progress into them. AddParts
 * hangs the parts under the caller's face object and returns handles to them; the Show and Set
 * functions take those handles and skip one that is empty, so a partly filled Parts is accepted.
 * ShowCard handles a whole snapshot, choosing between locked, waiting and levelled, and passes the
 * work on to SetBackground and ShowFragments, which callers also use alone. No state is kept here
 * between calls.
 */
#include "progression/screens/ArmyCardFace.h"

#include <fmt/format.h>

#include <algorithm>

#include "common/ArmyLevelSystem.h"
#include "config/Texts.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/screens/ArmyCardManager.h"
#include "ui/UiBuilders.h"

namespace rg::cardface {

namespace {
constexpr engine::Color kTrack = engine::Color::Hex(0x2B2F45);
constexpr engine::Color kFragmentFill = engine::Color::Hex(0x9A6BF0);
constexpr engine::Color kPortraitLit = engine::Color::Hex(0xFFFFFF);
constexpr engine::Color kPortraitDark = engine::Color::Hex(0x3A3F52);
}  // namespace

std::string LevelText(int level) { return Tr("cardface.level", level); }
std::string ExpText(int fragments, int needed) { return fmt::format("{}/{}", fragments, needed); }
std::string UnlockText(int stageIndex) { return Tr("cardface.unlockAt", stageIndex); }

float Fill(int fragments, int needed) {
    // Catches the -1 that a card at the maximum level carries, and keeps 0 out of the division.
    // Otherwise 3 of 10 gives 0.3, and 12 of 10 is clamped to 1.
    if (needed <= 0) return 1.0f;
    return std::clamp(static_cast<float>(fragments) / static_cast<float>(needed), 0.0f, 1.0f);
}

Parts AddParts(engine::GameObject* face, engine::Vec2 size, const std::string& icon) {
    using namespace ui;
    Parts parts;
    const float w = size.x, h = size.y;
    // The portrait is a square limited by the tighter side: a 300 by 390 face allows 234 by width
    // and 218.4 by height, so it becomes 218.4.
    const float portrait = std::min(w * 0.78f, h * 0.56f);
    engine::Image* character =
        AddImage(face, "characterImage", icon, Box{{0.5f, 0.5f}, {0, h * 0.04f}, {portrait, portrait}});
    // Without a portrait the handles come back empty, and the functions below then leave those
    // parts alone.
    if (!character) return parts;
    // Like the other pictures made here, the portrait is no raycast target, so a tap on it reaches
    // the face or whatever lies behind instead of stopping here.
    character->raycastTarget = false;
    parts.characterImage = character;

    const float badgeH = h * 0.15f;
    engine::Image* badge = AddImage(face, "levelInfoObj", "card_level_badge",
                                    Box{{0.5f, 1.0f}, {0, -badgeH * 0.62f}, {w * 0.8f, badgeH}});
    badge->raycastTarget = false;
    parts.levelInfoObj = &badge->gameObject();
    // The font follows the badge but does not go below 22: a face 390 high has a badge of 58.5 and
    // a font of about 36.
    engine::Text* level =
        AddLabel(&badge->gameObject(), "levelText", LevelText(1), std::max(22.0f, badgeH * 0.62f),
                 Centered({w * 0.8f, badgeH}, {0, 1}), /*onPanel=*/false);
    level->bold = true;
    parts.levelText = level;

    const float barH = std::max(30.0f, h * 0.13f);
    const Box barBox{{0.5f, 0.0f}, {w * 0.04f, h * 0.06f + barH * 0.5f}, {w * 0.76f, barH}};
    engine::Image* track = AddImage(face, "levelSlider", "", barBox, kTrack);
    track->cornerRadius = barH * 0.5f;
    track->raycastTarget = false;
    parts.sliderBar = &track->gameObject();
    // The fill starts right of the fragment shard, so a first fragment shows.
    const float fillStart = barH * 0.9f;
    // For a 300 by 390 face the bar is 50.7 high and 228 wide, the fill starts at about 45.6 and
    // is about 178.4 wide, which leaves 4 units at the right end. The left-edge pivot in the box
    // below keeps the start fixed at fillStart.
    const float fillWidth = w * 0.76f - fillStart - 4;
    engine::Image* fill =
        AddImage(&track->gameObject(), "Fill", "",
                 Box{{0.0f, 0.5f}, {fillStart, 0}, {fillWidth, barH - 6}, {0.0f, 0.5f}}, kFragmentFill);
    fill->cornerRadius = (barH - 6) * 0.5f;
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->raycastTarget = false;
    parts.levelSlider = fill;
    AddImage(&track->gameObject(), "FragmentIcon", "icon_fragment",
             Box{{0.0f, 0.5f}, {-barH * 0.2f, 0}, {barH * 1.35f, barH * 1.35f}})
        ->raycastTarget = false;
    // Centred on the fill, not on the whole track, so the count stays clear of the shard at the
    // left.
    engine::Text* exp =
        AddLabel(&track->gameObject(), "expText", ExpText(0, 1), std::max(22.0f, barH * 0.7f),
                 Box{{0.0f, 0.5f}, {fillStart + fillWidth * 0.5f, 1}, {fillWidth, barH}}, /*onPanel=*/false);
    exp->bold = true;
    parts.expText = exp;
    return parts;
}

void ShowFragments(const Parts& parts, int level, int fragments, int needed) {
    // At the maximum level both values are ignored, because needed is -1 there and the count would
    // read like "3/-1".
    const bool max = level >= ArmyLevelSystem::MaxLevel;
    if (engine::Image* fill = parts.levelSlider.Get())
        fill->SetFillAmount(max ? 1.0f : Fill(fragments, needed));
    if (engine::Text* exp = parts.expText.Get())
        exp->SetText(max ? Tr("cardface.maxLevel") : ExpText(fragments, needed));
}

void SetBackground(const Parts& parts, engine::Image* background, bool unlocked, const std::string& lockedBg,
                   const std::string& unlockedBg) {
    if (background) background->artId = unlocked ? unlockedBg : lockedBg;
    if (engine::Image* character = parts.characterImage.Get())
        character->color = unlocked ? kPortraitLit : kPortraitDark;
}

void ShowCard(const Parts& parts, engine::Image* background, const CardInfo& info,
              const std::string& lockedBg, const std::string& unlockedBg) {
    // Level 0 without fragments is the locked card. It returns early because ShowFragments would
    // replace the fixed locked count with the real need. Level 0 with fragments, say 3, goes on
    // below: lit background and real count, but still the locked wording on the badge.
    if (info.currentLevel == 0 && info.currentExp == 0) {
        if (engine::Text* level = parts.levelText.Get()) level->SetText(Tr("cardface.locked"));
        if (engine::Image* fill = parts.levelSlider.Get()) fill->SetFillAmount(0.0f);
        if (engine::Text* exp = parts.expText.Get()) exp->SetText(kLockedExpText);
        SetBackground(parts, background, false, lockedBg, unlockedBg);
        return;
    }
    SetBackground(parts, background, true, lockedBg, unlockedBg);
    if (engine::Text* level = parts.levelText.Get())
        level->SetText(info.currentLevel == 0 ? Tr("cardface.locked") : LevelText(info.currentLevel));
    ShowFragments(parts, info.currentLevel, info.currentExp, info.expForNextLevel);
}

}  // namespace rg::cardface
