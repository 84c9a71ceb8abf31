#pragma once
// What every army card face shows, in one place: the parts a face is built of (background,
// portrait, level badge, fragment bar) and the card texts and fill of the level display, so the
// army panel's slots, the compact faces of the detail panel and the on-stage strip, and the
// level-up panel agree on them. The builders make objects under a face object the caller owns.

#include <string>

#include "engine/base/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace rg {

struct CardInfo;

namespace cardface {

inline constexpr const char* kLockedExpText = "0/1";

// "等级{0}".
std::string LevelText(int level);
// "{0}/{1}".
std::string ExpText(int fragments, int needed);
// "通过第{0}关解锁".
std::string UnlockText(int stageIndex);
// The fragment bar's fill: fragments / needed, clamped to 0..1 (full when nothing is needed).
float Fill(int fragments, int needed);

// The parts of a card face.
struct Parts {
    engine::Handle<engine::Image> characterImage;
    engine::Handle<engine::GameObject> levelInfoObj;  // the level badge
    engine::Handle<engine::Text> levelText;
    engine::Handle<engine::GameObject> sliderBar;  // the fragment bar (track, fill, count)
    engine::Handle<engine::Image> levelSlider;     // the bar's fill
    engine::Handle<engine::Text> expText;
};

// Builds the portrait, the level badge and the fragment bar on `face` (the background object,
// `size` canvas units large), showing `icon`.
Parts AddParts(engine::GameObject* face, engine::Vec2 size, const std::string& icon);

// Shows a card as its snapshot says, on a compact face: locked ("未解锁", empty bar, "0/1" on
// the locked background), waiting for its unlock ("未解锁" with its fragments, lit), or at its
// level ("等级{0}") with its fragments ("已满级" at the top).
// `background` is the face's own picture; `lockedBg` / `unlockedBg` are the two backgrounds.
void ShowCard(const Parts& parts, engine::Image* background, const CardInfo& info,
              const std::string& lockedBg, const std::string& unlockedBg);

// Sets the fragment bar and its count for a card at `level` with `fragments` of `needed`:
// full and "已满级" at the maximum level, else the share and "{0}/{1}".
void ShowFragments(const Parts& parts, int level, int fragments, int needed);

// Sets the background to the locked or unlocked picture; a locked card's portrait is shown dark.
void SetBackground(const Parts& parts, engine::Image* background, bool unlocked, const std::string& lockedBg,
                   const std::string& unlockedBg);

}  // namespace cardface
}  // namespace rg
