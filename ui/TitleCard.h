#pragma once
// The game's title as the player meets it: the drawn emblem, the name "Rowguard" in gold and
// its Chinese line under it on a ribbon. The large card stands on the loading cover, which is
// the first thing a player sees (the splash) and every scene change after; the small badge -
// the emblem and the name side by side - sits on the menu's battle page. Both are plain UI
// objects built into the caller's screen; the screen owns them. The window's title bar carries
// the same name and line.

#include <string>

#include "ui/UiBuilders.h"

namespace engine {
class GameObject;
}

namespace rg {

inline constexpr const char* kGameTitle = "Rowguard";

// The cover's card, about 640 x 560 units, centred on `box`: glow, emblem, name, ribbon line.
engine::GameObject* BuildTitleCard(engine::GameObject* parent, const ui::Box& box);
// The menu's badge, about 330 x 76 units: the emblem and the name beside it.
engine::GameObject* BuildTitleBadge(engine::GameObject* parent, const ui::Box& box);
// The window's title: the name and the line.
std::string WindowTitle();

}  // namespace rg
