#pragma once
// A small chunky figure that soldiers and enemies share: legs, body, head, an optional helmet
// and a weapon, posed for walking, attacking and dying from the art context's pose and time.
// Each unit kind passes its own look; the silhouettes differ by proportions, headgear and weapon.

#include "engine/base/Math.h"
#include "engine/draw/ArtRegistry.h"
#include "engine/draw/DrawList.h"

namespace rg::art {

enum class Headgear { None, Helmet, Hood, Horns, Crown };
enum class Weapon { None, Sword, Spear, Bow, Axe, Club, Staff, Shield };

struct HumanoidLook {
    engine::Color body;  // tunic
    engine::Color skin = engine::Color::Hex(0xF2C9A0);
    engine::Color trim = engine::Color::Hex(0xFFFFFF);  // belt, helmet crest
    Headgear headgear = Headgear::None;
    engine::Color headgearColor = engine::Color::Hex(0xB8C2CC);
    Weapon weapon = Weapon::Sword;
    float bulk = 1.0f;    // body width factor
    float height = 1.0f;  // overall height factor
};

// Draws the figure filling the context's size, facing right (flipX mirrors it).
void DrawHumanoid(engine::DrawList& d, const engine::ArtContext& c, const HumanoidLook& look);

}  // namespace rg::art
