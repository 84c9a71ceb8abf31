// First unit pictures: the starter soldier and a basic enemy. Each kind added later registers
// its own look through DrawHumanoid or its own drawing.

#include "art/Art.h"
#include "art/Humanoid.h"
#include "art/Palette.h"

namespace rg::art {

void RegisterUnitArt() {
    engine::ArtRegistry::Register("unit_knight", [](engine::DrawList& d, const engine::ArtContext& c) {
        HumanoidLook look{.body = Color::Hex(0x3C7BEA),
                          .trim = Color::Hex(0xFFD25A),
                          .headgear = Headgear::Helmet,
                          .weapon = Weapon::Sword};
        DrawHumanoid(d, c, look);
    });
    engine::ArtRegistry::Register("unit_grunt", [](engine::DrawList& d, const engine::ArtContext& c) {
        HumanoidLook look{.body = Color::Hex(0x8B5E3C),
                          .skin = Color::Hex(0x8FCB6B),
                          .trim = Color::Hex(0x5A3A22),
                          .headgear = Headgear::Horns,
                          .headgearColor = Color::Hex(0xEFE6D2),
                          .weapon = Weapon::Club,
                          .bulk = 1.1f};
        DrawHumanoid(d, c, look);
    });
}

}  // namespace rg::art
